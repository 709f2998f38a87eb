// Fuzzes the name matcher against a slow, plainly recursive reference of the same rules:
// input = type bytes, a NUL, name bytes.
#include "namebytes.h"
#include "namematcher.h"

#include <QChar>
#include <QString>

#include <cstdlib>
#include <map>
#include <string>

namespace {

// Code points of bytes: valid UTF-8 decoded, every other byte as U+DC80..U+DCFF.
std::u32string codePoints(std::string_view bytes)
{
    const QString text = NameBytes::decodeName(bytes);
    std::u32string out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is joined into one code point, so that "?" takes a whole character
        // above U+FFFF. A low surrogate on its own stays as it is: it stands for an undecodable
        // byte.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        out.push_back(c);
    }
    return out;
}

char32_t fold(char32_t c)
{
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;
    return QChar::toCaseFolded(c);
}

// One pattern p against one name s. Both are held by reference and must outlive the object; memo
// is valid for this pair alone.
struct Reference {
    const std::u32string& p;
    const std::u32string& s;
    std::map<std::pair<size_t, size_t>, bool> memo;

    // Where the class starting at p[i] == '[' ends (index of "]"), or npos if it does not close.
    size_t classEnd(size_t i) const
    {
        size_t j = i + 1;
        if (j < p.size() && (p[j] == U'!' || p[j] == U'^'))
            ++j;
        // A "]" in first place is a member, not the end: in "[]a]" the class closes at index 3.
        const size_t first = j;
        for (; j < p.size(); ++j)
            if (p[j] == U']' && j != first)
                return j;
        return std::u32string::npos;
    }

    bool inClass(size_t open, size_t close, char32_t c) const
    {
        size_t k = open + 1;
        bool negated = false;
        if (p[k] == U'!' || p[k] == U'^') {
            negated = true;
            ++k;
        }
        bool hit = false;
        for (; k < close; ++k) {
            char32_t lo = p[k], hi = p[k];
            // A "-" makes a range only with a member after it, so in "[a-]" it stands for itself.
            if (k + 2 < close && p[k + 1] == U'-') {
                hi = p[k + 2];
                k += 2;
            }
            const char32_t f = fold(c);
            // The folded character is tried against the bounds as written and as folded. "[A-Z]"
            // takes "q" through the folded bounds, while "[A-_]" takes "_" only through the
            // written ones, since folding puts "a" above "_".
            hit = hit || (f >= lo && f <= hi) || (f >= fold(lo) && f <= fold(hi));
        }
        return hit != negated;
    }

    // Whether the pattern from pi on matches the whole rest of the name from si on. The memo keeps
    // patterns with many stars from trying the same pair of positions again and again.
    bool match(size_t pi, size_t si)
    {
        const auto key = std::make_pair(pi, si);
        if (auto found = memo.find(key); found != memo.end())
            return found->second;
        bool result;
        if (pi == p.size()) {
            result = si == s.size();
        } else if (p[pi] == U'*') {
            // The star either ends here or takes one more character and stays; each step advances
            // pi or si, so the recursion ends.
            result = match(pi + 1, si) || (si < s.size() && match(pi, si + 1));
        } else if (si == s.size()) {
            result = false;
        } else if (p[pi] == U'?') {
            result = match(pi + 1, si + 1);
        } else if (p[pi] == U'[' && classEnd(pi) != std::u32string::npos) {
            // Reached only for a class that closes; an unclosed "[" falls to the last branch and
            // is compared as a plain character.
            const size_t close = classEnd(pi);
            result = inClass(pi, close, s[si]) && match(close + 1, si + 1);
        } else {
            result = fold(p[pi]) == fold(s[si]) && match(pi + 1, si + 1);
        }
        memo[key] = result;
        return result;
    }
};

// A type is a list of patterns separated by blanks, and one match is enough. In "*.a *.b" the
// pieces are cut at 0 and 4; then start becomes 8, past the size of 7, and the loop ends. Doubled
// blanks give empty pieces, which are skipped.
bool referenceMatches(std::string_view type, std::string_view name)
{
    const std::u32string s = codePoints(name);
    size_t start = 0;
    const std::string text(type);
    while (start <= text.size()) {
        size_t blank = text.find(' ', start);
        if (blank == std::string::npos)
            blank = text.size();
        const std::u32string p = codePoints(std::string_view(text).substr(start, blank - start));
        if (!p.empty()) {
            Reference reference{p, s, {}};
            if (reference.match(0, 0))
                return true;
        }
        start = blank + 1;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    // The size limit bounds the depth of the reference's recursion and the size of its memo.
    if (nul == std::string_view::npos || size > 512)
        return 0;
    const std::string_view type = input.substr(0, nul);
    const std::string_view name = input.substr(nul + 1);
    if (name.find('\0') != std::string_view::npos)
        return 0;
    const NameMatcher matcher(NameBytes::decodeName(type));
    if (matcher.matches(name) != referenceMatches(type, name))
        std::abort();
    return 0;
}
