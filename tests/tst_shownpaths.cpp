// Every path as the user sees it, for names made to mislead: the "Delete?" question, the line of
// brislo-preview, the line on standard error all show the same one line of what the name is, and
// brislo-preview -0 hands xargs -0 the very file.
#include "ezxpaths.h"
#include "fixture.h"
#include "modalanswerer.h"
#include "paths.h"
#include "phonepaths.h"
#include "programrun.h"
#include "screendriver.h"
#include "stderrcapture.h"
#include "testmain.h"
#include "typelists.h"
#include "windows.h"
#include "zgui.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>

using Fixture::bytes;
using PhonePaths::sdBytes;
using namespace ScreenDriver;

class TestShownPaths : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneLineOfWhatTheNameIs_data();
    void oneLineOfWhatTheNameIs();
    void rootsAreShownTidy_data();
    void rootsAreShownTidy();

private:
    ProgramRun preview(const QString& command, const QString& folder = QString(),
                       const QStringList& environment = {});

    std::unique_ptr<ZGui> gui;
};

void TestShownPaths::init()
{
    TestEnvironment::resetPhone();
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.scr\nDELETE = *.scr\n");
    gui = Windows::shownMainScreen();
    QVERIFY(gui);
}

void TestShownPaths::cleanup()
{
    gui.reset();
    QCOMPARE(Windows::left(), 0);
}

// brislo-preview on the test's database, started in folder (the program folder when none is
// given) with the extra environment.
ProgramRun TestShownPaths::preview(const QString& command, const QString& folder,
                                   const QStringList& environment)
{
    const QString database = TestEnvironment::programDir() + QStringLiteral("av_db.cfg");
    const QString where = folder.isEmpty() ? TestEnvironment::programDir() : folder;
    return runProgram(TestEnvironment::programDir(), QStringLiteral("/bin/sh"),
                      {"-c",
                       "program=$0 database=$1; cd \"$2\" || exit 9\n"
                       "preview() { \"$program\" --database \"$database\" \"$@\"; }\n" +
                           command,
                       BRISLO_PREVIEW, database, where},
                      environment);
}

void TestShownPaths::oneLineOfWhatTheNameIs_data()
{
    QTest::addColumn<QByteArray>("name");  // below the card's folder "box"
    QTest::addColumn<QByteArray>("shown"); // how it is shown
    const QByteArray longPath = QByteArray(120, 'a') + '/' + QByteArray(120, 'b') + "/virus.scr";
    QTest::newRow("long path") << longPath << longPath;
    QTest::newRow("U+202E") << QByteArray("holiday\u202Egpj.scr")
                            << QByteArray("holiday\\u202egpj.scr");
    QTest::newRow("U+0085") << QByteArray("next\u0085line.scr")
                            << QByteArray("next\\u0085line.scr");
    QTest::newRow("U+009B") << QByteArray("csi\u009B2J.scr") << QByteArray("csi\\u009b2J.scr");
    QTest::newRow("byte 0x9B") << QByteArray("csi\x9b"
                                             "2J.scr")
                               << QByteArray("csi\\x9b2J.scr");
    QTest::newRow("U+2028") << QByteArray("a\u2028b.scr") << QByteArray("a\\u2028b.scr");
    QTest::newRow("newline") << QByteArray("new\nline.scr") << QByteArray("new\\nline.scr");
    QTest::newRow("tab") << QByteArray("a\t.scr") << QByteArray("a\\t.scr");
    QTest::newRow("backslash") << QByteArray("a\\t.scr") << QByteArray("a\\\\t.scr");
    QTest::newRow("byte 0xFF") << QByteArray("ff\xff.scr") << QByteArray("ff\\xff.scr");
}

