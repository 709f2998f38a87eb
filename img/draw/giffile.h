#pragma once

#include <QByteArray>
#include <QImage>

// A picture as the bytes of a single-image GIF89a file, written with giflib: Qt reads GIF but
// does not write it.
//
// The colour table holds the picture's own colours. Pixels with an alpha below 128 become the
// transparent colour, all others are written opaque in their own colour.
class GifFile
{
public:
    // Empty for a null picture, one of more than 256 colours (transparent included) or one that
    // giflib cannot write.
    static QByteArray encode(const QImage& image);
};
