// What a clean could not do: the lines and the status of "brislo cleannow", and the closing
// screen of the Clean command in both modes, which says the same to the user who never sees
// standard error. Every failure here is real: a file made immutable, a folder of root's that the
// program, run as nobody, may not read or change, a limit on open files, a mistake of the user's.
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
#include "zscrollmessagedlg.h"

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
    ClosedDatabase,
    StuckFile,
    StuckFiles,
    ClosedFolder,
    ClosedFolderThroughLink,
    StuckRecycler,
    FewOpenFiles,
    NoPhoneFolder,
    TildePhoneFolder,
    NoPhoneStorage,
};

const QByteArray Lists = "[DATABASE]\nASK = *.tmp;Thumbs.db\nDELETE = *.tmp;Thumbs.db\n";

// The junk of the phone, by a short name.
const QStringList Junk{"a.tmp", "sub/Thumbs.db", "b.tmp", "music/Thumbs.db"};

QByteArray junkPath(const QString& name)
{
    return name == "a.tmp" || name == "sub/Thumbs.db" ? sdBytes(bytes(name))
                                                      : phoneBytes(bytes(name));
}

// The folders nested on the card, each holding one junk file.
constexpr int Nested = 20;

QByteArray nestedFolder(int depth)
{
    QByteArray path = sdBytes("deep");
    for (int level = 1; level < depth; ++level)
        path += "/d" + QByteArray::number(level);
    return path;
}

bool asNobody(Trouble trouble)
{
    return trouble == Trouble::ClosedDatabase || trouble == Trouble::ClosedFolder ||
           trouble == Trouble::ClosedFolderThroughLink || trouble == Trouble::StuckRecycler;
}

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

    void runTellsWhatFailed_data();
    void runTellsWhatFailed();
    void closingScreenCountsWhatStayed_data();
    void closingScreenCountsWhatStayed();
    void closingScreenNamesAThousand();

private:
    QString skipReason(Trouble trouble) const;
    bool makePhone(Trouble trouble);
    ProgramRun run(Trouble trouble, const QString& dir, const QStringList& arguments, bool command);

    std::unique_ptr<StuckFiles> stuck;
    QString phoneFolder; // the EZX_ROOT of the run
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
}

void TestOutcomes::runTellsWhatFailed_data()
{
    QTest::addColumn<QByteArray>("database"); // null: none; "folder": a folder in its place
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<QByteArray>("err");   // %sd the card, %phone its storage, %dir the program's
    QTest::addColumn<QString>("summary");  // the closing dialog's text; none: "clean now"
    QTest::addColumn<QStringList>("left"); // the junk that cleannow leaves
    const QByteArray cannotRead = "brislo: cannot read type database '%dir/av_db.cfg': ";
    const QString unread = "The type database could not be read: nothing was cleaned.";
    const QString noPhone = "The phone's folder was not found: nothing was cleaned.";
    const QByteArray warning = "brislo: warning: type database '%dir/av_db.cfg'";
    const QStringList none;
    auto row = [](const char* name, const QByteArray& database, Trouble trouble,
                  const QByteArray& err, const QString& summary, const QStringList& left) {
        QTest::newRow(name) << database << trouble << err << summary << left;
    };
    row("all went well", Lists, Trouble::None, {}, {}, none);
    row("no card", Lists, Trouble::NoCard, {}, {}, none);
    row("empty lists", "[DATABASE]\n# nothing yet\n", Trouble::None, {}, {}, Junk);
    row("no database", QByteArray(), Trouble::None, cannotRead + "No such file or directory\n",
        unread, Junk);
    row("a folder for the database", "folder", Trouble::None, cannotRead + "Is a directory\n",
        unread, Junk);
    row("database of root's, as nobody", Lists, Trouble::ClosedDatabase,
        cannotRead + "Permission denied\n", unread, Junk);
    row("immutable file", Lists, Trouble::StuckFile,
        "brislo: cannot remove '%sd/stuck.tmp': Operation not permitted\n",
        "1 file could not be deleted.", none);
    row("two immutable files", Lists, Trouble::StuckFiles,
        "brislo: cannot remove '%sd/stuck.tmp': Operation not permitted\n"
        "brislo: cannot remove '%phone/stuck.tmp': Operation not permitted\n",
        "2 files could not be deleted.", none);
    row("folder of root's, as nobody", Lists, Trouble::ClosedFolder,
        "brislo: cannot read folder '%sd/closed': Permission denied\n",
        "1 folder could not be read.", none);
    row("folder of root's through a link, as nobody", Lists, Trouble::ClosedFolderThroughLink,
        "brislo: cannot read folder '%sd/alias': Permission denied\n",
        "1 folder could not be read.", none);
    row("recycle folder of root's, as nobody", Lists, Trouble::StuckRecycler,
        "brislo: cannot remove '%sd/RECYCLER/roots/kept': Permission denied\n",
        "1 file could not be deleted.", none);
    row("20 nested folders, 16 open files", Lists, Trouble::FewOpenFiles, {}, {}, none);
    row("EZX_ROOT names nothing", Lists, Trouble::NoPhoneFolder,
        "brislo: EZX_ROOT '%dir/no/phone' is not a folder: No such file or directory\n", noPhone,
        Junk);
    row("EZX_ROOT with a tilde", Lists, Trouble::TildePhoneFolder,
        "brislo: EZX_ROOT '%dir/~/phone' is not a folder: No such file or directory\n", noPhone,
        Junk);
    row("no phone storage", Lists, Trouble::NoPhoneStorage,
        "brislo: cannot find phone storage '%phone': No such file or directory\n",
        "The phone storage was not found.", none);
    row("group misspelt", "[DATABSE]\nASK = *.tmp\nDELETE = *.tmp\n", Trouble::None,
        warning + " has no group [DATABASE]: its lists are empty\n",
        "The type database holds 1 mistake.", Junk);
    row("group in small letters", "[database]\nASK = *.tmp\nDELETE = *.tmp\n", Trouble::None,
        warning + ", line 1: the group [database] is not [DATABASE]: letter case counts\n",
        "The type database holds 1 mistake.", Junk);
    row("key misspelt and text after a quote",
        "[DATABASE]\nASK = *.tmp;Thumbs.db\nDELET = *.tmp\nDELETE = \"*.tmp\";\"Thumbs.db\"\n",
        Trouble::None,
        warning + ", line 3: 'DELET' is neither ASK nor DELETE\n" + warning +
            ", line 4: ';\"Thumbs.db\"' after the closing quote is left out\n",
        "The type database holds 2 mistakes.", QStringList{"sub/Thumbs.db", "music/Thumbs.db"});
}

