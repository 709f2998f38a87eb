// The file open and save dialogs, run with exec and driven through their real keys, list and
// name field, on small folder trees.
#include "browserrows.h"
#include "filebrowser.h"
#include "modalanswerer.h"
#include "testmain.h"
#include "tree.h"
#include "windows.h"
#include "zfiledlg.h"
#include "zlistboxitem.h"
#include "zmessagedlg.h"
#include "zmultilineedit.h"
#include "zsoftkey.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <memory>

using namespace BrowserRows;
using Windows::whileRunning;

namespace {

// Types text as key presses; a character beyond ASCII comes as the text of a key press, as from
// an input method.
void typeText(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Which input a soft key press is made with: a click on the key's button, or the key that stands
// for it on the keyboard.
enum class Key { Mouse, Keyboard };

// Presses soft key 0 (left) or 1 (right). The click goes straight to the button, while the
// keyboard way first waits for the dialog to be active and only warns if it is not, so the failure
// then shows in the caller's own checks.
void pressSoftKey(MyBaseDlg* dialog, int key, Key by)
{
    if (by == Key::Mouse) {
        QTest::mouseClick(dialog->softKey()->button(key), Qt::LeftButton);
        return;
    }
    // The soft keys answer in the active window; after a message it becomes active again.
    if (!QTest::qWaitForWindowActive(dialog))
        qWarning("the dialog is not the active window");
    // Any key other than 0 counts as the right one here, whereas the mouse branch passes the
    // number on to button().
    QTest::keyClick(dialog, key == 0 ? ZSoftKey::LeftSoftKey : ZSoftKey::RightSoftKey);
}

// Either dialog, seen through what both have.
struct FileDialog {
    // Owns the dialog. The pointers below lead into it, so they may be used only as long as this
    // one holds it.
    std::unique_ptr<MyBaseDlg> dialog;
    FileBrowser* browser;
    const QString* fileName;
    const QString* basePath;
    // Null for the open dialog, so the tests use it both to ask which dialog they have and to
    // reach the name field.
    ZFileSaveDialog* save = nullptr;
};

// Builds the dialog asked for and reads its members through the concrete type, before only the
// MyBaseDlg pointer is left. The caller owns the result.
FileDialog makeDialog(bool save)
{
    if (save) {
        auto* dialog = new ZFileSaveDialog;
        // The braces fill FileDialog by position, so their order must follow that of its fields.
        // The raw pointer stays valid after unique_ptr has taken it over.
        return {std::unique_ptr<MyBaseDlg>(dialog), dialog->browser, &dialog->fileName,
                &dialog->basePath, dialog};
    }
    auto* dialog = new ZFileOpenDialog;
    // With no fifth value, save keeps its default of nullptr.
    return {std::unique_ptr<MyBaseDlg>(dialog), dialog->browser, &dialog->fileName,
            &dialog->basePath};
}

} // namespace

// Qt Test calls init() and cleanup() around each data row. Most tests hand their steps to
// whileRunning, then call exec(), which blocks until one of those steps closes the dialog; what
// must be seen while it is open is copied to locals and checked afterwards.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bothOpenOnTheRoot_data();
    void bothOpenOnTheRoot();
    void saveDialogAsSeen();

    void openAccept_data();
    void openAccept();
    void reject_data();
    void reject();

    void saveAccept_data();
    void saveAccept();
    void saveEmptyNameIsRefused_data();
    void saveEmptyNameIsRefused();
    void arrowsGiveTheNameFieldTheFocus_data();
    void arrowsGiveTheNameFieldTheFocus();

    void messageHasOneOkKey();
    void dialogsStandOverTheirWindow_data();
    void dialogsStandOverTheirWindow();

private:
    // The current folder as it was before the running test, set by init() and read by cleanup().
    QString startFolder;
};

void TestFileDialogs::init()
{
    startFolder = QDir::currentPath();
}

