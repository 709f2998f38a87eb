/*
 * Turns name bytes into UTF-16 strings or folded code points, and strings back into bytes.
 * decodeCharacter does the central step: it takes one valid UTF-8 sequence, or escapes one bad
 * byte as a lone low surrogate. decodeName and foldName loop over it, and encodeName reverses it,
 * so bytes that go through decodeName and encodeName come back unchanged.
 */
#include "namebytes.h"

#include <QChar>

namespace {

// Added to the bad byte itself: 0xE9 becomes U+DCE9. Bytes below 0x80 are valid alone, so escapes
// start at U+DC80.
constexpr char16_t EscapeBase = 0xDC00;

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when the byte there does not start one.
int validSequenceLength(std::string_view s, size_t i)
{
    const auto c0 = static_cast<unsigned char>(s[i]);
    if (c0 < 0x80)
        return 1;
    const size_t left = s.size() - i;
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (c0 >= 0xC2 && c0 <= 0xDF)
        return left >= 2 && isContinuation(at(1)) ? 2 : 0;
    if (c0 >= 0xE0 && c0 <= 0xEF) {
        if (left < 3 || !isContinuation(at(1)) || !isContinuation(at(2)))
            return 0;
        if (c0 == 0xE0 && at(1) < 0xA0)
            return 0; // overlong
        // Refusing these keeps escapes unambiguous: ED B3 A9 would otherwise decode to U+DCE9, the
        // escape of the single byte E9.
        if (c0 == 0xED && at(1) >= 0xA0)
            return 0; // UTF-16 surrogate
        return 3;
    }
    if (c0 >= 0xF0 && c0 <= 0xF4) {
        if (left < 4 || !isContinuation(at(1)) || !isContinuation(at(2)) || !isContinuation(at(3)))
            return 0;
        if (c0 == 0xF0 && at(1) < 0x90)
            return 0; // overlong
        if (c0 == 0xF4 && at(1) >= 0x90)
            return 0; // above U+10FFFF
        return 4;
    }
    return 0;
}

void appendUtf8(QByteArray& out, char32_t cp)
{
    if (cp < 0x80) {
        out.append(char(cp));
    } else if (cp < 0x800) {
        out.append(char(0xC0 | (cp >> 6)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.append(char(0xE0 | (cp >> 12)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else {
        out.append(char(0xF0 | (cp >> 18)));
        out.append(char(0x80 | ((cp >> 12) & 0x3F)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    }
}

} // namespace

char32_t NameBytes::decodeCharacter(std::string_view bytes, size_t& i)
{
    const auto b = [&](size_t k) { return char32_t(static_cast<unsigned char>(bytes[i + k])); };
    char32_t c;
    const int length = validSequenceLength(bytes, i);
    switch (length) {
    case 1:
        c = b(0);
        break;
    case 2:
        c = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        break;
    case 3:
        c = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        break;
    case 4:
        c = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        break;
    default:
        c = EscapeBase + b(0);
    }
    // A bad byte moves i by one only, so the bytes after it are tried afresh: E2 82 41 gives
    // U+DCE2, U+DC82 and 'A'.
    i += size_t(length > 0 ? length : 1);
    return c;
}

bool NameBytes::isAscii(std::string_view bytes)
{
    // The top bit survives the OR if one byte has it; an empty name counts as ASCII.
    unsigned char any = 0;
    for (char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

QString NameBytes::decodeName(std::string_view bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    // Decoded by hand: the toolkit's decoder would drop a leading U+FEFF as a byte-order mark.
    QString out;
    // Enough for every name: a sequence never gives more UTF-16 units than it has bytes.
    out.reserve(qsizetype(bytes.size()));
    for (size_t i = 0; i < bytes.size();) {
        const char32_t c = decodeCharacter(bytes, i);
        if (c >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        } else {
            out.append(QChar(char16_t(c)));
        }
    }
    return out;
}

QByteArray NameBytes::encodeName(QStringView name)
{
    QByteArray out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (u < 0x80) {
            out.append(char(u));
        } else if (QChar::isHighSurrogate(u) && i + 1 < name.size() &&
                   QChar::isLowSurrogate(name[i + 1].unicode())) {
            // Pairs must be matched before escapes: U+1F4E9 is D83D DCE9, and its second half
            // alone would read as the escape of byte E9.
            appendUtf8(out, QChar::surrogateToUcs4(u, name[i + 1].unicode()));
            ++i;
        } else if (u >= EscapeBase + 0x80 && u <= EscapeBase + 0xFF) {
            out.append(char(u - EscapeBase));
        } else if (QChar::isSurrogate(u)) {
            // Other lone surrogates have no UTF-8 form and are written as U+FFFD, so such a string
            // does not survive the round trip; decodeName never produces one.
            appendUtf8(out, QChar::ReplacementCharacter);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

char32_t NameBytes::fold(char32_t c)
{
    // Must agree with foldAscii, because sorting compares ASCII names folded there with other
    // names folded here.
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    if (c >= 0xD800 && c <= 0xDFFF)
        return c; // bytes that are not UTF-8 stand for themselves
    return QChar::toCaseFolded(c);
}

void NameBytes::foldName(std::string_view name, std::u32string& out)
{
    // Emptied first, so a caller can reuse one string for many names.
    out.clear();
    size_t i = 0;
    while (i < name.size()) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            out.push_back(fold(c));
            ++i;
        } else {
            out.push_back(fold(decodeCharacter(name, i)));
        }
    }
}
