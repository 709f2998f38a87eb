#pragma once

#include <QList>
#include <QString>

#include <cstdint>

struct xcb_connection_t;

// Presses keys on the X server of DISPLAY as its keyboard would (XTEST): the window under the
// pointer takes them. The pointer is put in the screen's top left corner, where a program drawn
// by a compositor in its window (WaylandSession) never lies, so that no row follows it. The
// server repeats no key that is held: a key goes down and up when the test says.
class XKeys
{
public:
    XKeys();
    ~XKeys();
    XKeys(const XKeys&) = delete;
    XKeys& operator=(const XKeys&) = delete;

    bool connected() const;

    // Presses or lets go a key of the toolkit's names (Qt::Key_F1, Qt::Key_Down, Qt::Key_A, the
    // code of a mark on an unshifted key); false when the server's keyboard has no such key.
    bool down(int qtKey);
    bool up(int qtKey);
    // Lets go every key that is down.
    void upAll();

private:
    uint8_t keycodeOf(uint32_t keysym) const;
    bool send(uint8_t type, int qtKey);

    xcb_connection_t* c;
    uint32_t root = 0;
    QList<int> held;
};
