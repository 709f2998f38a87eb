// Cleans of hostile trees: whatever the card holds, exactly the files of the DELETE types go,
// nothing outside the storage roots changes, and the program ends normally.
#include "ezxpaths.h"
#include "fixture.h"
#include "localfs.h"
#include "phonepaths.h"
#include "programrun.h"
#include "testmain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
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
        QString line = LocalFs::decodeName(rel.toStdString()) + u' ';
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(full.constData(), target, sizeof target);
            line += "link " +
                    LocalFs::decodeName(std::string_view(target, size_t(qMax<ssize_t>(n, 0))));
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

private:
    void expectClean(const QStringList& card, const QStringList& phoneStorage);

    QTemporaryDir programFolder;
    std::unique_ptr<QTemporaryDir> guard;
    QStringList guardBefore;
};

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

void TestHostileTrees::expectClean(const QStringList& card, const QStringList& phoneStorage)
{
    const ProgramRun run =
        runProgram(programFolder.path() + u'/', "brislo", {QStringLiteral("cleannow")});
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
        left.append("strange/" + LocalFs::decodeName(name.toStdString()));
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
    const ProgramRun run =
        runProgram(programFolder.path() + u'/', "brislo", {QStringLiteral("cleannow")});
    QCOMPARE(run.exitCode, 0);
    const QStringList left = QDir(QString::fromLocal8Bit(folder)).entryList(QDir::Files);
    QCOMPARE(left.size(), 99000);
    QVERIFY(left.filter(".TMP").isEmpty());
    QCOMPARE(QDir(QString::fromLocal8Bit(folder)).removeRecursively(), true);
}

// Below the path limit the walk goes on, and so do the removals, which act relative to the
// folder the scan listed: a junk file deeper than any path the system accepts goes too.
void TestHostileTrees::deeperThanThePathLimit()
{
    Fixture::makeDeepChain(sdBytes("deep"), "level", 1200, {"junk.tmp", "keep.jpg"});
    const QByteArray shallow = sdBytes("deep/" + QByteArray("level/").repeated(11));
    Fixture::makeFile(shallow + "junk.tmp");
    Fixture::makeFile(shallow + "keep.jpg");
    const ProgramRun run =
        runProgram(programFolder.path() + u'/', "brislo", {QStringLiteral("cleannow")});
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
}

// Another program creates and removes files while the clean runs: the clean ends normally,
// removes no file that is not junk, and nothing outside the phone changes.
void TestHostileTrees::filesAppearAndVanishDuringTheClean()
{
    for (int f = 0; f < 40; ++f)
        for (int i = 0; i < 40; ++i)
            Fixture::makeFile(sdBytes(QStringLiteral("f%1/keep%2.jpg").arg(f).arg(i).toLatin1()));
    std::atomic<bool> stop{false};
    std::thread churn([&stop, root = bytes(EzxPaths::sdRoot())] {
        for (unsigned n = 0; !stop; ++n) {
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
        run = runProgram(programFolder.path() + u'/', "brislo", {QStringLiteral("cleannow")});
    stop = true;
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
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop) {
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
        const ProgramRun run =
            runProgram(programFolder.path() + u'/', "brislo", {QStringLiteral("cleannow")});
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, run.err.isEmpty() ? 0 : 1);
        for (const QByteArray& line : run.err.split('\n').mid(0, run.err.count('\n'))) {
            const bool leftInPhotos = line.startsWith("brislo: cannot remove '" + photos + "/") &&
                                      line.endsWith("': its folder is no longer the one scanned");
            QVERIFY2(leftInPhotos, line.constData());
        }
    }
    stop = true;
    swapper.join();
    QVERIFY(Fixture::exists(photos + "/keep.jpg"));
}

BRISLO_TEST_MAIN(TestHostileTrees)
#include "tst_hostiletrees.moc"
