// The platform's notice, single-choice, text-entry and long message dialogs.
#include "modalanswerer.h"
#include "testmain.h"
#include "windows.h"
#include "znoticedlg.h"
#include "zscrollmessagedlg.h"
#include "zsinglecapturedlg.h"
#include "zsingleselectdlg.h"
#include "zsoftkey.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace {

// Gathers the texts of all labels below the widget. One label that is not set to plain text
// replaces the whole result with a single "not plain: ..." entry, so the caller's comparison fails
// and prints that label's text.
QStringList labelTexts(QWidget* widget)
{
    QStringList texts;
    for (QLabel* label : widget->findChildren<QLabel*>()) {
        if (label->textFormat() != Qt::PlainText)
            return {"not plain: " + label->text()};
        texts.append(label->text());
    }
    return texts;
}

} // namespace

class TestPlatformDialogs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void noticeShowsAndGoesByItself();
    void noticeGoesAtAClick();
    void newerNoticeReplacesOlder();
    void selectAnswers_data();
    void selectAnswers();
    void selectShowsPlainWrappedPrompt();
    void selectShowsTheFileOfALongPath_data();
    void selectShowsTheFileOfALongPath();
    void selectListTakesTheHeightAndWrapsLongTypes();
    void captureAnswers_data();
    void captureAnswers();
    void longMessageScrollsByKeys_data();
    void longMessageScrollsByKeys();
};

// Qt Test calls this after every test function and every data row, when the windows and dialogs on
// the test's stack are already destroyed. A count other than 0 thus fails the very row that left
// something behind.
void TestPlatformDialogs::cleanup()
{
    QCOMPARE(Windows::left(), 0);
}

// show() returns with the notice on the window, before its time is up; the notice then stays
// while the program goes on handling its events, and goes by itself once its time is up. No
// clock is read: a loaded machine may take any time for each step.
void TestPlatformDialogs::noticeShowsAndGoesByItself()
{
    QWidget window;
    window.resize(240, 320);
    window.show();
    // The QPointer turns null when the notice is destroyed, so the later checks can see it go
    // without touching freed memory.
    QPointer<ZNoticeDlg> notice =
        new ZNoticeDlg(2, 100, "<b>Title</b>", "Type <i>x</i>.tmp added", &window, "z", true, {});
    notice->show();
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->geometry(), window.rect()); // a modal notice covers the window
    QCOMPARE(labelTexts(notice), (QStringList{"<b>Title</b>", "Type <i>x</i>.tmp added"}));
    // The notice has 100 ms; the 60000 ms are only an upper limit. The macro runs the event loop
    // between its looks and goes on as soon as the pointer is null.
    QTRY_VERIFY_WITH_TIMEOUT(!notice, 60000);

    // An hour cannot run out during the 200 ms wait below, so a notice that vanishes there did not
    // go because of its time.
    QPointer<ZNoticeDlg> lasting =
        new ZNoticeDlg(2, 3600 * 1000, "Later", "an hour", &window, "z", true, {});
    lasting->show();
    QTest::qWait(200);
    QVERIFY(lasting && lasting->isVisible());
    QTest::keyClick(lasting, Qt::Key_Escape);
    // Delivers the pending deleteLater() calls at once. The test does not return to an event loop
    // before the check, so a deletion still queued would leave the pointer set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!lasting);
}

// The test does not wait out the 3000 ms: the notice has to be gone right after the click, once
// pending deletions are delivered.
void TestPlatformDialogs::noticeGoesAtAClick()
{
    QWidget window;
    window.resize(240, 320);
    window.show();
    QPointer<ZNoticeDlg> notice = new ZNoticeDlg(2, 3000, "OK", "text", &window, "z", true, {});
    notice->show();
    QTest::mouseClick(notice, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!notice);
}

