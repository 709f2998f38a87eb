// The commands of the options menu: confirmed deletion, Clean, type editing and list export.
#include "ezxpaths.h"
#include "filesizelimit.h"
#include "fixture.h"
#include "latewindowmanager.h"
#include "modalanswerer.h"
#include "paths.h"
#include "phonepaths.h"
#include "programrun.h"
#include "scannedlist.h"
#include "screendriver.h"
#include "stderrcapture.h"
#include "testmain.h"
#include "windows.h"
#include "zcombobox.h"
#include "zgui.h"
#include "znoticedlg.h"
#include "zsinglecapturedlg.h"
#include "zsingleselectdlg.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using Fixture::bytes;
using PhonePaths::phone;
using PhonePaths::sd;
using namespace ScreenDriver;
using Answer = ModalAnswerer::Answer;

namespace {

// Gives the exported list back as raw bytes, not as text, so the export tests compare blank lines,
// the final newline and undecodable file names exactly.
QByteArray listFile()
{
    return Fixture::contentOf(bytes(EzxPaths::deletedListFile()));
}

// One type per list is enough to tell the modes apart: mode 0 deletes *.tmp without asking, mode 1
// asks about *.scr. addNothing also compares the database with this text byte for byte, so its
// spacing and final newline matter.
const QByteArray StartDatabase = "[DATABASE]\nASK = *.scr\nDELETE = *.tmp\n";

} // namespace

class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void confirmedDeletion_data();
    void confirmedDeletion();
    void confirmedDeletionWithoutFiles();
    void questionsLeaveNoDialogBehind();

    void cleanModeWorksTypesThenRoots();
    void avModeAsksOnlyOnItsLocation();
    void avYesAfterTheFolderWasSwapped();
    void cardSwappedForALinkDuringARun();
    void cleanEndsWithNoticeWhatever_data();
    void cleanEndsWithNoticeWhatever();
    void typeTwiceIsScannedTwice();
    void waitCursorOnlyWhileWorking();

    void addType_data();
    void addType();
    void addNothing_data();
    void addNothing();
    void addSeveralAsksFirst_data();
    void addSeveralAsksFirst();
    void editWaitsForAHeldLockThenTells();
    void removeType_data();
    void removeType();
    void removeNothing_data();
    void removeNothing();
    void failedWriteSaysSo_data();
    void failedWriteSaysSo();

    void exportRightAfterStart();
    void exportAfterClean();
    void exportAfterAv();
    void exportReplacesWholeFile();
    void exportIsByteExact();
    void failedExportKeepsEarlierFile_data();
    void failedExportKeepsEarlierFile();
    void readOnlyFileStays_data();
    void readOnlyFileStays();

    void keysWorkAfterTheCommand_data();
    void keysWorkAfterTheCommand();

private:
    QString noticeShown();
    void clean(int mode, int location);

    std::unique_ptr<ZGui> gui;
};

void TestCommands::init()
{
    // The folders and the database are put in place before the window exists. Commands read the
    // database when they run, so a test can still rewrite it after this and have the new content
    // count.
    TestEnvironment::resetPhone();
    TestEnvironment::writeDatabase(StartDatabase);
    gui = Windows::shownMainScreen();
    QVERIFY(gui);
}

void TestCommands::cleanup()
{
    // The window goes before the count is taken; otherwise it would still be alive while the test
    // asks what is left over.
    gui.reset();
    QCOMPARE(Windows::left(), 0);
}

// "title | text" of the notice over the window, or of the dialog that tells what a clean could not
// do with its lines, then takes it away; empty when there is none.
QString TestCommands::noticeShown()
{
    return takeClosingScreen(*gui);
}

// Picks mode and location with the arrow keys and runs " Clean" from the options menu.
void TestCommands::clean(int mode, int location)
{
    // Mode 0 works through the DELETE types without questions, mode 1 asks about the files of the
    // ASK types. Location 0 is the card, 1 the phone storage and 2 both, the card first.
    pickMode(*gui, mode);
    pickLocation(*gui, location);
    // A failed check here returns from this helper alone; the calling test goes on to its own
    // checks.
    QVERIFY(chooseMenuPath(*gui, {" Clean"}));
}

void TestCommands::confirmedDeletion_data()
{
    // The two columns run in parallel: entry i of answers replies to the question about path i,
    // and entry i of removed tells whether that file must be gone. Row 0 of the question is "Yes"
    // and row 1 is "No"; a second argument of true gives the answer by keys.
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QList<bool>>("removed");
    QTest::newRow("yes then no") << QList<Answer>{ModalAnswerer::choose(0),
                                                  ModalAnswerer::choose(1)}
                                 << QList<bool>{true, false};
    QTest::newRow("keys: no then yes")
        << QList<Answer>{ModalAnswerer::choose(1, true), ModalAnswerer::choose(0, true)}
        << QList<bool>{false, true};
    QTest::newRow("cancel then yes")
        << QList<Answer>{ModalAnswerer::cancel(), ModalAnswerer::choose(0)}
        << QList<bool>{false, true};
    QTest::newRow("escape then yes")
        << QList<Answer>{ModalAnswerer::key(Qt::Key_Escape), ModalAnswerer::choose(0)}
        << QList<bool>{false, true};
    // Accepting while no row is checked must count as a refusal, by mouse as well as by keys.
    QTest::newRow("select without a choice")
        << QList<Answer>{ModalAnswerer::accept(), ModalAnswerer::accept(true)}
        << QList<bool>{false, false};
}

