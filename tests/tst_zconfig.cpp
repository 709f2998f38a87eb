// The configuration store that holds the type database.
#include "coretestmain.h"
#include "filesizelimit.h"
#include "fixture.h"
#include "namebytes.h"
#include "zconfig.h"

#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>

using Fixture::bytes;

// Exercises the configuration store against real files in a temporary folder that is renewed
// before each test and each data row, so nothing carries over. A test usually puts bytes on disk,
// reads or writes one key through the store, then compares either the raw file or what a second
// store reads. Many stores are temporaries that live for one statement, which forces the value
// through the disk instead of through a store's memory. Where a store is held in a variable, its
// state during or after a write, or the moment it is destroyed, is part of what is checked.
class TestZConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listRoundTrip_data();
    void listRoundTrip();
    void readsHandWrittenFile_data();
    void readsHandWrittenFile();
    void writesReadableText();
    void keepsWhatItDoesNotKnow();
    void keysAreIndependent();
    void missingFileGroupOrKey();
    void garbledFileYieldsWhatCanBeRead();
    void unreadableFileIsNeverOverwritten();
    void failedWriteKeepsOldFileAndReports();
    void deferredWriteLandsOnDestruction();
    void otherKeysReadTheSameAfterAWrite_data();
    void otherKeysReadTheSameAfterAWrite();
    void writesTheFileALinkLeadsTo();

private:
    // Only names the file. Nothing exists there until a test or a store creates it, so tests can
    // also start from a missing file, a folder or a link at this path.
    QString path() const { return dir->filePath(QStringLiteral("av_db.cfg")); }
    std::unique_ptr<QTemporaryDir> dir;
};

void TestZConfig::init()
{
    // Assigning the new folder destroys the previous QTemporaryDir, which deletes its folder with
    // everything in it.
    dir = std::make_unique<QTemporaryDir>();
}

void TestZConfig::listRoundTrip_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::newRow("plain") << QStringList{"*.tmp", "Thumbs.db"};
    QTest::newRow("duplicates and case") << QStringList{"a", "A", "a"};
    QTest::newRow("inner blanks") << QStringList{"*.tmp *.bak", "x y"};
    // The last item is nothing but blanks and still has to come back as two blanks, not be trimmed
    // away or dropped as empty.
    QTest::newRow("leading and trailing blanks") << QStringList{" a", "b ", "  "};
    QTest::newRow("ini syntax") << QStringList{"a=b", "#c", "[d]", "=e"};
    QTest::newRow("quotes and backslashes") << QStringList{"\"q\"", "back\\slash", "\\"};
    // A raw line break would end the entry's line in the file, so these values only survive if the
    // store writes them in some escaped form.
    QTest::newRow("control characters") << QStringList{"tab\there", "line\nbreak", "cr\r"};
    QTest::newRow("non-ascii") << QStringList{QString::fromUtf8("caf\xc3\xa9*"),
                                              u"\u65e5\u672c"_qs};
    // Byte E9 opens a three-byte UTF-8 sequence that the following "." cannot continue, so the
    // name is not valid UTF-8. Whatever string decodeName makes of it must come back unchanged.
    QTest::newRow("not utf-8") << QStringList{NameBytes::decodeName("caf\xe9.mp3")};
    // An empty list must read back as no items, not as one empty item.
    QTest::newRow("empty list") << QStringList{};
}

// Every list of types without ";" reads back exactly, through a fresh store each time.
void TestZConfig::listRoundTrip()
{
    QFETCH(QStringList, types);
    // The DELETE line is there so that the test can show that writing ASK leaves its neighbour
    // alone.
    Fixture::makeFile(bytes(path()), "[DATABASE]\nDELETE = *.tmp\n");
    QVERIFY(ZConfig(path()).writeEntry("DATABASE", "ASK", types, u';'));
    QCOMPARE(ZConfig(path()).readListEntry("DATABASE", "ASK", u';'), types);
    QCOMPARE(ZConfig(path()).readListEntry("DATABASE", "DELETE", u';'), QStringList{"*.tmp"});
    // Writing the same list again changes nothing in the file.
    const QByteArray first = Fixture::contentOf(bytes(path()));
    QVERIFY(ZConfig(path()).writeEntry("DATABASE", "ASK", types, u';'));
    QCOMPARE(Fixture::contentOf(bytes(path())), first);
}

