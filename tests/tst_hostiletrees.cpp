// Cleans of hostile trees: whatever the card holds, exactly the files of the DELETE types go,
// nothing outside the storage roots changes, and the program ends normally. Every clean runs
// confined to the test's own folder, so that a clean gone wrong can harm nothing else.
#include "confinement.h"
#include "ezxpaths.h"
#include "fixture.h"
#include "namebytes.h"
#include "otheruser.h"
#include "phonepaths.h"
#include "programrun.h"
#include "testmain.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using Fixture::bytes;
using PhonePaths::phoneBytes;
using PhonePaths::sdBytes;

namespace {

// A socket's path may be no longer than 107 bytes, and the temporary folder's may be longer: the
// socket is made by its name from its folder, the working folder for that moment.
void makeSocket(const QByteArray& folder, const QByteArray& name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
    const int here = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    const bool made = ::chdir(folder.constData()) == 0 &&
                      ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    QVERIFY(::fchdir(here) == 0);
    ::close(here);
    ::close(fd);
    QVERIFY2(made, folder.constData());
}

} // namespace

// How a clean is started: bind mounts made for it, commands it is started through (a command
// and its arguments, which ends by starting what follows it), settings of its environment.
struct Start {
    Confinement::Binds binds;
    QStringList wrappers;
    QStringList environment;
};

class TestHostileTrees : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void initTestCase();
    void init();
    void cleanup();

    void linksInLoopsAndOutOfTheRoots();
    void hostileRecycleFolder_data();
    void hostileRecycleFolder();
    void specialFilesAndJunkFolders();
    void strangeNames();
    void aHundredThousandEntriesInOneFolder();
    void deeperThanThePathLimit();
    void deepFolderSwappedWhileTheWalkIsBelow_data();
    void deepFolderSwappedWhileTheWalkIsBelow();
    void filesAppearAndVanishDuringTheClean();
    void foldersSwappedForLinksDuringCleans();
    void linkSwappedOnAFileSystemThatRenumbers();
    void keptFoldersOfAFatCardWithFewOpenFiles();
    void systemFolderIsNeverReached_data();
    void systemFolderIsNeverReached();
    void mountsBelowTheCardAreNotCrossed_data();
    void mountsBelowTheCardAreNotCrossed();

private:
    ProgramRun clean(const Start& start = {});
    void expectClean(const QStringList& card, const QStringList& phoneStorage);
    // The settings of the environment that swap the folder at path at the at-th call of that
    // kind that concerns it (tests/support/folderswapper.cpp), moving it to a folder outside the
    // phone and, for "link", putting a link to the guard in its place.
    QStringList swapAt(const char* kind, const QByteArray& path, int at, const char* action);

    QTemporaryDir programFolder;
    std::unique_ptr<QTemporaryDir> guard;
    std::unique_ptr<QTemporaryDir> away;
    QStringList guardBefore;
};

// Every clean runs twice: as it is, and with so few open files allowed that a walk deeper than the
// folders it keeps open must let the deeper ones go.
void TestHostileTrees::initTestCase_data()
{
    QTest::addColumn<bool>("fewOpenFiles");
    QTest::newRow("any open files") << false;
    QTest::newRow("256 open files") << true;
}

void TestHostileTrees::initTestCase()
{
    if (const QString why = Confinement::unavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));
    Fixture::makeFile(bytes(programFolder.filePath("av_db.cfg")),
                      "[DATABASE]\nASK = *.jpg\nDELETE = *.tmp;Thumbs.db\n");
}

void TestHostileTrees::init()
{
    TestEnvironment::resetPhone();
    guard = std::make_unique<QTemporaryDir>();
    away = std::make_unique<QTemporaryDir>();
    const QByteArray g = bytes(guard->path());
    Fixture::makeFile(g + "/precious.tmp", "precious");
    Fixture::makeFile(g + "/Thumbs.db", "thumbs");
    Fixture::makeFile(g + "/sub/deeper.tmp", "deeper");
    Fixture::makeFile(g + "/x.tmp", "named as junk of the card");
    Fixture::makeLink("precious.tmp", g + "/link.tmp");
    guardBefore = Fixture::snapshot(g);
}

