// The deletion passes of the window: the unattended deletion's log and its recycler purge, and the
// removals of a pass that stay in the folders the scan listed.
#include "ezxpaths.h"
#include "fixture.h"
#include "namebytes.h"
#include "phonepaths.h"
#include "scannedlist.h"
#include "testmain.h"
#include "windows.h"
#include "zgui.h"

#include <QTemporaryDir>

#include <memory>

using Fixture::bytes;
using PhonePaths::sd;
using PhonePaths::sdBytes;

class TestDeletionPass : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void removalStaysInTheScannedFolder_data();
    void removalStaysInTheScannedFolder();
    void borrarLogsEveryEntryInOrder();
    void borrarOverEmptyListStillPurges();
    void purgeNeverFollowsLinks();

private:
    std::unique_ptr<ZGui> gui;
    std::unique_ptr<QTemporaryDir> guard; // outside the phone: must never change
};

void TestDeletionPass::initTestCase()
{
    gui = Windows::shownMainScreen();
    QVERIFY(gui);
}

void TestDeletionPass::cleanupTestCase()
{
    gui.reset();
}

void TestDeletionPass::init()
{
    TestEnvironment::resetPhone();
    guard = std::make_unique<QTemporaryDir>();
    Fixture::makeFile(bytes(guard->filePath("precious.tmp")), "precious");
    Fixture::makeFile(bytes(guard->filePath("sub/deeper.tmp")), "deeper");
}

void TestDeletionPass::removalStaysInTheScannedFolder_data()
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
void TestDeletionPass::removalStaysInTheScannedFolder()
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

void TestDeletionPass::borrarLogsEveryEntryInOrder()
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

void TestDeletionPass::borrarOverEmptyListStillPurges()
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

void TestDeletionPass::purgeNeverFollowsLinks()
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

BRISLO_TEST_MAIN(TestDeletionPass)
#include "tst_deletionpass.moc"