// The preview shows the file in one line and hands its real bytes to xargs -0; the "AV" run asks
// about it with the same line, and when the "Yes" cannot remove it (its folder was swapped while
// the question was open), standard error tells it in the same one line.
void TestShownPaths::oneLineOfWhatTheNameIs()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, shown);
    const QByteArray file = sdBytes("box/" + name);
    Fixture::makeFile(file);
    const QByteArray shownFile = sdBytes("box/" + shown);

    const ProgramRun lines = preview("preview --ask sd");
    QCOMPARE(lines.normalExitCode(), 0);
    QCOMPARE(lines.out, shownFile + '\n');
    struct stat st {};
    QVERIFY(::stat(file.constData(), &st) == 0);
    const ProgramRun reached = preview("preview -0 | xargs -0 stat -c %i");
    QCOMPARE(reached.err, QByteArray());
    QCOMPARE(reached.out, QByteArray::number(qulonglong(st.st_ino)) + '\n');

    const QByteArray folder = Paths::parentOf(file);
    ModalAnswerer answerer;
    answerer.answerAllWith(ModalAnswerer::choose(0));
    answerer.beforeAnswering([&](const ModalAnswerer::Seen&) {
        QVERIFY(::rename(folder.constData(), (folder + ".moved").constData()) == 0);
        Fixture::makeFolder(folder);
    });
    StderrCapture err;
    pickMode(*gui, TypeLists::ask().mode);
    pickLocation(*gui, ZGui::LocationSd);
    QVERIFY(chooseMenuPath(*gui, {" Clean"}));
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen()[0].prompt, QString::fromUtf8(shownFile));
    QCOMPARE(err.lines("brislo: "), QByteArrayList{"brislo: cannot remove '" + shownFile +
                                                   "': its folder is no longer the one scanned"});
    QVERIFY(Fixture::exists(folder + ".moved/" + Paths::lastStep(file)));
    dismissNotices(*gui);
}

void TestShownPaths::rootsAreShownTidy_data()
{
    QTest::addColumn<QString>("workingFolder"); // "/" or below the phone's folder
    QTest::addColumn<QString>("root");          // EZX_ROOT, %phone standing for the phone's folder
    QTest::addColumn<bool>("tidy");             // or else shown as given
    QTest::newRow("relative from /") << "/"
                                     << "%relative" << true;
    QTest::newRow("./ from /") << "/"
                               << "./%relative" << true;
    QTest::newRow("a folder and ..") << "%phone/mmc"
                                     << "../../%name" << true;
    QTest::newRow("doubled slashes and dots") << "/"
                                              << "/%relative//.//" << true;
    QTest::newRow(".. after a link") << "/"
                                     << "%phone/link/../%name" << false;
}

// A relative EZX_ROOT is taken from the working folder as the launcher hands it on: the paths
// shown begin with the phone's folder written tidy, not "//p" or "/w/../p". A ".." after a link
// leads where the system takes it, to the parent of the link's target, so it is left as given.
void TestShownPaths::rootsAreShownTidy()
{
    QFETCH(QString, workingFolder);
    QFETCH(QString, root);
    QFETCH(bool, tidy);
    const QString phone = QDir(EzxPaths::root()).canonicalPath();
    const QString name = phone.section(u'/', -1);
    QTemporaryDir aside;
    // The link's target has a phone beside it, which the "link/.." reaches.
    Fixture::makeFile(bytes(aside.filePath("elsewhere/" + name + "/mmc/mmca1/b.scr")));
    Fixture::makeFolder(bytes(aside.filePath("elsewhere/target")));
    Fixture::makeLink(bytes(aside.filePath("elsewhere/target")), bytes(phone + "/link"));
    Fixture::makeFile(sdBytes("a.scr"));
    const QString value =
        root.replace("%relative", phone.mid(1)).replace("%phone", phone).replace("%name", name);
    const ProgramRun run =
        preview("preview --ask sd", workingFolder.replace("%phone", phone), {"EZX_ROOT=" + value});
    QCOMPARE(run.normalExitCode(), 0);
    const QByteArray expected =
        bytes(tidy ? phone + "/mmc/mmca1/a.scr" : value + "/mmc/mmca1/b.scr");
    QCOMPARE(run.out, expected + '\n');
}

BRISLO_TEST_MAIN(TestShownPaths)
#include "tst_shownpaths.moc"
