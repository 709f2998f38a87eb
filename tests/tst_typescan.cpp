// The type scan and the unattended deletion with its recycler purge.
#include "ezxpaths.h"
#include "fixture.h"
#include "namebytes.h"
#include "phonepaths.h"
#include "scannedlist.h"
#include "testmain.h"
#include "treeremover.h"
#include "windows.h"
#include "zgui.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using Fixture::bytes;
using PhonePaths::phone;
using PhonePaths::sd;
using PhonePaths::sdBytes;

class TestTypeScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void foundListShapeAndOrder();
    void emptyFoldersGiveOneEntryEach();
    void hiddenNamesAreNeitherFoundNorEntered();
    void excludedFolderIsNotScanned();
    void missingFolderGivesOneEntry();
    void typeOfTwoPatterns();
    void linksToFoldersInsideAreEntered();
    void linksOutOfTheRootAreNotEntered();
    void linkLoopsEnd();
    void linkFanOutIsWalkedOnce();
    void linksToFilesAreFilesAndOnlyTheLinkGoes();
    void specialFilesAreNeverTouched();
    void hugeAndLateFilesAreFoundAndRemoved();
    void foldersNamedLikeJunkStay();
    void nameThatIsNotUtf8();
    void nestingBeyondThePathLimit();
    void branchesDeepDown();

    void linksIntoTheSystemFolderAreNotEntered();
    void removalStaysInTheScannedFolder_data();
    void removalStaysInTheScannedFolder();

    void borrarLogsEveryEntryInOrder();
    void borrarOverEmptyListStillPurges();
    void purgeNeverFollowsLinks();

private:
    QStringList scan(const QString& dir, const QString& type)
    {
        return gui->limpiar(dir, type).toStringList();
    }

    std::unique_ptr<ZGui> gui;
    std::unique_ptr<QTemporaryDir> guard; // outside the phone: must never change
};

void TestTypeScan::initTestCase()
{
    gui = Windows::shownMainScreen();
    QVERIFY(gui);
}

void TestTypeScan::cleanupTestCase()
{
    gui.reset();
}

void TestTypeScan::init()
{
    TestEnvironment::resetPhone();
    guard = std::make_unique<QTemporaryDir>();
    Fixture::makeFile(bytes(guard->filePath("precious.tmp")), "precious");
    Fixture::makeFile(bytes(guard->filePath("sub/deeper.tmp")), "deeper");
}

void TestTypeScan::foundListShapeAndOrder()
{
    Fixture::makeFile(bytes(sd("b.tmp")));
    Fixture::makeFile(bytes(sd("A.tmp")));
    Fixture::makeFile(bytes(sd("a.tmp")));
    Fixture::makeFile(bytes(sd("keep.jpg")));
    Fixture::makeFile(bytes(sd("x/c.tmp")));
    Fixture::makeFile(bytes(sd("B/d.TMP")));
    Fixture::makeFolder(bytes(sd("a")));
    QCOMPARE(scan(sd(), "*.tmp"), (QStringList{"", sd("A.tmp"), sd("a.tmp"), sd("b.tmp"), "", "",
                                               sd("B/d.TMP"), "", sd("x/c.tmp")}));
}

void TestTypeScan::emptyFoldersGiveOneEntryEach()
{
    Fixture::makeFolder(bytes(sd("one/two")));
    Fixture::makeFolder(bytes(sd("three")));
    Fixture::makeFile(bytes(sd("one/note.txt")));
    Fixture::makeFolder(bytes(sd("three/four")));
    QCOMPARE(scan(sd(), "*.tmp"), QStringList(5, QString()));
    QCOMPARE(scan(sd("one/two"), "*.tmp"), QStringList{QString()});
}

void TestTypeScan::hiddenNamesAreNeitherFoundNorEntered()
{
    Fixture::makeFile(bytes(sd(".hidden.tmp")));
    Fixture::makeFile(bytes(sd(".cache/x.tmp")));
    Fixture::makeFile(bytes(sd("shown.tmp")));
    QCOMPARE(scan(sd(), "*.tmp"), (QStringList{"", sd("shown.tmp")}));
}

