// brislo-preview against the real clean: it shows what "brislo cleannow" then removes, in the
// order it removes it, and changes nothing itself.
#include "ezxpaths.h"
#include "fixture.h"
#include "modalanswerer.h"
#include "otheruser.h"
#include "phonepaths.h"
#include "programrun.h"
#include "randomphone.h"
#include "screendriver.h"
#include "testmain.h"
#include "typelists.h"
#include "windows.h"
#include "zgui.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using Fixture::bytes;
using PhonePaths::phoneBytes;
using PhonePaths::sdBytes;

namespace {

// The preview's lines back as bytes: its escapes undone.
QList<QByteArray> linesOf(const QByteArray& out)
{
    QList<QByteArray> lines;
    for (const QByteArray& line : out.split('\n').mid(0, out.count('\n'))) {
        QByteArray plain;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] != '\\' || i + 1 == line.size()) {
                plain += line[i];
                continue;
            }
            const char e = line[++i];
            if (e == 'n')
                plain += '\n';
            else if (e == 't')
                plain += '\t';
            else if (e == 'x' && i + 2 < line.size()) {
                plain += char(line.mid(i + 1, 2).toInt(nullptr, 16));
                i += 2;
            } else if ((e == 'u' || e == 'U') && i + 1 < line.size()) {
                const int digits = e == 'u' ? 4 : 8;
                const char32_t c = char32_t(line.mid(i + 1, digits).toUInt(nullptr, 16));
                plain += QString::fromUcs4(&c, 1).toUtf8();
                i += digits;
            } else
                plain += e;
        }
        lines.append(plain);
    }
    return lines;
}

// Where a path really lies: its folder with links resolved, and its name.
QByteArray realLocation(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    char* folder = ::realpath(path.left(slash).constData(), nullptr);
    if (!folder)
        return "unresolved " + path;
    const QByteArray real = QByteArray(folder) + path.mid(slash);
    std::free(folder);
    return real;
}

// The bytes of a string as strace prints it with -xx: "\x61\x62".
QByteArray unhex(const QByteArray& printed)
{
    return QByteArray::fromHex(QByteArray(printed).replace("\\x", ""));
}

