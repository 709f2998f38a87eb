// The pictures the build draws, in the places the program and the desktop take them from, and
// the GIF writer they are written with.
#include "gifwriter.h"
#include "testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <functional>

namespace {

QString programDir()
{
    return QFileInfo(QStringLiteral(BRISLO_PROGRAM)).absolutePath();
}

QString buildDir()
{
    return QStringLiteral(BRISLO_BINARY_DIR);
}

QByteArray head(const QString& path, int length)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(length) : QByteArray();
}

int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) >= 128;
    return count;
}

// What a GIF can hold of a pixel: transparent below alpha 128, else its colour, opaque.
QRgb asGifPixel(QRgb pixel)
{
    return qAlpha(pixel) < 128 ? 0 : qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

QRgb readPixel(QRgb pixel)
{
    return qAlpha(pixel) == 0 ? 0 : pixel;
}

QImage picture(int width, int height, const std::function<QRgb(int, int)>& pixel)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, pixel(x, y));
    return image;
}

QImage noise(int width, int height, int colourCount, quint32 seed)
{
    QRandomGenerator random(seed);
    QList<QRgb> colours;
    for (int i = 0; i < colourCount; ++i)
        colours.append(random.generate() | 0xff000000);
    return picture(width, height, [&](int, int) { return colours[random.bounded(colourCount)]; });
}

QImage readBack(const QImage& image)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.gif"));
    if (!GifWriter::write(image, path))
        return {};
    QImageReader reader(path);
    if (reader.format() != "gif")
        return {};
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Reads the LZW codes of a GIF as the strictest reader does: every code must be one that exists
// at that point, read at the width the table has grown to, and the end code must come at that
// width, right at the end of the image data. Returns what is wrong, or nothing.
QString strictCodeProblem(const QByteArray& gif, qsizetype pixelCount)
{
    const auto byte = [&](qsizetype at) { return at < gif.size() ? quint8(gif[at]) : 0; };
    qsizetype at = 13 + 3 * (2 << (byte(10) & 7)) + 8 + 10;
    const int minimumCodeSize = byte(at++);
    QByteArray data;
    while (at < gif.size() && byte(at) != 0) {
        data.append(gif.mid(at + 1, byte(at)));
        at += 1 + byte(at);
    }
    if (at + 2 != gif.size())
        return QStringLiteral("the data blocks do not end just before the trailer");

    const int clearCode = 1 << minimumCodeSize;
    int codeSize = minimumCodeSize + 1, nextCode = 0;
    qsizetype bitAt = 0, pixels = 0;
    QList<qsizetype> lengths; // of the string of every code in the table
    int previous = -1;
    while (bitAt + codeSize <= data.size() * 8) {
        int code = 0;
        for (int bit = 0; bit < codeSize; ++bit, ++bitAt)
            code |= (quint8(data[bitAt / 8]) >> (bitAt % 8) & 1) << bit;
        if (code == clearCode) {
            lengths = QList<qsizetype>(clearCode + 2, 1);
            codeSize = minimumCodeSize + 1;
            nextCode = clearCode + 2;
            previous = -1;
            continue;
        }
        if (code == clearCode + 1) {
            if (pixels != pixelCount)
                return QStringLiteral("%1 pixels instead of %2").arg(pixels).arg(pixelCount);
            if ((data.size() * 8 - bitAt) >= 8)
                return QStringLiteral("bytes after the end code");
            return {};
        }
        if (lengths.isEmpty() || code > nextCode || (previous < 0 && code >= clearCode) ||
            (code == nextCode && previous < 0))
            return QStringLiteral("code %1 where the next free code is %2").arg(code).arg(nextCode);
        const qsizetype length = code == nextCode ? lengths[previous] + 1 : lengths[code];
        if (previous >= 0 && nextCode < 4096) {
            lengths.append(lengths[previous] + 1);
            if (++nextCode >= (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        pixels += length;
        previous = code;
    }
    return QStringLiteral("no end code");
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void pictureInPlace_data();
    void pictureInPlace();
    void stockIconFromResources_data();
    void stockIconFromResources();
    void gifRoundTrip_data();
    void gifRoundTrip();
    void gifCodesForStrictReaders();
    void gifWithTooManyColours();
    void gifWriteFailures();
};

void TestPictures::pictureInPlace_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("format");
    const QString program = programDir() + u'/';
    const QString theme = buildDir() + QStringLiteral("/icons/hicolor/");
    const QString stock = buildDir() + QStringLiteral("/stockicons/");
    for (const char* icon : {"about", "white", "properties", "edit", "exit", "add", "remove"}) {
        const QString path = program + QStringLiteral("img/%1.png").arg(QLatin1String(icon));
        QTest::newRow(icon) << path << 20 << QByteArray("png");
    }
    QTest::newRow("program") << program + "Brislo.png" << 64 << QByteArray("png");
    QTest::newRow("folder") << program + "folder.png" << 32 << QByteArray("png");
    QTest::newRow("question") << program + "Dialog_Question_Mark.gif" << 32 << QByteArray("gif");
    QTest::newRow("desktop 48") << theme + "48x48/apps/brislo.png" << 48 << QByteArray("png");
    QTest::newRow("desktop 128") << theme + "128x128/apps/brislo.png" << 128 << QByteArray("png");
    QTest::newRow("stock folder") << stock + "FMMS_Personal_Folder_S.gif" << 16
                                  << QByteArray("gif");
    QTest::newRow("stock file") << stock + "FMMS_Personal_File_S.gif" << 16 << QByteArray("gif");
}

// Every picture is a real file of its format and size, with a transparent ground at its corners
// and a drawing that covers a good part of it.
void TestPictures::pictureInPlace()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    QFETCH(QByteArray, format);
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    const QByteArray signature = format == "png" ? QByteArray("\x89PNG\r\n\x1a\n") : "GIF89a";
    QCOMPARE(head(path, signature.size()), signature);

    const QImage image = QImage(path, format.constData()).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(size, size));
    const int last = size - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    QVERIFY2(opaquePixels(image) >= size * size / 8, "the drawing is (nearly) blank");
}

