#pragma once

#include <QString>

#include <string_view>
#include <vector>

// Matches file names against a type: one or more wildcard patterns separated by blanks.
//
// A pattern must match the whole name: "*" matches any run of characters, none included, "?"
// exactly one character, and "[...]" one character of a class ("[a-z]", "[!0-9]", "[^x]"); an
// unclosed "[" is an ordinary character. Letter case is ignored, because memory cards are FAT:
// "*.tmp" catches "OLD.TMP". A type of blanks only holds no pattern and matches nothing.
//
// Names are matched as the file system gives them, as bytes; a byte that is not part of valid
// UTF-8 counts as one character of its own.
class NameMatcher
{
public:
    explicit NameMatcher(const QString& type);

    bool matches(std::string_view name) const;
    bool matchesNothing() const { return patterns.empty(); }

    // Decodes name bytes into case-folded code points (invalid bytes as U+DC80..U+DCFF).
    static void foldName(std::string_view name, std::u32string& out);
    static char32_t fold(char32_t c);

private:
    enum class Kind : unsigned char { Literal, AnyOne, AnyRun, Class };
    struct Token {
        Kind kind;
        char32_t c;     // Literal: the folded character
        int classIndex; // Class: index into classes
    };
    struct CharClass {
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges;
        bool contains(char32_t folded) const;
    };
    using Pattern = std::vector<Token>;

    void compile(const std::u32string& pattern);
    bool tokenMatches(const Token& t, char32_t c) const;
    bool matchPattern(const Pattern& p, const std::u32string& name) const;

    std::vector<Pattern> patterns;
    std::vector<CharClass> classes;
    mutable std::u32string scratch;
};