void TestZConfig::readsHandWrittenFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("ask");
    QTest::newRow("spaced") << QByteArray("[DATABASE]\nASK = autorun.inf;*.scr\n")
                            << QStringList{"autorun.inf", "*.scr"};
    // The last line has no line end, and its value must still be read whole.
    QTest::newRow("tight") << QByteArray("[DATABASE]\nASK=a;b") << QStringList{"a", "b"};
    // Neither the three mark bytes before "[" nor the CR after "b" may become part of a name or
    // value; otherwise the group would not be found or the last item would be "b" plus CR.
    QTest::newRow("crlf and bom") << QByteArray("\xef\xbb\xbf[DATABASE]\r\nASK = a;b\r\n")
                                  << QStringList{"a", "b"};
    // Splitting ";a;;b;" at each ";" gives "", "a", "", "b", ""; the empty pieces are dropped,
    // which leaves two items.
    QTest::newRow("empty pieces") << QByteArray("[DATABASE]\nASK = ;a;;b;\n")
                                  << QStringList{"a", "b"};
    // Quotes keep the outer blanks and \" stands for a plain quote, but ";" still separates inside
    // them: the value becomes ' a;b"c ' and then the items ' a' and 'b"c '.
    QTest::newRow("quoted") << QByteArray("[DATABASE]\nASK = \" a;b\\\"c \"\n")
                            << QStringList{" a", "b\"c "};
    QTest::newRow("last duplicate counts")
        << QByteArray("[DATABASE]\nASK = a\nASK = b\n") << QStringList{"b"};
    QTest::newRow("group blanks") << QByteArray("  [ DATABASE ]  \n ASK =x\n") << QStringList{"x"};
    QTest::newRow("comments") << QByteArray("# ASK = no\n[DATABASE]\n; ASK = no\nASK = yes\n")
                              << QStringList{"yes"};
    QTest::newRow("other group") << QByteArray("[OTHER]\nASK = no\n[DATABASE]\nDELETE = x\n")
                                 << QStringList{};
    QTest::newRow("key case counts") << QByteArray("[DATABASE]\nask = no\n") << QStringList{};
}

void TestZConfig::readsHandWrittenFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, ask);
    Fixture::makeFile(bytes(path()), text);
    QCOMPARE(ZConfig(path()).readListEntry("DATABASE", "ASK", u';'), ask);
}

void TestZConfig::writesReadableText()
{
    QVERIFY(ZConfig(path()).writeEntry("DATABASE", "ASK", {"autorun.inf", "*.scr"}, u';'));
    QVERIFY(ZConfig(path()).writeEntry("DATABASE", "DELETE", {"*.tmp", "Thumbs.db"}, u';'));
    // This third write must replace the first ASK where it stands, ahead of DELETE, not append a
    // second one. The new value is quoted because its leading blank would otherwise be lost on
    // reading; the values without outer blanks stay bare.
    QVERIFY(ZConfig(path()).writeEntry("DATABASE", "ASK", {" x"}, u';'));
    QCOMPARE(Fixture::contentOf(bytes(path())),
             QByteArray("[DATABASE]\nASK = \" x\"\nDELETE = *.tmp;Thumbs.db\n"));
}

void TestZConfig::keepsWhatItDoesNotKnow()
{
    const QByteArray text = "# my notes\n[GENERAL]\nlang = es\n\n[DATABASE]\n; keep me\n"
                            "ASK = old\nEXTRA = 1\n\n[LAST]\nk = v\n";
    Fixture::makeFile(bytes(path()), text);
    QVERIFY(ZConfig(path()).writeEntry("DATABASE", "ASK", {"new"}, u';'));
    // DELETE is new to the group, so it goes after the group's last entry, EXTRA, and before the
    // blank line that sets off [LAST]. Comments, blank lines and other groups keep their bytes.
    QVERIFY(ZConfig(path()).writeEntry("DATABASE", "DELETE", {"*.tmp"}, u';'));
    QCOMPARE(Fixture::contentOf(bytes(path())),
             QByteArray("# my notes\n[GENERAL]\nlang = es\n\n[DATABASE]\n; keep me\n"
                        "ASK = new\nEXTRA = 1\nDELETE = *.tmp\n\n[LAST]\nk = v\n"));
}

