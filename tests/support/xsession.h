#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <sys/types.h>

// A private X server (Xvfb) for one test program, with a window manager (openbox) on it unless
// told otherwise. The server picks a free display itself (-displayfd), so that test programs
// that run side by side never meet; DISPLAY names it once it is up. Both end with the object.
class XSession
{
public:
    enum class Manager { Openbox, None };

    explicit XSession(Manager manager, QSize screen = QSize(1600, 1400));
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Whether the server (and the window manager) runs; if not, why not.
    bool ready() const { return failure.isEmpty(); }
    QString whyNot() const { return failure; }

    // The manager the environment asks for: BRISLO_X_MANAGER=none for none, else openbox.
    static Manager fromEnvironment();

private:
    bool startServer(QSize screen);
    bool startManager();
    bool managerRuns() const;
    bool managerTakesWindows() const;

    QString failure;
    pid_t server = -1;
    pid_t manager = -1;
};
