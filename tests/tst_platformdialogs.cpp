// The platform's notice, single-choice and text-entry dialogs.
#include "modalanswerer.h"
#include "testmain.h"
#include "windows.h"
#include "znoticedlg.h"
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
    void captureAnswers_data();
    void captureAnswers();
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

BRISLO_TEST_MAIN(TestPlatformDialogs)
#include "tst_platformdialogs.moc"