void TestZConfig::keysAreIndependent()
{
    Fixture::makeFile(bytes(path()), "[DATABASE]\nDELETE = *.tmp;Thumbs.db\n");
    {
        ZConfig config(path());
        QVERIFY(config.readListEntry("DATABASE", "ASK", u';').isEmpty());
        QVERIFY(config.writeEntry("DATABASE", "ASK", {"*.scr"}, u';'));
        // A second write through the same store must build on the first, leaving only "*.vbs".
        QVERIFY(config.writeEntry("DATABASE", "ASK", {"*.vbs"}, u';'));
    }
    ZConfig config(path());
    QCOMPARE(config.readListEntry("DATABASE", "ASK", u';'), QStringList{"*.vbs"});
    QCOMPARE(config.readListEntry("DATABASE", "DELETE", u';'), (QStringList{"*.tmp", "Thumbs.db"}));
    QVERIFY(config.writeEntry("DATABASE", "DELETE", QStringList{}, u';'));
    // The variable config is still alive here, so these fresh stores see the emptied list only
    // because writeEntry had already put it on disk.
    QVERIFY(ZConfig(path()).readListEntry("DATABASE", "DELETE", u';').isEmpty());
    QCOMPARE(ZConfig(path()).readListEntry("DATABASE", "ASK", u';'), QStringList{"*.vbs"});
}

void TestZConfig::missingFileGroupOrKey()
{
    QVERIFY(ZConfig(path()).readListEntry("DATABASE", "ASK", u';').isEmpty());
    // Reading from a missing file gives an empty list and must not create the file as a side
    // effect.
    QVERIFY(!Fixture::exists(bytes(path())));
    QVERIFY(ZConfig(path()).writeEntry("DATABASE", "ASK", {"*.scr"}, u';'));
    QCOMPARE(Fixture::contentOf(bytes(path())), QByteArray("[DATABASE]\nASK = *.scr\n"));
}

void TestZConfig::garbledFileYieldsWhatCanBeRead()
{
    // The length is passed explicitly because the text contains a NUL byte, at which the
    // constructor would otherwise stop.
    QByteArray text("[DATA\n=x\nnonsense line\n[DATABASE]\n\0\xff\xfe ASK = \"unclosed;b\n", 50);
    // The long run of "[" holds no closing bracket, so it starts no group and the DELETE after it
    // still belongs to DATABASE.
    text += QByteArray(3000, '[') + "\nDELETE = *.tmp\n";
    Fixture::makeFile(bytes(path()), text);
    ZConfig config(path());
    QCOMPARE(config.readListEntry("DATABASE", "DELETE", u';'), QStringList{"*.tmp"});
    QVERIFY(config.writeEntry("DATABASE", "DELETE", {"*.bak"}, u';'));
    const QByteArray after = Fixture::contentOf(bytes(path()));
    // Only the one value may differ: the NUL, the invalid bytes and the broken lines must be
    // written back exactly as they were. The replace call edits text in place and yields the
    // expected content.
    QCOMPARE(after, text.replace("DELETE = *.tmp", "DELETE = *.bak"));
    QCOMPARE(ZConfig(path()).readListEntry("DATABASE", "DELETE", u';'), QStringList{"*.bak"});
}

