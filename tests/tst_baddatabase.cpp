// Type databases that a user or another program may leave behind: each one reads without a
// crash, and an edit of one list through the real commands never loses the other list.
#include "ezxpaths.h"
#include "fixture.h"
#include "modalanswerer.h"
#include "namebytes.h"
#include "programrun.h"
#include "screendriver.h"
#include "testmain.h"
#include "windows.h"
#include "zconfig.h"
#include "zgui.h"
#include "znoticedlg.h"

#include <QDir>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using Fixture::bytes;

namespace {

QString databasePath()
{
    return TestEnvironment::programDir() + QStringLiteral("av_db.cfg");
}

// Builds a new ZConfig for each call, so that a check sees the file as the last command left it
// and not a list held from before.
QStringList readList(const char* key)
{
    return ZConfig(databasePath()).readListEntry("DATABASE", key, u';');
}

} // namespace

// Each test puts a damaged or odd database in place, works on it through the main screen's
// commands or a separate run of the program, and then checks the file's lists, the notice shown or
// the files left on the card.
class TestBadDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each row of a _data function, so no row sees the
    // screen or the phone files of the one before.
    void init();
    void cleanup();
    void editKeepsTheOtherList_data();
    void editKeepsTheOtherList();
    void oddTypesAreHarmless_data();
    void oddTypesAreHarmless();
    void unreadableDatabaseIsLeftAlone_data();
    void unreadableDatabaseIsLeftAlone();
    void cleanRemovesWhatTheFileSays_data();
    void cleanRemovesWhatTheFileSays();
    void fifoInPlaceOfTheDatabase();

private:
    std::unique_ptr<ZGui> gui;
};

void TestBadDatabase::init()
{
    TestEnvironment::resetPhone();
    // The screen is up before a test writes its database, so the commands are tested on a file
    // that changed after the start.
    gui = Windows::shownMainScreen();
    QVERIFY(gui);
}

void TestBadDatabase::cleanup()
{
    // The screen has to go before the count below, which would otherwise include it.
    gui.reset();
    TestEnvironment::writeDatabase(QByteArray());
    QCOMPARE(Windows::left(), 0);
}

void TestBadDatabase::editKeepsTheOtherList_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("deleteList"); // as it reads before and after the edit
    const QString longType = QString(10000, u'x') + ".tmp";
    QTest::newRow("type of 10,000 characters")
        << "[DATABASE]\nASK = a\nDELETE = " + longType.toLatin1() + ";*.tmp\n"
        << QStringList{longType, "*.tmp"};
    QTest::newRow("not utf-8") << QByteArray("[DATABASE]\nDELETE = *.caf\xe9;\xff\xfe\n")
                               << QStringList{NameBytes::decodeName("*.caf\xe9"),
                                              NameBytes::decodeName("\xff\xfe")};
    QTest::newRow("truncated in a quote")
        << QByteArray("[DATABASE]\nDELETE = *.tmp\nASK = \" a;b") << QStringList{"*.tmp"};
    QTest::newRow("truncated in a character")
        << QByteArray("[DATABASE]\nDELETE = *.tmp;caf\xc3")
        << QStringList{"*.tmp", NameBytes::decodeName("caf\xc3")};
    QTest::newRow("truncated in the group") << QByteArray("[DATAB") << QStringList{};
    QTest::newRow("binary noise") << QByteArray(
                                         "\x00\x01[DATABASE\x00]\n\x7f=\x80\nDELETE = *.tmp\n", 30)
                                  << QStringList{};
    QTest::newRow("semicolons only") << QByteArray("[DATABASE]\nDELETE = ;;;\n") << QStringList{};
    QTest::newRow("group line ending in two CRs")
        << QByteArray(
               "[DATABASE]\nASK = *.scr\nDELETE = *.tmp\n[OLD]\n[DATABASE]\r\r\nDELETE = *\n")
        << QStringList{"*"};
    QTest::newRow("empty group and CRs at the end")
        << QByteArray("[DATABASE]\nDELETE = *.tmp\n[]\r\r") << QStringList{"*.tmp"};
    QTest::newRow("two byte-order marks")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[DATABASE]\nDELETE = *.tmp\n") << QStringList{};
    QTest::newRow("large but readable")
        << "[DATABASE]\nDELETE = *.tmp\n" + QByteArray(8 * 1024 * 1024, '#') + "\n"
        << QStringList{"*.tmp"};
}