// The removals of a real "brislo cleannow", in order, from the system calls it makes: every file
// removed relative to its folder, by the folder's real path and the name; and each purge that
// removes the recycle folder, as "purge/" (a folder) or "purge" (a link or a file). A purge looks
// at the recycle folder in the card's folder and at once opens or removes it; a listing of the
// card that looks at each entry reads on after its last one instead. The look is newfstatat on
// x86-64 and arm64, fstatat64 or statx on 32-bit systems (and under qemu for them).
QList<QByteArray> realRemovals(const QString& folder, const QByteArray& recycler, bool* traced,
                               const QStringList& environment = {}, const QStringList& asUser = {})
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    *traced = !strace.isEmpty();
    if (!*traced)
        return {};
    const QString log = folder + QStringLiteral("trace");
    // In a build with AddressSanitizer its leak check cannot work in a traced process and makes
    // the clean fail at its end; the clean's untraced runs in the other tests check for leaks.
    const QStringList tracing{
        "-f",
        "-qq",
        "-xx",
        "-y",
        "-e",
        "trace=/^(unlinkat|unlink|rmdir|newfstatat|fstatat64|statx|openat|getdents64)$",
        "-o",
        log,
        folder + "brislo",
        "cleannow"};
    const QStringList leaks = QStringList{"ASAN_OPTIONS=detect_leaks=0"} + environment;
    const ProgramRun run = asUser.isEmpty()
                               ? runProgram(folder, strace, tracing, leaks)
                               : runProgram(folder, asUser.first(),
                                            asUser.mid(1) + QStringList{strace} + tracing, leaks);
    // A clean that could not read a folder tells it and ends with 1, as the preview does.
    if (run.normalExitCode() != 0 &&
        !(run.normalExitCode() == 1 && run.err.contains("cannot read folder")))
        return {"the clean failed: " + run.err};
    QFile file(log);
    file.open(QIODevice::ReadOnly);
    const QRegularExpression removal(
        QString::fromLatin1("unlinkat\\(\\d+<([^>]*)>, \"([^\"]*)\", (0|AT_REMOVEDIR)\\) = 0$"));
    const QRegularExpression look(
        QString::fromLatin1("(?:newfstatat|fstatat64|statx)\\(\\d+<([^>]*)>, \"([^\"]*)\", "
                            ".*AT_SYMLINK_NOFOLLOW\\b.*\\) = 0$"));
    const QRegularExpression take(
        QString::fromLatin1("^(?:\\d+ +)?(openat|unlinkat)\\(\\d+<([^>]*)>, \"([^\"]*)\""));
    auto isRecycler = [&recycler](const QRegularExpressionMatch& m, int folder, int name) {
        return unhex(m.captured(folder).toLatin1()) + '/' + unhex(m.captured(name).toLatin1()) ==
               recycler;
    };
    QList<QByteArray> removals;
    bool looked = false; // the line before looked at the recycle folder
    bool inPurge = false;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (looked) {
            const auto t = take.match(line);
            inPurge = t.hasMatch() && isRecycler(t, 2, 3);
        }
        const auto l = look.match(line);
        looked = !inPurge && l.hasMatch() && isRecycler(l, 1, 2);
        const auto r = removal.match(line);
        if (!r.hasMatch())
            continue;
        const QByteArray where = unhex(r.captured(1).toLatin1());
        if (inPurge && isRecycler(r, 1, 2)) {
            removals.append(r.captured(3) == "AT_REMOVEDIR" ? "purge/" : "purge");
            inPurge = false;
            continue;
        }
        if (inPurge && (where == recycler || where.startsWith(recycler + '/')))
            continue;    // the purge empties the recycle folder
        inPurge = false; // a purge that could not remove the folder is over
        removals.append(where + '/' + unhex(r.captured(2).toLatin1()));
    }
    return removals;
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void showsTheCleansRemovalsInOrder();
    void showsEachFolderOnceWhateverLinksLeadThere();
    void showsTheQuestionsOfAnAvRun_data();
    void showsTheQuestionsOfAnAvRun();
    void showsThePurgeWhereTheAvRunMakesIt_data();
    void showsThePurgeWhereTheAvRunMakesIt();
    void showsTheListsAsTheProgramReadsThem();
    void commandLine_data();
    void commandLine();
    void linksThroughSearchOnlyFoldersAsAnotherUser();
    void listingThatFailsPartwayIsTold();
    void phoneFolderThatIsNotThere_data();
    void phoneFolderThatIsNotThere();
    void folderNestingBeyondTheOpenFileLimit();
    void equalsTheRealCleanOnRandomTrees_data();
    void equalsTheRealCleanOnRandomTrees();

private:
    ProgramRun preview(const QStringList& arguments = {})
    {
        return runProgram(folder->path() + u'/', "brislo-preview", arguments);
    }
    void writeDatabase(const QByteArray& text)
    {
        Fixture::makeFile(bytes(folder->filePath("av_db.cfg")), text);
    }
    // The command line that runs a program as the user nobody; empty, with noOtherUser set, where
    // that cannot be done.
    QStringList otherUser();
    // The program folder and the phone become nobody's, for a run as that user.
    void giveToOtherUser();

    QString noOtherUser;

    std::unique_ptr<QTemporaryDir> folder; // the program folder: brislo, the preview, av_db.cfg
};

QStringList TestPreview::otherUser()
{
    noOtherUser = OtherUser::unavailable();
    return noOtherUser.isEmpty() ? OtherUser::command() : QStringList();
}

void TestPreview::giveToOtherUser()
{
    Fixture::giveTree(bytes(EzxPaths::root()), OtherUser::uid(), OtherUser::gid());
    for (const QString& path : {folder->path(), EzxPaths::root()}) {
        QVERIFY(::chown(bytes(path).constData(), OtherUser::uid(), OtherUser::gid()) == 0);
        QVERIFY(::chmod(bytes(path).constData(), 0755) == 0);
    }
}

void TestPreview::init()
{
    TestEnvironment::resetPhone();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::copy(QStringLiteral(BRISLO_PROGRAM), folder->filePath("brislo")));
    QVERIFY(QFile::copy(QStringLiteral(BRISLO_PREVIEW), folder->filePath("brislo-preview")));
}