void TestTypeScan::excludedFolderIsNotScanned()
{
    Fixture::makeFile(bytes(sd(".system/x.tmp")));
    QCOMPARE(scan(EzxPaths::excludedDir(), "*.tmp"), QStringList());
    // The folder is excluded by what it is: also by another path that names it, or one inside it.
    QCOMPARE(scan(EzxPaths::excludedDir() + u'/', "*.tmp"), QStringList());
    Fixture::makeFolder(bytes(sd("a")));
    QCOMPARE(scan(sd("a/../.system"), "*.tmp"), QStringList());
    Fixture::makeFile(bytes(sd(".system/apps/y.tmp")));
    QCOMPARE(scan(sd(".system/apps"), "*.tmp"), QStringList());
}

void TestTypeScan::missingFolderGivesOneEntry()
{
    QCOMPARE(scan(sd("nowhere"), "*.tmp"), QStringList{QString()});
}

void TestTypeScan::typeOfTwoPatterns()
{
    Fixture::makeFile(bytes(sd("a.tmp")));
    Fixture::makeFile(bytes(sd("b.bak")));
    Fixture::makeFile(bytes(sd("c.doc")));
    QCOMPARE(scan(sd(), "*.tmp *.bak"), (QStringList{"", sd("a.tmp"), sd("b.bak")}));
}

void TestTypeScan::linksToFoldersInsideAreEntered()
{
    Fixture::makeFile(bytes(sd("real/x.tmp")));
    Fixture::makeLink("real", bytes(sd("alias")));
    Fixture::makeFile(bytes(phone("p.tmp")));
    // The folder is visited once, by the way the walk comes to it first.
    QCOMPARE(scan(sd(), "*.tmp"), (QStringList{"", "", sd("alias/x.tmp")}));
}

// A link on the card to a folder elsewhere, to a folder that holds the card (the test's own
// folder, standing for "/"), to the other storage root or to a folder beside the card whose name
// begins with the card's is not entered: a clean of the card must stay on the card.
void TestTypeScan::linksOutOfTheRootAreNotEntered()
{
    Fixture::makeLink(bytes(guard->path()), bytes(sd("guard")));
    Fixture::makeLink(bytes(TestEnvironment::ownFolder()), bytes(sd("slash")));
    Fixture::makeLink(bytes(EzxPaths::phoneRoot()), bytes(sd("phone")));
    Fixture::makeLink("../mmca1x", bytes(sd("sibling")));
    Fixture::makeFile(bytes(EzxPaths::root() + "/mmc/mmca1x/s.tmp"));
    Fixture::makeFile(bytes(phone("p.tmp")));
    Fixture::makeFile(bytes(sd("own.tmp")));
    const FoundList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found.toStringList(), (QStringList{"", sd("own.tmp")}));
    gui->borrar(found);
    QCOMPARE(Fixture::listTree(bytes(guard->path())),
             (QStringList{"precious.tmp", "sub/", "sub/deeper.tmp"}));
    QVERIFY(Fixture::exists(bytes(phone("p.tmp"))));
    QVERIFY(Fixture::exists(bytes(EzxPaths::root() + "/mmc/mmca1x/s.tmp")));
}

void TestTypeScan::linkLoopsEnd()
{
    Fixture::makeFile(bytes(sd("a/x.tmp")));
    Fixture::makeLink("..", bytes(sd("a/up")));
    Fixture::makeLink(".", bytes(sd("a/self")));
    Fixture::makeLink("../b", bytes(sd("a/tob")));
    Fixture::makeLink("../a", bytes(sd("b/toa")));
    // a/tob leads to b, which the walk then does not visit again; b/toa leads back to a.
    QCOMPARE(scan(sd(), "*.tmp"), (QStringList{"", "", sd("a/x.tmp"), ""}));
}

// 13 folders in a chain, each with four links to the next that sort before it: every folder is
// visited once, through the first link that reaches it, though 5^12 paths lead to the last one.
// The pass removes each file once, and the tree of folders and links stays.
void TestTypeScan::linkFanOutIsWalkedOnce()
{
    QByteArray folder = sdBytes("fan");
    QStringList expected{QString()};
    QString path = sd("fan");
    for (int level = 0; level < 13; ++level) {
        Fixture::makeFile(folder + "/x.tmp");
        expected << QString() << path + "/x.tmp";
        if (level < 12)
            for (const char* link : {"a1", "a2", "a3", "a4"})
                Fixture::makeLink("next", folder + '/' + link);
        folder += "/next";
        path += "/a1";
    }
    const FoundList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found.toStringList(), expected);
    gui->borrar(found);
    QCOMPARE(scan(sd(), "*.tmp"), QStringList(14, QString()));
    QCOMPARE(Fixture::listTree(sdBytes()).size(), 13 + 12 * 4);
}

