#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

// The program's own picture, and the pictures of its screens and lists.
class Pictures
{
public:
    // A blue shield with a white check mark, drawn on a 64-unit grid for any size.
    static QImage brislo(int size);
    static QImage folder();       // 32 x 32, a clean folder, for the about screen
    static QImage questionMark(); // 32 x 32, a white question mark on a blue badge
    static QImage smallFolder();  // 16 x 16, for lists
    static QImage smallFile();    // 16 x 16, a page with a folded corner and lines of text

private:
    // A folder whose body fills the rectangle, with its tab on the top left.
    static void drawFolder(QPainter& painter, const QRectF& body, qreal tabWidth, qreal tabHeight);
};