void TestZConfig::unreadableFileIsNeverOverwritten()
{
    // Making a file beneath path() turns path() itself into a folder, which cannot be read as a
    // configuration file. Reading then gives an empty list, while writing must report failure.
    Fixture::makeFile(bytes(path() + "/inside"), "keep");
    ZConfig folder(path());
    QVERIFY(folder.readListEntry("DATABASE", "ASK", u';').isEmpty());
    QVERIFY(!folder.writeEntry("DATABASE", "ASK", {"x"}, u';'));
    QCOMPARE(Fixture::contentOf(bytes(path() + "/inside")), QByteArray("keep"));

    const QString huge = dir->filePath(QStringLiteral("huge.cfg"));
    Fixture::makeFile(bytes(huge), "[DATABASE]\nDELETE = *.tmp\n");
    // Extends the file with zero bytes to one byte past the limit. Its start is still a valid
    // DATABASE group, so the refusal rests on size alone.
    QVERIFY(::truncate(bytes(huge).constData(), ZConfig::MaxFileSize + 1) == 0);
    ZConfig tooLarge(huge);
    QVERIFY(!tooLarge.writeEntry("DATABASE", "ASK", {"x"}, u';'));
    QCOMPARE(QFileInfo(huge).size(), ZConfig::MaxFileSize + 1);
}

void TestZConfig::failedWriteKeepsOldFileAndReports()
{
    const QByteArray old = "[DATABASE]\nASK = a\nDELETE = d\n";
    Fixture::makeFile(bytes(path()), old);
    ZConfig config(path());
    bool written;
    {
        // A value of 5000 characters cannot fit under this limit of 1024, so the write must fail.
        // The inner scope lifts the limit before the results are checked.
        FileSizeLimit limit(1024);
        written = config.writeEntry("DATABASE", "ASK", {QString(5000, u'x')}, u';');
    }
    QVERIFY(!written);
    QCOMPARE(Fixture::contentOf(bytes(path())), old);
    // The same store must also go back to the old value in memory; otherwise it would report a
    // list that the file does not hold.
    QCOMPARE(config.readListEntry("DATABASE", "ASK", u';'), QStringList{"a"});
}

void TestZConfig::deferredWriteLandsOnDestruction()
{
    {
        // With false as the second argument, writeEntry returns true while the file does not exist
        // yet; the data reaches the disk when the store goes out of scope. A true result therefore
        // does not mean here that the file was written.
        ZConfig config(path(), false);
        QVERIFY(config.writeEntry("DATABASE", "ASK", {"later"}, u';'));
        QVERIFY(!Fixture::exists(bytes(path())));
    }
    QCOMPARE(ZConfig(path()).readListEntry("DATABASE", "ASK", u';'), QStringList{"later"});
}

namespace {

QByteArray utf16(const QString& text, bool bigEndian)
{
    // The byte-order mark comes first and follows the same order as the units after it: U+65E5
    // becomes 65 E5 in big endian and E5 65 in little endian. The loop copies single UTF-16 units,
    // so a lone surrogate passes through unchanged.
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8);
        const char lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

// Every entry of every group, as "group/key=value", sorted.
QStringList everyEntry(const ZConfig& config)
{
    QStringList out;
    for (const QString& group : config.groupList())
        for (const QString& key : config.keyList(group))
            out.append(group + u'/' + key + u'=' + config.readEntry(group, key));
    out.sort(); // the order in which groups come up may change: what they hold may not
    return out;
}

} // namespace

