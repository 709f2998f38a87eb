// Edits of the type database while others change it too: other Brislos adding at the same time,
// the user's editor while the remove dialog is open, and files written on other systems.
#include "fixture.h"
#include "modalanswerer.h"
#include "screendriver.h"
#include "testmain.h"
#include "windows.h"
#include "zconfig.h"
#include "zgui.h"
#include "znoticedlg.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using Fixture::bytes;
using namespace ScreenDriver;

namespace {

QString databasePath()
{
    return TestEnvironment::programDir() + QStringLiteral("av_db.cfg");
}

QStringList typesOf(const QString& key)
{
    return ZConfig(databasePath()).readListEntry("DATABASE", key, u';');
}

} // namespace

class TestTypeEdits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addsOfFourBrislosAtOnceAllStay();
    void editWhileTheRemoveDialogIsOpenStays_data();
    void editWhileTheRemoveDialogIsOpenStays();
    void addKeepsEveryOtherLine_data();
    void addKeepsEveryOtherLine();

private:
    QString noticeShown();

    std::unique_ptr<ZGui> gui;
};

void TestTypeEdits::init()
{
    TestEnvironment::resetPhone();
    gui = Windows::shownMainScreen();
    QVERIFY(gui);
}

void TestTypeEdits::cleanup()
{
    gui.reset();
    QCOMPARE(Windows::left(), 0);
}

// "title | text" of the notice over the window, then takes it away; empty when there is none.
QString TestTypeEdits::noticeShown()
{
    ZNoticeDlg* notice = visibleNotice(*gui);
    const QString shown = notice ? notice->title() + " | " + notice->text() : QString();
    dismissNotices(*gui);
    return shown;
}

// Four Brislos, started together, each add 50 types to the DELETE list: every one of the 200 is
// there afterwards, each Brislo's in the order it added them, and the rest of the file is as it
// was. Two of them run from another program folder, whose av_db.cfg is a link to the first one's.
// The file's long comment makes each edit take a while, so that the edits of the four overlap.
void TestTypeEdits::addsOfFourBrislosAtOnceAllStay()
{
    constexpr int Adders = 4;
    constexpr int Adds = 50;
    QByteArray comment;
    for (int i = 0; i < 20000; ++i)
        comment += "# a long note to make the file take its time to read and write\n";
    TestEnvironment::writeDatabase("# kept\n[DATABASE]\nASK = *.scr\nDELETE = first\n\n[MINE]\n"
                                   "x = y\n" +
                                   comment);
    QTemporaryDir linkedFolder;
    Fixture::makeLink(bytes(databasePath()), bytes(linkedFolder.filePath("av_db.cfg")));
    std::vector<std::unique_ptr<QProcess>> adders;
    for (int p = 0; p < Adders; ++p) {
        auto adder = std::make_unique<QProcess>();
        adder->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        adder->start(QStringLiteral(BRISLO_TYPE_ADDER),
                     {p % 2 ? linkedFolder.path() : TestEnvironment::programDir(), "DELETE",
                      QStringLiteral("p%1-").arg(p), QString::number(Adds)});
        while (!adder->canReadLine())
            QVERIFY2(adder->waitForReadyRead(60000), "an adder never showed its screen");
        QCOMPARE(adder->readLine(), QByteArray("ready\n"));
        adders.push_back(std::move(adder));
    }
    for (auto& adder : adders) {
        adder->write("\n");
        QVERIFY(adder->waitForBytesWritten(60000));
    }
    for (auto& adder : adders) {
        QVERIFY(adder->waitForFinished(240000));
        QCOMPARE(adder->exitStatus(), QProcess::NormalExit);
        QCOMPARE(adder->exitCode(), 0);
    }

    const QStringList types = typesOf("DELETE");
    QCOMPARE(types.size(), 1 + Adders * Adds);
    QCOMPARE(types.first(), QStringLiteral("first"));
    for (int p = 0; p < Adders; ++p) {
        QStringList expected;
        for (int i = 0; i < Adds; ++i)
            expected.append(QStringLiteral("p%1-%2").arg(p).arg(i));
        const QString prefix = QStringLiteral("p%1-").arg(p);
        QCOMPARE(types.filter(QRegularExpression('^' + prefix)), expected);
    }
    const ZConfig database(databasePath());
    QCOMPARE(database.groupList(), (QStringList{"DATABASE", "MINE"}));
    QCOMPARE(database.readEntry("DATABASE", "ASK"), QStringLiteral("*.scr"));
    QCOMPARE(database.readEntry("MINE", "x"), QStringLiteral("y"));
    QVERIFY(TestEnvironment::readDatabase().startsWith("# kept\n"));
    QVERIFY(TestEnvironment::readDatabase().endsWith(comment));
    QCOMPARE(QFileInfo(linkedFolder.filePath("av_db.cfg")).symLinkTarget(), databasePath());
}