// Restores the current folder here and not at the end of a test, because cleanup() also runs after
// a check has failed and returned early.
void TestFileDialogs::cleanup()
{
    QDir::setCurrent(startFolder);
    // The dialogs of a test are its locals and are gone by now, so the count has to be 0.
    QCOMPARE(Windows::left(), 0);
}

void TestFileDialogs::bothOpenOnTheRoot_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// Whatever the current folder, both dialogs show the root, hold no result yet, and carry
// "Accept" and "Reject".
void TestFileDialogs::bothOpenOnTheRoot()
{
    QFETCH(bool, save);
    const Tree tree({"here/", "here.txt"});
    // Makes the current folder one that holds here.txt; a dialog that started there would list it
    // and fail the check for a negative row below.
    QVERIFY(QDir::setCurrent(tree.path()));
    FileDialog file = makeDialog(save);
    QCOMPARE(file.browser->currentPath, QStringLiteral("/"));
    QVERIFY(rowNamed(*file.browser, QStringLiteral("here.txt")) < 0);
    int dotDots = 0;
    for (int i = 0; i < file.browser->count(); ++i)
        dotDots += nameOf(file.browser->item(i)) == QStringLiteral("..");
    QCOMPARE(dotDots, 1); // the root's own "..", none added
    // Null, not just empty: openAccept() relies on the difference, since an accepted dialog may
    // hold an empty name that is not null.
    QVERIFY(file.fileName->isNull());
    QVERIFY(file.basePath->isNull());
    QVERIFY(file.dialog->mainWidgetTitle().isEmpty());
    QCOMPARE(file.dialog->softKey()->text(0), QStringLiteral("Accept"));
    QCOMPARE(file.dialog->softKey()->text(1), QStringLiteral("Reject"));
}

// Top to bottom: the label, the name field as high as the label, the list, the soft keys.
void TestFileDialogs::saveDialogAsSeen()
{
    ZFileSaveDialog dialog;
    dialog.show();
    // The heights and positions compared below are read only once the window is on screen and laid
    // out.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLabel* label = nullptr;
    for (QLabel* candidate : dialog.contentWidget()->findChildren<QLabel*>())
        if (candidate->text() == QStringLiteral("Filename to save:"))
            label = candidate;
    QVERIFY(label);
    QCOMPARE(label->indent(), 5);
    QVERIFY(!dialog.nameEdit->edited());
    QCOMPARE(dialog.nameEdit->height(), label->height());
    // Gives the top edge in the dialog's own coordinates, so that widgets with different parents
    // can be compared.
    const auto top = [&dialog](QWidget* widget) { return widget->mapTo(&dialog, QPoint()).y(); };
    QVERIFY(top(label) < top(dialog.nameEdit));
    // Edges may touch but not overlap, hence <= between one widget's bottom and the next one's
    // top.
    QVERIFY(top(dialog.nameEdit) + dialog.nameEdit->height() <= top(dialog.browser));
    QVERIFY(top(dialog.browser) + dialog.browser->height() <= top(dialog.softKey()));
    // The list must get the bulk of the height: more than five times that of the name field.
    QVERIFY(dialog.browser->height() > 5 * dialog.nameEdit->height());
    QTest::keyClicks(dialog.nameEdit, QStringLiteral("x"));
    QVERIFY(dialog.nameEdit->edited());
}

void TestFileDialogs::openAccept_data()
{
    // Picks the case of the switch in openAccept(). Way 1 differs from 0 only in using the
    // keyboard, and 5 matches no case, so nothing is highlighted.
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("fileName"); // relative to the tree; "" for an empty name
    QTest::addColumn<QString>("basePath"); // the same
    QTest::newRow("file highlighted, soft key") << 0 << "b.txt"
                                                << "";
    QTest::newRow("file highlighted, left soft key from the keyboard") << 1 << "b.txt"
                                                                       << "";
    // Highlighting a folder drops the file picked before it: b.txt and then sub gives an empty
    // name.
    QTest::newRow("folder highlighted after a file") << 2 << ""
                                                     << "";
    QTest::newRow("file selected by a double click") << 3 << "a.txt"
                                                     << "";
    // The two results can point to different folders: b.txt is picked in the tree, then sub is
    // shown, so the name is still the tree's b.txt while the base path is sub.
    QTest::newRow("another folder shown, nothing highlighted since") << 4 << "b.txt"
                                                                     << "sub";
    QTest::newRow("nothing highlighted") << 5 << ""
                                         << "";
}