// Every type on the card, then on the phone, each pass seeing what the earlier ones left: a file
// that a link leads to is removed once, a link whose file goes leads nowhere, the recycle folder
// goes at the first purge. Nothing is removed by the preview itself.
void TestPreview::showsTheCleansRemovalsInOrder()
{
    writeDatabase("[DATABASE]\nASK = *.scr\nDELETE = *.tmp;*.bak;*.lnk\n");
    Fixture::makeFile(sdBytes("real/x.tmp"));
    Fixture::makeLink("real", sdBytes("alias"));
    Fixture::makeFile(sdBytes("a.bak"));
    Fixture::makeLink("a.bak", sdBytes("to-bak.tmp"));
    Fixture::makeLink("a.bak", sdBytes("later.lnk"));
    Fixture::makeFile(sdBytes("RECYCLER/in/y.tmp"));
    Fixture::makeFile(sdBytes("RECYCLER/in/z.bak"));
    Fixture::makeFile(sdBytes("new\nline.tmp"));
    Fixture::makeFile(sdBytes("virus.scr"));
    Fixture::makeFile(phoneBytes("p.bak"));
    const QStringList before = Fixture::listTree(bytes(EzxPaths::root()));
    const ProgramRun run = preview();
    QCOMPARE(run.normalExitCode(), 0);
    QCOMPARE(run.err, QByteArray());
    const QByteArray card = bytes(EzxPaths::sdRoot());
    QCOMPARE(run.out, card + "/new\\nline.tmp\n" + card + "/to-bak.tmp\n" + card +
                          "/alias/x.tmp\n" + card + "/RECYCLER/in/y.tmp\n" + card + "/RECYCLER/\n" +
                          card + "/a.bak\n" + phoneBytes("p.bak\n"));
    QCOMPARE(Fixture::listTree(bytes(EzxPaths::root())), before);
}

// 13 folders in a chain, each with four links to the next: the preview walks each folder once,
// as the clean does, and shows each file once, by the first link that reaches its folder.
void TestPreview::showsEachFolderOnceWhateverLinksLeadThere()
{
    writeDatabase("[DATABASE]\nDELETE = *.tmp\n");
    QByteArray folder = sdBytes("fan");
    QByteArray shown = sdBytes("fan");
    QList<QByteArray> expected;
    for (int level = 0; level < 13; ++level) {
        Fixture::makeFile(folder + "/x.tmp");
        expected.append(shown + "/x.tmp");
        if (level < 12)
            for (const char* link : {"a1", "a2", "a3", "a4"})
                Fixture::makeLink("next", folder + '/' + link);
        folder += "/next";
        shown += "/a1";
    }
    const ProgramRun run = preview();
    QCOMPARE(run.normalExitCode(), 0);
    QCOMPARE(linesOf(run.out), expected);
}

void TestPreview::showsTheQuestionsOfAnAvRun_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<QByteArray>>("asked");
    const QByteArray card = bytes(EzxPaths::sdRoot());
    const QByteArray phone = bytes(EzxPaths::phoneRoot());
    const QByteArray purge = card + "/RECYCLER/";
    const QList<QByteArray> both{
        card + "/a.scr", card + "/RECYCLER/old.scr", purge,           phone + "/p.scr",
        card + "/a.scr", card + "/b.SCR.vbs",        phone + "/v.vbs"};
    QTest::newRow("both, as without a location") << QStringList{"--ask"} << both;
    QTest::newRow("both") << QStringList{"--ask", "both"} << both;
    QTest::newRow("card") << QStringList{"--ask", "sd"}
                          << QList<QByteArray>{card + "/a.scr", card + "/RECYCLER/old.scr", purge,
                                               card + "/a.scr", card + "/b.SCR.vbs"};
    QTest::newRow("phone") << QStringList{"--ask", "phone"}
                           << QList<QByteArray>{phone + "/p.scr", purge, phone + "/v.vbs"};
}

