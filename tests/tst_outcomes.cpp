// What a clean could not do: the lines and the status of "brislo cleannow", and the Clean
// command's notice in both modes. Every failure here is real: a file made immutable, a folder of
// root's that the program, run as nobody, may not read or change.
#include "ezxpaths.h"
#include "fixture.h"
#include "modalanswerer.h"
#include "phonepaths.h"
#include "programrun.h"
#include "screendriver.h"
#include "stderrcapture.h"
#include "stuckfiles.h"
#include "testmain.h"
#include "windows.h"
#include "zgui.h"
#include "znoticedlg.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using Fixture::bytes;
using PhonePaths::phoneBytes;
using PhonePaths::sd;
using PhonePaths::sdBytes;
using Answer = ModalAnswerer::Answer;

namespace {

enum class Trouble {
    None,
    NoCard,
    EmptyList,
    NoDatabase,
    ClosedDatabase,
    StuckFile,
    ClosedFolder,
    ClosedFolderThroughLink,
    StuckRecycler
};

// Gives the phone to nobody, but for the folders of root's that it must not change.
void giveToNobody(const QByteArray& root, const QByteArrayList& rootsOwn)
{
    const QStringList entries = Fixture::listTree(root);
    QVERIFY(::chown(root.constData(), 65534, 65534) == 0);
    for (const QString& entry : entries)
        QVERIFY(::lchown((root + '/' + bytes(entry)).constData(), 65534, 65534) == 0);
    for (const QByteArray& path : rootsOwn)
        QVERIFY(::lchown(path.constData(), 0, 0) == 0);
}

} // namespace

Q_DECLARE_METATYPE(Trouble)

class TestOutcomes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cleannowTellsWhatFailed_data();
    void cleannowTellsWhatFailed();
    void cleanNoticeCountsWhatStayed_data();
    void cleanNoticeCountsWhatStayed();

private:
    std::unique_ptr<StuckFiles> stuck;
};

void TestOutcomes::init()
{
    TestEnvironment::resetPhone();
    stuck = std::make_unique<StuckFiles>();
}

void TestOutcomes::cleanup()
{
    stuck.reset();
    ::chmod(sdBytes("closed").constData(), 0755);
    ::chmod(sdBytes(".closed").constData(), 0755);
}

void TestOutcomes::cleannowTellsWhatFailed_data()
{
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<QByteArray>("err"); // %sd the card, %dir the program folder
    QTest::addColumn<int>("status");
    QTest::newRow("all went well") << Trouble::None << QByteArray() << 0;
    QTest::newRow("no card") << Trouble::NoCard << QByteArray() << 0;
    QTest::newRow("empty delete list") << Trouble::EmptyList << QByteArray() << 0;
    QTest::newRow("no database") << Trouble::NoDatabase
                                 << QByteArray(
                                        "brislo: cannot read type database '%dir/av_db.cfg': "
                                        "No such file or directory\n")
                                 << 1;
    QTest::newRow("database of root's, as nobody")
        << Trouble::ClosedDatabase
        << QByteArray("brislo: cannot read type database '%dir/av_db.cfg': Permission denied\n")
        << 1;
    QTest::newRow("immutable file")
        << Trouble::StuckFile
        << QByteArray("brislo: cannot remove '%sd/stuck.tmp': Operation not permitted\n") << 1;
    QTest::newRow("folder of root's, as nobody")
        << Trouble::ClosedFolder
        << QByteArray("brislo: cannot read folder '%sd/closed': Permission denied\n") << 1;
    QTest::newRow("folder of root's through a link, as nobody")
        << Trouble::ClosedFolderThroughLink
        << QByteArray("brislo: cannot read folder '%sd/alias': Permission denied\n") << 1;
    QTest::newRow("recycle folder of root's, as nobody")
        << Trouble::StuckRecycler
        << QByteArray("brislo: cannot remove '%sd/RECYCLER/roots/kept': Permission denied\n") << 1;
}