void TestFileDialogs::openAccept()
{
    QFETCH(int, way);
    QFETCH(QString, fileName);
    QFETCH(QString, basePath);
    const Tree tree({"sub/", "a.txt", "b.txt"});
    ZFileOpenDialog dialog;
    // The steps are handed over before exec(), which does not return until the press at their end
    // has closed the dialog.
    whileRunning(&dialog, [&] {
        FileBrowser* browser = dialog.browser;
        browser->setDir(tree.path());
        switch (way) {
        case 0:
        case 1:
            highlightRow(*browser, QStringLiteral("b.txt"));
            break;
        case 2:
            highlightRow(*browser, QStringLiteral("b.txt"));
            highlightRow(*browser, QStringLiteral("sub"));
            break;
        case 3:
            press(*browser, QStringLiteral("a.txt"), Press::DoubleClick);
            break;
        case 4:
            highlightRow(*browser, QStringLiteral("b.txt"));
            browser->setDir(tree.path(QStringLiteral("sub")));
            break;
        }
        pressSoftKey(&dialog, 0, way == 1 ? Key::Keyboard : Key::Mouse);
    });
    QCOMPARE(dialog.exec(), 1);
    QVERIFY(dialog.isHidden());
    // An empty expected name means no file, so it cannot go through tree.path() as the base path
    // does, where "" stands for the tree itself.
    if (fileName.isEmpty()) {
        QVERIFY(dialog.fileName.isEmpty());
        QVERIFY(!dialog.fileName.isNull()); // accepted, so no longer null
    } else {
        QCOMPARE(dialog.fileName, tree.path(fileName));
    }
    QCOMPARE(dialog.basePath, tree.path(basePath));
}

void TestFileDialogs::reject_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("way");
    // Two dialogs by three ways give six rows, named "open, soft key" to "save, Esc".
    for (bool save : {false, true}) {
        const char* which = save ? "save" : "open";
        QTest::addRow("%s, soft key", which) << save << 0;
        QTest::addRow("%s, right soft key from the keyboard", which) << save << 1;
        QTest::addRow("%s, Esc", which) << save << 2;
    }
}

// Reject closes with 0 and leaves both results null, whatever was picked or typed.
void TestFileDialogs::reject()
{
    QFETCH(bool, save);
    QFETCH(int, way);
    const Tree tree({"a.txt"});
    FileDialog file = makeDialog(save);
    whileRunning(file.dialog.get(), [&] {
        file.browser->setDir(tree.path());
        highlightRow(*file.browser, QStringLiteral("a.txt"));
        if (file.save)
            QTest::keyClicks(file.save->nameEdit, QStringLiteral("name.txt"));
        // Sent to the window and not to a widget, so that Qt delivers Esc to whatever has the
        // focus, as with a real key press.
        if (way == 2)
            QTest::keyClick(file.dialog->windowHandle(), Qt::Key_Escape);
        else
            pressSoftKey(file.dialog.get(), 1, way == 1 ? Key::Keyboard : Key::Mouse);
    });
    QCOMPARE(file.dialog->exec(), 0);
    QVERIFY(file.dialog->isHidden());
    // Shows that the highlight did register, so the null results below come from the rejection and
    // not from nothing having been picked.
    QCOMPARE(file.browser->pickedFile, tree.path(QStringLiteral("a.txt")));
    QVERIFY(file.fileName->isNull());
    QVERIFY(file.basePath->isNull());
}