// The ASK list is edited through the Add type command; the DELETE list must read the same after.
void TestBadDatabase::editKeepsTheOtherList()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, deleteList);
    TestEnvironment::writeDatabase(text);
    QCOMPARE(readList("DELETE"), deleteList);
    // Taken as it reads, not from the row, since some rows damage the ASK text too; the edits are
    // measured against it.
    const QStringList ask = readList("ASK");
    ModalAnswerer answerer;
    answerer.expect(ModalAnswerer::type("*.vbs"));
    gui->agregarTipoASK();
    QCOMPARE(ScreenDriver::visibleNotice(*gui)->title(), QStringLiteral("OK"));
    QCOMPARE(readList("ASK"), ask + QStringList{"*.vbs"});
    QCOMPARE(readList("DELETE"), deleteList);
    // The new type was appended, so its index is the old length: with "a" alone in the list,
    // "*.vbs" is at 1. Removing it must bring back the list from before.
    answerer.expect(ModalAnswerer::choose(int(ask.size())));
    gui->eliminarTipoASK();
    QCOMPARE(readList("ASK"), ask);
    QCOMPARE(readList("DELETE"), deleteList);
}

void TestBadDatabase::oddTypesAreHarmless_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("left"); // what stays on the card after a clean
    const QStringList all{"a.tmp", "b.jpg", "sub/", "sub/c.TMP"};
    QTest::newRow("blanks only match nothing") << "   " << all;
    // One character, a dot and three more fit a.tmp, b.jpg and sub/c.TMP alike. The folder stays,
    // as it does even for a star.
    QTest::newRow("question marks") << "?.???" << QStringList{"sub/"};
    QTest::newRow("star") << "*" << QStringList{"sub/"};
    QTest::newRow("empty class") << "[]" << all;
    QTest::newRow("unclosed class") << "[*.tmp" << all;
    // The semicolon separates entries in the file, so the typed text works as two types. sub/c.TMP
    // goes as well, which shows that case does not count.
    QTest::newRow("typed with a semicolon") << "*.jpg;*.tmp" << QStringList{"sub/"};
}

void TestBadDatabase::oddTypesAreHarmless()
{
    QFETCH(QString, type);
    QFETCH(QStringList, left);
    TestEnvironment::writeDatabase("[DATABASE]\nASK = keep\n");
    for (const char* name : {"a.tmp", "b.jpg", "sub/c.TMP"})
        Fixture::makeFile(bytes(EzxPaths::sdRoot() + "/" + name));
    ModalAnswerer answerer;
    answerer.expect(ModalAnswerer::type(type));
    answerer.answerAllWith(ModalAnswerer::choose(0, true)); // "Yes" where the text is asked about
    gui->agregarTipoDELETE();
    QCOMPARE(readList("ASK"), QStringList{"keep"});
    gui->ejecutar();
    QCOMPARE(Fixture::listTree(bytes(EzxPaths::sdRoot())), left);
}

void TestBadDatabase::unreadableDatabaseIsLeftAlone_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("notice");
    QTest::newRow("a folder in its place") << true << "Type database not saved: Is a directory";
    QTest::newRow("larger than any database") << false << "Type database not saved: File too large";
}