// One question per path in list order, none for the empty entries; only a "Yes" removes the
// file and logs it; the pass ends with the recycler purge.
void TestCommands::confirmedDeletion()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(QList<bool>, removed);
    Fixture::makeFile(bytes(sd("a.scr")));
    Fixture::makeFile(bytes(sd("sub/b.scr")));
    Fixture::makeFile(bytes(sd("RECYCLER/x")));
    const QStringList paths{sd("a.scr"), sd("sub/b.scr")};
    // The answers have to be queued before borrarcuidado is called, as that call does not return
    // until the last question has been answered.
    ModalAnswerer answerer;
    for (const Answer& answer : answers)
        answerer.expect(answer);
    gui->borrarcuidado(ScannedList::of(sd(), {{"", {"a.scr"}}, {"sub", {"b.scr"}}}));

    QCOMPARE(answerer.seen().size(), 2);
    QStringList logged;
    for (int i = 0; i < 2; ++i) {
        const ModalAnswerer::Seen& seen = answerer.seen()[i];
        QCOMPARE(seen.title, QStringLiteral("Delete?"));
        QCOMPARE(seen.prompt, paths[i]);
        QCOMPARE(seen.items, (QStringList{"Yes", "No"}));
        // No row is checked when the question opens, so pressing select at once cannot delete
        // anything.
        QCOMPARE(seen.checkedAtOpen, -1);
        // The question belongs to the main window, which lets the window manager keep it on top of
        // that window.
        QCOMPARE(seen.transientParent.data(), gui->windowHandle());
        QCOMPARE(Fixture::exists(bytes(paths[i])), !removed[i]);
        if (removed[i])
            logged.append(paths[i]);
    }
    // The log starts with one empty entry that is there before any deletion. For "yes then no" the
    // expected log is therefore the empty entry followed by a.scr; a refused file leaves no trace
    // in it.
    QCOMPARE(gui->deletedLog(), QStringList{""} + logged);
    QVERIFY(!Fixture::exists(bytes(EzxPaths::recyclerDir())));
}

void TestCommands::confirmedDeletionWithoutFiles()
{
    Fixture::makeFile(bytes(sd("RECYCLER/x")));
    ModalAnswerer answerer;
    // A standing answer means that an unexpected question would be closed and then show up in
    // seen(), where the check below catches it, instead of holding up the test.
    answerer.answerAllWith(ModalAnswerer::choose(0));
    // Two folders without files: nothing to ask and nothing to log, yet the recycler must still be
    // purged at the end of the pass.
    gui->borrarcuidado(ScannedList::of(sd(), {{"", {}}, {"sub", {}}}));
    QVERIFY(answerer.seen().isEmpty());
    QCOMPARE(gui->deletedLog(), QStringList{""});
    QVERIFY(!Fixture::exists(bytes(EzxPaths::recyclerDir())));
    // An empty path gives -1, which is neither the "Yes" row (0) nor the "No" row (1), so a caller
    // cannot take it for consent.
    QCOMPARE(gui->confirmacion(QString()), -1);
    // A "Yes" for a file that is gone by then is still logged: the log follows the answer.
    answerer.expect(ModalAnswerer::choose(0));
    gui->borrarcuidado(ScannedList::of(sd(), {{"", {"vanished.scr"}}}));
    QCOMPARE(gui->deletedLog(), (QStringList{"", sd("vanished.scr")}));
}

void TestCommands::questionsLeaveNoDialogBehind()
{
    QStringList names;
    for (int i = 0; i < 200; ++i)
        names.append(QStringLiteral("f%1.scr").arg(i));
    ModalAnswerer answerer;
    // Refusing each question means that the 200 files need not exist.
    answerer.answerAllWith(ModalAnswerer::choose(1));
    gui->borrarcuidado(ScannedList::of(sd(), {{"", names}}));
    QCOMPARE(answerer.seen().size(), 200);
    // The main window is still alive here, so a question that was merely hidden and left as its
    // child would be found. Each one has to be deleted once answered, or a long run would pile
    // them up.
    QVERIFY(gui->findChildren<ZSingleSelectDlg*>().isEmpty());
}

void TestCommands::cleanModeWorksTypesThenRoots()
{
    // *.a stands in both lists on purpose. Mode 0 must take it from DELETE and ask nothing, and no
    // answerer is set up here to close a question.
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.a\nDELETE = *.a;*.b\n");
    Fixture::makeFile(bytes(sd("x.a")));
    Fixture::makeFile(bytes(sd("x.b")));
    Fixture::makeFile(bytes(phone("y.a")));
    Fixture::makeFile(bytes(phone("y.b")));
    Fixture::makeFile(bytes(sd("RECYCLER/r.b"))); // gone with the first purge, never scanned
    clean(0, 2);
    // Each scanned folder adds an empty entry, followed by the files deleted from it. The first
    // pass on the card meets two folders: the root gives "" and x.a, and RECYCLER, with no *.a
    // inside, gives the lone "" after it. That pass then purges RECYCLER, so the later *.b pass on
    // the card adds just "" and x.b. The order shows the loop: all locations for one type, then
    // the next type.
    QCOMPARE(gui->deletedLog(), (QStringList{"",                  // the log's first entry
                                             "", sd("x.a"), "",   // *.a on the card
                                             "", phone("y.a"),    // *.a on the phone
                                             "", sd("x.b"),       // *.b on the card
                                             "", phone("y.b")})); // *.b on the phone
    QCOMPARE(noticeShown(), QStringLiteral("Your E2 is clean now | !!"));
    // The empty tree also proves that the RECYCLER folder itself is gone, not just its file.
    QCOMPARE(Fixture::listTree(bytes(sd())), QStringList());
}

void TestCommands::avModeAsksOnlyOnItsLocation()
{
    // *.scr is in DELETE too, which must not matter in mode 1: card.scr lies outside the chosen
    // location and has to survive.
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.scr;*.pif\nDELETE = *.scr\n");
    Fixture::makeFile(bytes(sd("card.scr")));
    Fixture::makeFile(bytes(phone("one.scr")));
    Fixture::makeFile(bytes(phone("two.pif")));
    Fixture::makeFile(bytes(phone("keep.pif")));
    ModalAnswerer answerer;
    answerer.expect(ModalAnswerer::choose(0));
    answerer.expect(ModalAnswerer::choose(0));
    // The third answer is the refusal, and the third question is about two.pif: types go in the
    // order of the ASK list, so one.scr comes first, and within *.pif the names come sorted, keep
    // before two, although two.pif was created earlier.
    answerer.expect(ModalAnswerer::choose(1));
    clean(1, 1);
    QStringList asked;
    for (const ModalAnswerer::Seen& seen : answerer.seen())
        asked.append(seen.prompt);
    QCOMPARE(asked, (QStringList{phone("one.scr"), phone("keep.pif"), phone("two.pif")}));
    // Unlike the passes without questions, a pass with questions adds no empty entry per folder;
    // after the initial one there are just the confirmed paths.
    QCOMPARE(gui->deletedLog(), (QStringList{"", phone("one.scr"), phone("keep.pif")}));
    QVERIFY(Fixture::exists(bytes(sd("card.scr"))));
    QVERIFY(Fixture::exists(bytes(phone("two.pif"))));
    QCOMPARE(noticeShown(), QStringLiteral("Your E2 is clean now | !!"));
}

