#pragma once

#include <QImage>
#include <QPainter>

// A transparent square picture to draw on with antialiasing, in a grid of units that is scaled
// to the picture's size: a drawing made on a 64-unit grid fills a 48 or a 128 pixel picture.
class Canvas
{
public:
    explicit Canvas(int size, qreal grid = 0);

    QPainter& painter() { return paint; }
    // Ends the drawing and gives the picture with straight (not premultiplied) alpha.
    QImage image();

private:
    QImage picture;
    QPainter paint;
};