// What cannot be read whole is never rewritten: the command says the database was not saved, and
// why.
void TestBadDatabase::unreadableDatabaseIsLeftAlone()
{
    QFETCH(bool, folder);
    QFETCH(QString, notice);
    TestEnvironment::writeDatabase(QByteArray());
    if (folder) {
        Fixture::makeFile(bytes(databasePath() + "/inside"), "kept");
    } else {
        Fixture::makeFile(bytes(databasePath()), "[DATABASE]\nDELETE = *.tmp\n");
        QVERIFY(::truncate(bytes(databasePath()).constData(), ZConfig::MaxFileSize + 100) == 0);
    }
    QVERIFY(readList("DELETE").isEmpty());
    ModalAnswerer answerer;
    answerer.expect(ModalAnswerer::type("*.vbs"));
    gui->agregarTipoASK();
    QCOMPARE(ScreenDriver::visibleNotice(*gui)->text(), notice);
    if (folder) {
        QCOMPARE(Fixture::contentOf(bytes(databasePath() + "/inside")), QByteArray("kept"));
    } else {
        QCOMPARE(QFileInfo(databasePath()).size(), ZConfig::MaxFileSize + 100);
        QVERIFY(
            Fixture::contentOf(bytes(databasePath())).startsWith("[DATABASE]\nDELETE = *.tmp\n"));
    }
    ScreenDriver::dismissNotices(*gui);
    gui->ejecutar(); // nothing is cleaned, and the user is told why
    QCOMPARE(ScreenDriver::takeClosingScreen(*gui),
             "Not all went well | The type database could not be read: nothing was cleaned. | "
             "cannot read type database '" +
                 databasePath() + (folder ? "': Is a directory" : "': File too large"));
}

void TestBadDatabase::cleanRemovesWhatTheFileSays_data()
{
    QTest::addColumn<QByteArray>("text");
    // Were the CR not a line end, the DELETE value would run on to "*.scr;*.vbs", and its piece
    // after the semicolon, "*.vbs", would remove b.vbs without a question.
    QTest::newRow("lone CR between two lines")
        << QByteArray("[DATABASE]\nDELETE = *.tmp\rASK = *.scr;*.vbs\n");
    QTest::newRow("CR line ends only")
        << QByteArray("[DATABASE]\rASK = *.scr;*.vbs\rDELETE = *.tmp\r");
    QByteArray utf16("\xFF\xFE");
    // Each character is followed by a zero byte, which is little-endian UTF-16 as the mark FF FE
    // announces: "D" becomes 44 00.
    for (char c : QByteArray("[DATABASE]\r\nASK = *.scr;*.vbs\r\nDELETE = *.tmp\r\n"))
        utf16.append(c).append('\0');
    QTest::newRow("UTF-16 with its byte-order mark") << utf16;
}

// The unattended clean removes the DELETE types of files written on other systems, and only them:
// nothing of the ASK list goes without a question.
void TestBadDatabase::cleanRemovesWhatTheFileSays()
{
    QFETCH(QByteArray, text);
    TestEnvironment::writeDatabase(text);
    // The file named "=" would go if pieces of a line such as "ASK = *.scr" were taken for types.
    for (const char* name : {"a.scr", "b.vbs", "=", "c.tmp", "d.jpg"})
        Fixture::makeFile(bytes(EzxPaths::sdRoot() + "/" + name));
    const ProgramRun run = runProgram(TestEnvironment::programDir(), "brislo", {"cleannow"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(Fixture::listTree(bytes(EzxPaths::sdRoot())),
             (QStringList{"=", "a.scr", "b.vbs", "d.jpg"}));
}

// A FIFO in the database's place is never opened: the unattended clean does not wait for a writer
// but ends at once, cleaning nothing and saying why, and an edit says the database was not saved.
void TestBadDatabase::fifoInPlaceOfTheDatabase()
{
    TestEnvironment::writeDatabase(QByteArray());
    Fixture::makeFifo(bytes(databasePath()));
    Fixture::makeFile(bytes(EzxPaths::sdRoot() + "/a.tmp"));
    const ProgramRun run =
        runProgram(TestEnvironment::programDir(), "brislo", {"cleannow"}, {}, 10000);
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "brislo: cannot read type database '" + bytes(databasePath()) +
                          "': not a regular file\n");
    QVERIFY(Fixture::exists(bytes(EzxPaths::sdRoot() + "/a.tmp")));
    ModalAnswerer answerer;
    answerer.expect(ModalAnswerer::type("*.vbs"));
    gui->agregarTipoASK();
    QCOMPARE(ScreenDriver::visibleNotice(*gui)->text(),
             QStringLiteral("Type database not saved: not a regular file"));
    struct stat st {};
    QVERIFY(::lstat(bytes(databasePath()).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    QVERIFY(::unlink(bytes(databasePath()).constData()) == 0);
}

BRISLO_TEST_MAIN(TestBadDatabase)
#include "tst_baddatabase.moc"
