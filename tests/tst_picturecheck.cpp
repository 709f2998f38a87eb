// The check that a committed picture shows what the drawing code draws: it holds across the
// levels by which antialiased edges differ between processors, and fails on a real change.
#include "gifground.h"
#include "menuicons.h"
#include "picturecomparison.h"
#include "pictures.h"
#include "testmain.h"

#include <QPainter>

#include <functional>

namespace {

// A change of one pixel, premultiplied as the comparison sees it.
using PixelChange = std::function<QRgb(QRgb)>;

// The picture with the first count half-covered pixels (its antialiased edges) changed, or with
// every pixel changed for a count below 0.
QImage changed(const QImage& picture, int count, const PixelChange& change)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height() && count != 0; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width() && count != 0; ++x) {
            const bool edge = qAlpha(line[x]) > 0 && qAlpha(line[x]) < 255;
            if (count > 0 && !edge)
                continue;
            line[x] = change(line[x]);
            count -= count > 0;
        }
    }
    return image;
}

// A premultiplied pixel keeps its colour channels within its cover.
QRgb pixel(int red, int green, int blue, int alpha)
{
    alpha = qBound(0, alpha, 255);
    auto channel = [alpha](int value) { return qBound(0, value, alpha); };
    return qRgba(channel(red), channel(green), channel(blue), alpha);
}

PixelChange redBy(int by)
{
    return [by](QRgb p) { return pixel(qRed(p) + by, qGreen(p), qBlue(p), qAlpha(p)); };
}

PixelChange alphaBy(int by)
{
    return [by](QRgb p) { return pixel(qRed(p), qGreen(p), qBlue(p), qAlpha(p) + by); };
}

// Every channel further from nothing, where the pixel is not transparent.
PixelChange allChannelsBy(int by)
{
    return [by](QRgb p) {
        if (qAlpha(p) == 0)
            return p;
        return pixel(qRed(p) + by, qGreen(p) + by, qBlue(p) + by, qAlpha(p) + by);
    };
}

// The colour of the faintest edge pixels (a cover of at most 24) a few levels off in the straight
// form of a PNG file, as processors round it apart: hardly a level once shown.
QImage faintEdgesOff(const QImage& picture, int by)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if (qAlpha(p) > 0 && qAlpha(p) <= 24)
                line[x] = qRgba(qBound(0, qRed(p) + by, 255), qGreen(p), qBlue(p), qAlpha(p));
        }
    }
    return image;
}

QImage movedRight(const QImage& picture)
{
    QImage moved(picture.size(), QImage::Format_ARGB32);
    moved.fill(Qt::transparent);
    QPainter painter(&moved);
    painter.drawImage(1, 0, picture);
    return moved;
}

// One pixel with the given cover of a blue, on a transparent ground.
QImage onePixel(int alpha)
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(1, 2, qRgba(0x3b, 0x7b, 0xc8, alpha));
    return picture;
}

} // namespace

class TestPictureCheck : public QObject
{
    Q_OBJECT

private slots:
    void comparison_data();
    void comparison();
    void gifCut_data();
    void gifCut();
};

void TestPictureCheck::comparison_data()
{
    QTest::addColumn<QImage>("committed");
    QTest::addColumn<QImage>("drawn");
    QTest::addColumn<bool>("alike");
    const QImage about = MenuIcons::about();
    const QImage brislo = Pictures::brislo(64);
    QTest::newRow("one level of red in five edge pixels")
        << changed(about, 5, redBy(1)) << about << true;
    QTest::newRow("one level less cover in five edge pixels")
        << changed(brislo, 5, alphaBy(-1)) << brislo << true;
    QTest::newRow("faint edge pixels ten levels redder, straight")
        << faintEdgesOff(brislo, 10) << brislo << true;
    QTest::newRow("two levels in every channel of every pixel")
        << changed(brislo, -1, allChannelsBy(2)) << brislo << true;
    QTest::newRow("three levels in every channel of every pixel")
        << changed(brislo, -1, allChannelsBy(3)) << brislo << false;
    QTest::newRow("the shape moved by a pixel") << movedRight(about) << about << false;
    QTest::newRow("a badge of another colour") << MenuIcons::remove() << MenuIcons::add() << false;
    QTest::newRow("red brighter by 30 levels") << changed(brislo, -1, redBy(30)) << brislo << false;
    QTest::newRow("another size") << Pictures::brislo(48) << brislo << false;
    QTest::newRow("the same size scaled")
        << Pictures::brislo(128).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        << brislo << false;
    QTest::newRow("no committed picture") << QImage() << about << false;
}

void TestPictureCheck::comparison()
{
    QFETCH(QImage, committed);
    QFETCH(QImage, drawn);
    QFETCH(bool, alike);
    QVERIFY(committed.convertToFormat(QImage::Format_ARGB32) !=
            drawn.convertToFormat(QImage::Format_ARGB32));
    const QString difference = PictureComparison::difference(committed, drawn);
    QVERIFY2(difference.isEmpty() == alike,
             qPrintable(alike ? difference : QStringLiteral("no difference found")));
}

void TestPictureCheck::gifCut_data()
{
    QTest::addColumn<int>("committedCover");
    QTest::addColumn<int>("drawnCover");
    QTest::addColumn<bool>("alike");
    const int cut = GifGround::Cut;
    const int band = PictureComparison::Tolerance;
    QTest::newRow("kept there, transparent here") << cut << cut - 1 << true;
    QTest::newRow("transparent there, kept here") << cut - 1 << cut + band - 1 << true;
    QTest::newRow("both kept") << cut + 40 << cut + 40 << true;
    QTest::newRow("kept there, far below the cut here") << cut << cut - band - 20 << false;
    QTest::newRow("transparent there, well covered here") << cut - 1 << 200 << false;
}

// GIF keeps a pixel whole or drops it: a pixel whose cover lies at the cut may come out either
// way on another processor, as the drawing tool's check allows, and only there.
void TestPictureCheck::gifCut()
{
    QFETCH(int, committedCover);
    QFETCH(int, drawnCover);
    QFETCH(bool, alike);
    const int band = PictureComparison::Tolerance;
    const QImage committed = GifGround::flatten(onePixel(committedCover));
    const QImage drawn = onePixel(drawnCover);
    const QString difference =
        PictureComparison::difference(committed, GifGround::flatten(drawn, GifGround::Cut - band),
                                      GifGround::flatten(drawn, GifGround::Cut + band + 1));
    QVERIFY2(difference.isEmpty() == alike,
             qPrintable(alike ? difference : QStringLiteral("no difference found")));
}

BRISLO_TEST_MAIN(TestPictureCheck)
#include "tst_picturecheck.moc"
