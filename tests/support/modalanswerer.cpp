/*
 * A timer of zero interval keeps polling, also inside the nested event loop of a modal dialog, so
 * answers arrive while the code that opened the dialog still waits for it. A poll that finds an
 * unanswered dialog takes the next queued answer, or else the fallback, records what the dialog
 * shows, runs the hook and then sends key or mouse events. With neither answer at hand the dialog
 * is left open and unmarked, so an answer queued later still reaches it.
 */
#include "modalanswerer.h"

#include "mybasedlg.h"
#include "zmessagedlg.h"
#include "zsinglecapturedlg.h"
#include "zsingleselectdlg.h"
#include "zsoftkey.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

ZSoftKey* softKeyOf(QWidget* dialog)
{
    if (auto* popup = qobject_cast<ZPopupDlg*>(dialog))
        return popup->softKey();
    if (auto* screen = qobject_cast<ZKbMainWidget*>(dialog))
        return screen->softKey();
    return nullptr;
}

// Key 0 is the left soft key and 1 the right. A mouse click needs one of the types softKeyOf knows
// and does nothing on others; a key press goes to the dialog itself, whatever its type.
void pressSoftKey(QWidget* dialog, int key, bool byKeyboard)
{
    if (byKeyboard) {
        // The soft keys answer in the active window.
        if (!QTest::qWaitForWindowActive(dialog))
            qWarning("the dialog never became the active window");
        QTest::keyClick(dialog, key == 0 ? ZSoftKey::LeftSoftKey : ZSoftKey::RightSoftKey);
        return;
    }
    if (ZSoftKey* keys = softKeyOf(dialog))
        QTest::mouseClick(keys->button(key), Qt::LeftButton);
}

} // namespace

ModalAnswerer::ModalAnswerer()
{
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer.start();
}

ModalAnswerer::~ModalAnswerer() = default;

void ModalAnswerer::expect(const Answer& answer)
{
    queue.enqueue(answer);
}

void ModalAnswerer::expect(const Answer& answer, int times)
{
    for (int i = 0; i < times; ++i)
        queue.enqueue(answer);
}

void ModalAnswerer::answerAllWith(const Answer& answer)
{
    fallback = answer;
}

void ModalAnswerer::poll()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool())
        return;
    if (queue.isEmpty() && !fallback)
        return;
    // Copied out, because the hook and the events sent below may run code that changes the queue
    // or the fallback.
    const Answer how = queue.isEmpty() ? *fallback : queue.dequeue();
    // Marked before anything is sent: waiting for the window to become active runs the event loop,
    // where the timer can call poll again for this same dialog.
    dialog->setProperty("answered", true);
    Seen seen;
    seen.className = QString::fromLatin1(dialog->metaObject()->className());
    if (const QWindow* window = dialog->windowHandle())
        seen.transientParent = window->transientParent();
    if (auto* select = qobject_cast<ZSingleSelectDlg*>(dialog)) {
        seen.title = select->title();
        seen.prompt = select->prompt();
        seen.items = select->items();
        seen.checkedAtOpen = select->getCheckedItemIndex();
    } else if (auto* capture = qobject_cast<ZSingleCaptureDlg*>(dialog)) {
        seen.title = capture->title();
        seen.prompt = capture->prompt();
    } else if (auto* message = qobject_cast<ZMessageDlg*>(dialog)) {
        seen.title = message->title();
        seen.prompt = message->text();
        seen.picture = message->icon();
    } else if (auto* screen = qobject_cast<ZKbMainWidget*>(dialog)) {
        seen.title = screen->mainWidgetTitle();
    }
    ++answeredCount;
    if (keepRecords)
        shown.append(seen);
    // The dialog is already counted and recorded here but still open, with nothing chosen or typed
    // yet.
    if (whileThinking)
        whileThinking(seen);
    answer(dialog, how);
}

void ModalAnswerer::answer(QWidget* dialog, const Answer& how)
{
    switch (how.kind) {
    case Answer::Choose:
        if (auto* select = qobject_cast<ZSingleSelectDlg*>(dialog)) {
            QListWidget* list = select->list();
            if (how.byKeyboard) {
                list->setFocus();
                // Steps down from the row that is current: with row 0 current, choice 2 sends two
                // Downs and Space then checks row 2.
                for (int row = 0; row < how.choice; ++row)
                    QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Space);
            } else {
                // The item's rectangle is in viewport coordinates, so the click must go to the
                // viewport and not to the list.
                const QRect rect = list->visualItemRect(list->item(how.choice));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            }
        }
        pressSoftKey(dialog, 0, how.byKeyboard);
        break;
    case Answer::Type:
        if (auto* capture = qobject_cast<ZSingleCaptureDlg*>(dialog)) {
            QTest::keyClicks(capture->lineEdit(), how.text);
            // Return in the line edit takes the place of the soft key, so no second accept may
            // follow.
            if (how.byKeyboard) {
                QTest::keyClick(capture->lineEdit(), Qt::Key_Return);
                break;
            }
        }
        pressSoftKey(dialog, 0, false);
        break;
    case Answer::Accept:
        pressSoftKey(dialog, 0, how.byKeyboard);
        break;
    case Answer::Cancel:
        pressSoftKey(dialog, 1, false);
        break;
    case Answer::Key:
        QTest::keyClick(dialog, Qt::Key(how.key));
        break;
    }
}
