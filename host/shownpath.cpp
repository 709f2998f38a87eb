#include "shownpath.h"

#include "namebytes.h"

#include <QChar>

#include <string_view>

namespace {

constexpr char32_t FirstByteNotUtf8 = 0xDC80; // NameBytes decodes such a byte to U+DC80..U+DCFF
constexpr char32_t LastByteNotUtf8 = 0xDCFF;

void appendHex(QByteArray& out, const char* prefix, char32_t value, int digits)
{
    out += prefix;
    out += QByteArray::number(uint(value), 16).rightJustified(digits, '0');
}

// Whether a character would not be seen as itself: a control, a format character, a line or
// paragraph separator.
bool isHidden(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

void appendCharacter(QByteArray& out, char32_t c, std::string_view sequence)
{
    if (c == '\\')
        out += "\\\\";
    else if (c == '\n')
        out += "\\n";
    else if (c == '\t')
        out += "\\t";
    else if (c < 0x20 || c == 0x7f)
        appendHex(out, "\\x", c, 2);
    else if (c >= FirstByteNotUtf8 && c <= LastByteNotUtf8)
        appendHex(out, "\\x", c - 0xDC00, 2);
    else if (isHidden(c))
        appendHex(out, c < 0x10000 ? "\\u" : "\\U", c, c < 0x10000 ? 4 : 8);
    else
        out.append(sequence.data(), qsizetype(sequence.size()));
}

} // namespace

QByteArray ShownPath::of(const QByteArray& path)
{
    const std::string_view bytes(path.constData(), size_t(path.size()));
    QByteArray out;
    out.reserve(path.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x20 && b < 0x7f && b != '\\') { // the usual case, at once
            out += char(b);
            ++i;
            continue;
        }
        const size_t start = i;
        const char32_t c = NameBytes::decodeCharacter(bytes, i);
        appendCharacter(out, c, bytes.substr(start, i - start));
    }
    return out;
}

QString ShownPath::of(const QString& path)
{
    return QString::fromUtf8(of(NameBytes::encodeName(path)));
}