void TestTypeScan::linksToFilesAreFilesAndOnlyTheLinkGoes()
{
    Fixture::makeLink(bytes(guard->filePath("precious.tmp")), bytes(sd("link.tmp")));
    Fixture::makeLink("nowhere.tmp", bytes(sd("dangling.tmp")));
    const FoundList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found.toStringList(), (QStringList{"", sd("link.tmp")}));
    gui->borrar(found);
    QVERIFY(!Fixture::exists(bytes(sd("link.tmp"))));
    QVERIFY(Fixture::exists(bytes(sd("dangling.tmp"))));
    QCOMPARE(Fixture::contentOf(bytes(guard->filePath("precious.tmp"))), QByteArray("precious"));
}

void TestTypeScan::specialFilesAreNeverTouched()
{
    Fixture::makeFifo(bytes(sd("pipe.tmp")));
    QVERIFY(::mknod(bytes(sd("null.tmp")).constData(), S_IFCHR | 0644, makedev(1, 3)) == 0);
    const FoundList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found.toStringList(), QStringList{QString()});
    gui->borrar(found);
    QVERIFY(Fixture::exists(bytes(sd("pipe.tmp"))));
    QVERIFY(Fixture::exists(bytes(sd("null.tmp"))));
}

// Sizes and times beyond 32 bits: a file of 3 GiB (sparse, it takes no room) and one changed in
// 2039 are found and removed like any other; a 32-bit build without large files and 64-bit times
// could not look at them.
void TestTypeScan::hugeAndLateFilesAreFoundAndRemoved()
{
    const QByteArray huge = sdBytes("huge.tmp");
    const QByteArray late = sdBytes("late.tmp");
    Fixture::makeFile(huge);
    Fixture::makeFile(late);
    QVERIFY(::truncate(huge.constData(), off_t(3) << 30) == 0);
    const time_t in2039 = time_t(2'200'000'000LL);
    const timespec times[2] = {{in2039, 0}, {in2039, 0}};
    QVERIFY(::utimensat(AT_FDCWD, late.constData(), times, 0) == 0);
    struct stat st {};
    QVERIFY(::stat(late.constData(), &st) == 0 && st.st_mtime == in2039);
    const FoundList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found.toStringList(), (QStringList{"", sd("huge.tmp"), sd("late.tmp")}));
    gui->borrar(found);
    QVERIFY(!Fixture::exists(huge));
    QVERIFY(!Fixture::exists(late));
}

void TestTypeScan::foldersNamedLikeJunkStay()
{
    Fixture::makeFile(bytes(sd("cache.tmp/inner.tmp")));
    const FoundList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found.toStringList(), (QStringList{"", "", sd("cache.tmp/inner.tmp")}));
    gui->borrar(found);
    QCOMPARE(Fixture::listTree(bytes(sd())), QStringList{"cache.tmp/"});
}

void TestTypeScan::nameThatIsNotUtf8()
{
    const QByteArray name = sdBytes("caf\xe9 \xff.tmp");
    Fixture::makeFile(name);
    const FoundList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.bytesAt(1), name);
    const qsizetype logged = gui->deletedLog().size();
    gui->borrar(found);
    QVERIFY(!Fixture::exists(name));
    QCOMPARE(NameBytes::encodeName(gui->deletedLog().at(logged + 1)), name);
}

