// How file names are matched against a type.
#include "localfs.h"
#include "namematcher.h"
#include "testmain.h"

class TestNameMatcher : public QObject
{
    Q_OBJECT

private slots:
    void matches_data();
    void matches();
};

void TestNameMatcher::matches_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("expected");
    auto row = [](const char* tag, const QString& type, const QByteArray& name, bool expected) {
        QTest::newRow(tag) << type << name << expected;
    };
    row("suffix", "*.tmp", "old.tmp", true);
    row("suffix needs whole name", "*.tmp", "old.tmp.jpg", false);
    row("case ignored", "*.tmp", "OLD.TMP", true);
    row("case ignored in type", "THUMBS.DB", "Thumbs.db", true);
    row("star matches nothing", "a*b", "ab", true);
    row("star backtracks", "*a*b", "xaxxab", true);
    row("star backtracks and fails", "*a*b", "xaxxa", false);
    row("exact name", "autorun.inf", "autorun.inf", true);
    row("exact name differs", "autorun.inf", "autorun.info", false);
    row("question is one char", "?.tmp", "a.tmp", true);
    row("question needs a char", "?.tmp", ".tmp", false);
    row("question on multibyte", "caf?.tmp", "caf\xc3\xa9.tmp", true);
    row("question on invalid byte", "caf?.tmp", "caf\xe9.tmp", true);
    row("class", "[ab]*.tmp", "b1.tmp", true);
    row("class miss", "[ab]*.tmp", "c1.tmp", false);
    row("class range ignores case", "[a-c].x", "B.x", true);
    row("class upper range", "[A-C].x", "b.x", true);
    row("negated class", "[!a]*", "b", true);
    row("negated class miss", "[^a]*", "A", false);
    row("bracket first is member", "[]]x", "]x", true);
    row("unclosed bracket is literal", "[ab", "[ab", true);
    row("two patterns first", "*.tmp *.bak", "a.tmp", true);
    row("two patterns second", "*.tmp *.bak", "b.bak", true);
    row("two patterns neither", "*.tmp *.bak", "c.doc", false);
    row("leading and double blanks", " *.tmp  *.bak ", "b.bak", true);
    row("blanks only match nothing", "   ", "anything", false);
    row("empty type matches nothing", "", "anything", false);
    row("star alone", "*", "x", true);
    row("literal star in name", "*.tmp", "*.tmp", true);
    row("non-ascii fold", QString::fromUtf8("\xc3\x89t\xc3\xa9.*"), "\xc3\xa9t\xc3\x89.mp3", true);
    row("invalid byte in type", LocalFs::decodeName("*\xe9.mp3"), "caf\xe9.mp3", true);
    row("invalid byte is not its utf-8 twin", LocalFs::decodeName("*\xe9.mp3"), "caf\xc3\xa9.mp3",
        false);
}

void TestNameMatcher::matches()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, name);
    QFETCH(bool, expected);
    QCOMPARE(NameMatcher(type).matches(name.toStdString()), expected);
}

BRISLO_TEST_MAIN(TestNameMatcher)
#include "tst_namematcher.moc"