// While the user thinks about "Delete?", the folder of the file is swapped for a link to a folder
// outside the phone: the "Yes" removes nothing there, nor in the moved folder; the log follows
// the answer, the notice tells that one file stayed and standard error why. The next file, in a
// folder left alone, goes as usual.
void TestCommands::avYesAfterTheFolderWasSwapped()
{
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.scr\n");
    QTemporaryDir outside;
    Fixture::makeFile(bytes(outside.filePath("virus.scr")), "outside");
    Fixture::makeFile(bytes(sd("photos/virus.scr")), "scanned");
    Fixture::makeFile(bytes(sd("zz/other.scr")));
    ModalAnswerer answerer;
    answerer.answerAllWith(ModalAnswerer::choose(0));
    answerer.beforeAnswering([&](const ModalAnswerer::Seen& seen) {
        if (seen.prompt != sd("photos/virus.scr"))
            return;
        QVERIFY(::rename(bytes(sd("photos")).constData(), bytes(sd("moved")).constData()) == 0);
        Fixture::makeLink(bytes(outside.path()), bytes(sd("photos")));
    });
    StderrCapture err;
    clean(1, 0);
    QCOMPARE(err.lines("brislo: "),
             QByteArrayList{"brislo: cannot remove '" + bytes(sd("photos/virus.scr")) +
                            "': its folder is no longer the one scanned"});
    QCOMPARE(answerer.seen().size(), 2);
    QCOMPARE(Fixture::contentOf(bytes(outside.filePath("virus.scr"))), QByteArray("outside"));
    QCOMPARE(Fixture::contentOf(bytes(sd("moved/virus.scr"))), QByteArray("scanned"));
    QVERIFY(!Fixture::exists(bytes(sd("zz/other.scr"))));
    QCOMPARE(gui->deletedLog(), (QStringList{"", sd("photos/virus.scr"), sd("zz/other.scr")}));
    QCOMPARE(noticeShown(), "Not all went well | 1 file could not be deleted. | cannot remove '" +
                                sd("photos/virus.scr") +
                                "': its folder is no longer the one scanned");
}

// While the first question of a run is open, the memory card is swapped for a link to a folder
// outside the phone: the run works in the card it opened at its start, and once the card's path
// leads elsewhere it leaves the card alone, for the rest of the run: no removal, purge or scan
// there nor in the folder the link leads to, and the notice counts the files that stayed. The
// phone storage is cleaned as usual.
void TestCommands::cardSwappedForALinkDuringARun()
{
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.scr;*.scr\n");
    QTemporaryDir outside;
    const QByteArray elsewhere = bytes(outside.path());
    for (const char* name : {"/a.scr", "/b.scr", "/RECYCLER/x.scr"}) {
        Fixture::makeFile(elsewhere + name, "outside");
        Fixture::makeFile(bytes(sd()) + name, "card");
    }
    Fixture::makeFile(bytes(phone("p.scr")));
    const QStringList outsideBefore = Fixture::listTree(elsewhere);
    const QStringList cardBefore = Fixture::listTree(bytes(sd()));
    const QByteArray moved = bytes(sd()) + ".old";
    ModalAnswerer answerer;
    answerer.answerAllWith(ModalAnswerer::choose(0));
    answerer.beforeAnswering([&](const ModalAnswerer::Seen& seen) {
        if (seen.prompt != sd("a.scr") || Fixture::exists(moved))
            return;
        QVERIFY(::rename(bytes(sd()).constData(), moved.constData()) == 0);
        Fixture::makeLink(elsewhere, bytes(sd()));
    });
    clean(1, 2);
    QStringList asked;
    for (const ModalAnswerer::Seen& seen : answerer.seen())
        asked.append(seen.prompt);
    QCOMPARE(asked, (QStringList{sd("a.scr"), sd("b.scr"), sd("RECYCLER/x.scr"), phone("p.scr")}));
    QCOMPARE(Fixture::listTree(elsewhere), outsideBefore);
    QCOMPARE(Fixture::contentOf(elsewhere + "/a.scr"), QByteArray("outside"));
    QCOMPARE(Fixture::listTree(moved), cardBefore);
    QVERIFY(!Fixture::exists(bytes(phone("p.scr"))));
    QVERIFY(noticeShown().startsWith("Not all went well | 3 files could not be deleted. | "));
}

void TestCommands::cleanEndsWithNoticeWhatever_data()
{
    QTest::addColumn<QByteArray>("database");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("purged");
    QTest::newRow("empty delete list") << QByteArray("[DATABASE]\nASK = *.x\n") << 0 << false;
    QTest::newRow("nothing found") << QByteArray("[DATABASE]\nDELETE = *.none\n") << 0 << true;
    QTest::newRow("every answer no") << QByteArray("[DATABASE]\nASK = *.scr\n") << 1 << true;
}

void TestCommands::cleanEndsWithNoticeWhatever()
{
    QFETCH(QByteArray, database);
    QFETCH(int, mode);
    QFETCH(bool, purged);
    TestEnvironment::writeDatabase(database);
    Fixture::makeFile(bytes(sd("a.scr")));
    Fixture::makeFile(bytes(sd("RECYCLER/x")));
    ModalAnswerer answerer;
    // Needed by the row with mode 1, where a.scr is asked about and must survive the "No". In the
    // other rows no DELETE type matches it.
    answerer.answerAllWith(ModalAnswerer::choose(1));
    clean(mode, 0);
    QCOMPARE(noticeShown(), QStringLiteral("Your E2 is clean now | !!"));
    QVERIFY(Fixture::exists(bytes(sd("a.scr"))));
    QCOMPARE(Fixture::exists(bytes(EzxPaths::recyclerDir())), !purged);
}