// The walk goes below the system's path limit without failing, and so do the removals: they
// act relative to the folder the scan listed, whatever the length of its path.
void TestTypeScan::nestingBeyondThePathLimit()
{
    Fixture::makeDeepChain(sdBytes("deep"), "dddd", 1500, {"bottom.tmp"});
    Fixture::makeFile(bytes(sd("deep/dddd/top.tmp")));
    const FoundList found = gui->limpiar(sd(), "*.tmp");
    const QStringList paths = found.toStringList();
    QCOMPARE(paths.size(), 1 + 1 + 1500 + 2);
    QCOMPARE(paths.count(QString()), 1502);
    QCOMPARE(paths[3], sd("deep/dddd/top.tmp"));
    QVERIFY(paths.last().endsWith("/dddd/bottom.tmp"));
    QVERIFY(paths.last().size() > 1500 * 5);
    gui->borrar(found);
    QVERIFY(!Fixture::exists(bytes(sd("deep/dddd/top.tmp"))));
    QCOMPARE(scan(sd(), "*.tmp"), QStringList(1502, QString()));
    QVERIFY(TreeRemover::remove(sd("deep")));
    QVERIFY(!Fixture::exists(bytes(sd("deep"))));
}

// Folders deep down with several subfolders each: the walk must come back to each of them.
void TestTypeScan::branchesDeepDown()
{
    const QString chain = QStringLiteral("dddd/").repeated(100);
    const QString inner = QStringLiteral("eeee/").repeated(100);
    Fixture::makeFile(bytes(sd(chain + "a/f.tmp")));
    Fixture::makeFile(bytes(sd(chain + "a/" + inner + "g.tmp")));
    Fixture::makeFile(bytes(sd(chain + "a/" + inner + "h/x.tmp")));
    Fixture::makeFile(bytes(sd(chain + "b/f.tmp")));
    Fixture::makeFile(bytes(sd(chain + "c/f.tmp")));
    QStringList found = scan(sd(), "*.tmp");
    QCOMPARE(found.count(QString()), 1 + 100 + 1 + 100 + 1 + 1 + 1);
    found.removeAll(QString());
    QCOMPARE(found, (QStringList{sd(chain + "a/f.tmp"), sd(chain + "a/" + inner + "g.tmp"),
                                 sd(chain + "a/" + inner + "h/x.tmp"), sd(chain + "b/f.tmp"),
                                 sd(chain + "c/f.tmp")}));
}

// The card's system folder is never scanned, also where a link leads to it or into it; a folder
// beside it whose name begins with its name is a folder as any.
void TestTypeScan::linksIntoTheSystemFolderAreNotEntered()
{
    Fixture::makeFile(bytes(sd(".system/settings.tmp")), "settings");
    Fixture::makeFile(bytes(sd(".system/sub/deep.tmp")), "deep");
    Fixture::makeLink(".system", bytes(sd("sys")));
    Fixture::makeLink(".system/sub", bytes(sd("sub")));
    Fixture::makeLink("../../mmca1/.system", bytes(sd("a/b/up")));
    Fixture::makeFile(bytes(sd("a/b/own.tmp")));
    Fixture::makeFile(bytes(sd(".systemx/beside.tmp")));
    Fixture::makeLink(".systemx", bytes(sd("sx")));
    const FoundList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found.toStringList(),
             (QStringList{"", "", "", sd("a/b/own.tmp"), "", sd("sx/beside.tmp")}));
    gui->borrar(found);
    QCOMPARE(Fixture::contentOf(bytes(sd(".system/settings.tmp"))), QByteArray("settings"));
    QCOMPARE(Fixture::contentOf(bytes(sd(".system/sub/deep.tmp"))), QByteArray("deep"));
}

void TestTypeScan::removalStaysInTheScannedFolder_data()
{
    QTest::addColumn<QString>("folder"); // what is swapped between the scan and the removal
    QTest::addColumn<QString>("file");   // the found file in it
    QTest::addColumn<bool>("forLink");   // swapped for a link to the guard, or for another folder
    QTest::newRow("folder for a link") << "photos"
                                       << "photos/b.tmp" << true;
    QTest::newRow("folder for another folder") << "photos"
                                               << "photos/b.tmp" << false;
    QTest::newRow("folder above for a link") << "a"
                                             << "a/b/c.tmp" << true;
    QTest::newRow("recycle folder for a link") << "RECYCLER"
                                               << "RECYCLER/x.tmp" << true;
}

