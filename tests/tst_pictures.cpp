// The pictures in the places the program and the desktop take them from: the program folder of
// the build, the icon theme of the source tree and the platform library's resources.
#include "testmain.h"

#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QXmlStreamReader>

namespace {

QString programDir()
{
    return QFileInfo(QStringLiteral(BRISLO_PROGRAM)).absolutePath();
}

QString imgDir()
{
    return QStringLiteral(BRISLO_SOURCE_DIR "/img");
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

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void pictureInPlace_data();
    void pictureInPlace();
    void stockIconFromResources_data();
    void stockIconFromResources();
    void scalableIcon();
};

void TestPictures::pictureInPlace_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("format");
    const QString program = programDir() + u'/';
    const QString theme = imgDir() + QStringLiteral("/hicolor/");
    const QString stock = imgDir() + QStringLiteral("/stock/");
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

// The platform library carries the stock icons as the committed files hold them.
void TestPictures::stockIconFromResources()
{
    QFETCH(QString, name);
    const QPixmap pixmap(QStringLiteral(":/stockicons/") + name);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), QSize(16, 16));
    const QImage committed(imgDir() + QStringLiteral("/stock/") + name);
    QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
             committed.convertToFormat(QImage::Format_ARGB32));
}

// The desktop's scalable icon is an SVG document with a square drawing area, as icon themes want
// it.
void TestPictures::scalableIcon()
{
    QFile file(imgDir() + QStringLiteral("/hicolor/scalable/apps/brislo.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("svg"));
    QCOMPARE(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
    const QStringList box =
        xml.attributes().value(QStringLiteral("viewBox")).toString().split(u' ');
    QCOMPARE(box.size(), 4);
    QVERIFY(box[2].toDouble() > 0);
    QCOMPARE(box[2], box[3]);
    int paths = 0;
    while (!xml.atEnd())
        paths += xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"path";
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(paths > 0);
}

BRISLO_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
