// Byte-exact names, atomic writes and the phone's device paths.
#include "coretestmain.h"
#include "ezxpaths.h"
#include "filesizelimit.h"
#include "fixture.h"
#include "localfs.h"
#include "namebytes.h"

#include <QDir>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Fixture::bytes;

// Checks name conversion, whole-file reads and writes, and the paths built from EZX_ROOT against
// real files and the real environment. The slots that touch files each make their own temporary
// folder, so they can run in any order. What they share is the state of the process, namely
// EZX_ROOT and the working folder, and the slots that change these put them back before comparing
// results. Slots with a _data partner run once per row of its table.
class TestLocalFs : public QObject
{
    Q_OBJECT

private slots:
    void namesRoundTrip_data();
    void namesRoundTrip();
    void undecodableBytesAreEscaped();
    void atomicWriteReplacesWhole();
    void failedWriteKeepsOldFile();
    void writeIntoFolderFails();
    void readStatus();
    void fifoIsNotWaitedOn();
    void writeClearsWhatKilledWritesLeft();
    void writeThroughALink_data();
    void writeThroughALink();
    void devicePaths_data();
    void devicePaths();
    void relativeRootInARemovedFolderLeadsNowhere();
};

void TestLocalFs::namesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("validUtf8");
    QTest::newRow("ascii") << QByteArray("Thumbs.db") << true;
    QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80.tmp") << true;
    QTest::newRow("latin-1 byte") << QByteArray("caf\xe9.tmp") << false;
    QTest::newRow("lone continuation") << QByteArray("\x80x\xbf") << false;
    QTest::newRow("truncated sequence") << QByteArray("a\xe2\x82") << false;
    // A decoder that accepted this two-byte form would get 0x2F, a slash, out of a file name: 0xC0
    // adds nothing and 0xAF & 0x3F is 0x2F.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
    // These bytes spell U+DC80, the very unit that escapes a lone byte 0x80. If they were decoded
    // as one character, encoding would give back one byte instead of three.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xb2\x80") << false;
    // This works out to 0x110000, one past the last Unicode code point.
    QTest::newRow("above unicode") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("mixed") << QByteArray("\xff\xc3\xa9\xfe") << false;
    // Valid UTF-8, but a decoder that takes the first U+FEFF for a byte order mark drops it, and
    // the name would come back three bytes short.
    QTest::newRow("leading U+FEFF") << QByteArray("\xef\xbb\xbfx.tmp") << true;
    QTest::newRow("U+FEFF after a bad byte") << QByteArray("\xff\xef\xbb\xbfx") << false;
}

void TestLocalFs::namesRoundTrip()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, validUtf8);
    const QString decoded = NameBytes::decodeName(name.toStdString());
    QCOMPARE(NameBytes::encodeName(decoded), name);
    // ConvertInitialBom keeps a leading U+FEFF as a character; without it the reference itself
    // would lose the mark and the row for it would fail.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString strict = utf8(name);
    // For invalid bytes the strict decoder puts in U+FFFD, which no longer tells which byte stood
    // there, so a name that can be encoded back must differ from it.
    if (validUtf8)
        QCOMPARE(decoded, strict);
    else
        QVERIFY(decoded != strict);
}

void TestLocalFs::undecodableBytesAreEscaped()
{
    const QString decoded = NameBytes::decodeName("a\xe9");
    QCOMPARE(decoded.size(), 2);
    // A byte that is not part of valid UTF-8 becomes the lone low surrogate 0xDC00 plus the byte:
    // 0xDC00 + 0xE9 = 0xDCE9.
    QCOMPARE(decoded[1].unicode(), char16_t(0xDCE9));
}

void TestLocalFs::atomicWriteReplacesWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    // The old content is much longer than the new, so a write over it in place without truncation
    // would leave a tail of x.
    Fixture::makeFile(bytes(path), QByteArray(1000, 'x'));
    QVERIFY(LocalFs::writeFileAtomically(path, "short\n"));
    QCOMPARE(Fixture::contentOf(bytes(path)), QByteArray("short\n"));
    // Hidden files are listed too, so that a temporary file left beside the target shows up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.txt"});
}

// A write that hits the file size limit must leave the old file exactly as it was.
void TestLocalFs::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    Fixture::makeFile(bytes(path), "old content\n");
    bool written;
    {
        // The limit lives only for this block and is far below the 100000 bytes written, so the
        // write fails partway.
        FileSizeLimit limit(4096);
        written = LocalFs::writeFileAtomically(path, QByteArray(100000, 'n'));
    }
    QVERIFY(!written);
    QCOMPARE(Fixture::contentOf(bytes(path)), QByteArray("old content\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.txt"});
}

