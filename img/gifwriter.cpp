#include "gifwriter.h"

#include "lzwencoder.h"

#include <QHash>
#include <QSaveFile>

#include <algorithm>

namespace {

constexpr int MaxColours = 256;
constexpr int MaxSide = 65535;

// The channel with its lowest bits dropped, stretched back to the full range 0 to 255.
int reduced(int channel, int droppedBits)
{
    if (droppedBits == 0)
        return channel;
    const int levels = (255 >> droppedBits);
    return ((channel >> droppedBits) * 255 + levels / 2) / levels;
}

} // namespace

QByteArray GifWriter::encode(const QImage& image)
{
    if (image.isNull() || image.width() > MaxSide || image.height() > MaxSide)
        return {};
    const Indexed picture = indexWithin256(image.convertToFormat(QImage::Format_ARGB32));
    const int bits = tableBits(picture.colours.size());

    QByteArray out("GIF89a");
    appendWord(out, image.width());
    appendWord(out, image.height());
    out.append(char(0x80 | (bits - 1) << 4 | (bits - 1))); // global colour table of 2^bits
    out.append(char(0));                                   // background colour index
    out.append(char(0));                                   // square pixels
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb colour = i < picture.colours.size() ? picture.colours[i] : 0;
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }

    // Graphic control extension: no animation, colour 0 transparent when there is one.
    out.append("\x21\xf9\x04", 3);
    out.append(char(picture.transparent ? 0x01 : 0x00));
    appendWord(out, 0);
    out.append(char(0));
    out.append(char(0));

    out.append(char(0x2c)); // image descriptor: the whole screen, no local table, not interlaced
    appendWord(out, 0);
    appendWord(out, 0);
    appendWord(out, image.width());
    appendWord(out, image.height());
    out.append(char(0));

    const int minimumCodeSize = qMax(2, bits);
    out.append(char(minimumCodeSize));
    appendSubBlocks(out, LzwEncoder(minimumCodeSize).encode(picture.indices));
    out.append(char(0x3b)); // trailer
    return out;
}

bool GifWriter::write(const QImage& image, const QString& path)
{
    const QByteArray bytes = encode(image);
    if (bytes.isEmpty())
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

std::optional<GifWriter::Indexed> GifWriter::index(const QImage& image, int droppedBits)
{
    Indexed picture;
    for (int y = 0; y < image.height() && !picture.transparent; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        picture.transparent =
            std::any_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) < 128; });
    }
    if (picture.transparent)
        picture.colours.append(0);

    QHash<QRgb, int> indexOf;
    picture.indices.reserve(qsizetype(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < 128) {
                picture.indices.append(char(0));
                continue;
            }
            const QRgb colour =
                qRgb(reduced(qRed(line[x]), droppedBits), reduced(qGreen(line[x]), droppedBits),
                     reduced(qBlue(line[x]), droppedBits));
            auto found = indexOf.find(colour);
            if (found == indexOf.end()) {
                if (picture.colours.size() == MaxColours)
                    return std::nullopt;
                found = indexOf.insert(colour, int(picture.colours.size()));
                picture.colours.append(colour);
            }
            picture.indices.append(char(found.value()));
        }
    }
    return picture;
}

GifWriter::Indexed GifWriter::indexWithin256(const QImage& image)
{
    // Dropping six bits leaves at most 4 x 4 x 4 colours, which always fit.
    for (int droppedBits = 0;; ++droppedBits) {
        if (std::optional<Indexed> picture = index(image, droppedBits))
            return *picture;
    }
}

int GifWriter::tableBits(qsizetype colourCount)
{
    int bits = 1;
    while ((qsizetype(1) << bits) < colourCount)
        ++bits;
    return bits;
}

void GifWriter::appendWord(QByteArray& out, int value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8 & 0xff));
}

void GifWriter::appendSubBlocks(QByteArray& out, const QByteArray& data)
{
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype length = qMin<qsizetype>(255, data.size() - at);
        out.append(char(length));
        out.append(data.constData() + at, length);
    }
    out.append(char(0)); // block terminator
}