void TestZConfig::otherKeysReadTheSameAfterAWrite_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("deleteList");
    // The second [DATABASE] still counts as a group line despite its extra CR. It continues the
    // earlier group, so its DELETE = * overrides *.tmp.
    QTest::newRow("group line ending in two CRs")
        << QByteArray(
               "[DATABASE]\nASK = *.scr\nDELETE = *.tmp\n[OLD]\n[DATABASE]\r\r\nDELETE = *\n")
        << QStringList{"*"};
    QTest::newRow("empty group and CRs at the end")
        << QByteArray("[DATABASE]\nDELETE = *.tmp\n[]\r\r") << QStringList{"*.tmp"};
    // Only the first mark is dropped. The second stays in front of "[", so that line opens no
    // group, DELETE lies outside DATABASE and the list is empty.
    QTest::newRow("two byte-order marks")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[DATABASE]\nDELETE = *.tmp\n") << QStringList{};
    // Once the UTF-8 mark has been read, FF FE is ordinary data and must not switch the reading to
    // UTF-16, or DATABASE would not be found.
    QTest::newRow("byte-order mark, then bytes like another")
        << QByteArray("\xEF\xBB\xBF\xFF\xFE[X]\nk = v\n[DATABASE]\nDELETE = *.tmp\n")
        << QStringList{"*.tmp"};
    // The lone CR ends the DELETE line. If it did not, the value would run on into the ASK text
    // and split at its ";".
    QTest::newRow("lone CR between two lines")
        << QByteArray("[DATABASE]\nDELETE = *.tmp\rASK = *.scr;*.vbs\n") << QStringList{"*.tmp"};
    QTest::newRow("CR line ends only") << QByteArray("[DATABASE]\rASK = a\rDELETE = *.tmp;*.bak\r")
                                       << QStringList{"*.tmp", "*.bak"};
    QTest::newRow("mixed line ends")
        << QByteArray("[A]\r\nk = 1\n[DATABASE]\rDELETE = x\r\n\rASK = y\n") << QStringList{"x"};
    QTest::newRow("UTF-16 little endian")
        << utf16(u"[DATABASE]\r\nDELETE = *.tmp;caf\u00e9*\r\nASK = a\r\n"_qs, false)
        << QStringList{"*.tmp", u"caf\u00e9*"_qs};
    QTest::newRow("UTF-16 big endian") << utf16(u"[DATABASE]\nDELETE = \u65e5;*.tmp\n"_qs, true)
                                       << QStringList{u"\u65e5"_qs, "*.tmp"};
    // D800 followed by "b" forms no surrogate pair, so it reads as U+FFFD. The added "x" leaves
    // one byte at the end without a partner, which must not disturb the entries before it.
    QTest::newRow("UTF-16 with a lone surrogate and an odd end")
        << utf16(u"[DATABASE]\nDELETE = a"_qs + QChar(0xD800) + u"b\n"_qs, false) + "x"
        << QStringList{u"a\uFFFDb"_qs};
}

// After one key is written, every other key of every group reads as before, whatever the file's
// line ends, byte-order marks and encoding were; and the list read is what the file says.
void TestZConfig::otherKeysReadTheSameAfterAWrite()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, deleteList);
    Fixture::makeFile(bytes(path()), text);
    QStringList before;
    {
        ZConfig config(path());
        QCOMPARE(config.readListEntry("DATABASE", "DELETE", u';'), deleteList);
        // Taken before the write, as the picture to compare with. Any old ASK entry is filtered
        // out below, since that key alone is allowed to change.
        before = everyEntry(config);
        QVERIFY(config.writeEntry("DATABASE", "ASK", {"*.new"}, u';'));
    }
    const ZConfig after(path());
    QStringList expected;
    for (const QString& entry : std::as_const(before))
        if (!entry.startsWith("DATABASE/ASK="))
            expected.append(entry);
    QStringList actual = everyEntry(after);
    // removeAll returns how many entries it took out, so this checks that the new value is there
    // exactly once and also strips it, leaving the lists comparable.
    QVERIFY(actual.removeAll("DATABASE/ASK=*.new") == 1);
    QCOMPARE(actual, expected);
    QCOMPARE(after.readListEntry("DATABASE", "DELETE", u';'), deleteList);
}

// Where the database is a link to a file kept elsewhere, that file is rewritten and the link stays.
void TestZConfig::writesTheFileALinkLeadsTo()
{
    const QByteArray kept = bytes(dir->filePath(QStringLiteral("kept.cfg")));
    Fixture::makeFile(kept, "[DATABASE]\nDELETE = *.tmp\n");
    // The target is relative, so it resolves against the folder that holds the link, where
    // kept.cfg lies too.
    Fixture::makeLink("kept.cfg", bytes(path()));
    QVERIFY(ZConfig(path()).writeEntry("DATABASE", "ASK", {"*.scr"}, u';'));
    struct stat st {};
    // lstat looks at the link itself, where stat would follow it. A store that replaced path()
    // with a new file would leave a regular file here and fail.
    QVERIFY(::lstat(bytes(path()).constData(), &st) == 0 && S_ISLNK(st.st_mode));
    QCOMPARE(Fixture::contentOf(kept), QByteArray("[DATABASE]\nDELETE = *.tmp\nASK = *.scr\n"));
}

BRISLO_CORE_TEST_MAIN(TestZConfig)
#include "tst_zconfig.moc"