// What an "AV" run asks about if every answer is "No": a file of two types is asked about twice;
// the purge after the first pass takes the recycle folder, so its files are asked about once, and
// that purge is shown where it comes, also on the phone storage alone.
void TestPreview::showsTheQuestionsOfAnAvRun()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<QByteArray>, asked);
    writeDatabase("[DATABASE]\nASK = *.scr;a.*;*.vbs\nDELETE = *\n");
    for (const char* name : {"a.scr", "b.SCR.vbs", "RECYCLER/old.scr", "keep.txt"})
        Fixture::makeFile(sdBytes(name));
    Fixture::makeFile(phoneBytes("p.scr"));
    Fixture::makeFile(phoneBytes("v.vbs"));
    const ProgramRun run = preview(arguments);
    QCOMPARE(run.normalExitCode(), 0);
    QCOMPARE(linesOf(run.out), asked);
    QVERIFY(Fixture::exists(sdBytes("RECYCLER/old.scr")));
}

void TestPreview::showsThePurgeWhereTheAvRunMakesIt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("location");
    QTest::newRow("card") << QStringList{"--ask", "sd"} << int(ZGui::LocationSd);
    QTest::newRow("phone") << QStringList{"--ask", "phone"} << int(ZGui::LocationPhone);
    QTest::newRow("both") << QStringList{"--ask"} << int(ZGui::LocationSdAndPhone);
}

// The "AV" run of the window, every question answered "No", against the preview: the same
// questions, and the recycle folder gone where the preview shows its purge (before the question
// that first finds it gone); with it goes the file of an ASK type inside it, also when the run
// works on the phone storage alone.
void TestPreview::showsThePurgeWhereTheAvRunMakesIt()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, location);
    writeDatabase("[DATABASE]\nASK = *.scr;*.doc\n");
    Fixture::makeFile(sdBytes("a.scr"));
    Fixture::makeFile(sdBytes("RECYCLER/old.scr"));
    Fixture::makeFile(sdBytes("RECYCLER/important/thesis.doc"));
    Fixture::makeFile(phoneBytes("p.scr"));
    Fixture::makeFile(phoneBytes("p.doc"));
    const ProgramRun shown = preview(arguments);
    QCOMPARE(shown.normalExitCode(), 0);

    const QByteArray recycler = bytes(EzxPaths::recyclerDir());
    QList<QByteArray> made;
    bool purged = false;
    auto notePurge = [&] {
        if (!purged && !Fixture::exists(recycler))
            made.append(recycler + '/');
        purged = !Fixture::exists(recycler);
    };
    TestEnvironment::writeDatabase(Fixture::contentOf(bytes(folder->filePath("av_db.cfg"))));
    const std::unique_ptr<ZGui> gui = Windows::shownMainScreen();
    QVERIFY(gui);
    ModalAnswerer answerer;
    answerer.answerAllWith(ModalAnswerer::choose(1));
    answerer.beforeAnswering([&](const ModalAnswerer::Seen& seen) {
        notePurge();
        made.append(seen.prompt.toUtf8());
    });
    ScreenDriver::pickMode(*gui, TypeLists::ask().mode);
    ScreenDriver::pickLocation(*gui, location);
    QVERIFY(ScreenDriver::chooseMenuPath(*gui, {" Clean"}));
    notePurge();
    ScreenDriver::dismissNotices(*gui);
    QVERIFY(purged);
    QCOMPARE(made, linesOf(shown.out));
}

void TestPreview::showsTheListsAsTheProgramReadsThem()
{
    writeDatabase("[DATABASE]\rASK = \"*.scr; tab\\there\"\rDELETE = *.tmp;;Thumbs.db\r");
    const ProgramRun run = preview({"--lists"});
    QCOMPARE(run.normalExitCode(), 0);
    // First the file it read: the database beside the program, by its full path.
    const QByteArray beside = "DATABASE: " + bytes(folder->filePath("av_db.cfg")) + '\n';
    QCOMPARE(run.out,
             beside + "ASK:\n*.scr\n tab\\there\n\ttab\\there\nDELETE:\n*.tmp\nThumbs.db\n");
    // A type with blanks is followed by its patterns, each after a tab.
    writeDatabase("[DATABASE]\nDELETE = Copy of *.jpg;*.tmp\n");
    QCOMPARE(preview({"--lists"}).out,
             beside + "ASK:\nDELETE:\nCopy of *.jpg\n\tCopy\n\tof\n\t*.jpg\n*.tmp\n");
    writeDatabase("# nothing yet\n");
    QCOMPARE(preview({"--lists"}).out, beside + "ASK:\nDELETE:\n");
    const QString elsewhere = folder->filePath("elsewhere.cfg");
    Fixture::makeFile(bytes(elsewhere), "[DATABASE]\nDELETE = *.old\n");
    QCOMPARE(preview({"--database", elsewhere, "--lists"}).out,
             "DATABASE: " + bytes(elsewhere) + "\nASK:\nDELETE:\n*.old\n");
}

