#pragma once

#include <QObject>

class QWidget;

// The context menu of a text field (a line or a text edit), in the phone's shape: the toolkit's
// own menu of the field, inside the window that holds the field and no wider than it, below the
// point it opens at where there is room, else above it. It frees itself once it is closed.
class FieldMenu : public QObject
{
    Q_OBJECT

public:
    // Gives field its menu; the menu lives as long as the field.
    static void install(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