void TestPlatformDialogs::newerNoticeReplacesOlder()
{
    QWidget window;
    window.show();
    // Only the older notice is expected to be destroyed, so it is the one held by a QPointer; the
    // newer one must outlive the delivery of deletions.
    QPointer<ZNoticeDlg> first = new ZNoticeDlg(2, 3000, "one", "1", &window, "z", true, {});
    first->show();
    auto* second = new ZNoticeDlg(2, 3000, "two", "2", &window, "z", true, {});
    second->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(second->isVisible());
}

// "how" picks the case in the switch of selectAnswers(), so the numbers here and there must change
// together. "accepted" is the result of exec(), and "checked" the row index, -1 for none; it is
// compared only in accepted rows.
void TestPlatformDialogs::selectAnswers_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<int>("checked");
    QTest::newRow("click second, Select") << 0 << 1 << 1;
    QTest::newRow("arrows and space, F1") << 1 << 1 << 1;
    QTest::newRow("enter checks and accepts") << 2 << 1 << 1;
    QTest::newRow("Select with nothing checked") << 3 << 1 << -1;
    QTest::newRow("Cancel") << 4 << 0 << -1;
    QTest::newRow("escape") << 5 << 0 << -1;
    QTest::newRow("click first, then second") << 6 << 1 << 1;
}

void TestPlatformDialogs::selectAnswers()
{
    QFETCH(int, how);
    QFETCH(int, accepted);
    QFETCH(int, checked);
    ZSingleSelectDlg dialog("Delete?", "/mmc/mmca1/a.tmp", nullptr, "ZSingleSelectDlg", true, {},
                            0);
    dialog.addItemsList({"Yes", "No"});
    QCOMPARE(dialog.getCheckedItemIndex(), -1);
    // exec() blocks in its own event loop, so the input is queued beforehand and runs once that
    // loop turns.
    QTimer::singleShot(0, &dialog, [&dialog, how] {
        QListWidget* list = dialog.list();
        // An item view takes its mouse events on the viewport, and visualItemRect() is in the
        // viewport's coordinates.
        auto clickRow = [list](int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
        };
        switch (how) {
        case 0:
            clickRow(1);
            QTest::mouseClick(dialog.softKey()->button(0), Qt::LeftButton);
            break;
        case 1:
            // One Down must lead to index 1, so the list has to start with row 0 as the current
            // one.
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Space);
            QTest::keyClick(list, ZSoftKey::LeftSoftKey); // from the field that has the focus
            break;
        case 2:
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            break;
        case 3:
            QTest::mouseClick(dialog.softKey()->button(0), Qt::LeftButton);
            break;
        case 4:
            // Row 0 is checked first here and in the escape case: refusing must give 0 even when
            // an answer is there to take.
            clickRow(0);
            QTest::mouseClick(dialog.softKey()->button(1), Qt::LeftButton);
            break;
        case 5:
            clickRow(0);
            QTest::keyClick(list, Qt::Key_Escape);
            break;
        case 6:
            clickRow(0);
            clickRow(1);
            QTest::mouseClick(dialog.softKey()->button(0), Qt::LeftButton);
            break;
        }
    });
    QCOMPARE(dialog.exec(), accepted);
    if (accepted)
        QCOMPARE(dialog.getCheckedItemIndex(), checked);
}

void TestPlatformDialogs::selectShowsPlainWrappedPrompt()
{
    // 11 + 20 * 9 + 5 = 196 characters without a blank, so the prompt can wrap only by breaking
    // inside the path.
    const QString path = "/mmc/mmca1/" + QString("<b>x</b>/").repeated(20) + "y.tmp";
    ZSingleSelectDlg dialog("Delete?", path, nullptr, "ZSingleSelectDlg", true, {}, 0);
    dialog.addItemsList({"Yes", "No"});
    dialog.show();
    // The line count and the scroll bar depend on the layout at the dialog's real width, so they
    // are looked at only once it is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* prompt = dialog.findChild<QPlainTextEdit*>("ZPrompt");
    QVERIFY(prompt);
    QCOMPARE(prompt->toPlainText(), path);
    QCOMPARE(prompt->document()->blockCount(), 1); // one paragraph ...
    QVERIFY(prompt->document()->lineCount() > 2);  // ... wrapped over several lines
    QVERIFY(!prompt->horizontalScrollBar()->isVisible());
    QCOMPARE(dialog.items(), (QStringList{"Yes", "No"}));
}

