#pragma once

#include <QString>
#include <QStringList>

#include <string>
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

    // The patterns of a type as the matcher takes them: the runs of characters between blanks.
    static QStringList patternsOf(const QString& type);

    bool matches(std::string_view name) const;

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
    // How a pattern can be checked on the name's bytes without decoding them.
    enum class Shape : unsigned char {
        Exact,  // literals only
        Prefix, // literals, then one "*"
        Suffix, // one "*", then literals
        Other,
    };
    struct Pattern {
        std::vector<Token> tokens;
        size_t minLength = 0; // characters that every match needs
        Shape shape = Shape::Other;
        std::string literal; // Exact, Prefix, Suffix: the literals, when they are all ASCII
    };

    void compile(const std::u32string& pattern);
    static void classify(Pattern& pattern);
    bool matchOne(const Pattern& p, std::string_view name) const;
    bool tokenMatches(const Token& t, char32_t c) const;
    template <typename Text> bool matchTokens(const std::vector<Token>& p, const Text& s) const;

    std::vector<Pattern> patterns;
    std::vector<CharClass> classes;
    mutable std::u32string scratch;
};
