#pragma once

#include <QImage>
#include <QString>

// Whether a committed picture shows what the drawing code draws, as a person would see it.
//
// Qt's raster engine takes other paths on other processors, and antialiased edges then come out
// a level or so apart in a channel. So two pictures are alike when they have the same size and
// every channel of every pixel is within Tolerance levels of 255. Pixels are compared
// premultiplied, as they add to whatever ground they are shown on: a nearly transparent pixel
// barely shows, whatever colour it has. A moved or changed shape, or a changed colour, is far
// beyond the tolerance on some pixel and is reported.
class PictureComparison
{
public:
    static constexpr int Tolerance = 2;

    // What differs beyond the tolerance, or an empty text when the pictures are alike. Where
    // the drawing may come out two ways, each pixel may be alike to either of them.
    static QString difference(const QImage& committed, const QImage& drawn,
                              const QImage& drawnOtherwise = QImage());

private:
    static int distance(QRgb a, QRgb b);
};