void TestFileDialogs::saveAccept_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("a name") << "report.txt" << false << "report.txt";
    // Three blanks count as a name: only a string of length 0 is empty, and nothing is trimmed.
    QTest::newRow("blanks only") << "   " << false << "   ";
    QTest::newRow("blanks around") << " a b " << true << " a b ";
    QTest::newRow("not ASCII, a non-breaking space")
        << "d\u00eda\u00a0\u00df.txt" << false << "d\u00eda\u00a0\u00df.txt";
    // Typed as "ab", Return, "cd". The Return must neither enter the name nor close the dialog,
    // which leaves "abcd".
    QTest::newRow("Enter takes no line break") << "ab\ncd" << true << "abcd";
}

// Any name that is not empty is taken exactly as typed, with the folder shown; a file
// highlighted in the list does not change the name.
void TestFileDialogs::saveAccept()
{
    QFETCH(QString, typed);
    QFETCH(bool, byKeyboard);
    QFETCH(QString, fileName);
    const Tree tree({"sub/other.txt"});
    ZFileSaveDialog dialog;
    // Starts true so that rows without a line break pass; once a Return has closed the dialog it
    // stays false.
    bool openAfterEnter = true;
    whileRunning(&dialog, [&] {
        dialog.browser->setDir(tree.path(QStringLiteral("sub")));
        highlightRow(*dialog.browser, QStringLiteral("other.txt"));
        // The Return below is sent to the window, which passes it to the widget with the focus, so
        // the name field must have it.
        dialog.nameEdit->setFocus();
        const QStringList lines = typed.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // A Return goes before each piece but the first, so text without a line break is one
            // piece and gets none.
            if (i > 0) {
                QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
                openAfterEnter = openAfterEnter && dialog.isVisible();
            }
            typeText(dialog.nameEdit, lines[i]);
        }
        pressSoftKey(&dialog, 0, byKeyboard ? Key::Keyboard : Key::Mouse);
    });
    QCOMPARE(dialog.exec(), 1);
    QVERIFY(openAfterEnter);
    QCOMPARE(dialog.fileName, fileName);
    QCOMPARE(dialog.basePath, tree.path(QStringLiteral("sub")));
}

void TestFileDialogs::saveEmptyNameIsRefused_data()
{
    QTest::addColumn<bool>("inProgramFolder"); // the current folder holds the question picture
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("program folder, soft key") << true << false;
    QTest::newRow("program folder, left soft key from the keyboard") << true << true;
    QTest::newRow("folder without the picture") << false << false;
}