void TestPreview::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("database"); // "folder" for a folder in its place, null for none
    QTest::addColumn<bool>("closedFolder");   // a card folder that cannot be read
    QTest::addColumn<bool>("outputFull");     // standard output on /dev/full
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out"); // what does not end in a line feed begins the output
    QTest::addColumn<QByteArray>("err");
    const QByteArray db = "[DATABASE]\nASK = *.scr\nDELETE = *.tmp\n";
    const QByteArray see = "; see 'brislo-preview --help'\n";
    auto row = [&](const char* name, const QStringList& arguments, const QByteArray& out,
                   const QByteArray& err = {}, int status = 0) {
        QTest::newRow(name) << arguments << db << false << false << status << out << err;
    };
    row("help", {"--help"}, "Usage: brislo-preview");
    row("-h", {"-h"}, "Usage: brislo-preview");
    row("version", {"--version"}, "brislo-preview 1.0\n");
    row("--ask sd", {"--ask", "sd"}, "%sd/b.scr\n");
    row("--ask=sd", {"--ask=sd"}, "%sd/b.scr\n");
    row("--ask, --, sd", {"--ask", "--", "sd"}, "%sd/b.scr\n");
    row("--database=FILE", {"--database=%other", "--ask=phone"}, "%phone/p.tmp\n");
    row("-0", {"-0"}, QByteArray("%sd/a.tmp\0%phone/p.tmp\0", 23));
    row("--null --lists", {"--null", "--lists"},
        QByteArray("DATABASE: %db\0ASK:\0*.scr\0DELETE:\0*.tmp\0", 39));
    row("unknown option", {"--all"}, {}, "brislo-preview: Unknown option 'all'" + see, 2);
    row("unknown short option", {"-x", "--lists"}, {}, "brislo-preview: Unknown option 'x'" + see,
        2);
    row("--lists --ask", {"--lists", "--ask"}, {},
        "brislo-preview: --ask and --lists cannot be used together" + see, 2);
    row("option after --", {"--", "--lists"}, {},
        "brislo-preview: unexpected argument '--lists'" + see, 2);
    row("cleannow", {"cleannow"}, {}, "brislo-preview: unexpected argument 'cleannow'" + see, 2);
    row("unknown location", {"--ask=moon"}, {},
        "brislo-preview: unknown location 'moon': sd, phone or both" + see, 2);
    row("two locations", {"--ask", "sd", "phone"}, {},
        "brislo-preview: --ask takes one location at most" + see, 2);
    row("database without a file", {"--database"}, {},
        "brislo-preview: Missing value after '--database'" + see, 2);
    QTest::newRow("no database") << QStringList{"--lists"} << QByteArray() << false << false << 1
                                 << QByteArray()
                                 << QByteArray("brislo-preview: cannot read type database '%db': "
                                               "No such file or directory\n");
    QTest::newRow("folder for a database")
        << QStringList{} << QByteArray("folder") << false << false << 1 << QByteArray()
        << QByteArray("brislo-preview: cannot read type database '%db': Is a directory\n");
    QTest::newRow("empty list") << QStringList{} << QByteArray("[DATABASE]\nASK = *.scr\n") << false
                                << false << 0 << QByteArray() << QByteArray();
    QTest::newRow("misspelt key") << QStringList{"--lists"}
                                  << QByteArray("[DATABASE]\nASK = *.scr\nDELET = *.tmp\n") << false
                                  << false << 1
                                  << QByteArray("DATABASE: %db\nASK:\n*.scr\nDELETE:\n")
                                  << QByteArray(
                                         "brislo-preview: warning: type database '%db', line "
                                         "3: 'DELET' is neither ASK nor DELETE\n");
    const QByteArray full = "brislo-preview: write error: No space left on device\n";
    QTest::newRow("output full") << QStringList{} << db << false << true << 1 << QByteArray()
                                 << full;
    QTest::newRow("output full: lists")
        << QStringList{"--lists"} << db << false << true << 1 << QByteArray() << full;
    QTest::newRow("closed folder")
        << QStringList{} << db << true << false << 1 << QByteArray("%sd/a.tmp\n%phone/p.tmp\n")
        << QByteArray("brislo-preview: cannot read folder '%sd/closed': Permission denied\n");
}

