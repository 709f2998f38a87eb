/*
 * Imitates a window manager that is slow to return the activation after a dialog. A filter on the
 * whole application sets lagging when a modal window hides; until another one shows or handBack()
 * is called, a window that becomes active loses the activation to the small desktop widget.
 */
#include "latewindowmanager.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

LateWindowManager::LateWindowManager()
{
    desktop.setObjectName(QStringLiteral("Desktop"));
    desktop.resize(20, 20);
    qApp->installEventFilter(this);
}

LateWindowManager::~LateWindowManager()
{
    qApp->removeEventFilter(this);
}

bool LateWindowManager::handBack(QWidget& window)
{
    // Cleared first, or the filter would pass this activation to the desktop too.
    lagging = false;
    window.activateWindow();
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

bool LateWindowManager::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    // The desktop's own activation must not set off another.
    if (!window->isWindow() || window == &desktop)
        return false;
    switch (event->type()) {
    case QEvent::Hide:
        if (window->isModal())
            lagging = true;
        break;
    case QEvent::Show:
        if (window->isModal())
            lagging = false;
        break;
    case QEvent::WindowActivate:
        if (lagging) {
            desktop.show();
            desktop.activateWindow();
        }
        break;
    default:
        break;
    }
    return false;
}