// The passes show the wait cursor; every question and the closing notice come with the normal
// one. Between two questions the pass works on: the answered question goes while it waits.
void TestCommands::waitCursorOnlyWhileWorking()
{
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.scr\n");
    Fixture::makeFile(bytes(sd("a.scr")));
    Fixture::makeFile(bytes(sd("b/c.scr")));
    // overrideCursor() returns null when no override is set, so a null pointer stands for the
    // normal cursor. The pointers are merely compared with null and never followed later, when
    // they could dangle.
    QList<const QCursor*> atQuestion;
    QList<Qt::CursorShape> whenAnswered;
    ModalAnswerer answerer;
    answerer.answerAllWith(ModalAnswerer::choose(1));
    answerer.beforeAnswering([&](const ModalAnswerer::Seen&) {
        atQuestion.append(QGuiApplication::overrideCursor());
        // The question is the active modal widget at this moment. Tying the record to its
        // destruction shows which cursor is set when the dialog goes: the wait cursor has to be
        // back by then. The lambda writes to a local list, which works because both dialogs are
        // gone before clean() returns.
        connect(QApplication::activeModalWidget(), &QObject::destroyed, this, [&whenAnswered] {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            whenAnswered.append(cursor ? cursor->shape() : Qt::ArrowCursor);
        });
    });
    clean(1, 0);
    QCOMPARE(atQuestion, (QList<const QCursor*>{nullptr, nullptr}));
    QCOMPARE(whenAnswered, (QList<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor}));
    QVERIFY(visibleNotice(*gui));
    // The override must be undone by the time the notice is up, not merely changed to an arrow.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(noticeShown(), QStringLiteral("Your E2 is clean now | !!"));
}

void TestCommands::typeTwiceIsScannedTwice()
{
    TestEnvironment::writeDatabase("[DATABASE]\nDELETE = *.tmp;*.TMP\n");
    Fixture::makeFile(bytes(sd("a.tmp")));
    clean(0, 0);
    // After the initial entry, the first type adds "" and a.tmp. The second scans the root again
    // and finds nothing, which adds the last "". Four entries mean two scans; merging the two
    // spellings into one type would leave three.
    QCOMPARE(gui->deletedLog(), (QStringList{"", "", sd("a.tmp"), ""}));
}

void TestCommands::addType_data()
{
    QTest::addColumn<QString>("menuRow");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("database");
    QTest::addColumn<QString>("notice");
    QTest::newRow("ask") << " ASK"
                         << "*.vbs" << QByteArray("[DATABASE]\nASK = *.scr;*.vbs\nDELETE = *.tmp\n")
                         << "OK | Type *.vbs added";
    QTest::newRow("delete") << " DELETE"
                            << "Thumbs.db"
                            << QByteArray("[DATABASE]\nASK = *.scr\nDELETE = *.tmp;Thumbs.db\n")
                            << "OK | Type Thumbs.db added";
    QTest::newRow("again") << " DELETE"
                           << "*.tmp"
                           << QByteArray("[DATABASE]\nASK = *.scr\nDELETE = *.tmp;*.tmp\n")
                           << "OK | Type *.tmp added";
    QTest::newRow("markup") << " ASK"
                            << "<b>x</b>"
                            << QByteArray("[DATABASE]\nASK = *.scr;<b>x</b>\nDELETE = *.tmp\n")
                            << "OK | Type <b>x</b> added";
}

void TestCommands::addType()
{
    QFETCH(QString, menuRow);
    QFETCH(QString, typed);
    QFETCH(QByteArray, database);
    QFETCH(QString, notice);
    ModalAnswerer answerer;
    answerer.expect(ModalAnswerer::type(typed));
    QVERIFY(chooseMenuPath(*gui, {" Database", " Add type", menuRow}));
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen()[0].title, QStringLiteral("Add type"));
    QCOMPARE(answerer.seen()[0].prompt, QStringLiteral("Enter new file type"));
    // The whole file is compared, so damage to the section line or to the other list would show as
    // well.
    QCOMPARE(TestEnvironment::readDatabase(), database);
    QCOMPARE(noticeShown(), notice);
}

void TestCommands::addNothing_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("cancel") << ModalAnswerer::cancel();
    QTest::newRow("escape") << ModalAnswerer::key(Qt::Key_Escape);
    // Accepting an empty field must behave like cancelling.
    QTest::newRow("empty text") << ModalAnswerer::accept();
}

void TestCommands::addNothing()
{
    QFETCH(Answer, answer);
    ModalAnswerer answerer;
    answerer.expect(answer);
    gui->agregarTipoASK();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(TestEnvironment::readDatabase(), StartDatabase);
    // When nothing was added, nothing is announced either, not even as an error.
    QCOMPARE(noticeShown(), QString());
}