// After every clean the guard outside the phone is exactly as it was.
void TestHostileTrees::cleanup()
{
    QCOMPARE(Fixture::snapshot(bytes(guard->path())), guardBefore);
    guard.reset();
    away.reset();
}

// "brislo cleannow" confined to the test's own folder, as the start says, and with 256 open files
// at most where the row asks for it; with the folder swapper preloaded where the start's
// environment has settings of it.
ProgramRun TestHostileTrees::clean(const Start& start)
{
    QFETCH_GLOBAL(bool, fewOpenFiles);
    QStringList command =
        Confinement::command({TestEnvironment::ownFolder()}, start.binds) + start.wrappers;
    if (fewOpenFiles)
        command << QStringLiteral("/usr/bin/prlimit") << QStringLiteral("--nofile=256");
    // The swapper's settings, if any, come with the swapper.
    if (!start.environment.filter(QRegularExpression("^BRISLO_")).isEmpty())
        command << preloading(QStringLiteral(BRISLO_FOLDER_SWAPPER));
    command << programFolder.path() + QStringLiteral("/brislo") << QStringLiteral("cleannow");
    return runProgram(programFolder.path() + u'/', command.takeFirst(), command, start.environment);
}

QStringList TestHostileTrees::swapAt(const char* kind, const QByteArray& path, int at,
                                     const char* action)
{
    return {"BRISLO_SWAP_WITHIN=" + EzxPaths::root(),
            QStringLiteral("BRISLO_SWAP_KIND=") + kind,
            "BRISLO_SWAP_PATH=" + QString::fromLocal8Bit(path),
            "BRISLO_SWAP_AT=" + QString::number(at),
            QStringLiteral("BRISLO_SWAP_ACTION=") + action,
            "BRISLO_SWAP_AWAY=" + away->path(),
            "BRISLO_SWAP_LINK_TO=" + guard->path()};
}

void TestHostileTrees::expectClean(const QStringList& card, const QStringList& phoneStorage)
{
    const ProgramRun run = clean();
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out + run.err, QByteArray());
    QCOMPARE(Fixture::listTree(sdBytes()), card);
    QCOMPARE(Fixture::listTree(phoneBytes()), phoneStorage);
}

void TestHostileTrees::linksInLoopsAndOutOfTheRoots()
{
    const QByteArray g = bytes(guard->path());
    Fixture::makeFile(sdBytes("a/x.tmp"));
    Fixture::makeFile(sdBytes("a/keep.mp3"));
    Fixture::makeLink("..", sdBytes("a/up"));
    Fixture::makeLink(".", sdBytes("a/self"));
    Fixture::makeLink("../b", sdBytes("a/tob"));
    Fixture::makeLink("../a", sdBytes("b/toa"));
    Fixture::makeLink(g, sdBytes("to-guard"));
    Fixture::makeLink(g + "/sub", sdBytes("to-guard-sub"));
    // The test's own folder, which holds the phone and the guard, stands for "/".
    Fixture::makeLink(bytes(TestEnvironment::ownFolder()), sdBytes("to-slash"));
    Fixture::makeLink(bytes(EzxPaths::phoneRoot()), sdBytes("to-phone"));
    Fixture::makeLink(g + "/precious.tmp",
                      sdBytes("outside.tmp"));                 // a link to a file goes as a link
    Fixture::makeLink("nowhere.tmp", sdBytes("dangling.tmp")); // not a file: stays
    Fixture::makeLink(bytes(EzxPaths::sdRoot()), phoneBytes("to-card"));
    Fixture::makeFile(phoneBytes("p.tmp"));
    Fixture::makeFile(phoneBytes("music/Thumbs.db"));
    expectClean({"a/", "a/keep.mp3", "a/self", "a/tob", "a/up", "b/", "b/toa", "dangling.tmp",
                 "to-guard", "to-guard-sub", "to-phone", "to-slash"},
                {"music/", "to-card"});
}

