#include "namematcher.h"

#include "namebytes.h"

namespace {

// Compares ASCII name bytes with folded ASCII literals.
bool equalsFolded(std::string_view name, std::string_view literal)
{
    for (size_t i = 0; i < name.size(); ++i)
        if (NameBytes::foldAscii(name[i]) != static_cast<unsigned char>(literal[i]))
            return false;
    return true;
}

// An ASCII name seen as folded characters: each byte is one character.
struct AsciiFolded {
    std::string_view bytes;
    size_t size() const { return bytes.size(); }
    char32_t operator[](size_t i) const { return char32_t(NameBytes::foldAscii(bytes[i])); }
};

} // namespace

QStringList NameMatcher::patternsOf(const QString& type)
{
    return type.split(u' ', Qt::SkipEmptyParts);
}

NameMatcher::NameMatcher(const QString& type)
{
    const QByteArray bytes = NameBytes::encodeName(type);
    std::u32string pattern;
    size_t i = 0;
    while (i < size_t(bytes.size())) {
        const char32_t c = NameBytes::decodeCharacter(
            std::string_view(bytes.constData(), size_t(bytes.size())), i);
        if (c == U' ') {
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
    Pattern pattern;
    std::vector<Token>& tokens = pattern.tokens;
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
            while (j < p.size() && (p[j] != U']' || j == first))
                ++j;
            if (j < p.size()) {
                for (size_t k = first; k < j; ++k) {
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
        tokens.push_back({Kind::Literal, NameBytes::fold(p[i]), -1});
    }
    classify(pattern);
    patterns.push_back(std::move(pattern));
}

// Finds the shapes of the usual types ("*.tmp", "Thumbs.db", "~*"), whose literals can be
// compared with the end, the whole or the start of the name's bytes.
void NameMatcher::classify(Pattern& pattern)
{
    const std::vector<Token>& tokens = pattern.tokens;
    size_t runs = 0;
    bool asciiLiterals = true;
    for (const Token& t : tokens) {
        if (t.kind == Kind::AnyRun)
            ++runs;
        else
            ++pattern.minLength;
        if (t.kind == Kind::Literal && t.c < 0x80)
            pattern.literal.push_back(char(t.c));
        else if (t.kind != Kind::AnyRun)
            asciiLiterals = false;
    }
    if (!asciiLiterals || runs > 1)
        return;
    if (runs == 0)
        pattern.shape = Shape::Exact;
    else if (tokens.front().kind == Kind::AnyRun)
        pattern.shape = Shape::Suffix;
    else if (tokens.back().kind == Kind::AnyRun)
        pattern.shape = Shape::Prefix;
}

bool NameMatcher::CharClass::contains(char32_t folded) const
{
    bool inside = false;
    for (const auto& [lo, hi] : ranges) {
        if ((folded >= lo && folded <= hi) ||
            (folded >= NameBytes::fold(lo) && folded <= NameBytes::fold(hi))) {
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
template <typename Text>
bool NameMatcher::matchTokens(const std::vector<Token>& p, const Text& s) const
{
    size_t pi = 0;
    size_t si = 0;
    size_t starP = std::string::npos;
    size_t starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi].kind == Kind::AnyRun) {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && tokenMatches(p[pi], s[si])) {
            ++pi;
            ++si;
        } else if (starP != std::string::npos) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == Kind::AnyRun)
        ++pi;
    return pi == p.size();
}

bool NameMatcher::matchOne(const Pattern& p, std::string_view name) const
{
    if (name.size() < p.minLength)
        return false; // every character takes at least one byte
    const size_t n = p.literal.size();
    switch (p.shape) {
    case Shape::Suffix:
        if (NameBytes::isAscii(name.substr(name.size() - n)))
            return equalsFolded(name.substr(name.size() - n), p.literal);
        break;
    case Shape::Prefix:
        if (NameBytes::isAscii(name.substr(0, n)))
            return equalsFolded(name.substr(0, n), p.literal);
        break;
    case Shape::Exact:
        if (NameBytes::isAscii(name))
            return name.size() == n && equalsFolded(name, p.literal);
        if (name.size() > 4 * n)
            return false; // more characters than the pattern's, whatever the bytes
        break;
    case Shape::Other:
        break;
    }
    if (NameBytes::isAscii(name))
        return matchTokens(p.tokens, AsciiFolded{name});
    NameBytes::foldName(name, scratch);
    return matchTokens(p.tokens, scratch);
}

bool NameMatcher::matches(std::string_view name) const
{
    for (const Pattern& p : patterns)
        if (matchOne(p, name))
            return true;
    return false;
}