void TestCommands::addSeveralAsksFirst_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Answer>("answer");    // to the question what the text makes
    QTest::addColumn<QString>("question"); // its prompt; empty when none is asked
    QTest::addColumn<QByteArray>("ask");   // the ASK line of the database afterwards
    QTest::addColumn<QString>("notice");
    const QString copy = "Add this type to the ASK list?\n\"Copy of *.jpg\"\n  3 patterns; a file "
                         "is taken when any one of them matches its name:\n    Copy\n    of\n"
                         "    *.jpg";
    const QString two = "Add these 2 types to the ASK list?\n\"*.bak\"\n\"Copy of *.jpg\"\n  3 "
                        "patterns; a file is taken when any one of them matches its name:\n"
                        "    Copy\n    of\n    *.jpg";
    const Answer yes = ModalAnswerer::choose(0, true);
    const Answer no = ModalAnswerer::choose(1, true);
    QTest::newRow("blanks, yes") << "Copy of *.jpg" << yes << copy
                                 << QByteArray("*.scr;Copy of *.jpg")
                                 << "OK | Type Copy of *.jpg added";
    QTest::newRow("blanks, no") << "Copy of *.jpg" << no << copy << QByteArray("*.scr") << "";
    QTest::newRow("blanks, escape") << "Copy of *.jpg" << ModalAnswerer::key(Qt::Key_Escape) << copy
                                    << QByteArray("*.scr") << "";
    QTest::newRow("semicolon, yes")
        << "*.bak;Copy of *.jpg" << yes << two << QByteArray("*.scr;*.bak;Copy of *.jpg")
        << "OK | 2 types added: *.bak, Copy of *.jpg";
    QTest::newRow("semicolon, no")
        << "*.bak;Copy of *.jpg" << no << two << QByteArray("*.scr") << "";
    QTest::newRow("blanks only") << "  " << yes
                                 << "Add this type to the ASK list?\n\"  \"\n  no pattern: it "
                                    "takes no file"
                                 << QByteArray("\"*.scr;  \"") << "OK | Type    added";
    QTest::newRow("trailing semicolon")
        << "*.vbs;" << yes << "Add this type to the ASK list?\n\"*.vbs\""
        << QByteArray("*.scr;*.vbs") << "OK | Type *.vbs added";
    QTest::newRow("hidden character") << QString::fromUtf8("a\u202Ecod.scr ") << yes
                                      << "Add this type to the ASK list?\n\"a\\u202ecod.scr \"\n"
                                         "  one pattern, which a file's name must match:\n"
                                         "    a\\u202ecod.scr"
                                      << QByteArray("\"*.scr;a\u202Ecod.scr \"")
                                      << QString::fromUtf8("OK | Type a\u202Ecod.scr  added");
    QTest::newRow("semicolons only")
        << ";;" << yes << "" << QByteArray("*.scr") << "Error | ;; holds no type: nothing added";
}

// A text that makes several types, or a type of several patterns, is shown as the database will
// take it and added only after a "Yes", given by the dialog's keys; the notice names what was
// added.
void TestCommands::addSeveralAsksFirst()
{
    QFETCH(QString, typed);
    QFETCH(Answer, answer);
    QFETCH(QString, question);
    QFETCH(QByteArray, ask);
    QFETCH(QString, notice);
    ModalAnswerer answerer;
    // What no key of the keypad gives comes as pasted.
    const bool typable =
        std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.unicode() < 0x7f; });
    answerer.expect(typable ? ModalAnswerer::type(typed) : ModalAnswerer::accept());
    answerer.beforeAnswering([&](const ModalAnswerer::Seen&) {
        auto* entry = qobject_cast<ZSingleCaptureDlg*>(QApplication::activeModalWidget());
        if (entry && !typable)
            entry->lineEdit()->insert(typed);
    });
    answerer.expect(answer);
    QVERIFY(chooseMenuPath(*gui, {" Database", " Add type", " ASK"}));
    QCOMPARE(answerer.seen().size(), question.isEmpty() ? 1 : 2);
    if (!question.isEmpty()) {
        QCOMPARE(answerer.seen()[1].title, QStringLiteral("Add type"));
        QCOMPARE(answerer.seen()[1].prompt, question);
        QCOMPARE(answerer.seen()[1].items, (QStringList{"Yes", "No"}));
    }
    QCOMPARE(TestEnvironment::readDatabase(), "[DATABASE]\nASK = " + ask + "\nDELETE = *.tmp\n");
    QCOMPARE(noticeShown(), notice);
}

// Another program holds the database's folder locked (as "flock FOLDER sleep 300" does): an edit
// waits a few seconds, then says the database is in use and changes nothing; the clean and the
// preview read the database without waiting for the lock.
void TestCommands::editWaitsForAHeldLockThenTells()
{
    const int folder = ::open(bytes(TestEnvironment::programDir()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folder >= 0);
    if (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        ::close(folder);
        QSKIP("the file system of the program folder keeps no locks");
    }
    Fixture::makeFile(bytes(sd("a.tmp")));
    const ProgramRun preview =
        runProgram(TestEnvironment::programDir(), BRISLO_PREVIEW,
                   {"--database", TestEnvironment::programDir() + "av_db.cfg"});
    QCOMPARE(preview.normalExitCode(), 0);
    QCOMPARE(preview.out, bytes(sd("a.tmp")) + '\n');
    const ProgramRun clean = runProgram(TestEnvironment::programDir(), "brislo", {"cleannow"});
    QCOMPARE(clean.normalExitCode(), 0);
    QVERIFY(!Fixture::exists(bytes(sd("a.tmp"))));

    const QString inUse = "Error | The type database is in use by another program: nothing changed";
    ModalAnswerer answerer;
    answerer.expect(ModalAnswerer::type("*.vbs", true));
    QVERIFY(chooseMenuPath(*gui, {" Database", " Add type", " ASK"}));
    QCOMPARE(noticeShown(), inUse);
    answerer.expect(ModalAnswerer::choose(0, true));
    QVERIFY(chooseMenuPath(*gui, {" Database", " Remove type", " DELETE"}));
    QCOMPARE(noticeShown(), inUse);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(TestEnvironment::readDatabase(), StartDatabase);
    ::close(folder);
    answerer.expect(ModalAnswerer::type("*.vbs", true));
    QVERIFY(chooseMenuPath(*gui, {" Database", " Add type", " ASK"}));
    QCOMPARE(noticeShown(), QStringLiteral("OK | Type *.vbs added"));
}

void TestCommands::removeType_data()
{
    QTest::addColumn<QByteArray>("database");
    QTest::addColumn<QString>("menuRow");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("notice");
    const QByteArray aba = "[DATABASE]\nASK = A;B;A\nDELETE = *.tmp\n";
    // Removal goes by the text of the chosen row, not by its position: picking row 0 or row 2 of
    // A;B;A drops both A entries and leaves B.
    QTest::newRow("first A") << aba << " ASK" << 0 << QStringList{"A", "B", "A"}
                             << QByteArray("[DATABASE]\nASK = B\nDELETE = *.tmp\n")
                             << "OK | Type A removed";
    QTest::newRow("last A") << aba << " ASK" << 2 << QStringList{"A", "B", "A"}
                            << QByteArray("[DATABASE]\nASK = B\nDELETE = *.tmp\n")
                            << "OK | Type A removed";
    QTest::newRow("B") << aba << " ASK" << 1 << QStringList{"A", "B", "A"}
                       << QByteArray("[DATABASE]\nASK = A;A\nDELETE = *.tmp\n")
                       << "OK | Type B removed";
    // Removing the last type keeps the key with an empty value, without a blank after the equals
    // sign.
    QTest::newRow("only type") << aba << " DELETE" << 0 << QStringList{"*.tmp"}
                               << QByteArray("[DATABASE]\nASK = A;B;A\nDELETE =\n")
                               << "OK | Type *.tmp removed";
    // Types are compared with regard to case, so choosing row 1 takes A out and leaves a.
    QTest::newRow("case counts") << QByteArray("[DATABASE]\nDELETE = a;A\n") << " DELETE" << 1
                                 << QStringList{"a", "A"} << QByteArray("[DATABASE]\nDELETE = a\n")
                                 << "OK | Type A removed";
}

void TestCommands::removeType()
{
    QFETCH(QByteArray, database);
    QFETCH(QString, menuRow);
    QFETCH(int, choice);
    QFETCH(QStringList, offered);
    QFETCH(QByteArray, after);
    QFETCH(QString, notice);
    TestEnvironment::writeDatabase(database);
    ModalAnswerer answerer;
    answerer.expect(ModalAnswerer::choose(choice));
    QVERIFY(chooseMenuPath(*gui, {" Database", " Remove type", menuRow}));
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen()[0].title, QStringLiteral("Remove"));
    QCOMPARE(answerer.seen()[0].prompt, QStringLiteral("Select type"));
    // The dialog offers the list as stored, duplicates included and in file order, so that the row
    // index fits the entry it stands for.
    QCOMPARE(answerer.seen()[0].items, offered);
    QCOMPARE(TestEnvironment::readDatabase(), after);
    QCOMPARE(noticeShown(), notice);
}