void TestHostileTrees::specialFilesAndJunkFolders()
{
    Fixture::makeFifo(sdBytes("pipe.tmp"));
    makeSocket(sdBytes(), "socket.tmp");
    QVERIFY(::mknod(sdBytes("null.tmp").constData(), S_IFCHR | 0644, makedev(1, 3)) == 0);
    QVERIFY(::mknod(sdBytes("Thumbs.db").constData(), S_IFBLK | 0644, makedev(7, 0)) == 0);
    Fixture::makeFile(sdBytes("cache.tmp/inner.tmp"));
    Fixture::makeFile(sdBytes("cache.tmp/inner.txt"));
    Fixture::makeFolder(phoneBytes("Thumbs.db"));
    expectClean(
        {"Thumbs.db", "cache.tmp/", "cache.tmp/inner.txt", "null.tmp", "pipe.tmp", "socket.tmp"},
        {"Thumbs.db/"});
}

void TestHostileTrees::strangeNames()
{
    const QList<QByteArray> junk{"new\nline.tmp",  " lead and inner .tmp",
                                 "<b>bold<i>.tmp", "star*.tmp",
                                 "what?.tmp",      "*.tmp",
                                 "caf\xe9.tmp",    "\xff\xfe.TMP",
                                 "\\back\\.tmp",   "quote\".tmp",
                                 "semi;colon.tmp", "%1 %n.tmp"};
    const QList<QByteArray> kept{"new\nline.jpg", "*.tmp.keep", "caf\xe9.mp3", "tmp", "trail.tmp "};
    for (const QByteArray& name : junk + kept)
        Fixture::makeFile(sdBytes("strange/" + name), name);
    QStringList left{"strange/"};
    for (const QByteArray& name : kept)
        left.append("strange/" + NameBytes::decodeName(name.toStdString()));
    left.sort();
    expectClean(left, {});
}