// The options as the tools beside it take them, and every way the preview can fail: a wrong
// command line is one line and status 2; a database, a folder or the output that fails is told,
// with status 1, as cat and find tell it.
void TestPreview::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, database);
    QFETCH(bool, closedFolder);
    QFETCH(bool, outputFull);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const QByteArray databasePath = bytes(folder->filePath("av_db.cfg"));
    const QString other = folder->filePath("other.cfg");
    auto fill = [&](QByteArray text) {
        return text.replace("%sd", bytes(EzxPaths::sdRoot()))
            .replace("%phone", bytes(EzxPaths::phoneRoot()))
            .replace("%db", databasePath);
    };
    for (QString& argument : arguments)
        argument.replace("%other", other);
    if (database == "folder")
        Fixture::makeFolder(databasePath);
    else if (!database.isNull())
        writeDatabase(database);
    Fixture::makeFile(bytes(other), "[DATABASE]\nASK = *.tmp\n");
    Fixture::makeFile(sdBytes("a.tmp"));
    Fixture::makeFile(sdBytes("b.scr"));
    Fixture::makeFile(phoneBytes("p.tmp"));

    QString program = folder->filePath("brislo-preview");
    if (closedFolder) {
        Fixture::makeFile(sdBytes("closed/x.tmp"));
        QVERIFY(::chmod(sdBytes("closed").constData(), 0) == 0);
        if (::geteuid() == 0) { // root reads every folder: the preview runs as nobody
            if (const QString why = OtherUser::unavailable(); !why.isEmpty())
                QSKIP(qPrintable(why));
            for (const QString& path : {folder->path(), EzxPaths::root()})
                QVERIFY(::chmod(bytes(path).constData(), 0755) == 0);
            QStringList command = OtherUser::command() << program;
            program = command.takeFirst();
            arguments = command + arguments;
        }
    }
    if (outputFull) {
        arguments = QStringList{"-c", "exec \"$0\" \"$@\" >/dev/full", program} + arguments;
        program = QStringLiteral("/bin/sh");
    }
    const ProgramRun run = runProgram(folder->path() + u'/', program, arguments);
    if (closedFolder)
        ::chmod(sdBytes("closed").constData(), 0755);
    QCOMPARE(run.normalExitCode(), status);
    QCOMPARE(run.err, fill(err));
    if (out.endsWith('\n') || out.endsWith('\0') || out.isEmpty())
        QCOMPARE(run.out, fill(out));
    else
        QVERIFY2(run.out.startsWith(out), run.out.constData());
}

// A user other than root may not list a folder of mode 0311 but may go through it: a link through
// it leads where it points, for the preview as for the clean.
void TestPreview::linksThroughSearchOnlyFoldersAsAnotherUser()
{
    const QStringList asUser = otherUser();
    if (asUser.isEmpty())
        QSKIP(qPrintable(noOtherUser));
    writeDatabase("[DATABASE]\nDELETE = *.tmp\n");
    Fixture::makeFile(sdBytes("locked/inner/x.tmp"));
    Fixture::makeFile(sdBytes("locked/inner/z.dat"));
    Fixture::makeLink("locked/inner", sdBytes("via"));
    Fixture::makeLink("locked/inner/z.dat", sdBytes("lf.tmp"));
    giveToOtherUser();
    QVERIFY(::chmod(sdBytes("locked").constData(), 0311) == 0);
    const QByteArray card = bytes(EzxPaths::sdRoot());
    const ProgramRun shown =
        runProgram(folder->path() + u'/', asUser.first(),
                   asUser.mid(1) + QStringList{folder->filePath("brislo-preview")});
    QCOMPARE(shown.normalExitCode(), 1);
    QCOMPARE(shown.err,
             "brislo-preview: cannot read folder '" + card + "/locked': Permission denied\n");
    QCOMPARE(shown.out, card + "/lf.tmp\n" + card + "/via/x.tmp\n");
    const ProgramRun clean =
        runProgram(folder->path() + u'/', asUser.first(),
                   asUser.mid(1) + QStringList{folder->filePath("brislo"), "cleannow"});
    QCOMPARE(clean.normalExitCode(), 1);
    QVERIFY(::chmod(sdBytes("locked").constData(), 0755) == 0);
    QCOMPARE(Fixture::listTree(sdBytes()),
             QStringList({"locked/", "locked/inner/", "locked/inner/z.dat", "via"}));
}