namespace {

// Whether the characters of prompt from first to last show in its viewport.
bool shown(QPlainTextEdit* prompt, int first, int last)
{
    QTextCursor cursor(prompt->document());
    const QRect view = prompt->viewport()->rect();
    for (int position : {first, last}) {
        cursor.setPosition(position);
        if (!view.contains(prompt->cursorRect(cursor)))
            return false;
    }
    return true;
}

} // namespace

void TestPlatformDialogs::selectShowsTheFileOfALongPath_data()
{
    QTest::addColumn<int>("folders"); // of 120 characters each
    QTest::newRow("two folders") << 2;
    QTest::newRow("eight folders") << 8;
}

// Long folders: the question opens with the file's own name in view, and where the prompt does
// not fit whole, the keys scroll all of it, from its first line to its last, without moving the
// rows.
void TestPlatformDialogs::selectShowsTheFileOfALongPath()
{
    QFETCH(int, folders);
    const QString name = QStringLiteral("holiday pictures.scr");
    QString path = QStringLiteral("/mmc/mmca1/");
    for (int folder = 0; folder < folders; ++folder)
        path += QString(120, QChar(u'a' + folder)) + u'/';
    path += name;
    ZSingleSelectDlg dialog("Delete?", path, nullptr, "ZSingleSelectDlg", true, {}, 0);
    dialog.addItemsList({"Yes", "No"});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* prompt = dialog.findChild<QPlainTextEdit*>("ZPrompt");
    QVERIFY(prompt);
    const int nameAt = int(path.size() - name.size());
    QVERIFY2(shown(prompt, nameAt, int(path.size())), "the file's name is not in view");
    if (folders == 2)
        return;
    QVERIFY2(!shown(prompt, 0, nameAt), "the path fits whole: no scrolling to try");
    QListWidget* list = dialog.list();
    for (int presses = 0; !shown(prompt, 0, 1) && presses < path.size(); ++presses)
        QTest::keyClick(list, Qt::Key_Up);
    QVERIFY2(shown(prompt, 0, 1), "Up does not reach the prompt's first line");
    QCOMPARE(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    for (int presses = 0; !shown(prompt, nameAt, int(path.size())) && presses < path.size();
         ++presses)
        QTest::keyClick(list, Qt::Key_Down);
    QVERIFY2(shown(prompt, nameAt, int(path.size())), "Down does not reach the prompt's end");
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(dialog.getCheckedItemIndex(), -1);
}

// The list of the Remove dialog takes the height that its short prompt leaves, and a type too
// long for one line wraps over several, all of it in view, with no scroll bar beside or beneath.
void TestPlatformDialogs::selectListTakesTheHeightAndWrapsLongTypes()
{
    const QString longType = "*." + QString(80, u'x');
    ZSingleSelectDlg dialog("Remove", "Select type", nullptr, "ZSingleSelectDlg", true, {}, 0);
    dialog.addItemsList({"autorun.inf", "*.scr", longType, "*.vbs"});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* prompt = dialog.findChild<QPlainTextEdit*>("ZPrompt");
    QListWidget* list = dialog.list();
    QVERIFY(prompt);
    QCOMPARE(prompt->verticalScrollBar()->maximum(), 0);
    QVERIFY2(list->height() > dialog.height() / 2,
             qPrintable(
                 QStringLiteral("the list is %1 of %2").arg(list->height()).arg(dialog.height())));
    QVERIFY(list->geometry().bottom() > dialog.softKey()->geometry().top() - 20);
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QVERIFY(!list->verticalScrollBar()->isVisible());
    const int line = list->fontMetrics().lineSpacing();
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QVERIFY(list->viewport()->rect().contains(rect));
        if (list->item(row)->text() == longType)
            QVERIFY2(rect.height() >= 2 * line, "the long type is not wrapped");
        else
            QVERIFY(rect.height() < 2 * line);
    }
}