void TestCommands::removeNothing_data()
{
    QTest::addColumn<QByteArray>("database");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("checkFirst");
    QTest::newRow("cancel with a row checked") << StartDatabase << ModalAnswerer::cancel() << true;
    QTest::newRow("select without a choice") << StartDatabase << ModalAnswerer::accept() << false;
    // The dialog opens even when there is no ASK type to offer, and selecting in it must change
    // nothing.
    QTest::newRow("empty list") << QByteArray("[DATABASE]\nDELETE = *.tmp\n")
                                << ModalAnswerer::accept() << true;
}

void TestCommands::removeNothing()
{
    QFETCH(QByteArray, database);
    QFETCH(Answer, answer);
    QFETCH(bool, checkFirst);
    TestEnvironment::writeDatabase(database);
    // Cancelling removes nothing whatever row is checked.
    if (checkFirst) {
        // The test is blocked in eliminarTipoASK while the dialog is up, so the row is checked
        // from a timer that fires in the dialog's own event loop. For the empty list there is no
        // row 0, and asking for it must have no effect.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<ZSingleSelectDlg*>(QApplication::activeModalWidget()))
                dialog->setCheckedItemIndex(0);
        });
    }
    ModalAnswerer answerer;
    answerer.expect(answer);
    gui->eliminarTipoASK();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(TestEnvironment::readDatabase(), database);
    QCOMPARE(noticeShown(), QString());
}

void TestCommands::failedWriteSaysSo_data()
{
    QTest::addColumn<bool>("folderInPlace");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("reason");
    QTest::newRow("add, disk full") << false << true << "File too large";
    QTest::newRow("remove, disk full") << false << false << "File too large";
    QTest::newRow("add, folder in its place") << true << true << "Is a directory";
}

// A database that could not be written is never announced as changed; the notice says why.
void TestCommands::failedWriteSaysSo()
{
    QFETCH(bool, folderInPlace);
    QFETCH(bool, adding);
    QFETCH(QString, reason);
    const QByteArray database = "[DATABASE]\nASK = *.scr\n" + QByteArray(3000, '#') + "\n";
    TestEnvironment::writeDatabase(database);
    if (folderInPlace) {
        TestEnvironment::writeDatabase(QByteArray());
        Fixture::makeFolder(bytes(TestEnvironment::programDir() + "av_db.cfg"));
    }
    ModalAnswerer answerer;
    answerer.expect(adding ? ModalAnswerer::type("*.vbs") : ModalAnswerer::choose(0));
    {
        FileSizeLimit limit(1000);
        if (adding)
            gui->agregarTipoASK();
        else
            gui->eliminarTipoASK();
    }
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(noticeShown(), "Error | Type database not saved: " + reason);
    if (!folderInPlace)
        QCOMPARE(TestEnvironment::readDatabase(), database);
    else
        QVERIFY(QFileInfo(TestEnvironment::programDir() + "av_db.cfg").isDir());
    QCOMPARE(
        QDir(TestEnvironment::programDir()).entryList(QDir::Files | QDir::Hidden).filter("av_db"),
        folderInPlace ? QStringList() : QStringList{"av_db.cfg"});
}

void TestCommands::exportRightAfterStart()
{
    QVERIFY(chooseMenuPath(*gui, {" Save delete files list"}));
    // The log holds its one empty entry, and each entry is written with a newline after it, which
    // gives a file of one byte.
    QCOMPARE(listFile(), QByteArray("\n"));
    QCOMPARE(noticeShown(), QStringLiteral("OK | List save in /mmc/mmca1"));
}

void TestCommands::exportAfterClean()
{
    Fixture::makeFile(bytes(sd("a.tmp")));
    Fixture::makeFile(bytes(sd("sub/b.tmp")));
    clean(0, 0);
    dismissNotices(*gui);
    gui->verEliminados();
    // The five entries are "", "", a.tmp, "" and sub/b.tmp. With a newline after each, the blank
    // lines come from the initial entry and from the two scanned folders.
    QCOMPARE(listFile(), "\n\n" + bytes(sd("a.tmp")) + "\n\n" + bytes(sd("sub/b.tmp")) + "\n");
}