// A folder whose listing fails after its first few names: what was listed is shown and removed,
// the folder is told with the system's reason, once, by the preview and by the clean alike, and
// both end with 1.
void TestPreview::listingThatFailsPartwayIsTold()
{
    writeDatabase("[DATABASE]\nDELETE = *.tmp;*.bak\n");
    QList<QByteArray> all;
    for (int i = 0; i < 40; ++i) {
        all.append(sdBytes("flaky/junk-file-number-" + QByteArray::number(i) + ".tmp"));
        Fixture::makeFile(all.back());
    }
    Fixture::makeFile(sdBytes("zz/after.tmp"));
    const QStringList environment{
        QStringLiteral("LD_PRELOAD=" BRISLO_BROKEN_LISTING), "BRISLO_BROKEN_FOLDER=flaky",
        QStringLiteral("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0")};
    const QByteArray told = "cannot read folder '" + sdBytes("flaky") + "': Input/output error\n";
    const ProgramRun shown = runProgram(folder->path() + u'/', "brislo-preview", {}, environment);
    QCOMPARE(shown.normalExitCode(), 1);
    QCOMPARE(shown.err, "brislo-preview: " + told);
    const QList<QByteArray> listed = linesOf(shown.out);
    QVERIFY2(listed.size() > 1 && listed.size() < all.size(), shown.out.constData());
    QCOMPARE(listed.last(), sdBytes("zz/after.tmp"));
    const ProgramRun clean = runProgram(folder->path() + u'/', "brislo", {"cleannow"}, environment);
    QCOMPARE(clean.normalExitCode(), 1);
    QCOMPARE(clean.err, "brislo: " + told);
    for (const QByteArray& path : all)
        QCOMPARE(Fixture::exists(path), !listed.contains(path));
    QVERIFY(!Fixture::exists(sdBytes("zz/after.tmp")));
}

void TestPreview::phoneFolderThatIsNotThere_data()
{
    QTest::addColumn<QString>("root"); // %phone the test's phone
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("EZX_ROOT names nothing")
        << "%phone/nothing" << QByteArray()
        << QByteArray("brislo-preview: EZX_ROOT '%phone/nothing' is not a folder: No such file or "
                      "directory\n");
    QTest::newRow("no phone storage")
        << "%phone" << QByteArray("%phone/mmc/mmca1/a.tmp\n")
        << QByteArray("brislo-preview: cannot find phone storage "
                      "'%phone/ezxlocal/download/mystuff': No such file or directory\n");
}

// A phone folder that is not there is told, as the clean tells it, and the preview ends with 1.
void TestPreview::phoneFolderThatIsNotThere()
{
    QFETCH(QString, root);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    writeDatabase("[DATABASE]\nDELETE = *.tmp\n");
    Fixture::makeFile(sdBytes("a.tmp"));
    QVERIFY(QDir(EzxPaths::phoneRoot()).removeRecursively());
    const QByteArray phone = bytes(EzxPaths::root());
    const ProgramRun run = runProgram(folder->path() + u'/', "brislo-preview", {},
                                      {"EZX_ROOT=" + root.replace("%phone", EzxPaths::root())});
    QCOMPARE(run.normalExitCode(), 1);
    QCOMPARE(run.out, out.replace("%phone", phone));
    QCOMPARE(run.err, err.replace("%phone", phone));
}

