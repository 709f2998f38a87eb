// The type scan and the unattended deletion with its recycler purge.
#include "ezxpaths.h"
#include "fixture.h"
#include "localfs.h"
#include "testmain.h"
#include "treeremover.h"
#include "zgui.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using Fixture::bytes;

namespace {

QString sd(const QString& relative = QString())
{
    return relative.isEmpty() ? EzxPaths::sdRoot() : EzxPaths::sdRoot() + u'/' + relative;
}

QByteArray sdBytes(const QByteArray& relative)
{
    return bytes(EzxPaths::sdRoot()) + '/' + relative;
}

// Builds a chain of nested folders "d/d/d/..." below base with descriptors, since its path
// grows beyond what the system accepts; puts a file named name into the deepest one.
void makeDeepChain(const QByteArray& base, int depth, const char* name)
{
    int fd = ::open(base.constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(fd >= 0);
    for (int i = 0; i < depth; ++i) {
        QVERIFY(::mkdirat(fd, "dddd", 0755) == 0);
        const int next = ::openat(fd, "dddd", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        QVERIFY(fd >= 0);
    }
    const int file = ::openat(fd, name, O_WRONLY | O_CREAT, 0644);
    QVERIFY(file >= 0);
    ::close(file);
    ::close(fd);
}

} // namespace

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
    void linksToFilesAreFilesAndOnlyTheLinkGoes();
    void specialFilesAreNeverTouched();
    void foldersNamedLikeJunkStay();
    void nameThatIsNotUtf8();
    void nestingBeyondThePathLimit();
    void branchesDeepDown();

    void borrarLogsEveryEntryInOrder();
    void borrarOverEmptyListStillPurges();
    void purgeNeverFollowsLinks();

private:
    std::unique_ptr<ZGui> gui;
    std::unique_ptr<QTemporaryDir> guard; // outside the phone: must never change
};

void TestTypeScan::initTestCase()
{
    gui = std::make_unique<ZGui>(QString());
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
    QCOMPARE(gui->limpiar(sd(), "*.tmp"), (QStringList{"", sd("A.tmp"), sd("a.tmp"), sd("b.tmp"),
                                                       "", "", sd("B/d.TMP"), "", sd("x/c.tmp")}));
}

void TestTypeScan::emptyFoldersGiveOneEntryEach()
{
    Fixture::makeFolder(bytes(sd("one/two")));
    Fixture::makeFolder(bytes(sd("three")));
    Fixture::makeFile(bytes(sd("one/note.txt")));
    Fixture::makeFolder(bytes(sd("three/four")));
    QCOMPARE(gui->limpiar(sd(), "*.tmp"), QStringList(5, QString()));
    QCOMPARE(gui->limpiar(sd("one/two"), "*.tmp"), QStringList{QString()});
}

void TestTypeScan::hiddenNamesAreNeitherFoundNorEntered()
{
    Fixture::makeFile(bytes(sd(".hidden.tmp")));
    Fixture::makeFile(bytes(sd(".cache/x.tmp")));
    Fixture::makeFile(bytes(sd("shown.tmp")));
    QCOMPARE(gui->limpiar(sd(), "*.tmp"), (QStringList{"", sd("shown.tmp")}));
}

void TestTypeScan::excludedFolderIsNotScanned()
{
    Fixture::makeFile(bytes(sd(".system/x.tmp")));
    QCOMPARE(gui->limpiar(EzxPaths::excludedDir(), "*.tmp"), QStringList());
    // Only the exact path is excluded: the same folder written with a trailing "/" is scanned.
    QCOMPARE(gui->limpiar(EzxPaths::excludedDir() + u'/', "*.tmp"),
             (QStringList{"", EzxPaths::excludedDir() + "//x.tmp"}));
}

void TestTypeScan::missingFolderGivesOneEntry()
{
    QCOMPARE(gui->limpiar(sd("nowhere"), "*.tmp"), QStringList{QString()});
}

void TestTypeScan::typeOfTwoPatterns()
{
    Fixture::makeFile(bytes(sd("a.tmp")));
    Fixture::makeFile(bytes(sd("b.bak")));
    Fixture::makeFile(bytes(sd("c.doc")));
    QCOMPARE(gui->limpiar(sd(), "*.tmp *.bak"), (QStringList{"", sd("a.tmp"), sd("b.bak")}));
}

void TestTypeScan::linksToFoldersInsideAreEntered()
{
    Fixture::makeFile(bytes(sd("real/x.tmp")));
    Fixture::makeLink("real", bytes(sd("alias")));
    Fixture::makeFile(bytes(EzxPaths::phoneRoot() + "/p.tmp"));
    QCOMPARE(gui->limpiar(sd(), "*.tmp"),
             (QStringList{"", "", sd("alias/x.tmp"), "", sd("real/x.tmp")}));
}

// A link on the card to a folder elsewhere, to "/" or to the other storage root, is not entered:
// a clean of the card must stay on the card.
void TestTypeScan::linksOutOfTheRootAreNotEntered()
{
    Fixture::makeLink(bytes(guard->path()), bytes(sd("guard")));
    Fixture::makeLink("/", bytes(sd("slash")));
    Fixture::makeLink(bytes(EzxPaths::phoneRoot()), bytes(sd("phone")));
    Fixture::makeLink("../../mmca1x", bytes(sd("sibling")));
    Fixture::makeFile(bytes(EzxPaths::root() + "/mmc/mmca1x/s.tmp"));
    Fixture::makeFile(bytes(EzxPaths::phoneRoot() + "/p.tmp"));
    Fixture::makeFile(bytes(sd("own.tmp")));
    const QStringList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found, (QStringList{"", sd("own.tmp")}));
    gui->borrar(found);
    QCOMPARE(Fixture::listTree(bytes(guard->path())),
             (QStringList{"precious.tmp", "sub/", "sub/deeper.tmp"}));
    QVERIFY(Fixture::exists(bytes(EzxPaths::phoneRoot() + "/p.tmp")));
}

