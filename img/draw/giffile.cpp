/*
 * Turns an image into GIF bytes in memory. It first builds the colour table and a table index for
 * each pixel, then has giflib write the screen description, the transparency extension, the image
 * description and the lines, in the order the format asks for. giflib hands its output piece by
 * piece to a callback that appends it to the result.
 */
#include "giffile.h"

#include <QHash>
#include <QList>

#include <gif_lib.h>

namespace {

constexpr int MaxColours = 256;

int appendBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    // UserData is the byte array given to EGifOpen; returning the full length reports success.
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

} // namespace

QByteArray GifFile::encode(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    const int width = picture.width(), height = picture.height();

    // The transparent colour, when there is one, is the first of the table.
    QList<GifColorType> colours;
    // This has to be known before any colour gets an index, since entry 0 is set aside for
    // transparency.
    bool transparent = false;
    for (int y = 0; y < height && !transparent; ++y)
        for (int x = 0; x < width && !transparent; ++x)
            transparent = qAlpha(picture.pixel(x, y)) < 128;
    if (transparent)
        colours.append(GifColorType{0, 0, 0});

    QHash<QRgb, int> indexOf;
    // Filled with zeros, so the transparent pixels skipped below already point at entry 0.
    QByteArray indices(qsizetype(width) * height, '\0');
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]) < 128)
                continue;
            const QRgb colour = line[x] | 0xff000000;
            auto found = indexOf.find(colour);
            if (found == indexOf.end()) {
                // The transparent entry counts too, which leaves 255 colours beside it.
                if (colours.size() == MaxColours)
                    return {};
                found = indexOf.insert(colour, int(colours.size()));
                colours.append(GifColorType{GifByteType(qRed(colour)), GifByteType(qGreen(colour)),
                                            GifByteType(qBlue(colour))});
            }
            indices[qsizetype(y) * width + x] = char(found.value());
        }
    }
    // A GIF colour table has a power of two as its size: 5 colours need 3 bits and are padded with
    // black to 8 entries.
    int bits = 1;
    while ((1 << bits) < colours.size())
        ++bits;
    colours.resize(1 << bits, GifColorType{0, 0, 0});

    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendBytes, &error);
    if (!gif)
        return {};
    // The graphics control extension, which carries the transparency, belongs to GIF89a.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.constData());
    const GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0,
                                       transparent ? 0 : NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // After a failure the remaining steps are skipped, but the closing below still runs.
    bool written = map && EGifPutScreenDesc(gif, width, height, bits, 0, map) == GIF_OK;
    written = written &&
              EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK;
    written = written && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; written && y < height; ++y)
        written = EGifPutLine(gif, reinterpret_cast<GifPixelType*>(indices.data()) + y * width,
                              width) == GIF_OK;
    // Closing writes the trailer and frees the writer in any case.
    written = EGifCloseFile(gif, &error) == GIF_OK && written;
    // giflib puts a copy of the map into the screen description, so this one is freed here.
    GifFreeMapObject(map);
    return written ? bytes : QByteArray();
}
