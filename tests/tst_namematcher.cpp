// How file names are matched against a type.
#include "coretestmain.h"
#include "namebytes.h"
#include "namematcher.h"

// Hand-picked cases fix single rules of matching; the other two tests compare the quick code with
// a plain way of getting the same answer, on generated names.
class TestNameMatcher : public QObject
{
    Q_OBJECT

private slots:
    void matches_data();
    void matches();
    void agreesWithPlainRecursiveMatch();
    void sortAgreesWithNameByNameOrder();
};

void TestNameMatcher::matches_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("expected");
    // The parameter types turn the literals into the QString and QByteArray that the columns
    // declare. A literal streamed straight into a row would be taken as a QString and not fit the
    // name column.
    auto row = [](const char* tag, const QString& type, const QByteArray& name, bool expected) {
        QTest::newRow(tag) << type << name << expected;
    };
    row("suffix", "*.tmp", "old.tmp", true);
    row("suffix needs whole name", "*.tmp", "old.tmp.jpg", false);
    row("case ignored", "*.tmp", "OLD.TMP", true);
    row("case ignored in type", "THUMBS.DB", "Thumbs.db", true);
    row("star matches nothing", "a*b", "ab", true);
    // The first star takes "x" and the second "xxa", leaving the last "b" for the pattern's end.
    row("star backtracks", "*a*b", "xaxxab", true);
    row("star backtracks and fails", "*a*b", "xaxxa", false);
    row("exact name", "autorun.inf", "autorun.inf", true);
    row("exact name differs", "autorun.inf", "autorun.info", false);
    row("question is one char", "?.tmp", "a.tmp", true);
    row("question needs a char", "?.tmp", ".tmp", false);
    // The two bytes of the accented letter count as one character, and in the next row so does a
    // lone byte that isn't valid UTF-8.
    row("question on multibyte", "caf?.tmp", "caf\xc3\xa9.tmp", true);
    row("question on invalid byte", "caf?.tmp", "caf\xe9.tmp", true);
    row("class", "[ab]*.tmp", "b1.tmp", true);
    row("class miss", "[ab]*.tmp", "c1.tmp", false);
    row("class range ignores case", "[a-c].x", "B.x", true);
    row("class upper range", "[A-C].x", "b.x", true);
    row("negated class", "[!a]*", "b", true);
    // Case is ignored before the class is negated: "A" counts as "a", which the class shuts out.
    row("negated class miss", "[^a]*", "A", false);
    row("bracket first is member", "[]]x", "]x", true);
    row("unclosed bracket is literal", "[ab", "[ab", true);
    // Blanks part a type into several patterns, and one that matches is enough. A type of blanks
    // alone holds no pattern and so matches nothing.
    row("two patterns first", "*.tmp *.bak", "a.tmp", true);
    row("two patterns second", "*.tmp *.bak", "b.bak", true);
    row("two patterns neither", "*.tmp *.bak", "c.doc", false);
    row("leading and double blanks", " *.tmp  *.bak ", "b.bak", true);
    row("blanks only match nothing", "   ", "anything", false);
    row("empty type matches nothing", "", "anything", false);
    row("star alone", "*", "x", true);
    row("literal star in name", "*.tmp", "*.tmp", true);
    row("non-ascii fold", QString::fromUtf8("\xc3\x89t\xc3\xa9.*"), "\xc3\xa9t\xc3\x89.mp3", true);
    // The type is a QString, so decodeName() is used to carry the raw byte into it. The next row
    // shows that this byte stays distinct from the same letter in valid UTF-8.
    row("invalid byte in type", NameBytes::decodeName("*\xe9.mp3"), "caf\xe9.mp3", true);
    row("invalid byte is not its utf-8 twin", NameBytes::decodeName("*\xe9.mp3"), "caf\xc3\xa9.mp3",
        false);
    // Characters beyond ASCII that fold to ASCII letters: KELVIN SIGN to "k", LONG S to "s".
    row("suffix ends in a folding sign", "*.k", "x.\xe2\x84\xaa", true);
    row("exact name with a folding sign", "Thumbs.db", "Thumb\xc5\xbf.db", true);
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "a" would become part of it.
    row("prefix with a folding sign", "sa*",
        "\xc5\xbf"
        "a.tmp",
        true);
    // Two characters on both sides but 2 bytes against 4, so differing byte lengths alone can't
    // rule out a match. The next row is the reverse: three characters can't match a pattern of
    // two.
    row("exact name longer in bytes", "ak", "a\xe2\x84\xaa", true);
    row("exact name too many characters", "ab",
        "a\xc3\xa9"
        "b",
        false);
    row("suffix longer than name", "*.tmp", "tmp", false);
    row("prefix", "~*", "~WRL0001.tmp", true);
    row("prefix miss", "~*", "a~", false);
    row("suffix after invalid byte", "*.tmp", "\xff.TMP", true);
}

void TestNameMatcher::matches()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, name);
    QFETCH(bool, expected);
    QCOMPARE(NameMatcher(type).matches(name.toStdString()), expected);
}

