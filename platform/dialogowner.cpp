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

bool DialogOwner::enterWindow(QWidget* dialog)
{
    if (inWindow(dialog))
        return true;
    if (!NativeWindow::onWayland() || !dialog->isWindow())
        return false;
    QWidget* window = windowOf(dialog);
    if (!window)
        return false;
    // A sub-window keeps the focus chain to itself: Tab never reaches the fields beneath. Made a
    // child, the dialog forgets its focus field, which it takes again when it shows.
    ownField = dialog->focusWidget();
    dialog->setParent(window, Qt::SubWindow);
    dialog->setAttribute(Qt::WA_NoMousePropagation);
    // Its own ground, as a window has, so that nothing beneath shows through.
    dialog->setAutoFillBackground(true);
    dialog->setGeometry(QRect(QPoint(0, 0), dialog->size()));
    QObject::connect(qApp, &QApplication::focusChanged, dialog,
                     [dialog](QWidget*, QWidget* now) { keepKeys(dialog, now); });
    return true;
}

// While the screen shows, the keys stay in it: a field beneath it that takes the focus (the
// window's activation gives it back to the field it had) hands it to the screen's own field. What
// shows over the screen (a notice, the next screen) keeps it.
void DialogOwner::keepKeys(QWidget* dialog, QWidget* now)
{
    QWidget* window = dialog->parentWidget();
    if (!now || !dialog->isVisible() || !window || now->window() != window->window() ||
        dialog->isAncestorOf(now))
        return;
    QWidget* top = now;
    while (top->parentWidget() && top->parentWidget() != window)
        top = top->parentWidget();
    const QObjectList& stack = window->children();
    if (top->parentWidget() == window && stack.indexOf(top) > stack.indexOf(dialog))
        return;
    QWidget* own = dialog->focusWidget();
    if (!own || !dialog->isAncestorOf(own))
        own = firstField(dialog);
    (own ? own : dialog)->setFocus(Qt::OtherFocusReason);
}

// The first field of dialog that takes the focus, in its focus chain.
QWidget* DialogOwner::firstField(QWidget* dialog)
{
    for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain())
        if (dialog->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
            w->isVisibleTo(dialog) && w->isEnabled())
            return w;
    return nullptr;
}

bool DialogOwner::inWindow(const QWidget* dialog)
{
    return dialog->windowType() == Qt::SubWindow;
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
    if (inWindow(dialog)) {
        // Over everything in the window, with the keys in the dialog's own field.
        dialog->raise();
        if (!ownField || !dialog->isAncestorOf(ownField))
            ownField = firstField(dialog);
        (ownField ? ownField.data() : dialog)->setFocus(Qt::OtherFocusReason);
        return;
    }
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
