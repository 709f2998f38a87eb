#pragma once

#include "xsession.h"

#include <QByteArray>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

// A private Wayland compositor for one test program that places windows as a phone shell does:
// weston with its kiosk shell, on one output of the size given. weston draws into a window of a
// private X server (XSession, without a window manager), whose keyboard is the compositor's seat:
// the keys a test presses on that server (XKeys) reach the program through the compositor, as a
// phone's keys do. WAYLAND_DISPLAY and XDG_RUNTIME_DIR name it once it is up; both end with the
// object.
class WaylandSession
{
public:
    explicit WaylandSession(QSize output);
    ~WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    // Whether the compositor runs and took its output; if not, why not.
    bool ready() const { return failure.isEmpty(); }
    QString whyNot() const { return failure; }

    // What the compositor wrote to its log, for a test's failure report.
    QByteArray log() const;

private:
    bool start(QSize output);
    bool waitUntilReady(int notifySocket);

    XSession x;
    QTemporaryDir runtime; // the compositor's XDG_RUNTIME_DIR, mode 700
    QProcess compositor;
    QString failure;
};