// One line for each failure, once however many passes meet it, and status 1; nothing and status
// 0 when all went well or there was nothing to do. Whatever fails, every type is cleaned on both
// roots: the junk of both types on the card and on the phone goes.
void TestOutcomes::cleannowTellsWhatFailed()
{
    QFETCH(Trouble, trouble);
    QFETCH(QByteArray, err);
    QFETCH(int, status);
    const bool closedFolder =
        trouble == Trouble::ClosedFolder || trouble == Trouble::ClosedFolderThroughLink;
    const bool asNobody =
        trouble == Trouble::ClosedDatabase || closedFolder || trouble == Trouble::StuckRecycler;
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (asNobody && (::geteuid() != 0 || setpriv.isEmpty()))
        QSKIP("needs root and setpriv, to run the clean as nobody");
    QTemporaryDir programFolder;
    const QString dir = programFolder.path();
    QVERIFY(::chmod(bytes(dir).constData(), 0755) == 0);
    if (trouble != Trouble::NoDatabase)
        Fixture::makeFile(bytes(dir + "/av_db.cfg"),
                          trouble == Trouble::EmptyList ? "[DATABASE]\nASK = *.tmp\n"
                                                        : "[DATABASE]\nDELETE = *.tmp;Thumbs.db\n");
    if (trouble == Trouble::ClosedDatabase)
        QVERIFY(::chmod(bytes(dir + "/av_db.cfg").constData(), 0600) == 0);
    const QByteArrayList junk{sdBytes("a.tmp"), sdBytes("sub/Thumbs.db"), phoneBytes("b.tmp"),
                              phoneBytes("music/Thumbs.db")};
    for (const QByteArray& path : junk)
        Fixture::makeFile(path);
    Fixture::makeFile(phoneBytes("music/song.mp3"));
    if (trouble == Trouble::NoCard)
        QVERIFY(QDir(sd()).removeRecursively());
    if (trouble == Trouble::StuckFile && !stuck->make(sdBytes("stuck.tmp")))
        QSKIP("files cannot be made immutable here (needs root and a file system that can)");
    if (trouble == Trouble::ClosedFolder)
        Fixture::makeFile(sdBytes("closed/inside.tmp"));
    // A hidden folder is not entered but through the link.
    if (trouble == Trouble::ClosedFolderThroughLink) {
        Fixture::makeFile(sdBytes(".closed/inside.tmp"));
        Fixture::makeLink(".closed", sdBytes("alias"));
    }
    if (trouble == Trouble::StuckRecycler) {
        Fixture::makeFile(sdBytes("RECYCLER/roots/kept"));
        Fixture::makeFile(sdBytes("RECYCLER/other"));
    }

    QString program = QStringLiteral("brislo");
    QStringList arguments{QStringLiteral("cleannow")};
    if (asNobody) {
        const QByteArray root = bytes(EzxPaths::root());
        QVERIFY(::chmod(root.constData(), 0755) == 0);
        QByteArrayList rootsOwn;
        if (trouble == Trouble::ClosedFolder)
            rootsOwn = {sdBytes("closed")};
        if (trouble == Trouble::ClosedFolderThroughLink)
            rootsOwn = {sdBytes(".closed")};
        if (trouble == Trouble::StuckRecycler)
            rootsOwn = {sdBytes("RECYCLER/roots")};
        giveToNobody(root, rootsOwn);
        if (closedFolder)
            QVERIFY(
                ::chmod(
                    sdBytes(trouble == Trouble::ClosedFolder ? "closed" : ".closed").constData(),
                    0700) == 0);
        arguments = QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--",
                                dir + "/brislo",  "cleannow"};
        program = setpriv;
    }
    const ProgramRun run = runProgram(dir + u'/', program, arguments);
    QCOMPARE(run.normalExitCode(), status);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, err.replace("%sd", sdBytes()).replace("%dir", bytes(dir)));
    const bool cleans = trouble != Trouble::EmptyList && trouble != Trouble::NoDatabase &&
                        trouble != Trouble::ClosedDatabase;
    for (const QByteArray& path : junk)
        QCOMPARE(Fixture::exists(path), !cleans);
    QVERIFY(Fixture::exists(phoneBytes("music/song.mp3")));
    if (trouble == Trouble::StuckRecycler)
        QVERIFY(!Fixture::exists(sdBytes("RECYCLER/other")));
}

