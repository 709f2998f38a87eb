#include "zoptionsmenu.h"

#include "nativewindow.h"
#include "zskin.h"

#include <QKeyEvent>
#include <QPixmap>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

ZOptionsMenu::ZOptionsMenu(const QRect& /*rect*/, QWidget* parent, const char* name, int /*flags*/,
                           int /*skinClass*/)
    : QMenu(parent)
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("ZOptionsMenu"));
    setSeparatorsCollapsible(false);
    connect(this, &QMenu::aboutToShow, this, &ZOptionsMenu::widenOverParent);
}

ZOptionsMenu::~ZOptionsMenu() = default;

int ZOptionsMenu::insertItem(const QString& text, ZOptionsMenu* subMenu, const QPixmap* icon,
                             bool enabled, int id, int index)
{
    auto* action = new QAction(text, this);
    if (icon && !icon->isNull())
        action->setIcon(QIcon(icon->copy()));
    if (subMenu) {
        action->setMenu(subMenu);
        subMenu->parentMenu = this;
        subMenu->parentRow = action;
    }
    action->setEnabled(enabled);
    rows.insert(id, action);
    place(action, index);
    return id;
}

int ZOptionsMenu::insertSeparator(int id, int index)
{
    auto* action = new QAction(this);
    action->setSeparator(true);
    rows.insert(id, action);
    place(action, index);
    return id;
}

bool ZOptionsMenu::connectItem(int id, const QObject* receiver, const char* slot)
{
    QAction* action = rows.value(id);
    return action && receiver && slot && connect(action, SIGNAL(triggered()), receiver, slot);
}

void ZOptionsMenu::place(QAction* action, int index)
{
    const QList<QAction*> present = actions();
    if (index >= 0 && index < present.size())
        insertAction(present.at(index), action);
    else
        addAction(action);
}

QRect ZOptionsMenu::screenArea() const
{
    const ZOptionsMenu* top = this;
    while (top->parentMenu)
        top = top->parentMenu;
    QWidget* owner = top->parentWidget();
    if (!owner)
        return QRect();
    return NativeWindow::insideArea(owner->window())
        .adjusted(0, ZSkin::HeaderHeight, 0, -ZSkin::SoftKeyHeight);
}

void ZOptionsMenu::popupAbove(const QPoint& bottomLeft)
{
    const QSize size = sizeHint();
    QPoint topLeft(bottomLeft.x(), bottomLeft.y() - size.height());
    if (const QRect area = screenArea(); area.isValid()) {
        topLeft.rx() = qMax(area.left(), qMin(topLeft.x(), area.right() + 1 - size.width()));
        topLeft.ry() = qMin(topLeft.y(), area.bottom() + 1 - size.height());
    }
    popup(topLeft);
    // Opened from the keyboard or the mouse alike, the first row is ready for the arrows.
    for (QAction* action : actions()) {
        if (!action->isSeparator() && action->isEnabled()) {
            setActiveAction(action);
            break;
        }
    }
}

// Enter on a row with a submenu opens it, as Right does.
void ZOptionsMenu::keyPressEvent(QKeyEvent* event)
{
    QAction* active = activeAction();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && active &&
        active->menu()) {
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QMenu::keyPressEvent(&right);
        return;
    }
    QMenu::keyPressEvent(event);
}

void ZOptionsMenu::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && parentMenu && parentMenu->isVisible()) {
        setGeometry(placeOverParent());
        // A submenu stands on the menu it opens from: on Wayland a popup is placed relative to
        // its parent window, and only the topmost open popup may be the parent of the next.
        if (windowHandle() && parentMenu->windowHandle())
            windowHandle()->setTransientParent(parentMenu->windowHandle());
    }
    QMenu::showEvent(event);
}

// A submenu reaches from the screen's right edge to its parent's left edge, so that every row of
// the parent it lies over is hidden whole. Set before the menu lays its rows out.
void ZOptionsMenu::widenOverParent()
{
    if (!parentMenu || !parentMenu->isVisible())
        return;
    const QRect area = screenArea();
    setMinimumWidth(qMax(0, area.right() + 1 - qMax(area.left(), parentMenu->geometry().left())));
}

// Just above the parent's chosen row, else just below it; where neither leaves the path readable,
// as near to the chosen row as the screen allows.
QRect ZOptionsMenu::placeOverParent() const
{
    const QRect area = screenArea();
    const QSize size = sizeHint();
    const QRect chosen = parentMenu->rowRect(parentRow);
    const int right = area.right() + 1;
    const int left = qMax(area.left(), qMin(parentMenu->geometry().left(), right - size.width()));
    const QRect above(left, chosen.top() - size.height(), right - left, size.height());
    const QRect below(left, chosen.bottom() + 1, right - left, size.height());
    for (const QRect& candidate : {above, below}) {
        const QRect rect = coverWholeRows(candidate);
        if (area.contains(rect) && leavesPathReadable(rect))
            return rect;
    }
    QRect rect = above;
    rect.moveTop(qMax(area.top(), qMin(rect.top(), area.bottom() + 1 - rect.height())));
    return rect;
}

// Where a row of this menu lies on the screen.
QRect ZOptionsMenu::rowRect(QAction* row) const
{
    return actionGeometry(row).translated(geometry().topLeft());
}

// Grows rect over the parent's rows that it would cut through, so that none shows in part.
QRect ZOptionsMenu::coverWholeRows(QRect rect) const
{
    for (QAction* row : parentMenu->actions()) {
        const QRect r = parentMenu->rowRect(row);
        if (row->isSeparator() || !r.intersects(rect) || rect.contains(r))
            continue;
        rect.setTop(qMin(rect.top(), r.top()));
        rect.setBottom(qMax(rect.bottom(), r.bottom()));
    }
    return rect;
}

// The chosen row of every menu of the path stays free, and rect lies over no row of a menu further
// down the path that shows (one that the menus between do not hide).
bool ZOptionsMenu::leavesPathReadable(const QRect& rect) const
{
    QList<const ZOptionsMenu*> between;
    for (const ZOptionsMenu* menu = this; menu->parentMenu; menu = menu->parentMenu) {
        const ZOptionsMenu* below = menu->parentMenu;
        if (below->rowRect(menu->parentRow).intersects(rect))
            return false;
        if (below != parentMenu) {
            for (QAction* row : below->actions()) {
                const QRect r = below->rowRect(row);
                const bool hidden =
                    std::any_of(between.cbegin(), between.cend(), [&r](const ZOptionsMenu* over) {
                        return over->geometry().contains(r);
                    });
                if (!row->isSeparator() && r.intersects(rect) && !hidden)
                    return false;
            }
        }
        between.append(below);
    }
    return true;
}