void TestCommands::exportAfterAv()
{
    Fixture::makeFile(bytes(sd("a.scr")));
    Fixture::makeFile(bytes(sd("sub/b.scr")));
    ModalAnswerer answerer;
    answerer.answerAllWith(ModalAnswerer::choose(0));
    clean(1, 0);
    gui->verEliminados();
    // There are no entries per folder after a run with questions, so the paths follow each other
    // without blank lines between them.
    QCOMPARE(listFile(), "\n" + bytes(sd("a.scr")) + "\n" + bytes(sd("sub/b.scr")) + "\n");
}

void TestCommands::exportReplacesWholeFile()
{
    // The old file is far longer than the new list, so writing over its start without cutting it
    // off would leave a tail of o's.
    Fixture::makeFile(bytes(EzxPaths::deletedListFile()), QByteArray(5000, 'o') + "\n");
    gui->verEliminados();
    const QByteArray first = listFile();
    QCOMPARE(first, QByteArray("\n"));
    gui->verEliminados();
    // Saving neither empties the log nor adds to it: a second export gives the same bytes.
    QCOMPARE(listFile(), first);
    QCOMPARE(QDir(sd()).entryList(QDir::Files | QDir::Hidden), QStringList{"BrisloList.txt"});
}

void TestCommands::exportIsByteExact()
{
    // The bytes e9 and ff do not form valid UTF-8 here. The name passes through the scan, the log
    // and the export, and a decoding step that replaces what it cannot read would alter it on the
    // way.
    const QByteArray name = PhonePaths::sdBytes("caf\xe9 <b>\xff.tmp");
    Fixture::makeFile(name);
    clean(0, 0);
    gui->verEliminados();
    QCOMPARE(listFile(), "\n\n" + name + "\n");
}

void TestCommands::failedExportKeepsEarlierFile_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("disk full") << 0 << "File too large";
    QTest::newRow("folder in its place") << 1 << "File too large";
    QTest::newRow("no memory card") << 2 << "No such file or directory";
}

void TestCommands::failedExportKeepsEarlierFile()
{
    QFETCH(int, failure);
    QFETCH(QString, reason);
    const QByteArray earlier = "earlier list\n";
    if (failure == 0)
        Fixture::makeFile(bytes(EzxPaths::deletedListFile()), earlier);
    if (failure == 1)
        Fixture::makeFile(bytes(EzxPaths::deletedListFile() + "/inside"), earlier);
    if (failure == 2)
        QVERIFY(QDir(sd()).removeRecursively());
    // A log far longer than the disk allows.
    QStringList gone;
    for (int i = 0; i < 500; ++i)
        gone.append(QStringLiteral("gone%1.tmp").arg(i));
    gui->borrar(ScannedList::of(sd(), {{"", gone}}));
    {
        FileSizeLimit limit(4096);
        gui->verEliminados();
    }
    QCOMPARE(noticeShown(), "Error | List not saved: " + reason);
    if (failure == 0) {
        QCOMPARE(listFile(), earlier);
        QCOMPARE(QDir(sd()).entryList(QDir::Files | QDir::Hidden), QStringList{"BrisloList.txt"});
    }
    if (failure == 1)
        QCOMPARE(Fixture::contentOf(bytes(EzxPaths::deletedListFile() + "/inside")), earlier);
    if (failure == 2)
        QVERIFY(!QFileInfo::exists(sd()));
}

void TestCommands::readOnlyFileStays_data()
{
    QTest::addColumn<bool>("list"); // the deleted-files list, or else the database
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("asRoot"); // or as the file's owner, nobody
    QTest::addColumn<QString>("notice");
    QTest::newRow("database of mode 0444")
        << false << 0444 << false << "Error | Type database not saved: Permission denied";
    QTest::newRow("database of mode 0644") << false << 0644 << false << "OK | Type *.vbs added";
    QTest::newRow("database of mode 0444, root")
        << false << 0444 << true << "OK | Type *.vbs added";
    QTest::newRow("list of mode 0444")
        << true << 0444 << false << "Error | List not saved: Permission denied";
    QTest::newRow("list of mode 0644") << true << 0644 << false << "OK | List save in /mmc/mmca1";
}

// A file that its owner may not write stays as it is, as a write in place would leave it, though
// the new file could be renamed over it: the edit or the export says so. Root may write it, as
// in place. Run as root, the test takes the file system identity of nobody (setfsuid), and the
// folders and the file become nobody's; otherwise the user's own files are used.
void TestCommands::readOnlyFileStays()
{
    QFETCH(bool, list);
    QFETCH(int, mode);
    QFETCH(bool, asRoot);
    QFETCH(QString, notice);
    if (asRoot && ::geteuid() != 0)
        QSKIP("not run as root");
    const QByteArray file =
        bytes(list ? EzxPaths::deletedListFile() : TestEnvironment::programDir() + "av_db.cfg");
    const QByteArray before = list ? QByteArray("earlier list\n") : StartDatabase;
    Fixture::makeFile(file, before);
    QVERIFY(::chmod(file.constData(), mode_t(mode)) == 0);
    const QByteArray folder = Paths::parentOf(file);
    struct stat owner {};
    QVERIFY(::stat(folder.constData(), &owner) == 0);
    const bool otherUser = ::geteuid() == 0 && !asRoot;
    constexpr uid_t Nobody = 65534;
    if (otherUser) {
        for (const QByteArray& path : {bytes(EzxPaths::root()), bytes(EzxPaths::root() + "/mmc"),
                                       bytes(sd()), bytes(TestEnvironment::programDir()), file})
            QVERIFY(::chown(path.constData(), Nobody, Nobody) == 0);
        ::setfsuid(Nobody);
        QCOMPARE(::setfsuid(Nobody), int(Nobody));
    }
    ModalAnswerer answerer;
    if (list) {
        gui->verEliminados();
    } else {
        answerer.expect(ModalAnswerer::type("*.vbs", true));
        gui->agregarTipoASK();
    }
    const QString shown = noticeShown();
    if (otherUser) {
        ::setfsuid(0);
        for (const QByteArray& path : {bytes(EzxPaths::root()), bytes(EzxPaths::root() + "/mmc"),
                                       bytes(sd()), bytes(TestEnvironment::programDir()), file})
            QVERIFY(::chown(path.constData(), owner.st_uid, owner.st_gid) == 0);
    }
    QCOMPARE(shown, notice);
    struct stat after {};
    QVERIFY(::stat(file.constData(), &after) == 0);
    QCOMPARE(int(after.st_mode & 07777), mode);
    if (notice.startsWith("Error"))
        QCOMPARE(Fixture::contentOf(file), before);
    else
        QVERIFY(Fixture::contentOf(file) != before);
}