void TestPlatformDialogs::captureAnswers_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<QString>("text");
    QTest::newRow("type and OK") << 0 << 1 << "*.tmp";
    // The two leading blanks and the trailing one must come back untrimmed.
    QTest::newRow("type and Enter") << 1 << 1 << "  blanks kept ";
    QTest::newRow("Cancel") << 2 << 0 << "";
    QTest::newRow("escape") << 3 << 0 << "";
}

void TestPlatformDialogs::captureAnswers()
{
    QFETCH(int, how);
    QFETCH(int, accepted);
    QFETCH(QString, text);
    ZSingleCaptureDlg dialog("Add type", "Enter new file type", 0, nullptr, "dlg", true, {}, 0);
    QTimer::singleShot(0, &dialog, [&dialog, how, text] {
        QLineEdit* edit = dialog.lineEdit();
        // The accepted cases type the text they expect back; the refused ones type something too,
        // so that Cancel and Escape are tried on a field that is not empty.
        QTest::keyClicks(edit, how < 2 ? text : QStringLiteral("typed"));
        switch (how) {
        case 0:
            QTest::mouseClick(dialog.softKey()->button(0), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(edit, Qt::Key_Return);
            break;
        case 2:
            QTest::mouseClick(dialog.softKey()->button(1), Qt::LeftButton);
            break;
        case 3:
            QTest::keyClick(edit, Qt::Key_Escape);
            break;
        }
    });
    QCOMPARE(dialog.exec(), accepted);
    if (accepted)
        QCOMPARE(dialog.getResultText(), text);
}

void TestPlatformDialogs::longMessageScrollsByKeys_data()
{
    QTest::addColumn<int>("closingKey");
    QTest::addColumn<int>("result");
    QTest::newRow("left soft key") << int(ZSoftKey::LeftSoftKey) << 1;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0;
    QTest::newRow("enter") << int(Qt::Key_Return) << 1;
    QTest::newRow("select") << int(Qt::Key_Select) << 1;
}

// Sixty long paths, each shown whole and as it is, wrapped over rows: the keys of the phone go
// through them, a row and a page at a time and to either end, and the message stays open until
// its soft key, Enter or Esc closes it.
void TestPlatformDialogs::longMessageScrollsByKeys()
{
    QFETCH(int, closingKey);
    QFETCH(int, result);
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines.append(
            QStringLiteral("cannot remove '/mmc/mmca1/%1/<b>%2</b>.tmp': Permission denied")
                .arg(QString(80, u'x'))
                .arg(i));
    ZScrollMessageDlg dialog("Not all went well", "60 files could not be deleted.", lines);
    QCOMPARE(dialog.lines(), lines);
    QCOMPARE(dialog.text(), QStringLiteral("60 files could not be deleted."));
    QScrollBar* bar = dialog.view()->verticalScrollBar();
    QList<int> seen; // the scroll bar after each key
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(!dialog.view()->horizontalScrollBar()->isVisible());
        QCOMPARE(bar->value(), 0);
        for (const int key :
             {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Left,
              Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home}) {
            QTest::keyClick(dialog.windowHandle(), Qt::Key(key));
            seen.append(bar->value());
        }
        QVERIFY(dialog.isVisible());
        QTest::keyClick(dialog.windowHandle(), Qt::Key(closingKey));
        if (dialog.isVisible())
            dialog.done(-1); // the key left it open
    });
    QCOMPARE(dialog.exec(), result);
    const int row = bar->singleStep();
    const int page = bar->pageStep();
    QVERIFY(row > 0 && page > row && bar->maximum() > 2 * page);
    QCOMPARE(seen, (QList<int>{row, 2 * row, row, row + page, row + 2 * page, row + page, row,
                               bar->maximum(), 0}));
}

BRISLO_TEST_MAIN(TestPlatformDialogs)
#include "tst_platformdialogs.moc"
