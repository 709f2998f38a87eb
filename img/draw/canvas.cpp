/*
 * Keeps a painter open on its own picture from construction until image() is called, after which
 * nothing more can be drawn.
 */
#include "canvas.h"

Canvas::Canvas(int size, qreal grid)
    : picture(size, size, QImage::Format_ARGB32_Premultiplied)
{
    picture.fill(Qt::transparent);
    paint.begin(&picture);
    paint.setRenderHint(QPainter::Antialiasing);
    if (grid > 0)
        paint.scale(size / grid, size / grid);
}

QImage Canvas::image()
{
    if (paint.isActive())
        paint.end();
    return picture.convertToFormat(QImage::Format_ARGB32);
}