// A folder of the card is swapped after the scan that found a file in it: the removal does not
// follow the swap, neither out of the card nor into the folder that now stands there, and leaves
// the moved folder's file too. The log still has the path, as every entry of the pass.
void TestTypeScan::removalStaysInTheScannedFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(bool, forLink);
    const QString inGuard = file.mid(folder.size() + 1);
    Fixture::makeFile(bytes(sd(file)), "scanned");
    Fixture::makeFile(bytes(guard->filePath(inGuard)), "guard");
    const QStringList guarded = Fixture::listTree(bytes(guard->path()));
    const FoundList found = gui->limpiar(sd(), "*.tmp");
    QVERIFY(found.toStringList().contains(sd(file)));
    QVERIFY(::rename(bytes(sd(folder)).constData(), bytes(sd("moved")).constData()) == 0);
    if (forLink)
        Fixture::makeLink(bytes(guard->path()), bytes(sd(folder)));
    else
        Fixture::makeFile(bytes(sd(file)), "newcomer");
    const qsizetype logged = gui->deletedLog().size();
    gui->borrar(found);
    QCOMPARE(Fixture::listTree(bytes(guard->path())), guarded);
    QCOMPARE(Fixture::contentOf(bytes(guard->filePath(inGuard))), QByteArray("guard"));
    QCOMPARE(Fixture::contentOf(bytes(sd("moved/" + inGuard))), QByteArray("scanned"));
    if (!forLink)
        QCOMPARE(Fixture::contentOf(bytes(sd(file))), QByteArray("newcomer"));
    QVERIFY(gui->deletedLog().mid(logged).contains(sd(file)));
}

void TestTypeScan::borrarLogsEveryEntryInOrder()
{
    Fixture::makeFile(bytes(sd("a.tmp")));
    Fixture::makeFile(bytes(sd("sub/c.tmp")));
    Fixture::makeFolder(bytes(sd("folder.tmp")));
    Fixture::makeFile(bytes(sd("RECYCLER/old/file")));
    const qsizetype before = gui->deletedLog().size();
    gui->borrar(
        ScannedList::of(sd(), {{"", {"a.tmp", "gone.tmp", "folder.tmp"}}, {"sub", {"c.tmp"}}}));
    QCOMPARE(gui->deletedLog().mid(before),
             (QStringList{"", sd("a.tmp"), sd("gone.tmp"), sd("folder.tmp"), "", sd("sub/c.tmp")}));
    QCOMPARE(Fixture::listTree(bytes(sd())), (QStringList{"folder.tmp/", "sub/"}));
}

void TestTypeScan::borrarOverEmptyListStillPurges()
{
    Fixture::makeFile(bytes(sd("RECYCLER/x")));
    const qsizetype before = gui->deletedLog().size();
    gui->borrar(FoundList());
    QCOMPARE(gui->deletedLog().size(), before);
    QVERIFY(!Fixture::exists(bytes(EzxPaths::recyclerDir())));

    Fixture::makeFile(bytes(sd("RECYCLER/y")));
    gui->borrar(ScannedList::of(sd(), {{"", {}}}));
    QCOMPARE(gui->deletedLog().mid(before), QStringList{QString()});
    QVERIFY(!Fixture::exists(bytes(EzxPaths::recyclerDir())));
}

void TestTypeScan::purgeNeverFollowsLinks()
{
    const QStringList guarded{"precious.tmp", "sub/", "sub/deeper.tmp"};
    // A recycle folder holding links to the guard, and deep enough to need the bounded walk.
    Fixture::makeLink(bytes(guard->path()), bytes(sd("RECYCLER/to-guard")));
    Fixture::makeLink(bytes(guard->filePath("precious.tmp")), bytes(sd("RECYCLER/a/file-link")));
    Fixture::makeDeepChain(sdBytes("RECYCLER/a"), "dddd", 300, {"x"});
    gui->borrar(FoundList());
    QVERIFY(!Fixture::exists(bytes(EzxPaths::recyclerDir())));
    QCOMPARE(Fixture::listTree(bytes(guard->path())), guarded);

    // A recycle folder that is itself a link goes as a link.
    Fixture::makeLink(bytes(guard->path()), bytes(EzxPaths::recyclerDir()));
    gui->borrar(FoundList());
    QVERIFY(!Fixture::exists(bytes(EzxPaths::recyclerDir())));
    QCOMPARE(Fixture::listTree(bytes(guard->path())), guarded);
}

BRISLO_TEST_MAIN(TestTypeScan)
#include "tst_typescan.moc"