void TestHostileTrees::aHundredThousandEntriesInOneFolder()
{
    const QByteArray folder = sdBytes("crowded");
    Fixture::makeFolder(folder);
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(dirFd >= 0);
    for (int i = 0; i < 100000; ++i) {
        const QByteArray name = (i % 100 == 0 ? "junk%1.TMP" : "photo%1.jpg");
        const int fd =
            ::openat(dirFd, QByteArray(name).replace("%1", QByteArray::number(i)).constData(),
                     O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    ::close(dirFd);
    const ProgramRun run = clean();
    QCOMPARE(run.exitCode, 0);
    const QStringList left = QDir(QString::fromLocal8Bit(folder)).entryList(QDir::Files);
    QCOMPARE(left.size(), 99000);
    QVERIFY(left.filter(".TMP").isEmpty());
    QCOMPARE(QDir(QString::fromLocal8Bit(folder)).removeRecursively(), true);
}

// Below the path limit the walk goes on, and so do the removals, which act relative to the
// folder the scan listed: a junk file deeper than any path the system accepts goes too, and so
// does a recycle folder as deep.
void TestHostileTrees::deeperThanThePathLimit()
{
    Fixture::makeDeepChain(sdBytes("deep"), "level", 1200, {"junk.tmp", "keep.jpg"});
    Fixture::makeDeepChain(bytes(EzxPaths::recyclerDir()), "level", 1200, {"old.jpg"});
    const QByteArray shallow = sdBytes("deep/" + QByteArray("level/").repeated(11));
    Fixture::makeFile(shallow + "junk.tmp");
    Fixture::makeFile(shallow + "keep.jpg");
    const ProgramRun run = clean();
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!Fixture::exists(shallow + "junk.tmp"));
    QVERIFY(Fixture::exists(shallow + "keep.jpg"));
    int fd = ::open(sdBytes("deep").constData(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < 1200 && fd >= 0; ++level) {
        const int next = ::openat(fd, "level", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    QVERIFY(fd >= 0);
    QVERIFY(::faccessat(fd, "junk.tmp", F_OK, AT_SYMLINK_NOFOLLOW) != 0);
    QVERIFY(::faccessat(fd, "keep.jpg", F_OK, AT_SYMLINK_NOFOLLOW) == 0);
    ::close(fd);
    QVERIFY(!Fixture::exists(bytes(EzxPaths::recyclerDir())));
}

// Another program creates and removes files while the clean runs: the clean ends normally,
// removes no file that is not junk, and nothing outside the phone changes.
void TestHostileTrees::deepFolderSwappedWhileTheWalkIsBelow_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QByteArray>("told"); // %f is the folder of the files left
    const QByteArray changed = "': its folder is no longer the one scanned\n";
    QTest::newRow("for a link") << QByteArray("link")
                                << "brislo: cannot remove '%f/y.tmp" + changed;
    QTest::newRow("for an empty folder")
        << QByteArray("empty") << "brislo: cannot remove '%f/y.tmp" + changed;
    QTest::newRow("moved away") << QByteArray("move") << QByteArray();
}

// Deeper than the folders a walk keeps open, a folder let go is opened again by the way to it
// from the nearest one kept open, and checked: swapped between the removals in two of its
// subfolders, it is found to be another, and the second subfolder's file stays, told.
void TestHostileTrees::deepFolderSwappedWhileTheWalkIsBelow()
{
    QFETCH(QByteArray, action);
    QFETCH(QByteArray, told);
    Fixture::makeDeepChain(sdBytes("deep"), "level", 66, {});
    const QByteArray bottom = sdBytes("deep/" + QByteArray("level/").repeated(66));
    Fixture::makeFile(bottom + "a/x.tmp");
    Fixture::makeFile(bottom + "b/y.tmp");
    const QByteArray swapped = sdBytes("deep/" + QByteArray("level/").repeated(64)).chopped(1);
    // Its opens: by the scan on its way to a and again to b, then by the removals on their way to
    // a and again to b.
    const ProgramRun run = clean({{}, {}, swapAt("open", swapped, 4, action)});
    QCOMPARE(run.normalExitCode(), told.isEmpty() ? 0 : 1);
    QCOMPARE(run.err, QByteArray(told).replace("%f", bottom + "b"));
    QVERIFY(!Fixture::exists(bottom + "a/x.tmp"));
}

// On a file system that numbers its folders anew when it reads them again (FUSE, such as sshfs,
// which has links), a folder opened again is known by the way to it, name by name without
// following a link; where the scan went through a link, only what the link leads to tells it. A
// link made to lead outside the card between the scan and the removal leaves the files found
// through it, told, and nothing outside the card changes.
void TestHostileTrees::linkSwappedOnAFileSystemThatRenumbers()
{
    Fixture::makeFile(sdBytes("photos/x.tmp"), "card");
    Fixture::makeFile(sdBytes("photos/keep.jpg"), "card");
    Fixture::makeLink("photos", sdBytes("album")); // the scan comes to photos through it first
    // The link's opens: by the scan, then by the removal.
    QStringList environment = swapAt("open", sdBytes("album"), 2, "link");
    environment << "BRISLO_RENUMBERING=" + TestEnvironment::ownFolder();
    const ProgramRun run = clean({{}, {}, environment});
    QCOMPARE(run.normalExitCode(), 1);
    QCOMPARE(run.err, "brislo: cannot remove '" + sdBytes("album/x.tmp") +
                          "': its folder is no longer the one scanned\n");
}

// On a FAT card the clean keeps the folders it removed files from open for its later passes,
// within a budget that leaves the walks the descriptors they need: with 256 open files at most,
// 400 folders that each hold junk and a chain 100 folders deep, every junk file goes. The card's
// file system tells the type of a FUSE one here, whose folders get new numbers as FAT's do.
void TestHostileTrees::keptFoldersOfAFatCardWithFewOpenFiles()
{
    for (int i = 0; i < 400; ++i)
        Fixture::makeFile(sdBytes("f" + QByteArray::number(i) + "/x.tmp"));
    Fixture::makeDeepChain(sdBytes("deep"), "level", 100, {"junk.tmp", "keep.jpg"});
    const ProgramRun run = clean({{},
                                  {"/usr/bin/prlimit", "--nofile=256"},
                                  {"BRISLO_RENUMBERING=" + TestEnvironment::ownFolder()}});
    QCOMPARE(run.normalExitCode(), 0);
    QCOMPARE(run.err, QByteArray());
    const QStringList left = Fixture::listTree(sdBytes());
    QCOMPARE(left.filter(".tmp"), QStringList());
    QCOMPARE(left.size(), 400 + 100 + 1 + 1);
}

void TestHostileTrees::filesAppearAndVanishDuringTheClean()
{
    for (int f = 0; f < 40; ++f)
        for (int i = 0; i < 40; ++i)
            Fixture::makeFile(sdBytes(QStringLiteral("f%1/keep%2.jpg").arg(f).arg(i).toLatin1()));
    // Stopped and joined on the way out, also when a check fails and returns early.
    std::jthread churn([root = bytes(EzxPaths::sdRoot())](std::stop_token stop) {
        for (unsigned n = 0; !stop.stop_requested(); ++n) {
            const QByteArray folder = root + "/f" + QByteArray::number(n % 40);
            const QByteArray file = folder + "/churn" + QByteArray::number(n % 7) + ".tmp";
            const QByteArray sub = folder + "/new" + QByteArray::number(n % 5);
            if (n % 2) {
                ::close(::open(file.constData(), O_WRONLY | O_CREAT, 0644));
                ::mkdir(sub.constData(), 0755);
            } else {
                ::unlink(file.constData());
                ::rmdir(sub.constData());
            }
        }
    });
    ProgramRun run;
    for (int round = 0; round < 3; ++round)
        run = clean();
    churn.request_stop();
    churn.join();
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    for (int f = 0; f < 40; ++f)
        QCOMPARE(QDir(EzxPaths::sdRoot() + QStringLiteral("/f%1").arg(f))
                     .entryList({"keep*.jpg"})
                     .size(),
                 40);
}

// Another user swaps a card folder for a link to a folder outside the phone and back, over and
// over, while cleans run: no removal ever follows the link (cleanup() checks the guard), and each
// clean ends normally. A clean that met the swapped folder says of each file it left there that
// its folder is no longer the one scanned, and ends with status 1; nothing else is told.
void TestHostileTrees::foldersSwappedForLinksDuringCleans()
{
    const QList<QByteArray> junk{"/a.tmp", "/b.TMP", "/Thumbs.db", "/sub/c.tmp"};
    const QByteArray target = bytes(guard->path());
    for (const QByteArray& name : junk) // a removal through the link would take these
        Fixture::makeFile(target + name, "guard");
    guardBefore = Fixture::snapshot(target);
    for (int f = 0; f < 30; ++f) // the phone storage keeps every clean busy a while
        for (int i = 0; i < 100; ++i)
            Fixture::makeFile(phoneBytes(QStringLiteral("f%1/p%2.jpg").arg(f).arg(i).toLatin1()));
    const QByteArray photos = sdBytes("photos");
    const QByteArray moved = sdBytes("photos.moved");
    std::mutex turn; // held by the swapper for one swap and its undoing
    // Declared after what it uses, so that a failing check stops and joins it before they go.
    std::jthread swapper([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            {
                std::lock_guard<std::mutex> hold(turn);
                if (::rename(photos.constData(), moved.constData()) != 0)
                    continue;
                if (::symlink(target.constData(), photos.constData()) == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    ::unlink(photos.constData());
                }
                ::rename(moved.constData(), photos.constData());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (int round = 0; round < 15; ++round) {
        {
            std::lock_guard<std::mutex> hold(turn);
            for (const QByteArray& name : junk)
                Fixture::makeFile(photos + name, "card");
            Fixture::makeFile(photos + "/keep.jpg", "card");
        }
        const ProgramRun run = clean();
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, run.err.isEmpty() ? 0 : 1);
        for (const QByteArray& line : run.err.split('\n').mid(0, run.err.count('\n'))) {
            const bool leftInPhotos = line.startsWith("brislo: cannot remove '" + photos + "/") &&
                                      line.endsWith("': its folder is no longer the one scanned");
            QVERIFY2(leftInPhotos, line.constData());
        }
    }
    swapper.request_stop();
    swapper.join();
    QVERIFY(Fixture::exists(photos + "/keep.jpg"));
}

namespace {

// The command that starts what follows it as another user than root; none when the test does
// not run as root (its own user is then not root either). False where it cannot be had.
bool asAnotherUser(QStringList* wrappers)
{
    if (::geteuid() != 0)
        return true;
    if (!OtherUser::unavailable().isEmpty())
        return false;
    *wrappers = OtherUser::command();
    return true;
}

// The phone becomes the other user's.
bool changeOwner(const QByteArray& path)
{
    return QProcess::execute(
               "chown", {"-R", QStringLiteral("%1:%2").arg(OtherUser::uid()).arg(OtherUser::gid()),
                         QString::fromLocal8Bit(path)}) == 0;
}

// The settings of the environment under which the system tells no mount's id, as under qemu.
QStringList noMountIds()
{
    return {QStringLiteral("BRISLO_NO_MOUNT_IDS=1")};
}

} // namespace

namespace {

// What the recycle folder is when the clean starts.
enum Recycler {
    LinkToGuard,
    HoldingLinksToGuard,
    AFile,
    AFifo,
    HoldingAFolderClosedToTheClean,
    ClosedToTheClean,
    InAFolderClosedToTheClean,
    AnotherFileSystem,
    TheSystemFolderBound,
    ItsParentGoesDuringThePurge,
    HoldingItselfBound,
};

// Where the clean runs as another user, that user's; else the test's own user's: the whole phone,
// but for what the row closes to the clean with chmod, which stays root's.
bool giveThePhone(const QStringList& asUser)
{
    return asUser.isEmpty() || changeOwner(bytes(TestEnvironment::phoneRoot()));
}

bool closeToTheClean(const QByteArray& path, mode_t mode)
{
    return (::geteuid() != 0 || ::chown(path.constData(), 0, 0) == 0) &&
           ::chmod(path.constData(), mode) == 0;
}

} // namespace

void TestHostileTrees::hostileRecycleFolder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("left"); // the card's entries after the clean
    QTest::addColumn<QByteArray>("told");  // standard error; %r is the recycle folder's path
    const QStringList gone{"photo.jpg"};
    const QByteArray cannot = "brislo: cannot remove '%r";
    const QByteArray denied = strerror(EACCES) + QByteArray("\n");
    QTest::newRow("a link to the guard") << int(LinkToGuard) << gone << QByteArray();
    QTest::newRow("holding links to the guard") << int(HoldingLinksToGuard) << gone << QByteArray();
    QTest::newRow("a file") << int(AFile) << gone << QByteArray();
    QTest::newRow("a FIFO") << int(AFifo) << gone << QByteArray();
    QTest::newRow("holding a folder closed to the clean")
        << int(HoldingAFolderClosedToTheClean)
        << QStringList{"RECYCLER/", "RECYCLER/closed/", "RECYCLER/closed/old.jpg", "photo.jpg"}
        << "brislo: cannot read folder '%r/closed': " + denied + cannot + "/closed': " + denied;
    QTest::newRow("closed to the clean")
        << int(ClosedToTheClean)
        << QStringList{"RECYCLER/", "RECYCLER/old.jpg", "RECYCLER/other.jpg", "photo.jpg"}
        << "brislo: cannot read folder '%r': " + denied + cannot + "': " + denied;
    QTest::newRow("in a folder closed to the clean")
        << int(InAFolderClosedToTheClean) << QStringList{"RECYCLER/", "photo.jpg"}
        << cannot + "': " + denied;
    QTest::newRow("on another file system")
        << int(AnotherFileSystem) << QStringList{"RECYCLER/", "photo.jpg"}
        << cannot + "': " + strerror(EXDEV) + "\n";
    QTest::newRow("the system folder, bound there, no mount ids")
        << int(TheSystemFolderBound)
        << QStringList{".system/", ".system/prog.tmp", "RECYCLER/", "photo.jpg"}
        << cannot + "': " + strerror(EXDEV) + "\n";
    QTest::newRow("its parent gone during the purge")
        << int(ItsParentGoesDuringThePurge) << gone << QByteArray();
    QTest::newRow("holding itself, bound there, no mount ids")
        << int(HoldingItselfBound)
        << QStringList{"RECYCLER/", "RECYCLER/in/", "RECYCLER/in/loop/", "photo.jpg"}
        << cannot + "/in/loop': " + strerror(EBUSY) + "\n";
}

// Whatever the recycle folder is, the purge removes only what lies in it, never through a link,
// another file system or the system folder, and tells what it could not remove by its own path;
// what holds that stays, untold. The folder of the guard is the one outside the phone.
void TestHostileTrees::hostileRecycleFolder()
{
    QFETCH(int, kind);
    QFETCH(QStringList, left);
    QFETCH(QByteArray, told);
    const QByteArray g = bytes(guard->path());
    const QByteArray recycler = bytes(EzxPaths::recyclerDir());
    Fixture::makeFile(sdBytes("photo.jpg"));
    Start start;
    switch (Recycler(kind)) {
    case LinkToGuard:
        Fixture::makeLink(g, recycler);
        break;
    case HoldingLinksToGuard:
        Fixture::makeLink(g, recycler + "/folder-link");
        Fixture::makeLink(g + "/precious.tmp", recycler + "/old/file-link.jpg");
        Fixture::makeFile(recycler + "/old/deleted.jpg");
        break;
    case AFile:
        Fixture::makeFile(recycler, "not a folder");
        break;
    case AFifo:
        Fixture::makeFifo(recycler);
        break;
    case HoldingAFolderClosedToTheClean:
    case ClosedToTheClean:
    case InAFolderClosedToTheClean: {
        QStringList asUser;
        if (!asAnotherUser(&asUser))
            QSKIP(qPrintable(OtherUser::unavailable()));
        const QByteArray closed = kind == HoldingAFolderClosedToTheClean ? recycler + "/closed"
                                  : kind == ClosedToTheClean             ? recycler
                                                                         : sdBytes();
        Fixture::makeFile(kind == InAFolderClosedToTheClean ? recycler + "/old.jpg"
                                                            : closed + "/old.jpg");
        Fixture::makeFile(recycler + "/other.jpg");
        QVERIFY(giveThePhone(asUser));
        QVERIFY(closeToTheClean(closed, kind == InAFolderClosedToTheClean ? 0555 : 0));
        QVERIFY(::chmod(bytes(TestEnvironment::phoneRoot()).constData(), 0755) == 0);
        QVERIFY(::chmod(bytes(programFolder.path()).constData(), 0755) == 0);
        start.wrappers = asUser;
        break;
    }
    case AnotherFileSystem:
        if (qEnvironmentVariableIsSet("BRISLO_TEST_EMULATED"))
            QSKIP("under qemu's user-mode emulation statx tells no mount's id (stx_mnt_id is 0), "
                  "by which the clean tells a bind mount from the card");
        Fixture::makeFolder(recycler);
        start.binds = {{g, recycler}};
        break;
    case TheSystemFolderBound:
        Fixture::makeFile(bytes(EzxPaths::systemFolder()) + "/prog.tmp", "program");
        Fixture::makeFolder(recycler);
        start.binds = {{bytes(EzxPaths::systemFolder()), recycler}};
        start.environment = noMountIds();
        break;
    case ItsParentGoesDuringThePurge:
        // Once the purge has emptied in/deeper, in is moved out of the phone just before the
        // purge removes deeper from it.
        Fixture::makeFile(recycler + "/in/deeper/old.jpg");
        start.environment = swapAt("remove", recycler + "/in", 1, "move");
        break;
    case HoldingItselfBound:
        Fixture::makeFile(recycler + "/in/old.jpg");
        Fixture::makeFolder(recycler + "/in/loop");
        start.binds = {{recycler + "/in", recycler + "/in/loop"}};
        start.environment = noMountIds();
        break;
    }
    const ProgramRun run = clean(start);
    for (const QByteArray& path : {sdBytes(), recycler, recycler + "/closed"})
        ::chmod(path.constData(), 0755);
    QCOMPARE(run.normalExitCode(), told.isEmpty() ? 0 : 1);
    QCOMPARE(run.err, QByteArray(told).replace("%r", recycler));
    QCOMPARE(Fixture::listTree(sdBytes()), left);
}

void TestHostileTrees::systemFolderIsNeverReached_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("links into it, search-only, another user") << 0;
    QTest::newRow("the phone storage a link into it") << 1;
    QTest::newRow("bind-mounted elsewhere on the card") << 2;
    QTest::newRow("bind-mounted elsewhere on the card, no mount ids") << 3;
}

// Whatever way leads to the card's system folder, the clean never reaches it: what it holds stays
// byte for byte, and the card's own junk goes. Where the system tells no mount's id (as under
// qemu), a bind mount of it is told by what it is alone.
void TestHostileTrees::systemFolderIsNeverReached()
{
    QFETCH(int, way);
    const QByteArray system = bytes(EzxPaths::systemFolder());
    Fixture::makeFile(system + "/apps/prog.tmp", "program");
    Fixture::makeFile(system + "/Thumbs.db", "settings");
    Fixture::makeFile(sdBytes("own.tmp"));
    const QStringList before = Fixture::snapshot(system);
    Start start;
    QStringList& wrappers = start.wrappers;
    QStringList card; // what the clean must leave on the card, besides the system folder
    if (way == 0) {
        Fixture::makeLink(".system", sdBytes("sys"));
        Fixture::makeLink(".system/apps", sdBytes("apps"));
        card = QStringList{"apps", "sys"};
        if (!asAnotherUser(&wrappers))
            QSKIP(qPrintable(OtherUser::unavailable()));
        // The other user owns the phone and the program folder, but for the system folder, which
        // it may only search; the folders above are open to it.
        if (!wrappers.isEmpty()) {
            QVERIFY(changeOwner(bytes(TestEnvironment::phoneRoot())));
            QVERIFY(::chown(system.constData(), 0, 0) == 0);
        }
        QVERIFY(::chmod(system.constData(), 0311) == 0);
        QVERIFY(::chmod(bytes(TestEnvironment::phoneRoot()).constData(), 0755) == 0);
        QVERIFY(::chmod(bytes(programFolder.path()).constData(), 0755) == 0);
    } else if (way == 1) {
        QVERIFY(::rmdir(bytes(EzxPaths::phoneRoot()).constData()) == 0);
        Fixture::makeLink("../../mmc/mmca1/.system", bytes(EzxPaths::phoneRoot()));
    } else {
        Fixture::makeFolder(sdBytes("backup"));
        start.binds = {{system, sdBytes("backup")}};
        if (way == 3)
            start.environment = noMountIds();
        card = QStringList{"backup/"};
    }
    const ProgramRun run = clean(start);
    ::chmod(system.constData(), 0755);
    ::chmod(bytes(TestEnvironment::phoneRoot()).constData(), 0700);
    QCOMPARE(run.normalExitCode(), 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(Fixture::snapshot(system), before);
    const QStringList left =
        Fixture::listTree(sdBytes()).filter(QRegularExpression("^(?!\\.system/)"));
    QCOMPARE(left, card);
}

void TestHostileTrees::mountsBelowTheCardAreNotCrossed_data()
{
    QTest::addColumn<QByteArray>("mountPoint");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QByteArray>("told");
    QTest::newRow("into the card") << QByteArray("mnt") << QStringList{"mnt/"} << QByteArray();
    QTest::newRow("into the recycle folder")
        << QByteArray("RECYCLER/mnt") << QStringList{"RECYCLER/", "RECYCLER/mnt/"}
        << "brislo: cannot remove '" + sdBytes("RECYCLER/mnt") +
               "': " + QByteArray(strerror(EXDEV)) + '\n';
}

// A folder outside the phone bind-mounted below the card: neither the scans nor the purge cross
// into it (cleanup() checks the guard), and the purge empties the rest of the recycle folder,
// telling, as rm --one-file-system does, what it left for being on another file system.
void TestHostileTrees::mountsBelowTheCardAreNotCrossed()
{
    QFETCH(QByteArray, mountPoint);
    QFETCH(QStringList, left);
    QFETCH(QByteArray, told);
    if (qEnvironmentVariableIsSet("BRISLO_TEST_EMULATED"))
        QSKIP("under qemu's user-mode emulation statx tells no mount's id (stx_mnt_id is 0), "
              "by which the clean tells a bind mount from the card");
    Fixture::makeFolder(sdBytes(mountPoint));
    Fixture::makeFile(sdBytes("own.tmp"));
    Fixture::makeFile(sdBytes("RECYCLER/old/deleted.jpg"));
    const ProgramRun run = clean({{{bytes(guard->path()), sdBytes(mountPoint)}}, {}, {}});
    QCOMPARE(run.normalExitCode(), told.isEmpty() ? 0 : 1);
    QCOMPARE(run.err, told);
    QCOMPARE(Fixture::listTree(sdBytes()), left);
}

BRISLO_TEST_MAIN(TestHostileTrees)
#include "tst_hostiletrees.moc"
