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
        focusNextPrevChild(false);
        return;
    case Qt::Key_Down:
        focusNextPrevChild(true);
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
