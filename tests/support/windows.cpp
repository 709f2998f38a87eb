/*
 * Shows the main screen, drives a modal dialog from timers and counts the top-level windows that
 * remain.
 */
#include "windows.h"

#include "mybasedlg.h"
#include "zgui.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace Windows {

std::unique_ptr<ZGui> shownMainScreen()
{
    auto gui = std::make_unique<ZGui>(QString());
    if (!QTest::qWaitForWindowExposed(gui.get()))
        gui.reset();
    return gui;
}

void whileRunning(MyBaseDlg* dialog, std::function<void()> action)
{
    // Queued before the caller runs the dialog, since exec blocks: the timer fires in exec's own
    // event loop.
    QTimer::singleShot(0, dialog, [dialog, action] {
        if (!QTest::qWaitForWindowExposed(dialog))
            qWarning("the dialog was never shown");
        action();
        QTimer::singleShot(5000, dialog, [dialog] {
            if (dialog->isVisible()) {
                qWarning("the dialog was left open");
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
    });
}

qsizetype left()
{
    // deleteLater only posts an event, so a window waiting for it would still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QApplication::topLevelWidgets().size();
}

} // namespace Windows
