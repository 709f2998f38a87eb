#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>

#include <cstdint>

struct xcb_connection_t;

// Looks at windows as the X server has them, over a connection of its own, in the screen's
// pixels: where a window's client area and its frame (the window manager's window around it, or
// the window itself without a manager) lie, which frames lie over which, a window's class.
class XProbe
{
public:
    XProbe();
    ~XProbe();
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;

    bool connected() const;

    QRect clientRect(uint32_t window) const;
    QRect frameRect(uint32_t window) const;
    bool viewable(uint32_t window) const;
    // Whether the frame of upper lies above the frame of lower.
    bool stackedAbove(uint32_t upper, uint32_t lower) const;
    // The class half of WM_CLASS.
    QByteArray windowClass(uint32_t window) const;
    // The top-level windows that carry _NET_WM_PID pid.
    QList<uint32_t> windowsOf(qint64 pid) const;

    // Asks for the client area of window at topLeft, as a user's move through the window
    // manager puts it there.
    void moveClient(uint32_t window, const QPoint& topLeft) const;

private:
    uint32_t frameOf(uint32_t window) const;
    uint32_t atom(const char* name) const;
    QList<uint32_t> rootChildren() const;

    xcb_connection_t* c;
    uint32_t root = 0;
};