void TestLocalFs::writeIntoFolderFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("taken"));
    Fixture::makeFile(bytes(path + QStringLiteral("/inside")), "keep");
    int error = 0;
    QVERIFY(!LocalFs::writeFileAtomically(path, "data", LocalFs::Links::ReplaceTheLink, &error));
    QCOMPARE(error, EISDIR);
    QCOMPARE(Fixture::contentOf(bytes(path + QStringLiteral("/inside"))), QByteArray("keep"));
    QVERIFY(!LocalFs::writeFileAtomically(dir.filePath(QStringLiteral("missing/file")), "x",
                                          LocalFs::Links::ReplaceTheLink, &error));
    QCOMPARE(error, ENOENT);
}

void TestLocalFs::readStatus()
{
    QTemporaryDir dir;
    QByteArray data;
    const QString file = dir.filePath(QStringLiteral("f"));
    Fixture::makeFile(bytes(file), "12345");
    QCOMPARE(LocalFs::readFile(file, 5, &data), LocalFs::ReadStatus::Read);
    QCOMPARE(data, QByteArray("12345"));
    // The size limit is inclusive: five bytes pass with a limit of 5 and fail with 4. The failure
    // also empties data, which still held the text of the read before.
    QCOMPARE(LocalFs::readFile(file, 4, &data), LocalFs::ReadStatus::Unreadable);
    QVERIFY(data.isEmpty());
    QCOMPARE(LocalFs::readFile(dir.path(), 100, &data), LocalFs::ReadStatus::Unreadable);
    QCOMPARE(LocalFs::readFile(dir.filePath(QStringLiteral("none")), 100, &data),
             LocalFs::ReadStatus::Missing);
}

// A FIFO in the file's place is not opened: a read that waited for a writer would hang the clean.
// Should the read wait after all, a writer comes after a while and the read then gets its text.
void TestLocalFs::fifoIsNotWaitedOn()
{
    QTemporaryDir dir;
    const QByteArray fifo = bytes(dir.filePath(QStringLiteral("av_db.cfg")));
    Fixture::makeFifo(fifo);
    std::atomic<bool> done{false};
    // Waits up to 500 times 10 ms, about five seconds, or until the read has returned.
    std::thread writer([&] {
        for (int i = 0; i < 500 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // With O_NONBLOCK this open fails at once when nobody reads the FIFO, so the thread ends
        // instead of hanging in its turn.
        const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::write(fd, "[DATABASE]\n", 11);
            ::close(fd);
        }
    });
    QByteArray data;
    const LocalFs::ReadStatus status = LocalFs::readFile(QFile::decodeName(fifo), 100, &data);
    done = true;
    // Joined before the comparisons: a failing one returns from the slot, and destroying a thread
    // still joinable ends the process.
    writer.join();
    QCOMPARE(status, LocalFs::ReadStatus::Unreadable);
    QVERIFY(data.isEmpty());
}

// Writes killed midway leave their temporary files behind; the next write clears them, so that
// only the file itself is left in the folder.
void TestLocalFs::writeClearsWhatKilledWritesLeft()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("av_db.cfg"));
    // Large enough that a write takes a while and a kill has a fair chance to land inside it.
    const QByteArray big(4 * 1024 * 1024, 'x');
    auto entries = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    bool killedMidway = false;
    for (int round = 0; round < 200 && !killedMidway; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The child never leaves this loop, so it cannot go on to run the rest of the test as
            // a second copy.
            for (;;)
                LocalFs::writeFileAtomically(path, big);
        }
        // Must come before the kill: after a failed fork child is -1, and kill with -1 signals
        // every process it may reach.
        QVERIFY(child > 0);
        // The delay runs from 5 to 24 ms over the rounds, so that the kills fall at different
        // points of a write.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + round % 20));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Two entries mean the file and a leftover. A single one does not count, as it may be just
        // the finished file.
        killedMidway = entries().size() > 1;
    }
    QVERIFY2(killedMidway, "no write was ever killed midway");
    QVERIFY(LocalFs::writeFileAtomically(path, "[DATABASE]\n"));
    QCOMPARE(entries(), QStringList{"av_db.cfg"});
    QCOMPARE(Fixture::contentOf(bytes(path)), QByteArray("[DATABASE]\n"));
}

