/*
 * Runs a top-level window as an application-modal dialog. exec shows it and waits in a nested
 * event loop; accept and reject go through done, which hides the window, ends that loop and stores
 * the code exec returns.
 */
#include "basedlg.h"

#include "zapplication.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

MyBaseDlg::MyBaseDlg()
    : ZKbMainWidget(3, nullptr, "ZMainWidget", Qt::Window)
{
    setWindowModality(Qt::ApplicationModal);
    inLoop = false;
}

MyBaseDlg::~MyBaseDlg() = default;

int MyBaseDlg::exec()
{
    resultCode = 0;
    // Cover the screen the dialog was opened from.
    if (QWidget* main = ZApplication::instance() ? ZApplication::instance()->mainWidget() : nullptr;
        main && main != this)
        move(main->pos());
    // Read before show, because activating the dialog changes the active window; the QPointer
    // becomes null if that window is deleted meanwhile.
    const QPointer<QWidget> before = QApplication::activeWindow();
    show();
    activateWindow();
    QEventLoop ownLoop;
    loop = &ownLoop;
    inLoop = true;
    ownLoop.exec(QEventLoop::DialogExec);
    loop = nullptr;
    inLoop = false;
    // The screen the dialog was opened from takes the keys again.
    if (before && before != this && before->isVisible())
        before->activateWindow();
    return resultCode;
}

void MyBaseDlg::done(int r)
{
    hide();
    if (inLoop && loop) {
        // exit only tells the loop to stop: exec resumes after done has returned, so it reads the
        // code stored below.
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