void TestPictures::stockIconFromResources_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("folder") << "FMMS_Personal_Folder_S.gif";
    QTest::newRow("file") << "FMMS_Personal_File_S.gif";
}

// The platform library carries the stock icons as they were drawn.
void TestPictures::stockIconFromResources()
{
    QFETCH(QString, name);
    const QPixmap pixmap(QStringLiteral(":/stockicons/") + name);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), QSize(16, 16));
    const QImage drawn(buildDir() + QStringLiteral("/stockicons/") + name);
    QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
             drawn.convertToFormat(QImage::Format_ARGB32));
}

void TestPictures::gifRoundTrip_data()
{
    QTest::addColumn<QImage>("image");
    const QRgb red = qRgb(220, 40, 30), green = qRgb(20, 160, 60), blue = qRgb(30, 90, 200);
    QTest::newRow("alpha and three colours") << picture(5, 4, [&](int x, int y) {
        const QRgb colours[] = {qRgba(0, 0, 0, 0), red, green, blue};
        return colours[(x + 2 * y) % 4];
    });
    QTest::newRow("alpha threshold") << picture(
        4, 2, [&](int x, int y) { return qRgba(10 * x, 200, 30 * y, x < 2 ? 127 : 128); });
    QTest::newRow("one pixel") << picture(1, 1, [&](int, int) { return blue; });
    QTest::newRow("all transparent") << picture(3, 3, [](int, int) { return qRgba(5, 5, 5, 0); });
    QTest::newRow("one colour, long runs") << picture(700, 30, [&](int, int) { return green; });
    QTest::newRow("full table with transparent") << picture(16, 16, [](int x, int y) {
        return x + y == 0 ? qRgba(0, 0, 0, 0) : qRgb(x * 16, y * 16, 255 - x * y);
    });
    QTest::newRow("code table starts over") << noise(300, 200, 200, 7);
    QTest::newRow("few colours, many codes") << noise(640, 100, 5, 11);
    QTest::newRow("black is not transparent")
        << picture(4, 1, [](int x, int) { return x % 2 ? qRgb(0, 0, 0) : qRgba(0, 0, 0, 0); });
}

// Qt reads back every pixel exactly as a GIF can hold it.
void TestPictures::gifRoundTrip()
{
    QFETCH(QImage, image);
    const QImage read = readBack(image);
    QCOMPARE(read.size(), image.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (readPixel(read.pixel(x, y)) != asGifPixel(image.pixel(x, y)))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 for %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(read.pixel(x, y), 8, 16)
                                     .arg(image.pixel(x, y), 8, 16)));
}

// Qt's reader forgives an end code of the wrong width; others do not. Lines of every length up
// to 600 pixels end the code stream at every position relative to where the codes widen.
void TestPictures::gifCodesForStrictReaders()
{
    QList<QImage> images;
    for (int width = 1; width <= 600; ++width) {
        QRandomGenerator random{quint32(width)};
        images.append(picture(width, 1, [&](int, int) { return qRgb(random.bounded(3), 0, 0); }));
    }
    images.append(noise(300, 200, 200, 7));
    images.append(noise(1000, 100, 2, 5));
    for (const QImage& image : images) {
        const QString problem =
            strictCodeProblem(GifWriter::encode(image), qsizetype(image.width()) * image.height());
        if (!problem.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 x %2: ").arg(image.width()).arg(image.height()) +
                             problem));
    }
}

// A picture of more than 256 colours is still written, with near colours.
void TestPictures::gifWithTooManyColours()
{
    const QImage image =
        picture(64, 64, [](int x, int y) { return qRgb(x * 4, y * 4, (x ^ y) * 4); });
    const QImage read = readBack(image);
    QCOMPARE(read.size(), image.size());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb was = image.pixel(x, y), is = read.pixel(x, y);
            colours.insert(is);
            QCOMPARE(qAlpha(is), 255);
            QVERIFY(qAbs(qRed(is) - qRed(was)) <= 43);
            QVERIFY(qAbs(qGreen(is) - qGreen(was)) <= 43);
            QVERIFY(qAbs(qBlue(is) - qBlue(was)) <= 43);
        }
    }
    QVERIFY(colours.size() > 16);
    QVERIFY(colours.size() <= 256);
}

void TestPictures::gifWriteFailures()
{
    QVERIFY(GifWriter::encode(QImage()).isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("taken.gif"));
    QVERIFY(QDir().mkdir(path));
    QVERIFY(!GifWriter::write(picture(2, 2, [](int, int) { return qRgb(1, 2, 3); }), path));
    QVERIFY(QFileInfo(path).isDir());
}

BRISLO_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
