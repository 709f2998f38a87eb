#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

// The windows of the program as the X server has them, in the screen's own pixels.
//
// The toolkit keeps a window's place in its own scaled pixels, rounded: with a scale factor of 2
// a window that the user moved to an odd pixel is known one pixel off. A dialog that must take
// the main window's place exactly is placed here, from where the server has the main window. On
// any other display system these do nothing and the toolkit's idea of the place is all there is:
// on Wayland, where only the compositor places windows, the dialogs are drawn inside the window
// they belong to (DialogOwner).
class NativeWindow
{
public:
    // Whether the program draws on an X server.
    static bool available();
    // Whether it draws on a Wayland compositor.
    static bool onWayland();

    // Where the client area of window lies on the screen; nothing off X or when it has none.
    static std::optional<QRect> clientRect(QWidget* window);

    // Puts the client area of dialog where the client area of over is. The window manager frames
    // it as it framed over, so both frames meet as well.
    static void placeOver(QWidget* dialog, QWidget* over);

    // The toolkit's area of window, shrunk to what lies inside its area on the screen: what is
    // placed in it stays inside the window whatever the rounding.
    static QRect insideArea(QWidget* window);

    // Sends what is pending to the server, also while the program works without an event loop.
    static void flush();
};