// Accept with no name shows the error message, with the question picture from the current
// folder when it is there, and keeps the dialog open, active, with nothing stored; a name then
// given is accepted.
void TestFileDialogs::saveEmptyNameIsRefused()
{
    QFETCH(bool, inProgramFolder);
    QFETCH(bool, byKeyboard);
    const Tree tree({"sub/"});
    const QString pictureFolder = QFileInfo(QStringLiteral(BRISLO_PROGRAM)).path();
    // Without this check, a missing picture would only show later, as a failure that seems to be
    // the dialog's.
    QVERIFY(QFileInfo::exists(pictureFolder + QStringLiteral("/Dialog_Question_Mark.gif")));
    QVERIFY(QDir::setCurrent(inProgramFolder ? pictureFolder : tree.path()));
    ZFileSaveDialog dialog;
    QList<ModalAnswerer::Seen> seen;
    // These are set in the steps and checked after exec(): a failing QVERIFY inside the lambda
    // would return from the lambda alone, before the press that closes the dialog.
    bool stillOpen = false;
    bool activeAgain = false;
    bool nothingStored = false;
    whileRunning(&dialog, [&] {
        dialog.browser->setDir(tree.path());
        {
            // The answer is lined up before the press that brings up the message, and what was
            // seen is copied out before the block ends and the answerer goes.
            ModalAnswerer answerer;
            answerer.expect(ModalAnswerer::accept());
            pressSoftKey(&dialog, 0, byKeyboard ? Key::Keyboard : Key::Mouse);
            seen = answerer.seen();
        }
        stillOpen = dialog.isVisible();
        activeAgain = QTest::qWaitForWindowActive(&dialog);
        // Read before the second press, which stores a name and a folder.
        nothingStored = dialog.fileName.isNull() && dialog.basePath.isNull();
        QTest::keyClicks(dialog.nameEdit, QStringLiteral("late.txt"));
        pressSoftKey(&dialog, 0, byKeyboard ? Key::Keyboard : Key::Mouse);
    });
    QCOMPARE(dialog.exec(), 1);
    // Must come before seen[0] is used: on a mismatch QCOMPARE returns from the test.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].className, QStringLiteral("ZMessageDlg"));
    QCOMPARE(seen[0].title, QStringLiteral("Error"));
    QCOMPARE(seen[0].prompt, QStringLiteral("Please enter a file name."));
    if (inProgramFolder) {
        const QImage expected(pictureFolder + QStringLiteral("/Dialog_Question_Mark.gif"));
        QVERIFY(!expected.isNull());
        // QImage's comparison also looks at the pixel format, which the trip through a pixmap may
        // change, so the picture is converted to the file's format first.
        QCOMPARE(seen[0].picture.toImage().convertToFormat(expected.format()), expected);
    } else {
        QVERIFY(seen[0].picture.isNull());
    }
    QVERIFY(stillOpen);
    QVERIFY(activeAgain); // the dialog takes the keys again
    QVERIFY(nothingStored);
    QCOMPARE(dialog.fileName, QStringLiteral("late.txt"));
    QCOMPARE(dialog.basePath, tree.path());
}

void TestFileDialogs::arrowsGiveTheNameFieldTheFocus_data()
{
    QTest::addColumn<int>("focus"); // 0 the list, 1 the name field, 2 nothing
    QTest::addColumn<int>("key");
    for (int key : {int(Qt::Key_Left), int(Qt::Key_Right)}) {
        const char* name = key == Qt::Key_Left ? "Left" : "Right";
        QTest::addRow("%s from the list", name) << 0 << key;
        QTest::addRow("%s in the name field", name) << 1 << key;
        QTest::addRow("%s with no focus", name) << 2 << key;
    }
}

// The arrow goes no further than the focus change: the list keeps its highlight and the name
// its text.
void TestFileDialogs::arrowsGiveTheNameFieldTheFocus()
{
    QFETCH(int, focus);
    QFETCH(int, key);
    const Tree tree({"a.txt", "b.txt"});
    ZFileSaveDialog dialog;
    QWidget* focusBefore = nullptr;
    QWidget* focusAfter = nullptr;
    // Not a row, so if the steps never got as far as reading the row, the comparison below fails.
    int rowAfter = -2;
    QString nameAfter;
    whileRunning(&dialog, [&] {
        if (!QTest::qWaitForWindowActive(&dialog))
            qWarning("the dialog is not the active window");
        dialog.browser->setDir(tree.path());
        QTest::keyClicks(dialog.nameEdit, QStringLiteral("n"));
        // Done after typing, so that the list has the focus when the row asks for it; focusBefore
        // checks that it does.
        highlightRow(*dialog.browser, QStringLiteral("a.txt"));
        if (focus == 1)
            dialog.nameEdit->setFocus();
        else if (focus == 2)
            dialog.browser->clearFocus();
        focusBefore = QApplication::focusWidget();
        QTest::keyClick(dialog.windowHandle(), Qt::Key(key));
        focusAfter = QApplication::focusWidget();
        rowAfter = dialog.browser->currentRow();
        nameAfter = dialog.nameEdit->text();
        pressSoftKey(&dialog, 1, Key::Mouse);
    });
    QCOMPARE(dialog.exec(), 0);
    // Indexed by the focus column, so the order must stay list, name field, nothing.
    QWidget* const starts[] = {dialog.browser, dialog.nameEdit, nullptr};
    QCOMPARE(focusBefore, starts[focus]);
    QCOMPARE(focusAfter, static_cast<QWidget*>(dialog.nameEdit));
    QCOMPARE(rowAfter, rowNamed(*dialog.browser, QStringLiteral("a.txt")));
    QCOMPARE(nameAfter, QStringLiteral("n"));
}

