#include "mybasedlg.h"

#include "zapplication.h"

#include <QEventLoop>
#include <QShowEvent>

// A top-level window, modal for the whole application. Its kind is the dialog's, so that the
// window system keeps it with the window it belongs to (a plain window is never transient).
MyBaseDlg::MyBaseDlg()
    : ZKbMainWidget(3, nullptr, "ZMainWidget", Qt::Dialog)
{
    setWindowModality(Qt::ApplicationModal);
    inLoop = false;
}

MyBaseDlg::~MyBaseDlg() = default;

int MyBaseDlg::exec()
{
    resultCode = 0;
    show();
    activateWindow();
    QEventLoop ownLoop;
    loop = &ownLoop;
    inLoop = true;
    ownLoop.exec(QEventLoop::DialogExec);
    loop = nullptr;
    inLoop = false;
    return resultCode;
}

void MyBaseDlg::setVisible(bool visible)
{
    if (visible && !isVisible())
        owner.enterWindow(this);
    ZKbMainWidget::setVisible(visible);
}

// The dialog takes the place of the screen it belongs to: the same client area, the same frame.
void MyBaseDlg::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        owner.takeScreen(this);
    }
    ZKbMainWidget::showEvent(event);
}

void MyBaseDlg::done(int r)
{
    const bool shown = isVisible();
    hide();
    if (shown)
        owner.giveBack();
    if (inLoop && loop) {
        loop->exit();
        inLoop = false;
    }
    resultCode = r;
    if (ZApplication* application = ZApplication::instance();
        application && application->mainWidget() == this)
        ZApplication::quit();
}

void MyBaseDlg::accept()
{
    done(1);
}

void MyBaseDlg::reject()
{
    done(0);
}
