#pragma once

#include <QMap>
#include <QMenu>

class QPixmap;

// The options menu of a soft key: rows with an optional icon, separators and submenus.
//
// Every row has an id; a row either opens its submenu or, once connected, calls a slot. Arrows
// and Enter work the rows, Right or Enter opens a submenu, Left or Esc closes a menu.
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

    // Opens the menu with its bottom left corner at bottomLeft.
    void popupAbove(const QPoint& bottomLeft);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place(QAction* action, int index);

    QMap<int, QAction*> rows;
};
