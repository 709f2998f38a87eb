#include "fieldmenu.h"

#include "nativewindow.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

void FieldMenu::install(QWidget* field)
{
    auto* menu = new FieldMenu(field);
    field->installEventFilter(menu);
    // A click goes to a text edit's viewport, the menu key to the edit.
    if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        text->viewport()->installEventFilter(menu);
}

bool FieldMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    auto* field = static_cast<QWidget*>(parent());
    const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
    QMenu* menu = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(field))
        menu = line->createStandardContextMenu();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        menu = text->createStandardContextMenu(text->viewport()->mapFromGlobal(at));
    if (!menu)
        return QObject::eventFilter(watched, event);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QWidget* window = field->window();
    const QRect area = NativeWindow::insideArea(window);
    menu->setMaximumWidth(area.width());
    const QSize size = menu->sizeHint().boundedTo(area.size());
    QPoint place(qBound(area.left(), at.x(), area.right() + 1 - size.width()), at.y());
    if (place.y() + size.height() > area.bottom() + 1)
        place.ry() = qMax(area.top(), at.y() - size.height());
    menu->popup(place);
    return true;
}
