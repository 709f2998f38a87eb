// Cleans of a memory card with FAT on it, through FUSE (fusefat) as a card reader gives it. FAT
// numbers a folder anew each time the system reads it again: a clean must still remove the files
// it found once the system has dropped its cache between the scan and the removals. The folders a
// run keeps open from pass to pass on FAT are used only while they lie where the scan found them.
#include "ezxpaths.h"
#include "fixture.h"
#include "foundremover.h"
#include "heldfolders.h"
#include "namematcher.h"
#include "paths.h"
#include "phonepaths.h"
#include "runmemory.h"
#include "testmain.h"
#include "treeremover.h"
#include "typescan.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Fixture::bytes;
using PhonePaths::phoneBytes;
using PhonePaths::sdBytes;

namespace {

QString tool(const QString& name)
{
    return QStandardPaths::findExecutable(
        name, {"/usr/local/sbin", "/usr/local/bin", "/usr/sbin", "/usr/bin", "/sbin", "/bin"});
}

// Runs a tool to its end; its output when it fails.
QString run(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MTOOLS_SKIP_CHECK", "1");
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return program + ": " + QString::fromLocal8Bit(process.readAll()).trimmed();
    return QString();
}

// The system forgets its cached folder entries and inodes, as memory pressure makes it do.
bool dropCaches()
{
    QFile file("/proc/sys/vm/drop_caches");
    return file.open(QIODevice::WriteOnly) && file.write("2\n") == 2 && file.flush();
}

FolderId idOf(const QByteArray& path)
{
    struct stat st {};
    ::stat(path.constData(), &st);
    return FolderId::of(st);
}

} // namespace

class TestFatCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void removesWhatItFoundAfterTheCacheIsDropped_data();
    void removesWhatItFoundAfterTheCacheIsDropped();
    void aKeptFolderMovedAwayIsNotUsed_data();
    void aKeptFolderMovedAwayIsNotUsed();

private:
    QString mountCard(const QByteArrayList& entries);

    QString missing; // why FAT cards cannot be made here
    std::unique_ptr<QTemporaryDir> work;
    std::unique_ptr<QTemporaryDir> guard;
    QStringList guardBefore;
    bool mounted = false;
};

void TestFatCard::initTestCase()
{
    for (const char* name : {"mkfs.vfat", "mcopy", "fusefat", "fusermount"})
        if (tool(name).isEmpty())
            missing =
                QString::fromLatin1(name) + " is missing (packages dosfstools, mtools, fusefat)";
    if (missing.isEmpty() && !QFile::exists("/dev/fuse"))
        missing = "there is no /dev/fuse";
    if (missing.isEmpty() && !QFile("/proc/sys/vm/drop_caches").open(QIODevice::WriteOnly))
        missing = "the system's caches cannot be dropped without root";
}

void TestFatCard::init()
{
    TestEnvironment::resetPhone();
    work = std::make_unique<QTemporaryDir>();
    guard = std::make_unique<QTemporaryDir>();
    const QByteArray g = bytes(guard->path());
    Fixture::makeFile(g + "/Precious.tmp", "precious");
    Fixture::makeFile(g + "/Sub/Deeper.tmp", "deeper");
    guardBefore = Fixture::snapshot(g);
}

void TestFatCard::cleanup()
{
    if (mounted)
        run(tool("fusermount"), {"-u", EzxPaths::sdRoot()});
    mounted = false;
    if (guard) {
        QCOMPARE(Fixture::snapshot(bytes(guard->path())), guardBefore);
        guard.reset();
    }
    work.reset();
}

// A FAT image with the entries (names with capitals and blanks keep their letter case on FAT)
// mounted through fusefat as the card; an empty string when it is.
QString TestFatCard::mountCard(const QByteArrayList& entries)
{
    const QByteArray source = bytes(work->filePath("card"));
    Fixture::makeFolder(source);
    for (const QByteArray& entry : entries)
        Fixture::makeFile(source + '/' + entry, entry);
    const QString image = work->filePath("card.img");
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(40 << 20))
        return "cannot make the image";
    file.close();
    if (QString failed = run(tool("mkfs.vfat"), {"-F", "32", image}); !failed.isEmpty())
        return failed;
    QStringList top;
    for (const QByteArray& entry : entries)
        if (!top.contains(QString::fromUtf8(entry.split('/').first())))
            top.append(QString::fromUtf8(entry.split('/').first()));
    if (QString failed =
            run(tool("mcopy"), QStringList{"-s", "-Q", "-i", image} + top + QStringList{"::/"},
                QString::fromUtf8(source));
        !failed.isEmpty())
        return failed;
    if (QString failed = run(tool("fusefat"), {"-o", "rw+", image, EzxPaths::sdRoot()});
        !failed.isEmpty())
        return failed;
    mounted = true;
    return QString();
}

void TestFatCard::removesWhatItFoundAfterTheCacheIsDropped_data()
{
    QTest::addColumn<bool>("questions");
    QTest::newRow("unattended: a drop after every scan") << false;
    QTest::newRow("questions: a drop before every answer") << true;
}

