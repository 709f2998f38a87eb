#pragma once

#include <QImage>
#include <QString>

// Whether a committed picture shows what the drawing code draws, as a person would see it.
//
// Pixels are compared premultiplied, as they add to whatever ground they are shown on: a nearly
// transparent pixel barely shows, whatever colour it has. That is also where processors part:
// Qt turns the drawing into straight alpha for the PNG file with other instructions on other
// processors, which round the colour of half-covered pixels a level or more apart, while the
// premultiplied pixels are the same. The drawing itself may differ too on antialiased edges
// (another processor family, another Qt), so two pictures are alike when they have the same size
// and every channel of every pixel is within Tolerance levels of 255. A moved or changed shape,
// or a changed colour, is far beyond that on some pixel and is reported.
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