void TestTypeScan::linkLoopsEnd()
{
    Fixture::makeFile(bytes(sd("a/x.tmp")));
    Fixture::makeLink("..", bytes(sd("a/up")));
    Fixture::makeLink(".", bytes(sd("a/self")));
    Fixture::makeLink("../b", bytes(sd("a/tob")));
    Fixture::makeLink("../a", bytes(sd("b/toa")));
    QCOMPARE(gui->limpiar(sd(), "*.tmp"),
             (QStringList{"", "", sd("a/x.tmp"), "", /* a/tob = b; b/toa = a is on the path */
                          "", "", sd("b/toa/x.tmp")}));
}

void TestTypeScan::linksToFilesAreFilesAndOnlyTheLinkGoes()
{
    Fixture::makeLink(bytes(guard->filePath("precious.tmp")), bytes(sd("link.tmp")));
    Fixture::makeLink("nowhere.tmp", bytes(sd("dangling.tmp")));
    const QStringList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found, (QStringList{"", sd("link.tmp")}));
    gui->borrar(found);
    QVERIFY(!Fixture::exists(bytes(sd("link.tmp"))));
    QVERIFY(Fixture::exists(bytes(sd("dangling.tmp"))));
    QCOMPARE(Fixture::contentOf(bytes(guard->filePath("precious.tmp"))), QByteArray("precious"));
}

void TestTypeScan::specialFilesAreNeverTouched()
{
    Fixture::makeFifo(bytes(sd("pipe.tmp")));
    QVERIFY(::mknod(bytes(sd("null.tmp")).constData(), S_IFCHR | 0644, makedev(1, 3)) == 0);
    const QStringList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found, QStringList{QString()});
    gui->borrar(found);
    QVERIFY(Fixture::exists(bytes(sd("pipe.tmp"))));
    QVERIFY(Fixture::exists(bytes(sd("null.tmp"))));
}

void TestTypeScan::foldersNamedLikeJunkStay()
{
    Fixture::makeFile(bytes(sd("cache.tmp/inner.tmp")));
    const QStringList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found, (QStringList{"", "", sd("cache.tmp/inner.tmp")}));
    gui->borrar(found);
    QCOMPARE(Fixture::listTree(bytes(sd())), QStringList{"cache.tmp/"});
}

void TestTypeScan::nameThatIsNotUtf8()
{
    const QByteArray name = sdBytes("caf\xe9 \xff.tmp");
    Fixture::makeFile(name);
    const QStringList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found.size(), 2);
    QCOMPARE(LocalFs::encodeName(found[1]), name);
    const qsizetype logged = gui->deletedLog().size();
    gui->borrar(found);
    QVERIFY(!Fixture::exists(name));
    QCOMPARE(LocalFs::encodeName(gui->deletedLog().at(logged + 1)), name);
}