namespace {

// The definition of a match, written as plainly as possible: folded characters, "*" by trying
// every split, "?" any one character, classes by their ranges.
bool plainMatch(const std::u32string& p, size_t pi, const std::u32string& s, size_t si)
{
    if (pi == p.size())
        return si == s.size();
    // The star either ends here or takes one more character and stays. The bound on si ends the
    // recursion at the end of the name.
    if (p[pi] == U'*')
        return plainMatch(p, pi + 1, s, si) || (si < s.size() && plainMatch(p, pi, s, si + 1));
    // Has to come after the star, which may still match an empty rest; everything below needs a
    // character.
    if (si == s.size())
        return false;
    if (p[pi] == U'?')
        return plainMatch(p, pi + 1, s, si + 1);
    // Only the pattern is folded here, so the caller must pass a name that is already folded.
    return NameBytes::fold(p[pi]) == s[si] && plainMatch(p, pi + 1, s, si + 1);
}

} // namespace

// Random names and patterns over characters that stress the byte shortcuts: letters of both
// cases, multibyte letters, signs that fold to ASCII, invalid bytes, and the wildcards.
void TestNameMatcher::agreesWithPlainRecursiveMatch()
{
    const QByteArrayList nameParts{
        "a",        "K", "k",        ".",        "t",    "T",   "\xe2\x84\xaa",
        "\xc5\xbf", "s", "\xc3\xa9", "\xc3\x89", "\xff", "\xe9"};
    // There is no blank or bracket among the parts, so each pattern is a single one without
    // classes. The star stands twice to be drawn more often.
    const QByteArrayList patternParts{"a", "k", "K", ".", "t",        "s",
                                      "S", "*", "*", "?", "\xc3\xa9", "\xe9"};
    // A fixed seed gives the same names in every run, so a failure can be repeated.
    quint32 state = 12345;
    auto next = [&state](quint32 n) {
        // The product wraps at 32 bits, as unsigned arithmetic does. The low 8 bits are dropped
        // before the remainder is taken, since in such a generator they repeat soonest.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    for (int round = 0; round < 20000; ++round) {
        QByteArray name;
        // n is drawn once, when the loop starts: 1 to 6 parts, so the name is never empty. The
        // pattern below gets 1 to 5.
        for (quint32 i = 0, n = 1 + next(6); i < n; ++i)
            name += nameParts[qsizetype(next(quint32(nameParts.size())))];
        QByteArray pattern;
        for (quint32 i = 0, n = 1 + next(5); i < n; ++i)
            pattern += patternParts[qsizetype(next(quint32(patternParts.size())))];
        std::u32string foldedName;
        NameBytes::foldName(name.toStdString(), foldedName);
        std::u32string patternChars;
        NameBytes::foldName(pattern.toStdString(), patternChars);
        const bool expected = plainMatch(patternChars, 0, foldedName, 0);
        const bool actual =
            NameMatcher(NameBytes::decodeName(pattern.toStdString())).matches(name.toStdString());
        // Reported in hex, because the bytes may not form readable text.
        if (actual != expected)
            QFAIL(qPrintable(
                QStringLiteral("type %1, name %2: %3")
                    .arg(QString::fromLatin1(pattern.toHex()), QString::fromLatin1(name.toHex()),
                         actual ? QStringLiteral("matched") : QStringLiteral("missed"))));
    }
}

// A found list's names are sorted with their folded characters worked out once; the order must
// be the one that comparing two names at a time gives, for ASCII names, others and a mix.
void TestNameMatcher::sortAgreesWithNameByNameOrder()
{
    // The order matters: the first six parts are the ASCII ones that the all-ASCII lists draw
    // from, so a new part belongs after them unless the 6 below changes too.
    const std::vector<std::string> parts{
        "a", "B",    "b",    "~", ".", "Z", "\xc3\xa9", "\xc3\x89", "\xe2\x84\xaa",
        "k", "\xff", "\xe9", "_", "1"};
    quint32 state = 777;
    auto next = [&state](quint32 n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> names(1 + next(40));
        // Rounds 0, 3, 6 and so on use only the ASCII parts; the others draw from all 14.
        const quint32 kinds = round % 3 == 0 ? 6 : quint32(parts.size()); // some lists all ASCII
        for (std::string& name : names)
            for (quint32 i = 0, n = 1 + next(5); i < n; ++i)
                name += parts[next(kinds)];
        std::vector<std::string> expected = names;
        std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
            return NameBytes::before(a, b);
        });
        // The lambda takes the name by reference, so the view it returns points into the list's
        // own string and not into a copy that is gone.
        NameBytes::sort(names, [](const std::string& name) { return std::string_view(name); });
        // Compares the bytes, so names that differ only in case, such as "b" and "B", must also
        // come out in the same order both ways.
        QVERIFY2(names == expected, qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

BRISLO_CORE_TEST_MAIN(TestNameMatcher)
#include "tst_namematcher.moc"