// The message of the kit: plain text, one key "OK"; the right soft key does nothing.
void TestFileDialogs::messageHasOneOkKey()
{
    // The tags are there to show that the text is taken as it is; as rich text they would vanish
    // and turn the words bold.
    ZMessageDlg message(QStringLiteral("Title"), QStringLiteral("<b>not bold</b>"), 2, 0, nullptr);
    QCOMPARE(message.title(), QStringLiteral("Title"));
    QCOMPARE(message.text(), QStringLiteral("<b>not bold</b>"));
    auto* text = message.findChild<QLabel*>(QStringLiteral("ZMessageText"));
    QVERIFY(text);
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QCOMPARE(message.softKey()->text(0), QStringLiteral("OK"));
    bool openAfterRightKey = false;
    bool rightKeyHidden = false;
    // Fires once exec() has started its event loop. With the message as context, the call is
    // dropped if the message is destroyed first.
    QTimer::singleShot(0, &message, [&] {
        if (!QTest::qWaitForWindowActive(&message))
            qWarning("the message is not the active window");
        QTest::keyClick(&message, ZSoftKey::RightSoftKey);
        // Read before the left key is clicked, as that click closes the message.
        openAfterRightKey = message.isVisible();
        rightKeyHidden = message.softKey()->button(1)->isHidden();
        QTest::mouseClick(message.softKey()->button(0), Qt::LeftButton);
    });
    QCOMPARE(message.exec(), int(QDialog::Accepted));
    QVERIFY(openAfterRightKey);
    QVERIFY(rightKeyHidden);
}

void TestFileDialogs::dialogsStandOverTheirWindow_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// Made without a parent, a file dialog stands over the main window (transient for it: one entry
// in a task bar) and hands the keys back to it when it closes; the error message stands over the
// save dialog it comes from.
void TestFileDialogs::dialogsStandOverTheirWindow()
{
    QFETCH(bool, save);
    ZKbMainWidget main(3, nullptr, "ZMainWidget");
    auto* field = new QLineEdit(&main);
    main.setContentWidget(field);
    // The main window is shown, active and holding the focus in its field before the dialog is
    // made, so there is a window to stand over and a focus to give back.
    ZApplication::instance()->showMainWidget(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    field->setFocus();
    FileDialog file = makeDialog(save);
    const QWindow* standsOver = nullptr;
    QList<ModalAnswerer::Seen> seen;
    whileRunning(file.dialog.get(), [&] {
        standsOver = file.dialog->windowHandle()->transientParent();
        // Accepting with no name typed brings up the error message and leaves the save dialog
        // open, so the reject below ends both dialogs alike, with 0.
        if (file.save) {
            ModalAnswerer answerer;
            answerer.expect(ModalAnswerer::accept());
            pressSoftKey(file.dialog.get(), 0, Key::Mouse);
            seen = answerer.seen();
        }
        pressSoftKey(file.dialog.get(), 1, Key::Keyboard);
    });
    QCOMPARE(file.dialog->exec(), 0);
    QCOMPARE(standsOver, main.windowHandle());
    if (file.save) {
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].className, QStringLiteral("ZMessageDlg"));
        QCOMPARE(seen[0].transientParent.data(), file.dialog->windowHandle());
    }
    // (A window counts as active for the test library while a dialog transient for it still
    // holds the activation.)
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    QCOMPARE(QApplication::focusWidget(), field);
    // main is a local, so the application lets go of it before it is destroyed.
    ZApplication::instance()->showMainWidget(nullptr);
}

BRISLO_TEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
