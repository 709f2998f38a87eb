// Cleans of hostile trees: whatever the card holds, exactly the files of the DELETE types go,
// nothing outside the storage roots changes, and the program ends normally.
#include "ezxpaths.h"
#include "fixture.h"
#include "namebytes.h"
#include "phonepaths.h"
#include "programrun.h"
#include "testmain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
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

// Every entry below root with its kind and, for files and links, what they hold.
QStringList snapshot(const QByteArray& root, const QByteArray& relative = QByteArray())
{
    QStringList out;
    DIR* dir = ::opendir((root + relative).constData());
    if (!dir)
        return out;
    while (dirent* entry = ::readdir(dir)) {
        const QByteArray name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const QByteArray rel = relative + '/' + name;
        const QByteArray full = root + rel;
        struct stat st {};
        ::lstat(full.constData(), &st);
        QString line = NameBytes::decodeName(rel.toStdString()) + u' ';
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(full.constData(), target, sizeof target);
            line += "link " +
                    NameBytes::decodeName(std::string_view(target, size_t(qMax<ssize_t>(n, 0))));
        } else if (S_ISREG(st.st_mode)) {
            line += "file " +
                    QCryptographicHash::hash(Fixture::contentOf(full), QCryptographicHash::Sha1)
                        .toHex();
        } else if (S_ISDIR(st.st_mode)) {
            line += "folder";
            out += snapshot(root, rel);
        } else {
            line += QStringLiteral("special %1").arg(st.st_mode & S_IFMT);
        }
        out.append(line);
    }
    ::closedir(dir);
    out.sort();
    return out;
}

void makeSocket(const QByteArray& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    ::close(fd);
}

} // namespace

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
    void filesAppearAndVanishDuringTheClean();
    void foldersSwappedForLinksDuringCleans();
    void systemFolderIsNeverReached_data();
    void systemFolderIsNeverReached();
    void mountsBelowTheCardAreNotCrossed_data();
    void mountsBelowTheCardAreNotCrossed();

private:
    ProgramRun clean(const QStringList& wrappers = {});
    void expectClean(const QStringList& card, const QStringList& phoneStorage);

    QTemporaryDir programFolder;
    std::unique_ptr<QTemporaryDir> guard;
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
    Fixture::makeFile(bytes(programFolder.filePath("av_db.cfg")),
                      "[DATABASE]\nASK = *.jpg\nDELETE = *.tmp;Thumbs.db\n");
}

void TestHostileTrees::init()
{
    TestEnvironment::resetPhone();
    guard = std::make_unique<QTemporaryDir>();
    const QByteArray g = bytes(guard->path());
    Fixture::makeFile(g + "/precious.tmp", "precious");
    Fixture::makeFile(g + "/Thumbs.db", "thumbs");
    Fixture::makeFile(g + "/sub/deeper.tmp", "deeper");
    Fixture::makeLink("precious.tmp", g + "/link.tmp");
    guardBefore = snapshot(g);
}

// After every clean the guard outside the phone is exactly as it was.
void TestHostileTrees::cleanup()
{
    QCOMPARE(snapshot(bytes(guard->path())), guardBefore);
    guard.reset();
}

// "brislo cleannow", started through the wrappers (a command and its arguments, which ends by
// starting what follows it), and with 256 open files at most where the row asks for it.
ProgramRun TestHostileTrees::clean(const QStringList& wrappers)
{
    QFETCH_GLOBAL(bool, fewOpenFiles);
    QStringList command = wrappers;
    if (fewOpenFiles)
        command << QStringLiteral("/usr/bin/prlimit") << QStringLiteral("--nofile=256");
    command << programFolder.path() + QStringLiteral("/brislo") << QStringLiteral("cleannow");
    return runProgram(programFolder.path() + u'/', command.takeFirst(), command);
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
    Fixture::makeLink("/", sdBytes("to-slash"));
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

void TestHostileTrees::hostileRecycleFolder_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("a link to the guard") << 0;
    QTest::newRow("holding links to the guard") << 1;
    QTest::newRow("a file") << 2;
}

void TestHostileTrees::hostileRecycleFolder()
{
    QFETCH(int, kind);
    const QByteArray g = bytes(guard->path());
    const QByteArray recycler = bytes(EzxPaths::recyclerDir());
    if (kind == 0)
        Fixture::makeLink(g, recycler);
    if (kind == 1) {
        Fixture::makeLink(g, recycler + "/folder-link");
        Fixture::makeLink(g + "/precious.tmp", recycler + "/old/file-link.jpg");
        Fixture::makeFile(recycler + "/old/deleted.jpg");
    }
    if (kind == 2)
        Fixture::makeFile(recycler, "not a folder");
    Fixture::makeFile(sdBytes("photo.jpg"));
    expectClean({"photo.jpg"}, {});
}

