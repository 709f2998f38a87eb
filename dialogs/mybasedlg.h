#pragma once

#include "dialogowner.h"
#include "zkbmainwidget.h"

class QEventLoop;

// A phone screen run as a modal dialog: create it with new, run it with exec (1 accepted,
// 0 rejected, or the code given to done), read its results, delete it.
//
// exec runs a nested event loop of its own; done hides the dialog, stores the result and ends
// that loop, and only that loop: a done without exec just hides and stores. A dialog that is the
// application's main widget also ends the application when it is closed.
//
// The dialog covers the window it belongs to (the modal screen it is opened over, or else the
// application's main widget) and is transient for it; when it closes, that window takes the
// keys again in the field that had them. On Wayland it is drawn inside that window (DialogOwner).
class MyBaseDlg : public ZKbMainWidget
{
    Q_OBJECT

public:
    MyBaseDlg();
    ~MyBaseDlg() override;

    int exec();
    int result() const { return resultCode; }
    void setVisible(bool visible) override;

protected slots:
    virtual void done(int r);
    virtual void accept();
    virtual void reject();

protected:
    void showEvent(QShowEvent* event) override;

private:
    DialogOwner owner;
    bool inLoop = false;
    int resultCode = 0;
    QEventLoop* loop = nullptr;
};