void TestLocalFs::writeThroughALink_data()
{
    QTest::addColumn<LocalFs::Links>("links");
    QTest::newRow("the target is written") << LocalFs::Links::WriteTheTarget;
    QTest::newRow("the link is replaced") << LocalFs::Links::ReplaceTheLink;
}

// A file kept elsewhere and linked to is written where it lies, the link staying; a file in a
// folder others may write never sends the write through a link.
void TestLocalFs::writeThroughALink()
{
    QFETCH(LocalFs::Links, links);
    QTemporaryDir dir;
    const QByteArray target = bytes(dir.filePath(QStringLiteral("kept/db.cfg")));
    const QByteArray link = bytes(dir.filePath(QStringLiteral("program/av_db.cfg")));
    Fixture::makeFile(target, "old");
    // The link text is resolved from the folder of the link, program, and so leads to kept/db.cfg.
    Fixture::makeLink("../kept/db.cfg", link);
    QVERIFY(LocalFs::writeFileAtomically(QFile::decodeName(link), "new", links));
    struct stat st {};
    // lstat looks at the link itself, where stat would report the target in both cases.
    QVERIFY(::lstat(link.constData(), &st) == 0);
    if (links == LocalFs::Links::WriteTheTarget) {
        QVERIFY(S_ISLNK(st.st_mode));
        QCOMPARE(Fixture::contentOf(target), QByteArray("new"));
        // The temporary file must not stay behind in the target's folder either.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("kept"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"db.cfg"});
    } else {
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(Fixture::contentOf(link), QByteArray("new"));
        QCOMPARE(Fixture::contentOf(target), QByteArray("old"));
    }
}

void TestLocalFs::devicePaths_data()
{
    QTest::addColumn<QByteArray>("ezxRoot");
    QTest::addColumn<QString>("root");
    const QString cwd = QDir::currentPath();
    // A null array stands for a variable that is not set; the empty root then gives paths such as
    // /mmc/mmca1.
    QTest::newRow("unset") << QByteArray() << QString();
    QTest::newRow("slash only") << QByteArray("/") << QString();
    QTest::newRow("absolute") << QByteArray("/home/u/phone") << QStringLiteral("/home/u/phone");
    QTest::newRow("trailing slashes")
        << QByteArray("/home/u/phone//") << QStringLiteral("/home/u/phone");
    // A relative root is taken from the working folder and loses its trailing slash.
    QTest::newRow("relative") << QByteArray("phone/") << cwd + QStringLiteral("/phone");
}

void TestLocalFs::devicePaths()
{
    QFETCH(QByteArray, ezxRoot);
    QFETCH(QString, root);
    const QByteArray saved = qgetenv("EZX_ROOT");
    if (ezxRoot.isNull())
        qunsetenv("EZX_ROOT");
    else
        qputenv("EZX_ROOT", ezxRoot);
    const QStringList paths{EzxPaths::sdRoot(), EzxPaths::phoneRoot(), EzxPaths::systemFolder(),
                            EzxPaths::recyclerDir(), EzxPaths::deletedListFile()};
    qputenv("EZX_ROOT", saved);
    QCOMPARE(paths, (QStringList{root + "/mmc/mmca1", root + "/ezxlocal/download/mystuff",
                                 root + "/mmc/mmca1/.system", root + "/mmc/mmca1/RECYCLER",
                                 root + "/mmc/mmca1/BrisloList.txt"}));
}

// A relative EZX_ROOT in a working folder that was removed cannot be told from anything: no device
// path leads anywhere, rather than to the host's own "/mmc/mmca1".
void TestLocalFs::relativeRootInARemovedFolderLeadsNowhere()
{
    const QByteArray saved = qgetenv("EZX_ROOT");
    const QString before = QDir::currentPath();
    {
        QTemporaryDir dir;
        const QString gone = dir.filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkdir(gone));
        QVERIFY(QDir::setCurrent(gone));
        QVERIFY(QDir().rmdir(gone));
        qputenv("EZX_ROOT", ".");
        const QStringList paths{EzxPaths::sdRoot(), EzxPaths::phoneRoot(), EzxPaths::systemFolder(),
                                EzxPaths::recyclerDir(), EzxPaths::deletedListFile()};
        const bool resolved = EzxPaths::isResolved();
        QDir::setCurrent(before);
        qputenv("EZX_ROOT", saved);
        QVERIFY(!resolved);
        QCOMPARE(paths, QStringList(5, QString()));
    }
}

BRISLO_CORE_TEST_MAIN(TestLocalFs)
#include "tst_localfs.moc"