// Every pass of a run over the card and the phone storage: the scan, then the system drops its
// cache, then the removals (the unattended pass at once, one with questions each after a drop),
// then the recycler purge. Every junk file goes, in every folder, and nothing else.
void TestFatCard::removesWhatItFoundAfterTheCacheIsDropped()
{
    QFETCH(bool, questions);
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    const QString failed =
        mountCard({"Junk File.tmp", "Keep Me.txt", "Music/Band One/Song Cache.tmp",
                   "Music/Band One/Song.mp3", "Music/Band One/Thumbs.db", "Photos/Thumbs.db",
                   "Photos/Holiday.jpg", "Photos/Old/Edit One.tmp", "RECYCLER/Gone Photo.jpg"});
    if (!failed.isEmpty())
        QSKIP(qPrintable("the FAT card cannot be mounted here: " + failed));
    Fixture::makeFile(phoneBytes("Phone Junk.tmp"));
    Fixture::makeFile(phoneBytes("Phone Keep.txt"));

    const FolderId before = idOf(sdBytes("Music/Band One"));
    QVERIFY(dropCaches());
    if (idOf(sdBytes("Music/Band One")) == before)
        QSKIP("this system keeps FAT folders' numbers across a cache drop: nothing to show here");

    const QStringList types{"*.tmp", "Thumbs.db"};
    const QStringList roots{EzxPaths::sdRoot(), EzxPaths::phoneRoot()};
    const PassPlan plan(types, roots);
    RunMemory runMemory(plan);
    RunMemory* memory = questions ? nullptr : &runMemory; // as a run with questions has none
    for (int pass = 0; pass < int(plan.passes().size()); ++pass) {
        {
            const QString& type = plan.typeOf(plan.passes()[size_t(pass)]);
            const QString& root = plan.rootOf(plan.passes()[size_t(pass)]);
            if (memory)
                memory->listings.beginPass(pass);
            TypeScan::Run run;
            run.systemFolder = EzxPaths::systemFolder();
            run.memory = memory;
            const FoundList found = TypeScan::scan(root, NameMatcher(type), run);
            QVERIFY(dropCaches());
            if (questions) {
                FoundRemover remover(found, nullptr, FoundRemover::Check::EveryRemoval);
                for (qsizetype i = 0; i < found.size(); ++i) {
                    QVERIFY(dropCaches());
                    remover.remove(i);
                }
            } else {
                FoundRemover(found, memory, FoundRemover::Check::OncePerFolder).removeAll();
            }
            TreeRemover::remove(EzxPaths::recyclerDir());
        }
    }
    QCOMPARE(Fixture::listTree(sdBytes()),
             QStringList({"Keep Me.txt", "Music/", "Music/Band One/", "Music/Band One/Song.mp3",
                          "Photos/", "Photos/Holiday.jpg", "Photos/Old/"}));
    QCOMPARE(Fixture::listTree(phoneBytes()), QStringList({"Phone Keep.txt"}));
}

void TestFatCard::aKeptFolderMovedAwayIsNotUsed_data()
{
    QTest::addColumn<QByteArray>("whereTo");
    QTest::newRow("into the card's system folder") << QByteArray(".system/Band One");
    QTest::newRow("to another name") << QByteArray("Music/Band Two");
    QTest::newRow("removed") << QByteArray();
}

// A folder kept open from one pass to the next is used only while the system names it where the
// scan found it: one moved, into the card's system folder say, or removed, is not. (fusefat loses a
// folder's entries when it renames it, so the move is made on the host's file system.)
void TestFatCard::aKeptFolderMovedAwayIsNotUsed()
{
    QFETCH(QByteArray, whereTo);
    Fixture::makeFile(sdBytes("Music/Band One/Song.log"));
    Fixture::makeFolder(sdBytes(".system"));
    Fixture::makeFolder(sdBytes("Music/Band Two/"));
    const QByteArray path = sdBytes("Music/Band One");
    const int fd = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const std::string real = Paths::realPathOf(fd).toStdString();
    HeldFolders kept;
    kept.hold(path.toStdString(), fd);
    ::close(fd);
    QVERIFY(kept.find(path.toStdString(), real) >= 0);
    if (whereTo.isEmpty()) {
        QVERIFY(::unlink((path + "/Song.log").constData()) == 0);
        QVERIFY(::rmdir(path.constData()) == 0);
        Fixture::makeFolder(path); // another folder of the same name
    } else {
        QVERIFY(::rmdir(sdBytes(whereTo).constData()) == 0 || !Fixture::exists(sdBytes(whereTo)));
        QVERIFY(::rename(path.constData(), sdBytes(whereTo).constData()) == 0);
    }
    QCOMPARE(kept.find(path.toStdString(), real), -1);
}

BRISLO_TEST_MAIN(TestFatCard)
#include "tst_fatcard.moc"
