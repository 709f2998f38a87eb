/*
 * Leaves each pixel either fully transparent or fully opaque, working on a copy so that the given
 * image stays as it is.
 */
#include "gifground.h"

#include <QColor>

QImage GifGround::flatten(const QImage& image, int cut)
{
    const QColor ground(0xf2, 0xf2, 0xf2);
    QImage flat = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < flat.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < flat.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha < cut) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            auto blend = [alpha](int colour, int back) {
                // Adding 127 rounds to the nearest: black at alpha 128 over 242 gives (0 + 30734 +
                // 127) / 255 = 121.
                return (colour * alpha + back * (255 - alpha) + 127) / 255;
            };
            line[x] =
                qRgb(blend(qRed(line[x]), ground.red()), blend(qGreen(line[x]), ground.green()),
                     blend(qBlue(line[x]), ground.blue()));
        }
    }
    return flat;
}
