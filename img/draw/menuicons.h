#pragma once

#include <QColor>
#include <QImage>

class QPainter;

// The 20 x 20 icons of the program's menu, drawn for a light menu background: a badge (a disc
// with a white symbol) for about, add and remove, a small object for the other commands.
class MenuIcons
{
public:
    static constexpr int Size = 20;

    static QImage about();    // an "i" on a blue badge
    static QImage clean();    // a broom sweeping, with a sparkle
    static QImage database(); // a stack of disks
    static QImage saveList(); // a floppy disk with a labelled list
    static QImage exit();     // a door with an arrow leaving it
    static QImage add();      // a plus on a green badge
    static QImage remove();   // a minus on a red badge

private:
    static void badge(QPainter& painter, const QColor& fill, const QColor& edge);
    static void sparkle(QPainter& painter, QPointF centre, qreal radius, const QColor& colour);
};
