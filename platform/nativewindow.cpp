#include "nativewindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdlib>

#include <xcb/xcb.h>

namespace {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window)
{
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    const xcb_window_t root = geometry ? geometry->root : XCB_NONE;
    std::free(geometry);
    return root;
}

} // namespace

bool NativeWindow::onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool NativeWindow::available()
{
    return connection() != nullptr;
}

std::optional<QRect> NativeWindow::clientRect(QWidget* window)
{
    xcb_connection_t* c = connection();
    // winId would create a native window for a widget that has none, so windowHandle is tested
    // first.
    if (!c || !window || !window->windowHandle())
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(c, id);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    // A window's own x and y are relative to its parent, which may be the window manager's frame,
    // so its corner is translated to the root.
    xcb_translate_coordinates_reply_t* origin =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    std::optional<QRect> rect;
    if (geometry && origin)
        rect = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    std::free(geometry);
    std::free(origin);
    return rect;
}

void NativeWindow::placeOver(QWidget* dialog, QWidget* over)
{
    // The toolkit's rounded place goes first; set last, it could undo the exact one.
    dialog->setGeometry(QRect(over->geometry().topLeft(), dialog->size()));
    xcb_connection_t* c = connection();
    const std::optional<QRect> target = clientRect(over);
    if (!c || !target)
        return;
    // The toolkit asks for the client's own place (static gravity), so the window manager keeps
    // the client where it is asked to be and puts its frame around it.
    const uint32_t place[] = {uint32_t(target->x()), uint32_t(target->y())};
    xcb_configure_window(c, xcb_window_t(dialog->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    xcb_flush(c);
}

QRect NativeWindow::insideArea(QWidget* window)
{
    const QRect area = window->geometry();
    const std::optional<QRect> native = clientRect(window);
    const qreal ratio = window->devicePixelRatioF();
    if (!native || ratio <= 0)
        return area;
    // Edges round inwards: at ratio 2, x 101 and width 200 give left 51 and right 150; columns 51
    // to 149 cover pixels 102 to 299, inside 101 to 300.
    const int left = int(std::ceil(native->x() / ratio));
    const int top = int(std::ceil(native->y() / ratio));
    const int right = int(std::floor((native->x() + native->width()) / ratio));
    const int bottom = int(std::floor((native->y() + native->height()) / ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(area);
}

void NativeWindow::flush()
{
    if (xcb_connection_t* c = connection())
        xcb_flush(c);
}