// Whatever stops a run from doing all its work makes "brislo cleannow" tell each failure in one
// line, once however many passes meet it, and end with 1; and the Clean command, started through
// the keys in either mode, shows the same in a dialog that stays until its key takes it away,
// instead of "Your E2 is clean now". Whatever fails, every type is cleaned on both roots.
void TestOutcomes::runTellsWhatFailed()
{
    QFETCH(QByteArray, database);
    QFETCH(Trouble, trouble);
    QFETCH(QByteArray, err);
    QFETCH(QString, summary);
    QFETCH(QStringList, left);
    if (const QString reason = skipReason(trouble); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    QTemporaryDir programFolder;
    const QString dir = programFolder.path();
    QVERIFY(::chmod(bytes(dir).constData(), 0755) == 0);
    if (database == "folder")
        Fixture::makeFolder(bytes(dir + "/av_db.cfg"));
    else if (!database.isNull())
        Fixture::makeFile(bytes(dir + "/av_db.cfg"), database);
    if (trouble == Trouble::ClosedDatabase)
        QVERIFY(::chmod(bytes(dir + "/av_db.cfg").constData(), 0600) == 0);
    phoneFolder = trouble == Trouble::NoPhoneFolder      ? dir + "/no/phone"
                  : trouble == Trouble::TildePhoneFolder ? QStringLiteral("~/phone")
                                                         : EzxPaths::root();
    err.replace("%sd", sdBytes()).replace("%phone", phoneBytes()).replace("%dir", bytes(dir));
    QString closing = QStringLiteral("Your E2 is clean now | !!");
    if (!summary.isEmpty()) {
        QStringList shown{"Not all went well", summary};
        for (const QByteArray& line : err.split('\n').mid(0, err.count('\n')))
            shown.append(QString::fromUtf8(line.mid(qstrlen("brislo: "))));
        closing = shown.join(" | ");
    }

    if (!makePhone(trouble))
        QSKIP("files cannot be made immutable here (needs root and a file system that can)");
    QVERIFY(!QTest::currentTestFailed());
    const ProgramRun clean = run(trouble, dir, {"cleannow"}, false);
    QCOMPARE(clean.normalExitCode(), err.isEmpty() ? 0 : 1);
    QCOMPARE(clean.out, QByteArray());
    QCOMPARE(clean.err, err);
    for (const QString& name : Junk)
        QVERIFY2(Fixture::exists(junkPath(name)) == left.contains(name), qPrintable(name));
    QVERIFY(trouble == Trouble::NoPhoneStorage || Fixture::exists(phoneBytes("music/song.mp3")));
    if (trouble == Trouble::StuckRecycler)
        QVERIFY(!Fixture::exists(sdBytes("RECYCLER/other")));
    for (int depth = 1; depth <= Nested && trouble == Trouble::FewOpenFiles; ++depth)
        QVERIFY2(!Fixture::exists(nestedFolder(depth) + "/x.tmp"), nestedFolder(depth).constData());

    for (const char* mode : {"0", "1"}) { // "Clean", then "AV" with every answer "Yes"
        QVERIFY(makePhone(trouble) && !QTest::currentTestFailed());
        QVERIFY(QFile::copy(QStringLiteral(BRISLO_CLEAN_COMMAND), dir + "/cleancommand"));
        const ProgramRun command = run(trouble, dir, {dir, mode, "2"}, true);
        QFile::remove(dir + "/cleancommand");
        QVERIFY2(command.normalExitCode() == 0, command.err.constData());
        QCOMPARE(QString::fromUtf8(command.out).trimmed(), closing);
    }
}

QString TestOutcomes::skipReason(Trouble trouble) const
{
    if (asNobody(trouble) &&
        (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty()))
        return QStringLiteral("needs root and setpriv, to run the clean as nobody");
    if (trouble == Trouble::FewOpenFiles && QStandardPaths::findExecutable("prlimit").isEmpty())
        return QStringLiteral("prlimit (Debian package util-linux) is missing");
    return QString();
}

// The phone afresh, with the junk of both types on the card and on the phone and the trouble;
// false where files cannot be made immutable here.
bool TestOutcomes::makePhone(Trouble trouble)
{
    stuck = std::make_unique<StuckFiles>();
    ::chmod(sdBytes("closed").constData(), 0755);
    ::chmod(sdBytes(".closed").constData(), 0755);
    TestEnvironment::resetPhone();
    for (const QString& name : Junk)
        Fixture::makeFile(junkPath(name));
    Fixture::makeFile(phoneBytes("music/song.mp3"));
    switch (trouble) {
    case Trouble::NoCard:
        QDir(sd()).removeRecursively();
        break;
    case Trouble::StuckFiles:
        if (!stuck->make(phoneBytes("stuck.tmp")))
            return false;
        [[fallthrough]];
    case Trouble::StuckFile:
        if (!stuck->make(sdBytes("stuck.tmp")))
            return false;
        break;
    case Trouble::ClosedFolder:
        Fixture::makeFile(sdBytes("closed/inside.tmp"));
        break;
    case Trouble::ClosedFolderThroughLink: // a hidden folder is not entered but through the link
        Fixture::makeFile(sdBytes(".closed/inside.tmp"));
        Fixture::makeLink(".closed", sdBytes("alias"));
        break;
    case Trouble::StuckRecycler:
        Fixture::makeFile(sdBytes("RECYCLER/roots/kept"));
        Fixture::makeFile(sdBytes("RECYCLER/other"));
        break;
    case Trouble::FewOpenFiles:
        for (int depth = 1; depth <= Nested; ++depth)
            Fixture::makeFile(nestedFolder(depth) + "/x.tmp");
        break;
    case Trouble::NoPhoneStorage:
        QDir(PhonePaths::phone()).removeRecursively();
        break;
    default:
        break;
    }
    if (!asNobody(trouble))
        return true;
    const QByteArray root = bytes(EzxPaths::root());
    ::chmod(root.constData(), 0755);
    QByteArrayList rootsOwn;
    if (trouble == Trouble::ClosedFolder)
        rootsOwn = {sdBytes("closed")};
    if (trouble == Trouble::ClosedFolderThroughLink)
        rootsOwn = {sdBytes(".closed")};
    if (trouble == Trouble::StuckRecycler)
        rootsOwn = {sdBytes("RECYCLER/roots")};
    giveToNobody(root, rootsOwn);
    if (trouble == Trouble::ClosedFolder)
        ::chmod(sdBytes("closed").constData(), 0700);
    if (trouble == Trouble::ClosedFolderThroughLink)
        ::chmod(sdBytes(".closed").constData(), 0700);
    return true;
}

// brislo, or with command the Clean command's Brislo, from the program folder dir, as the
// trouble asks: as nobody, or short of open files (cleannow under prlimit, the command with few
// to spare).
ProgramRun TestOutcomes::run(Trouble trouble, const QString& dir, const QStringList& arguments,
                             bool command)
{
    const QString program = dir + (command ? "/cleancommand" : "/brislo");
    QStringList extra{"EZX_ROOT=" + phoneFolder};
    if (command)
        extra << "QT_QPA_PLATFORM=offscreen";
    if (asNobody(trouble))
        return runProgram(
            dir + u'/', QStandardPaths::findExecutable("setpriv"),
            QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", program} +
                arguments,
            extra);
    if (trouble == Trouble::FewOpenFiles && command)
        return runProgram(dir + u'/', program, arguments + QStringList{"8"}, extra);
    if (trouble == Trouble::FewOpenFiles)
        return runProgram(dir + u'/', QStandardPaths::findExecutable("prlimit"),
                          QStringList{"--nofile=16", program} + arguments, extra);
    return runProgram(dir + u'/', program, arguments, extra);
}

void TestOutcomes::closingScreenCountsWhatStayed_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("stuckFiles"); // on the card, beside y.tmp that can go
    QTest::addColumn<QList<Answer>>("answers");  // in the order of the questions
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QStringList>("logged"); // after the log's first entry; "" a folder's own
    QTest::addColumn<QStringList>("told");   // the paths the lines on standard error name
    const Answer yes = ModalAnswerer::choose(0, true);
    const Answer no = ModalAnswerer::choose(1, true);
    const QString one = "Not all went well | 1 file could not be deleted. | "
                        "cannot remove '%sd/x.tmp': Operation not permitted";
    const QString two = "Not all went well | 2 files could not be deleted. | "
                        "cannot remove '%sd/x.tmp': Operation not permitted | "
                        "cannot remove '%sd/sub/z.tmp': Operation not permitted";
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

// The Clean command run by keys from the menu: its closing dialog counts the files that could not
// be deleted and names each with the system's reason, and "Your E2 is clean now" comes only when
// none did; the log still holds every path the run tried; each file that stayed is named on
// standard error too.
void TestOutcomes::closingScreenCountsWhatStayed()
{
    QFETCH(int, mode);
    QFETCH(QStringList, stuckFiles);
    QFETCH(QList<Answer>, answers);
    QFETCH(QString, closing);
    QFETCH(QStringList, logged);
    QFETCH(QStringList, told);
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.tmp\nDELETE = *.tmp\n");
    for (const QString& name : stuckFiles)
        if (!stuck->make(bytes(sd(name))))
            QSKIP("files cannot be made immutable here (needs root and a file system that can)");
    Fixture::makeFile(bytes(sd("y.tmp")));
    std::unique_ptr<ZGui> gui = Windows::shownMainScreen();
    QVERIFY(gui);
    auto answerer = std::make_unique<ModalAnswerer>();
    for (const Answer& answer : answers)
        answerer->expect(answer);
    StderrCapture err;
    ScreenDriver::pickMode(*gui, mode);
    ScreenDriver::pickLocation(*gui, ZGui::LocationSd);
    QVERIFY(ScreenDriver::chooseMenuPath(*gui, {" Clean"}));
    QCOMPARE(answerer->seen().size(), answers.size());
    answerer.reset();
    QCOMPARE(ScreenDriver::takeClosingScreen(*gui), QString(closing).replace("%sd", sd()));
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

// A run that tells more than the dialog keeps shows the first thousand lines and how many more
// there were; the count is of them all.
void TestOutcomes::closingScreenNamesAThousand()
{
    QByteArray database = "[DATABASE]\nDELETE = *.tmp\n";
    for (int i = 0; i < 1005; ++i)
        database += "DELETE" + QByteArray::number(i) + " = *.tmp\n";
    TestEnvironment::writeDatabase(database);
    std::unique_ptr<ZGui> gui = Windows::shownMainScreen();
    QVERIFY(gui);
    StderrCapture err;
    QVERIFY(ScreenDriver::chooseMenuPath(*gui, {" Clean"}));
    QCOMPARE(err.lines("brislo: warning: ").size(), 1005);
    const auto* dialog = gui->findChild<ZScrollMessageDlg*>();
    QVERIFY(dialog);
    QCOMPARE(dialog->text(), QStringLiteral("The type database holds 1005 mistakes."));
    const QStringList lines = dialog->lines();
    QCOMPARE(lines.size(), 1001);
    QVERIFY(lines[999].contains("line 1002: 'DELETE999' is neither ASK nor DELETE"));
    QCOMPARE(lines.last(), QStringLiteral("... and 5 more."));
    QVERIFY(ScreenDriver::takeClosingScreen(*gui).startsWith("Not all went well | "));
}

BRISLO_TEST_MAIN(TestOutcomes)
#include "tst_outcomes.moc"
