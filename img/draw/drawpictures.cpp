// Draws Brislo's pictures into the picture folder of the source tree (img/), checks that the
// committed files show what the drawing code draws, or makes a contact sheet of them to look at:
//
//   drawpictures IMG_DIR
//   drawpictures --check IMG_DIR
//   drawpictures --sheet SHEET.png [NAME...]   (only the pictures whose path holds a NAME)
//
// scripts/pictures runs it; the build takes the committed files and never runs it.
#include "contactsheet.h"
#include "giffile.h"
#include "gifground.h"
#include "menuicons.h"
#include "picturecomparison.h"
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

struct Picture {
    const char* path; // within the picture folder
    QImage image;
};

QList<Picture> allPictures()
{
    return {
        {"menu/about.png", MenuIcons::about()},
        {"menu/white.png", MenuIcons::clean()},
        {"menu/properties.png", MenuIcons::database()},
        {"menu/edit.png", MenuIcons::saveList()},
        {"menu/exit.png", MenuIcons::exit()},
        {"menu/add.png", MenuIcons::add()},
        {"menu/remove.png", MenuIcons::remove()},
        {"program/Brislo.png", Pictures::brislo(64)},
        {"program/folder.png", Pictures::folder()},
        {"program/Dialog_Question_Mark.gif", Pictures::questionMark()},
        {"hicolor/48x48/apps/brislo.png", Pictures::brislo(48)},
        {"hicolor/128x128/apps/brislo.png", Pictures::brislo(128)},
        {"stock/FMMS_Personal_Folder_S.gif", Pictures::smallFolder()},
        {"stock/FMMS_Personal_File_S.gif", Pictures::smallFile()},
    };
}

bool isGif(const char* path)
{
    return QByteArray(path).endsWith(".gif");
}

QByteArray fileBytes(const Picture& picture, int gifCut = GifGround::Cut)
{
    if (isGif(picture.path))
        return GifFile::encode(GifGround::flatten(picture.image, gifCut));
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

QString filePath(const QString& imgDir, const Picture& picture)
{
    return imgDir + u'/' + QString::fromLatin1(picture.path);
}

int drawAll(const QString& imgDir)
{
    for (const Picture& picture : allPictures()) {
        const QString path = filePath(imgDir, picture);
        if (!writeFile(path, fileBytes(picture))) {
            std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

// What the committed file shows against what the code draws, as read back from the bytes it
// would write. A GIF pixel whose cover lies within the tolerance of the cut may have come out
// transparent or opaque on the machine that drew it: it may be either.
QString checkOne(const QString& path, const Picture& picture)
{
    const QImage committed(path);
    if (!isGif(picture.path))
        return PictureComparison::difference(committed, QImage::fromData(fileBytes(picture)));
    const int band = PictureComparison::Tolerance;
    return PictureComparison::difference(
        committed, QImage::fromData(fileBytes(picture, GifGround::Cut - band)),
        QImage::fromData(fileBytes(picture, GifGround::Cut + band + 1)));
}

// Compares pixels, not bytes: the files may have been written by another version of a library,
// or drawn on another processor, and still show the same picture.
int checkAll(const QString& imgDir)
{
    int differing = 0;
    for (const Picture& picture : allPictures()) {
        const QString path = filePath(imgDir, picture);
        const QString difference = checkOne(path, picture);
        if (!difference.isEmpty()) {
            std::fprintf(stderr, "drawpictures: %s is not what the drawing code draws: %s\n",
                         qPrintable(path), qPrintable(difference));
            ++differing;
        }
    }
    return differing == 0 ? 0 : 1;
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
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0)
        return checkAll(QFile::decodeName(argv[2]));
    if (argc == 2 && argv[1][0] != '-')
        return drawAll(QFile::decodeName(argv[1]));
    std::fprintf(stderr, "usage: drawpictures IMG_DIR\n"
                         "       drawpictures --check IMG_DIR\n"
                         "       drawpictures --sheet SHEET.png [NAME...]\n");
    return 2;
}
