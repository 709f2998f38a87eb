/*
 * Asks the X server about windows with xcb queries, each waited for at once, and turns the replies
 * into Qt values. Questions about frames go through frameOf, which climbs to the child of the
 * root, so that stacking is compared between siblings. The connection follows DISPLAY at
 * construction, so the server has to be up by then. For rectangles, map state and class a missing
 * reply, as for a window already gone, gives an empty or false result.
 */
#include "xprobe.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

// xcb allocates replies with malloc, so free() and not delete has to release them.
template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> Owned<Reply> own(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

} // namespace

XProbe::XProbe()
    : c(xcb_connect(nullptr, nullptr))
{
    // xcb_connect returns an object even when it fails, so the error is asked for before the setup
    // is read; without a connection root stays 0.
    if (connected())
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

XProbe::~XProbe()
{
    xcb_disconnect(c);
}

bool XProbe::connected() const
{
    return !xcb_connection_has_error(c);
}

QRect XProbe::clientRect(uint32_t window) const
{
    // The geometry of a framed window is relative to its frame, so only the size is taken from it.
    // The position comes from translating the corner (0, 0) to the root: a client at (1, 20) in a
    // borderless frame at (100, 50) lies at (101, 70).
    auto geometry = own(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    auto origin = own(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    if (!geometry || !origin)
        return QRect();
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

// The ancestor of window that is a child of the root: the frame a window manager made, or the
// window itself. Its outer edge counts, border included.
uint32_t XProbe::frameOf(uint32_t window) const
{
    for (;;) {
        auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == root || tree->parent == XCB_NONE)
            return window;
        window = tree->parent;
    }
}

QRect XProbe::frameRect(uint32_t window) const
{
    const uint32_t frame = frameOf(window);
    auto geometry = own(xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr));
    if (!geometry)
        return QRect();
    // X gives the outer corner of the border but the size without it: a width of 200 with a border
    // of 1 makes 202.
    const int border = geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

bool XProbe::viewable(uint32_t window) const
{
    auto attributes =
        own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QList<uint32_t> XProbe::rootChildren() const
{
    auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    QList<uint32_t> children;
    if (tree) {
        const xcb_window_t* child = xcb_query_tree_children(tree.get());
        children = QList<uint32_t>(child, child + xcb_query_tree_children_length(tree.get()));
    }
    return children;
}

// The root lists its children from the bottom of the stack to the top.
bool XProbe::stackedAbove(uint32_t upper, uint32_t lower) const
{
    const QList<uint32_t> stack = rootChildren();
    const qsizetype up = stack.indexOf(frameOf(upper));
    const qsizetype down = stack.indexOf(frameOf(lower));
    // indexOf gives -1 for a frame that is not in the list, which must not count as lying lowest.
    return up >= 0 && down >= 0 && up > down;
}

uint32_t XProbe::atom(const char* name) const
{
    auto reply = own(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

QByteArray XProbe::windowClass(uint32_t window) const
{
    // 256 counts four-byte units, so up to 1024 bytes are read. The value is two strings, each
    // ended by a NUL: "a", NUL, "B", NUL splits into "a", "B" and an empty piece, and index 1 is
    // the class.
    auto property = own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (!property)
        return QByteArray();
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(property.get())),
                           xcb_get_property_value_length(property.get()));
    const QList<QByteArray> halves = value.split('\0');
    return halves.size() >= 2 ? halves.at(1) : QByteArray();
}

// The clients below the root, also those that a window manager framed.
QList<uint32_t> XProbe::windowsOf(qint64 pid) const
{
    const uint32_t pidAtom = atom("_NET_WM_PID");
    QList<uint32_t> found;
    QList<uint32_t> pending = rootChildren();
    while (!pending.isEmpty()) {
        const uint32_t window = pending.takeFirst();
        auto property = own(xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (property && xcb_get_property_value_length(property.get()) == 4 &&
            *static_cast<const uint32_t*>(xcb_get_property_value(property.get())) == pid) {
            found.append(window);
            // The search does not go below a match, so windows inside a found one are not listed.
            continue;
        }
        auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (tree) {
            const xcb_window_t* child = xcb_query_tree_children(tree.get());
            pending.append(
                QList<uint32_t>(child, child + xcb_query_tree_children_length(tree.get())));
        }
    }
    return found;
}

void XProbe::moveClient(uint32_t window, const QPoint& topLeft) const
{
    // A negative coordinate wraps here, but the server reads the low bits as a signed number
    // again.
    const uint32_t place[] = {uint32_t(topLeft.x()), uint32_t(topLeft.y())};
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    xcb_flush(c);
}