void TestOutcomes::cleanNoticeCountsWhatStayed_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("stuckFiles"); // on the card, beside y.tmp that can go
    QTest::addColumn<QList<Answer>>("answers");  // in the order of the questions
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("logged"); // after the log's first entry; "" a folder's own
    QTest::addColumn<QStringList>("told");   // the paths the lines on standard error name
    const Answer yes = ModalAnswerer::choose(0, true);
    const Answer no = ModalAnswerer::choose(1, true);
    const QString one = QStringLiteral("1 file could not be deleted | "
                                       "Their paths are on standard error");
    const QString two = QStringLiteral("2 files could not be deleted | "
                                       "Their paths are on standard error");
    const QString clean = QStringLiteral("Your E2 is clean now | !!");
    QTest::newRow("clean: one file stays")
        << 0 << QStringList{"x.tmp"} << QList<Answer>{} << one << QStringList{"", "x.tmp", "y.tmp"}
        << QStringList{"x.tmp"};
    QTest::newRow("clean: two files stay")
        << 0 << QStringList{"x.tmp", "sub/z.tmp"} << QList<Answer>{} << two
        << QStringList{"", "x.tmp", "y.tmp", "", "sub/z.tmp"} << QStringList{"x.tmp", "sub/z.tmp"};
    QTest::newRow("av: yes to a file that stays")
        << 1 << QStringList{"x.tmp"} << QList<Answer>{yes, yes} << one
        << QStringList{"x.tmp", "y.tmp"} << QStringList{"x.tmp"};
    QTest::newRow("av: no and cancel are the user's")
        << 1 << QStringList{"x.tmp", "sub/z.tmp"}
        << QList<Answer>{no, yes, ModalAnswerer::key(Qt::Key_Escape)} << clean
        << QStringList{"y.tmp"} << QStringList{};
}

// The Clean command run by keys from the menu: its notice says how many files could not be
// deleted when a removal failed, and "Your E2 is clean now" only when none did; the log still
// holds every path the run tried; each file that stayed is named on standard error.
void TestOutcomes::cleanNoticeCountsWhatStayed()
{
    QFETCH(int, mode);
    QFETCH(QStringList, stuckFiles);
    QFETCH(QList<Answer>, answers);
    QFETCH(QString, notice);
    QFETCH(QStringList, logged);
    QFETCH(QStringList, told);
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.tmp\nDELETE = *.tmp\n");
    for (const QString& name : stuckFiles)
        if (!stuck->make(bytes(sd(name))))
            QSKIP("files cannot be made immutable here (needs root and a file system that can)");
    Fixture::makeFile(bytes(sd("y.tmp")));
    std::unique_ptr<ZGui> gui = Windows::shownMainScreen();
    QVERIFY(gui);
    ModalAnswerer answerer;
    for (const Answer& answer : answers)
        answerer.expect(answer);
    StderrCapture err;
    ScreenDriver::pickMode(*gui, mode);
    ScreenDriver::pickLocation(*gui, ZGui::LocationSd);
    QVERIFY(ScreenDriver::chooseMenuPath(*gui, {" Clean"}));
    QCOMPARE(answerer.seen().size(), answers.size());
    ZNoticeDlg* shown = ScreenDriver::visibleNotice(*gui);
    QVERIFY(shown);
    QCOMPARE(shown->title() + " | " + shown->text(), notice);
    ScreenDriver::dismissNotices(*gui);
    QStringList expectedLog{QString()};
    for (const QString& name : logged)
        expectedLog.append(name.isEmpty() ? name : sd(name));
    QCOMPARE(gui->deletedLog(), expectedLog);
    QByteArrayList expectedLines;
    for (const QString& name : told)
        expectedLines.append("brislo: cannot remove '" + bytes(sd(name)) +
                             "': Operation not permitted");
    QCOMPARE(err.lines("brislo: "), expectedLines);
    QVERIFY(!Fixture::exists(bytes(sd("y.tmp"))));
}

BRISLO_TEST_MAIN(TestOutcomes)
#include "tst_outcomes.moc"
