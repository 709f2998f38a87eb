/*
 * Turns a type into lists of tokens once, then tests names against them. The constructor decodes
 * the type, cuts it at blanks and has compile() build a pattern from each piece; matches() folds a
 * name into scratch and tries the patterns in turn until one fits. Type and name pass through the
 * same decodeAt(), so an invalid byte gets the same code point on both sides.
 */
#include "namematcher.h"

#include "localfs.h"

#include <QChar>

namespace {

// Decodes the UTF-8 sequence at s[i] and advances i; a byte that does not start a valid
// sequence becomes U+DC80..U+DCFF, the same mapping as the program's file name conversion.
char32_t decodeAt(std::string_view s, size_t& i)
{
    // The caller must have i < s.size(), since b(0) is read unchecked; cont() checks the length
    // for the bytes after it.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const auto cont = [&](size_t k) { return i + k < s.size() && (b(k) & 0xC0) == 0x80; };
    const unsigned char c0 = b(0);
    if (c0 < 0x80) {
        ++i;
        return c0;
    }
    if (c0 >= 0xC2 && c0 <= 0xDF && cont(1)) {
        const char32_t cp = (char32_t(c0 & 0x1F) << 6) | (b(1) & 0x3F);
        i += 2;
        return cp;
    }
    if (c0 >= 0xE0 && c0 <= 0xEF && cont(1) && cont(2)) {
        const char32_t cp =
            (char32_t(c0 & 0x0F) << 12) | (char32_t(b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        // Overlong forms and surrogates are refused: ED A0 80 would give U+D800, so it falls
        // through and its three bytes become U+DCED, U+DCA0 and U+DC80.
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
            i += 3;
            return cp;
        }
    }
    if (c0 >= 0xF0 && c0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
        const char32_t cp = (char32_t(c0 & 0x07) << 18) | (char32_t(b(1) & 0x3F) << 12) |
                            (char32_t(b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            i += 4;
            return cp;
        }
    }
    ++i;
    return 0xDC00 + c0;
}

} // namespace

char32_t NameMatcher::fold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    if (c >= 0xD800 && c <= 0xDFFF)
        return c; // bytes that are not UTF-8 stand for themselves
    return QChar::toCaseFolded(c);
}

void NameMatcher::foldName(std::string_view name, std::u32string& out)
{
    out.clear();
    size_t i = 0;
    while (i < name.size()) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            out.push_back(fold(c));
            ++i;
        } else {
            out.push_back(fold(decodeAt(name, i)));
        }
    }
}

NameMatcher::NameMatcher(const QString& type)
{
    const QByteArray bytes = LocalFs::encodeName(type);
    std::u32string pattern;
    size_t i = 0;
    while (i < size_t(bytes.size())) {
        const char32_t c = decodeAt(std::string_view(bytes.constData(), size_t(bytes.size())), i);
        if (c == U' ') {
            // Two blanks in a row, or one at either end, hand over an empty string, which
            // compile() drops.
            compile(pattern);
            pattern.clear();
        } else {
            pattern.push_back(c);
        }
    }
    compile(pattern);
}

void NameMatcher::compile(const std::u32string& p)
{
    if (p.empty())
        return;
    Pattern tokens;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] == U'*') {
            if (tokens.empty() || tokens.back().kind != Kind::AnyRun)
                tokens.push_back({Kind::AnyRun, 0, -1});
            continue;
        }
        if (p[i] == U'?') {
            tokens.push_back({Kind::AnyOne, 0, -1});
            continue;
        }
        if (p[i] == U'[') {
            // Find the closing bracket; a "]" right after "[", "[!" or "[^" is a member.
            size_t j = i + 1;
            CharClass cls;
            if (j < p.size() && (p[j] == U'!' || p[j] == U'^')) {
                cls.negated = true;
                ++j;
            }
            const size_t first = j;
            // In "[!]a]" the first "]" stands at first and is passed over, so the last one closes
            // the class; in "[]" no other follows, and both brackets become literals.
            while (j < p.size() && (p[j] != U']' || j == first))
                ++j;
            if (j < p.size()) {
                for (size_t k = first; k < j; ++k) {
                    // A range needs its end before the closing bracket: "[a-z]" gives one range,
                    // "[a-]" the two members "a" and "-".
                    if (k + 2 < j && p[k + 1] == U'-') {
                        cls.ranges.emplace_back(p[k], p[k + 2]);
                        k += 2;
                    } else {
                        cls.ranges.emplace_back(p[k], p[k]);
                    }
                }
                classes.push_back(std::move(cls));
                tokens.push_back({Kind::Class, 0, int(classes.size()) - 1});
                i = j;
                continue;
            }
        }
        tokens.push_back({Kind::Literal, fold(p[i]), -1});
    }
    patterns.push_back(std::move(tokens));
}

bool NameMatcher::CharClass::contains(char32_t folded) const
{
    bool inside = false;
    for (const auto& [lo, hi] : ranges) {
        // The name arrives folded but the bounds as written, so both forms are tried: "[A-Z]"
        // takes "q" through a..z, "[A-_]" takes "_" through the bounds as written.
        if ((folded >= lo && folded <= hi) || (folded >= fold(lo) && folded <= fold(hi))) {
            inside = true;
            break;
        }
    }
    return inside != negated;
}

bool NameMatcher::tokenMatches(const Token& t, char32_t c) const
{
    switch (t.kind) {
    case Kind::Literal:
        return t.c == c;
    case Kind::AnyOne:
        return true;
    case Kind::Class:
        return classes[size_t(t.classIndex)].contains(c);
    case Kind::AnyRun:
        break;
    }
    return false;
}

// Iterative wildcard match that backtracks only to the last "*": linear for the usual types.
bool NameMatcher::matchPattern(const Pattern& p, const std::u32string& s) const
{
    size_t pi = 0;
    size_t si = 0;
    size_t starP = std::u32string::npos;
    size_t starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi].kind == Kind::AnyRun) {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && tokenMatches(p[pi], s[si])) {
            ++pi;
            ++si;
        } else if (starP != std::u32string::npos) {
            // After a mismatch the last "*" takes one more character and the rest is tried anew:
            // "*ab" on "aab" fails at the second "a", goes back with starS = 1 and then matches.
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    // The name is used up, and only "*" can still match nothing, so "a*" fits "a".
    while (pi < p.size() && p[pi].kind == Kind::AnyRun)
        ++pi;
    return pi == p.size();
}

bool NameMatcher::matches(std::string_view name) const
{
    if (patterns.empty())
        return false;
    // scratch is shared by all calls on this object, so one matcher must not be used from two
    // threads at once, const or not.
    foldName(name, scratch);
    for (const Pattern& p : patterns)
        if (matchPattern(p, scratch))
            return true;
    return false;
}
