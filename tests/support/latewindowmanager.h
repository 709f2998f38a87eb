#pragma once

#include <QObject>
#include <QWidget>

// Stands for a window manager that hands the activation back late. Under X11, when a dialog
// closes, the window beneath is activated only when the window manager answers, so the code that
// closed the dialog goes on (and shows a notice, say) while no window of the program is active.
// The offscreen platform activates at once; while this object lives, a window activated after a
// dialog has closed loses the activation again to a stand-in for the desktop, until handBack. A
// dialog that opens takes the activation at once, as a new window does under a window manager.
class LateWindowManager : public QObject
{
    Q_OBJECT

public:
    LateWindowManager();
    ~LateWindowManager() override;

    // The window manager's late answer: activates window; false if it never becomes active.
    bool handBack(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget desktop;
    bool lagging = false;
};