void TestTypeEdits::editWhileTheRemoveDialogIsOpenStays_data()
{
    QTest::addColumn<QByteArray>("meanwhile"); // the file as another hand leaves it
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("types, a group and a comment added")
        << QByteArray("# mine, edited\n[DATABASE]\nASK = A;B;C;A;A\nDELETE = *.tmp;*.bak\n\n"
                      "[MINE]\nkey = value\n")
        << QByteArray("# mine, edited\n[DATABASE]\nASK = B;C\nDELETE = *.tmp;*.bak\n\n"
                      "[MINE]\nkey = value\n");
    QTest::newRow("another Brislo removed it already")
        << QByteArray("[DATABASE]\nASK=B\nDELETE = *.tmp\n")
        << QByteArray("[DATABASE]\nASK=B\nDELETE = *.tmp\n");
    QTest::newRow("the list emptied, the file written elsewhere")
        << QByteArray("; from a PC\r\n[DATABASE]\r\nDELETE = *.tmp\r\nASK = A\r\n")
        << QByteArray("; from a PC\n[DATABASE]\nDELETE = *.tmp\nASK =\n");
}

// The remove dialog offers the list as it was when the command began. While the user picks a
// type with the keys, the file is changed: the removal takes every entry equal to the pick out of
// the list as the file holds it at the write, and leaves every other change as it was made.
void TestTypeEdits::editWhileTheRemoveDialogIsOpenStays()
{
    QFETCH(QByteArray, meanwhile);
    QFETCH(QByteArray, after);
    TestEnvironment::writeDatabase("# mine\n[DATABASE]\nASK = A;B;A\nDELETE = *.tmp\n");
    ModalAnswerer answerer;
    answerer.beforeAnswering(
        [&](const ModalAnswerer::Seen&) { TestEnvironment::writeDatabase(meanwhile); });
    answerer.expect(ModalAnswerer::choose(2, true));
    QVERIFY(chooseMenuPath(*gui, {" Database", " Remove type", " ASK"}));
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen()[0].items, (QStringList{"A", "B", "A"}));
    QCOMPARE(TestEnvironment::readDatabase(), after);
    QCOMPARE(noticeShown(), QStringLiteral("OK | Type A removed"));
}

void TestTypeEdits::addKeepsEveryOtherLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QByteArray rewritten = "# types\n[DATABASE]\nASK = *.scr;*.vbs\n\nDELETE = *.tmp\n";
    QTest::newRow("CR LF") << QByteArray("# types\r\n[DATABASE]\r\nASK = *.scr\r\n\r\n"
                                         "DELETE = *.tmp\r\n")
                           << rewritten;
    QTest::newRow("CR") << QByteArray("# types\r[DATABASE]\rASK = *.scr\r\rDELETE = *.tmp\r")
                        << rewritten;
    QTest::newRow("mixed, no last line break")
        << QByteArray("# types\r\n[DATABASE]\nASK = *.scr\r\r\nDELETE = *.tmp") << rewritten;
    QTest::newRow("byte-order mark and CR LF")
        << QByteArray("\xEF\xBB\xBF# types\r\n[DATABASE]\r\nASK = *.scr\r\n\r\nDELETE = *.tmp\r\n")
        << rewritten;
}

// " Add type" on a file from another system: the rewrite has the same lines, each ended by LF,
// with the one entry changed; no line is lost and no blank line comes in.
void TestTypeEdits::addKeepsEveryOtherLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TestEnvironment::writeDatabase(before);
    ModalAnswerer answerer;
    answerer.expect(ModalAnswerer::type("*.vbs", true));
    QVERIFY(chooseMenuPath(*gui, {" Database", " Add type", " ASK"}));
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(TestEnvironment::readDatabase(), after);
    QCOMPARE(noticeShown(), QStringLiteral("OK | Type *.vbs added"));
}

BRISLO_TEST_MAIN(TestTypeEdits)
#include "tst_typeedits.moc"
