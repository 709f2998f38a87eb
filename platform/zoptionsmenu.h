#pragma once

#include <QMap>
#include <QMenu>

class QPixmap;

// The options menu of a soft key: rows with an optional icon, separators and submenus.
//
// Every row has an id; a row either opens its submenu or, once connected, calls a slot. Arrows
// and Enter work the rows, Right or Enter opens a submenu, Left or Esc closes a menu.
//
// Menus stay on the phone's screen, between the title and the soft keys. A submenu opens over
// its parent as on the phone: from the screen's right edge inward to the parent's left edge, just
// above the chosen row (or below it, where there is no room above), so that the rows of the path
// stay readable. The rows it lies over are hidden whole, never cut, and it leaves the rows of the
// menus further down the path alone where they show.
class ZOptionsMenu : public QMenu
{
    Q_OBJECT

public:
    ZOptionsMenu(const QRect& rect, QWidget* parent, const char* name = nullptr, int flags = 0,
                 int skinClass = 2);
    ~ZOptionsMenu() override;

    // Inserts a row at index (-1 appends). The row keeps its own copy of the icon.
    int insertItem(const QString& text, ZOptionsMenu* subMenu, const QPixmap* icon, bool enabled,
                   int id, int index = -1);
    int insertSeparator(int id, int index = -1);
    // Connects choosing the row to a slot given by name, as SLOT() writes it ("1about()").
    bool connectItem(int id, const QObject* receiver, const char* slot);

    QAction* item(int id) const { return rows.value(id); }

    // Opens the menu with its bottom left corner at bottomLeft, moved into the screen.
    void popupAbove(const QPoint& bottomLeft);

    // The area of the screen that menus take, in global coordinates.
    QRect screenArea() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void place(QAction* action, int index);
    void widenOverParent();
    QRect placeOverParent() const;
    QRect rowRect(QAction* row) const;
    QRect coverWholeRows(QRect rect) const;
    bool leavesPathReadable(const QRect& rect) const;

    QMap<int, QAction*> rows;
    ZOptionsMenu* parentMenu = nullptr; // the menu whose row opens this one
    QAction* parentRow = nullptr;
};
