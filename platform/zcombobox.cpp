#include "zcombobox.h"

#include <QKeyEvent>

ZComboBox::ZComboBox(QWidget* parent, const char* name, bool readOnly)
    : QComboBox(parent)
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("ZComboBox"));
    setEditable(!readOnly);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumWidth(120);
}

ZComboBox::~ZComboBox() = default;

void ZComboBox::insertItem(const QString& text, int index)
{
    QComboBox::insertItem(index < 0 ? count() : index, text);
}

void ZComboBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        focusNeighbour(false);
        return;
    case Qt::Key_Down:
        focusNeighbour(true);
        return;
    case Qt::Key_Left:
        if (currentIndex() > 0)
            setCurrentIndex(currentIndex() - 1);
        return;
    case Qt::Key_Right:
        if (currentIndex() + 1 < count())
            setCurrentIndex(currentIndex() + 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        showPopup();
        return;
    default:
        QComboBox::keyPressEvent(event);
    }
}

// The arrows never take the focus out of the form's selectors, to a field that shows no focus or
// to another part of the window: only a selector that can take the focus is a stop.
void ZComboBox::focusNeighbour(bool next)
{
    for (QWidget* widget = next ? nextInFocusChain() : previousInFocusChain();
         widget && widget != this;
         widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain()) {
        auto* combo = qobject_cast<ZComboBox*>(widget);
        if (combo && combo->parentWidget() == parentWidget() && combo->isVisible() &&
            combo->isEnabled() && (combo->focusPolicy() & Qt::TabFocus)) {
            combo->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}