void TestHostileTrees::specialFilesAndJunkFolders()
{
    Fixture::makeFifo(sdBytes("pipe.tmp"));
    makeSocket(sdBytes("socket.tmp"));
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
    guardBefore = snapshot(target);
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

// The command that starts what follows it as another user than root, and that user's ids; none
// when the test does not run as root (its own user is then not root either).
QStringList asAnotherUser(uid_t* uid, gid_t* gid)
{
    if (::geteuid() != 0)
        return {};
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return {QStringLiteral("no user nobody")};
    *uid = nobody->pw_uid;
    *gid = nobody->pw_gid;
    return {"/usr/bin/setpriv", "--reuid=" + QString::number(*uid),
            "--regid=" + QString::number(*gid), "--clear-groups", "--"};
}

// The command that starts what follows it in a mount namespace of its own, where the folder from
// is bind-mounted on the folder onto; the mount is gone with the namespace.
QStringList withBindMount(const QByteArray& from, const QByteArray& onto)
{
    return {"/usr/bin/unshare",
            "-m",
            "--propagation",
            "private",
            "/bin/sh",
            "-c",
            "mount --bind \"$1\" \"$2\" && shift 2 && exec \"$@\"",
            "sh",
            QString::fromLocal8Bit(from),
            QString::fromLocal8Bit(onto)};
}

// Whether this test may make bind mounts in a namespace of its own.
bool canBindMount()
{
    QTemporaryDir from;
    QTemporaryDir onto;
    QStringList command = withBindMount(bytes(from.path()), bytes(onto.path())) << "/bin/true";
    return QProcess::execute(command.takeFirst(), command) == 0;
}

bool changeOwner(const QByteArray& path, uid_t uid, gid_t gid)
{
    return QProcess::execute("chown", {"-R", QStringLiteral("%1:%2").arg(uid).arg(gid),
                                       QString::fromLocal8Bit(path)}) == 0;
}

} // namespace

void TestHostileTrees::systemFolderIsNeverReached_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("links into it, search-only, another user") << 0;
    QTest::newRow("the phone storage a link into it") << 1;
    QTest::newRow("bind-mounted elsewhere on the card") << 2;
}

// Whatever way leads to the card's system folder, the clean never reaches it: what it holds stays
// byte for byte, and the card's own junk goes.
void TestHostileTrees::systemFolderIsNeverReached()
{
    QFETCH(int, way);
    const QByteArray system = bytes(EzxPaths::systemFolder());
    Fixture::makeFile(system + "/apps/prog.tmp", "program");
    Fixture::makeFile(system + "/Thumbs.db", "settings");
    Fixture::makeFile(sdBytes("own.tmp"));
    const QStringList before = snapshot(system);
    QStringList wrappers;
    QStringList card; // what the clean must leave on the card, besides the system folder
    if (way == 0) {
        Fixture::makeLink(".system", sdBytes("sys"));
        Fixture::makeLink(".system/apps", sdBytes("apps"));
        card = QStringList{"apps", "sys"};
        uid_t uid = 0;
        gid_t gid = 0;
        wrappers = asAnotherUser(&uid, &gid);
        if (wrappers.size() == 1)
            QSKIP(qPrintable(wrappers.first()));
        // The other user owns the phone and the program folder, but for the system folder, which
        // it may only search; the folders above are open to it.
        if (!wrappers.isEmpty()) {
            QVERIFY(changeOwner(bytes(TestEnvironment::phoneRoot()), uid, gid));
            QVERIFY(::chown(system.constData(), 0, 0) == 0);
        }
        QVERIFY(::chmod(system.constData(), 0311) == 0);
        QVERIFY(::chmod(bytes(TestEnvironment::phoneRoot()).constData(), 0755) == 0);
        QVERIFY(::chmod(bytes(programFolder.path()).constData(), 0755) == 0);
    } else if (way == 1) {
        QVERIFY(::rmdir(bytes(EzxPaths::phoneRoot()).constData()) == 0);
        Fixture::makeLink("../../mmc/mmca1/.system", bytes(EzxPaths::phoneRoot()));
    } else {
        if (!canBindMount())
            QSKIP("bind mounts cannot be made here (unshare -m and mount --bind need root)");
        Fixture::makeFolder(sdBytes("backup"));
        wrappers = withBindMount(system, sdBytes("backup"));
        card = QStringList{"backup/"};
    }
    const ProgramRun run = clean(wrappers);
    ::chmod(system.constData(), 0755);
    ::chmod(bytes(TestEnvironment::phoneRoot()).constData(), 0700);
    QCOMPARE(run.normalExitCode(), 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(snapshot(system), before);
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
    if (!canBindMount())
        QSKIP("bind mounts cannot be made here (unshare -m and mount --bind need root)");
    if (qEnvironmentVariableIsSet("BRISLO_TEST_EMULATED"))
        QSKIP("under qemu's user-mode emulation statx tells no mount's id (stx_mnt_id is 0), "
              "by which the clean tells a bind mount from the card");
    Fixture::makeFolder(sdBytes(mountPoint));
    Fixture::makeFile(sdBytes("own.tmp"));
    Fixture::makeFile(sdBytes("RECYCLER/old/deleted.jpg"));
    const ProgramRun run = clean(withBindMount(bytes(guard->path()), sdBytes(mountPoint)));
    QCOMPARE(run.normalExitCode(), told.isEmpty() ? 0 : 1);
    QCOMPARE(run.err, told);
    QCOMPARE(Fixture::listTree(sdBytes()), left);
}

BRISLO_TEST_MAIN(TestHostileTrees)
#include "tst_hostiletrees.moc"