// Twenty folders nested on the card under a limit of 16 open files: the preview shows the file
// of each, with nothing to tell, as the clean removes each (tst_outcomes).
void TestPreview::folderNestingBeyondTheOpenFileLimit()
{
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    if (prlimit.isEmpty())
        QSKIP("prlimit (Debian package util-linux) is missing");
    writeDatabase("[DATABASE]\nDELETE = *.tmp\n");
    QList<QByteArray> expected;
    QByteArray nested = sdBytes("d");
    for (int level = 0; level < 20; ++level, nested += "/d") {
        Fixture::makeFile(nested + "/x.tmp");
        expected.append(nested + "/x.tmp");
    }
    const ProgramRun run = runProgram(folder->path() + u'/', prlimit,
                                      {"--nofile=16", folder->filePath("brislo-preview")});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.normalExitCode(), 0);
    QCOMPARE(linesOf(run.out), expected);
}

void TestPreview::equalsTheRealCleanOnRandomTrees_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("blankTypes");
    QTest::addColumn<bool>("asNobody");
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("tree %u", seed) << seed << false << false;
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("tree %u, entries without types", seed) << seed << true << false;
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("tree %u as nobody", seed) << seed << false << true;
}

// On random phones full of links, odd names and recycle folders, the preview's lines (where they
// really lie) are the real clean's removals, in order; also where the file system gives folder
// entries without their types, and both programs must look at each entry. As a user other than
// root, folders that may only be searched hide their entries from both, but links lead through
// them for both.
void TestPreview::equalsTheRealCleanOnRandomTrees()
{
    QFETCH(quint32, seed);
    QFETCH(bool, blankTypes);
    QFETCH(bool, asNobody);
    const QStringList asUser = asNobody ? otherUser() : QStringList();
    if (asNobody && asUser.isEmpty())
        QSKIP(qPrintable(noOtherUser));
    Dice dice(seed);
    const QStringList types = RandomPhone::types(dice, 1, 4);
    writeDatabase("[DATABASE]\nDELETE = " + types.join(u';').toUtf8() + "\n");
    QTemporaryDir outside;
    Fixture::makeFile(bytes(outside.filePath("kept.tmp")));
    RandomPhone phone(bytes(EzxPaths::root()), bytes(outside.path()), seed);
    phone.build();
    if (asNobody) {
        giveToOtherUser();
        phone.makeSomeSearchOnly();
        QVERIFY(::chmod(bytes(outside.path()).constData(), 0755) == 0);
    }
    const QString mark = folder->filePath("blanked");
    QStringList environment;
    if (blankTypes)
        environment << QStringLiteral("LD_PRELOAD=" BRISLO_BLANK_ENTRY_TYPES)
                    << "BRISLO_BLANKED_MARK=" + mark
                    << QStringLiteral("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");

    const QByteArray recycler = bytes(EzxPaths::recyclerDir());
    const ProgramRun run =
        asUser.isEmpty()
            ? runProgram(folder->path() + u'/', "brislo-preview", {}, environment)
            : runProgram(folder->path() + u'/', asUser.first(),
                         asUser.mid(1) + QStringList{folder->filePath("brislo-preview")});
    // Another user may meet folders it cannot read: the preview tells each and ends with 1.
    QCOMPARE(run.normalExitCode(), run.err.isEmpty() ? 0 : 1);
    for (const QByteArray& line : run.err.split('\n').mid(0, run.err.count('\n')))
        QVERIFY2(asNobody && line.startsWith("brislo-preview: cannot read folder '"),
                 line.constData());
    QCOMPARE(QFile::remove(mark), blankTypes);
    QList<QByteArray> expected;
    for (const QByteArray& line : linesOf(run.out))
        expected.append(line == recycler + '/' ? QByteArray("purge/")
                        : line == recycler     ? QByteArray("purge")
                                               : realLocation(line));
    bool traced = false;
    const QList<QByteArray> actual =
        realRemovals(folder->path() + u'/', recycler, &traced, environment, asUser);
    if (!traced)
        QSKIP("strace is missing (Debian package strace): the real clean's removals are not seen");
    QCOMPARE(QFile::exists(mark), blankTypes);
    QCOMPARE(actual, expected);
}

BRISLO_TEST_MAIN(TestPreview)
#include "tst_preview.moc"
