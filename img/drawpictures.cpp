// Draws all of Brislo's pictures into the build tree, or a contact sheet of them to look at:
//
//   drawpictures PROGRAM_DIR ICON_THEME_DIR STOCK_ICON_DIR
//   drawpictures --sheet SHEET.png [NAME...]   (only the pictures whose path holds a NAME)
#include "contactsheet.h"
#include "gifwriter.h"
#include "menuicons.h"
#include "pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

enum class Place { Program, IconTheme, StockIcons };

struct Picture {
    Place place;
    const char* path; // within its place
    QImage image;
};

QList<Picture> allPictures()
{
    return {
        {Place::Program, "img/about.png", MenuIcons::about()},
        {Place::Program, "img/white.png", MenuIcons::clean()},
        {Place::Program, "img/properties.png", MenuIcons::database()},
        {Place::Program, "img/edit.png", MenuIcons::saveList()},
        {Place::Program, "img/exit.png", MenuIcons::exit()},
        {Place::Program, "img/add.png", MenuIcons::add()},
        {Place::Program, "img/remove.png", MenuIcons::remove()},
        {Place::Program, "Brislo.png", Pictures::brislo(64)},
        {Place::Program, "folder.png", Pictures::folder()},
        {Place::Program, "Dialog_Question_Mark.gif", Pictures::questionMark()},
        {Place::IconTheme, "hicolor/48x48/apps/brislo.png", Pictures::brislo(48)},
        {Place::IconTheme, "hicolor/128x128/apps/brislo.png", Pictures::brislo(128)},
        {Place::StockIcons, "FMMS_Personal_Folder_S.gif", Pictures::smallFolder()},
        {Place::StockIcons, "FMMS_Personal_File_S.gif", Pictures::smallFile()},
    };
}

bool isGif(const char* path)
{
    return QByteArray(path).endsWith(".gif");
}

// GIF knows only opaque and transparent pixels: a half-covered edge pixel is blended with a
// light ground and made opaque, a less covered one becomes transparent, so that the outline
// stays smooth on the light screens these pictures are shown on.
QImage flattenedForGif(const QImage& image)
{
    const QColor ground(0xf2, 0xf2, 0xf2);
    QImage flat = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < flat.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < flat.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha < 96) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            auto blend = [alpha](int colour, int back) {
                return (colour * alpha + back * (255 - alpha) + 127) / 255;
            };
            line[x] =
                qRgb(blend(qRed(line[x]), ground.red()), blend(qGreen(line[x]), ground.green()),
                     blend(qBlue(line[x]), ground.blue()));
        }
    }
    return flat;
}

QByteArray fileBytes(const Picture& picture)
{
    if (isGif(picture.path))
        return GifWriter::encode(flattenedForGif(picture.image));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.image.save(&buffer, "PNG");
    return bytes;
}

// A file that already holds the same picture is left alone, so that the build does not rebuild
// the resources of pictures that did not change.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (bytes.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return true;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

int drawAll(const QString& programDir, const QString& iconThemeDir, const QString& stockDir)
{
    for (const Picture& picture : allPictures()) {
        const QString& dir = picture.place == Place::Program     ? programDir
                             : picture.place == Place::IconTheme ? iconThemeDir
                                                                 : stockDir;
        const QString path = dir + u'/' + QString::fromLatin1(picture.path);
        if (!writeFile(path, fileBytes(picture))) {
            std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

// The sheet shows the pictures as their files hold them, read back from the files' bytes.
int drawSheet(const QString& path, const QStringList& names)
{
    ContactSheet sheet;
    for (const Picture& picture : allPictures()) {
        const QString picturePath = QString::fromLatin1(picture.path);
        if (names.isEmpty() || std::any_of(names.begin(), names.end(), [&](const QString& name) {
                return picturePath.contains(name);
            }))
            sheet.add(QImage::fromData(fileBytes(picture)));
    }
    if (!sheet.render().save(path, "PNG")) {
        std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--sheet") == 0) {
        QStringList names;
        for (int i = 3; i < argc; ++i)
            names.append(QFile::decodeName(argv[i]));
        return drawSheet(QFile::decodeName(argv[2]), names);
    }
    if (argc == 4)
        return drawAll(QFile::decodeName(argv[1]), QFile::decodeName(argv[2]),
                       QFile::decodeName(argv[3]));
    std::fprintf(stderr, "usage: drawpictures PROGRAM_DIR ICON_THEME_DIR STOCK_ICON_DIR\n"
                         "       drawpictures --sheet SHEET.png [NAME...]\n");
    return 2;
}
