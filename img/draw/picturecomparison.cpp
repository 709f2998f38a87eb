#include "picturecomparison.h"

#include <algorithm>
#include <cstdlib>

namespace {

QImage premultiplied(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString sizeText(const QImage& image)
{
    return QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
}

} // namespace

QString PictureComparison::difference(const QImage& committed, const QImage& drawn,
                                      const QImage& drawnOtherwise)
{
    if (committed.isNull() || drawn.isNull())
        return QStringLiteral("no picture");
    if (committed.size() != drawn.size())
        return QStringLiteral("size %1, drawn %2").arg(sizeText(committed), sizeText(drawn));
    const QImage a = premultiplied(committed);
    const QImage b = premultiplied(drawn);
    const QImage c = drawnOtherwise.size() == drawn.size() ? premultiplied(drawnOtherwise) : b;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        const auto* lineC = reinterpret_cast<const QRgb*>(c.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int off = std::min(distance(lineA[x], lineB[x]), distance(lineA[x], lineC[x]));
            if (off > Tolerance)
                return QStringLiteral("pixel (%1, %2) is #%3, drawn #%4: %5 levels apart")
                    .arg(x)
                    .arg(y)
                    .arg(lineA[x], 8, 16, QLatin1Char('0'))
                    .arg(lineB[x], 8, 16, QLatin1Char('0'))
                    .arg(off);
        }
    }
    return QString();
}

// The largest difference of the four channels.
int PictureComparison::distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                     std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}
