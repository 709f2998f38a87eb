#include "xkeys.h"

#include <Qt>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

// The X keysyms of the toolkit's keys that the phone's screens use.
uint32_t keysymOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_F1:
        return 0xffbe;
    case Qt::Key_F2:
        return 0xffbf;
    case Qt::Key_Left:
        return 0xff51;
    case Qt::Key_Up:
        return 0xff52;
    case Qt::Key_Right:
        return 0xff53;
    case Qt::Key_Down:
        return 0xff54;
    case Qt::Key_PageUp:
        return 0xff55;
    case Qt::Key_PageDown:
        return 0xff56;
    case Qt::Key_Return:
        return 0xff0d;
    case Qt::Key_Escape:
        return 0xff1b;
    case Qt::Key_Menu:
        return 0xff67;
    case Qt::Key_Space:
        return 0x20;
    default:
        // Latin-1 characters are their own keysyms; letters are named by their small form.
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
            return uint32_t(qtKey - Qt::Key_A + 'a');
        return qtKey > 0x20 && qtKey < 0x7f ? uint32_t(qtKey) : 0;
    }
}

} // namespace

XKeys::XKeys()
    : c(xcb_connect(nullptr, nullptr))
{
    if (!connected())
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    root = screen->root;
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, 2, 2, 0);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_CURRENT_TIME);
    const uint32_t noRepeat = XCB_AUTO_REPEAT_MODE_OFF;
    xcb_change_keyboard_control(c, XCB_KB_AUTO_REPEAT_MODE, &noRepeat);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

XKeys::~XKeys()
{
    xcb_disconnect(c);
}

bool XKeys::connected() const
{
    return !xcb_connection_has_error(c);
}

// The key that gives keysym without a modifier.
uint8_t XKeys::keycodeOf(uint32_t keysym) const
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr),
        &std::free);
    if (!mapping || keysym == 0)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    for (int key = 0; key < count; ++key)
        if (syms[key * perKey] == keysym)
            return uint8_t(setup->min_keycode + key);
    return 0;
}

bool XKeys::send(uint8_t type, int qtKey)
{
    const uint8_t keycode = keycodeOf(keysymOf(qtKey));
    if (!connected() || keycode == 0)
        return false;
    xcb_test_fake_input(c, type, keycode, XCB_CURRENT_TIME, root, 0, 0, 0);
    // A round trip: the server has taken the event when it answers.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return true;
}

bool XKeys::down(int qtKey)
{
    if (!send(XCB_KEY_PRESS, qtKey))
        return false;
    held.append(qtKey);
    return true;
}

bool XKeys::up(int qtKey)
{
    if (!held.removeOne(qtKey))
        return true;
    return send(XCB_KEY_RELEASE, qtKey);
}

void XKeys::upAll()
{
    while (!held.isEmpty())
        up(held.last());
}
