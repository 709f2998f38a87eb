#include "zoptionsmenu.h"

#include <QKeyEvent>
#include <QPixmap>

ZOptionsMenu::ZOptionsMenu(const QRect& /*rect*/, QWidget* parent, const char* name, int /*flags*/,
                           int /*skinClass*/)
    : QMenu(parent)
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("ZOptionsMenu"));
    setSeparatorsCollapsible(false);
}

ZOptionsMenu::~ZOptionsMenu() = default;

int ZOptionsMenu::insertItem(const QString& text, ZOptionsMenu* subMenu, const QPixmap* icon,
                             bool enabled, int id, int index)
{
    auto* action = new QAction(text, this);
    if (icon && !icon->isNull())
        action->setIcon(QIcon(icon->copy()));
    if (subMenu)
        action->setMenu(subMenu);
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

void ZOptionsMenu::popupAbove(const QPoint& bottomLeft)
{
    const QSize size = sizeHint();
    popup(QPoint(bottomLeft.x(), bottomLeft.y() - size.height()));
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
