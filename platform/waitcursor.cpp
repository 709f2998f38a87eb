#include "waitcursor.h"

#include "nativewindow.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
bool waiting = false;
}

WaitCursor::WaitCursor(Mode mode)
    : before(waiting)
{
    show(mode == Busy);
}

WaitCursor::~WaitCursor()
{
    show(before);
}

bool WaitCursor::shown()
{
    return waiting;
}

// The work that follows runs without an event loop, so the change goes to the screen at once.
void WaitCursor::show(bool busy)
{
    if (busy == waiting || !qGuiApp)
        return;
    waiting = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
    NativeWindow::flush();
}