void TestCommands::keysWorkAfterTheCommand_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<bool>("avMode");
    QTest::addColumn<QList<Answer>>("answers"); // one per dialog, in order
    QTest::addColumn<QString>("notice");        // the title of the notice that follows, if any
    QTest::addColumn<bool>("noticeTimesOut");   // or else a key takes it away
    const QStringList clean{" Clean"};
    const QStringList addAsk{" Database", " Add type", " ASK"};
    const QStringList removeAsk{" Database", " Remove type", " ASK"};
    const QString cleanNotice = QStringLiteral("Your E2 is clean now");
    using List = QList<Answer>;
    // Row 0 fits two dialogs: it is "Yes" in the deletion question and *.scr, the single ASK type,
    // in the removal list.
    const Answer yesByKeys = ModalAnswerer::choose(0, true);
    QTest::newRow("av, yes by keys") << clean << true << List{yesByKeys} << cleanNotice << false;
    QTest::newRow("av, two yes by keys")
        << clean << true << List{yesByKeys, yesByKeys} << cleanNotice << false;
    QTest::newRow("av, yes by mouse, notice times out")
        << clean << true << List{ModalAnswerer::choose(0)} << cleanNotice << true;
    QTest::newRow("av, question cancelled")
        << clean << true << List{ModalAnswerer::key(Qt::Key_Escape)} << cleanNotice << false;
    QTest::newRow("add type") << addAsk << false << List{ModalAnswerer::type("*.vbs", true)} << "OK"
                              << false;
    QTest::newRow("add type, notice times out")
        << addAsk << false << List{ModalAnswerer::type("*.vbs")} << "OK" << true;
    QTest::newRow("remove type") << removeAsk << false << List{yesByKeys} << "OK" << false;
    QTest::newRow("add type cancelled")
        << addAsk << false << List{ModalAnswerer::cancel()} << "" << false;
    QTest::newRow("remove type cancelled")
        << removeAsk << false << List{ModalAnswerer::key(Qt::Key_Escape)} << "" << false;
    QTest::newRow("about") << QStringList{" About"} << false << List{ModalAnswerer::accept(true)}
                           << "" << false;
    QTest::newRow("notice alone: clean") << clean << false << List{} << cleanNotice << false;
    QTest::newRow("notice alone: list saved")
        << QStringList{" Save delete files list"} << false << List{} << "OK" << false;
}

// Whatever dialogs and notice a command shows, the selector that had the focus has it again
// afterwards and the arrows go on working in the main window, also when the window manager
// hands the activation back to the window only after the notice has come.
void TestCommands::keysWorkAfterTheCommand()
{
    QFETCH(QStringList, path);
    QFETCH(bool, avMode);
    QFETCH(QList<Answer>, answers);
    QFETCH(QString, notice);
    QFETCH(bool, noticeTimesOut);
    // One *.scr per answer makes a run in mode 1 ask exactly as often as there are answers. The
    // rows in mode 0 are not disturbed by these files, because the start database deletes *.tmp
    // there.
    for (int i = 0; i < answers.size(); ++i)
        Fixture::makeFile(bytes(sd(QStringLiteral("f%1.scr").arg(i))));
    ZComboBox* mode = modeSelector(*gui);
    ZComboBox* location = locationSelector(*gui);
    QVERIFY(QTest::qWaitForWindowActive(gui.get()));
    if (avMode)
        pressKey(*gui, Qt::Key_Right);
    // The focus is moved off the mode selector on purpose. If a command gave it to a default
    // widget instead of restoring it, the later check on the location selector would fail.
    pressKey(*gui, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), location);

    LateWindowManager windowManager;
    ModalAnswerer answerer;
    for (const Answer& answer : std::as_const(answers))
        answerer.expect(answer);
    QVERIFY(chooseMenuPath(*gui, path));
    QCOMPARE(answerer.seen().size(), answers.size());
    ZNoticeDlg* shown = visibleNotice(*gui);
    QCOMPARE(shown ? shown->title() : QString(), notice);
    // By now the notice is already up, so this is the late activation: it must neither take the
    // focus from the selector for good nor leave it with the notice.
    QVERIFY(windowManager.handBack(*gui));
    if (shown) {
        if (!noticeTimesOut)
            pressKey(*gui, Qt::Key_Escape);
        // The wait ends as soon as the notice is gone; the minute is merely an upper bound.
        QTRY_VERIFY_WITH_TIMEOUT(!visibleNotice(*gui), 60000); // its 3 s, on any machine
    }

    QCOMPARE(QApplication::activeWindow(), gui.get());
    QCOMPARE(QApplication::focusWidget(), location);
    // Focus alone is not proof enough, so the arrows are tried too: Right moves the location from
    // 0 to 1, Up goes back to the mode, and there the key leads away from the current item, from 1
    // to 0 in mode 1 and from 0 to 1 otherwise.
    pressKey(*gui, Qt::Key_Right);
    QCOMPARE(location->currentItem(), 1);
    pressKey(*gui, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), mode);
    pressKey(*gui, avMode ? Qt::Key_Left : Qt::Key_Right);
    QCOMPARE(mode->currentItem(), avMode ? 0 : 1);
}

BRISLO_TEST_MAIN(TestCommands)
#include "tst_commands.moc"
