#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// Writes a picture as a single-image GIF89a file, which Qt can read but not write.
//
// The colour table holds the picture's own colours. Pixels with an alpha below 128 become the
// transparent colour, all others are written opaque in their own colour. A picture with more
// than 256 colours is written with fewer bits per channel until its colours fit.
class GifWriter
{
public:
    // The file's bytes; empty for a null picture or one wider or higher than 65535 pixels.
    static QByteArray encode(const QImage& image);
    static bool write(const QImage& image, const QString& path);

private:
    struct Indexed {
        QList<QRgb> colours; // the transparent entry, if any, is the first
        bool transparent = false;
        QByteArray indices; // one colour index a pixel, row after row
    };

    // The picture's colours at the given depth; none when they are more than 256.
    static std::optional<Indexed> index(const QImage& image, int droppedBits);
    static Indexed indexWithin256(const QImage& image);
    static int tableBits(qsizetype colourCount);
    static void appendWord(QByteArray& out, int value);
    static void appendSubBlocks(QByteArray& out, const QByteArray& data);
};
