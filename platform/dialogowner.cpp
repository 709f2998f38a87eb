#include "dialogowner.h"

#include "nativewindow.h"
#include "zapplication.h"

#include <QApplication>
#include <QWindow>

QWidget* DialogOwner::windowOf(QWidget* dialog)
{
    QWidget* window = nullptr;
    if (QWidget* parent = dialog->parentWidget())
        window = parent->window();
    else if (QWidget* modal = QApplication::activeModalWidget();
             modal && modal != dialog && modal->isVisible())
        window = modal;
    else if (ZApplication* application = ZApplication::instance())
        window = application->mainWidget();
    return window == dialog ? nullptr : window;
}

void DialogOwner::take(QWidget* dialog)
{
    owner = windowOf(dialog);
    field = owner ? owner->focusWidget() : nullptr;
    if (!owner || !dialog->isWindow() || !owner->windowHandle())
        return;
    dialog->winId(); // the dialog's own window, marked before it is mapped
    dialog->windowHandle()->setTransientParent(owner->windowHandle());
}

void DialogOwner::takeScreen(QWidget* dialog)
{
    take(dialog);
    if (owner)
        NativeWindow::placeOver(dialog, owner);
}

void DialogOwner::giveBack()
{
    if (!owner || !owner->isVisible())
        return;
    owner->activateWindow();
    // Given to an inactive window, the focus waits there for the window's activation.
    if (field && field->window() == owner && field->isVisible() && field->isEnabled())
        field->setFocus(Qt::ActiveWindowFocusReason);
}