// The walk goes below the system's path limit without failing; the file whose path is too long
// to remove stays where it is, and the shallow one goes.
void TestTypeScan::nestingBeyondThePathLimit()
{
    Fixture::makeFolder(bytes(sd("deep")));
    makeDeepChain(bytes(sd("deep")), 1500, "bottom.tmp");
    Fixture::makeFile(bytes(sd("deep/dddd/top.tmp")));
    const QStringList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found.size(), 1 + 1 + 1500 + 2);
    QCOMPARE(found.count(QString()), 1502);
    QCOMPARE(found[3], sd("deep/dddd/top.tmp"));
    QVERIFY(found.last().endsWith("/dddd/bottom.tmp"));
    QVERIFY(found.last().size() > 1500 * 5);
    gui->borrar(found);
    QVERIFY(!Fixture::exists(bytes(sd("deep/dddd/top.tmp"))));
    QCOMPARE(gui->limpiar(sd(), "*.tmp").last(), found.last());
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
    QStringList found = gui->limpiar(sd(), "*.tmp");
    QCOMPARE(found.count(QString()), 1 + 100 + 1 + 100 + 1 + 1 + 1);
    found.removeAll(QString());
    QCOMPARE(found, (QStringList{sd(chain + "a/f.tmp"), sd(chain + "a/" + inner + "g.tmp"),
                                 sd(chain + "a/" + inner + "h/x.tmp"), sd(chain + "b/f.tmp"),
                                 sd(chain + "c/f.tmp")}));
}

void TestTypeScan::borrarLogsEveryEntryInOrder()
{
    Fixture::makeFile(bytes(sd("a.tmp")));
    Fixture::makeFile(bytes(sd("c.tmp")));
    Fixture::makeFolder(bytes(sd("folder.tmp")));
    Fixture::makeFile(bytes(sd("RECYCLER/old/file")));
    const qsizetype before = gui->deletedLog().size();
    const QStringList list{"", sd("a.tmp"), sd("gone.tmp"), sd("folder.tmp"), "", sd("c.tmp")};
    gui->borrar(list);
    QCOMPARE(gui->deletedLog().mid(before), list);
    QCOMPARE(Fixture::listTree(bytes(sd())), QStringList{"folder.tmp/"});
}

void TestTypeScan::borrarOverEmptyListStillPurges()
{
    Fixture::makeFile(bytes(sd("RECYCLER/x")));
    const qsizetype before = gui->deletedLog().size();
    gui->borrar(QStringList());
    QCOMPARE(gui->deletedLog().size(), before);
    QVERIFY(!Fixture::exists(bytes(EzxPaths::recyclerDir())));

    Fixture::makeFile(bytes(sd("RECYCLER/y")));
    gui->borrar(QStringList{QString()});
    QCOMPARE(gui->deletedLog().mid(before), QStringList{QString()});
    QVERIFY(!Fixture::exists(bytes(EzxPaths::recyclerDir())));
}

void TestTypeScan::purgeNeverFollowsLinks()
{
    const QStringList guarded{"precious.tmp", "sub/", "sub/deeper.tmp"};
    // A recycle folder holding links to the guard, and deep enough to need the bounded walk.
    Fixture::makeLink(bytes(guard->path()), bytes(sd("RECYCLER/to-guard")));
    Fixture::makeLink(bytes(guard->filePath("precious.tmp")), bytes(sd("RECYCLER/a/file-link")));
    makeDeepChain(bytes(sd("RECYCLER/a")), 300, "x");
    gui->borrar(QStringList());
    QVERIFY(!Fixture::exists(bytes(EzxPaths::recyclerDir())));
    QCOMPARE(Fixture::listTree(bytes(guard->path())), guarded);

    // A recycle folder that is itself a link goes as a link.
    Fixture::makeLink(bytes(guard->path()), bytes(EzxPaths::recyclerDir()));
    gui->borrar(QStringList());
    QVERIFY(!Fixture::exists(bytes(EzxPaths::recyclerDir())));
    QCOMPARE(Fixture::listTree(bytes(guard->path())), guarded);
}

BRISLO_TEST_MAIN(TestTypeScan)
#include "tst_typescan.moc"
