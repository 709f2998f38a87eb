// Program entry and the two start modes: the unattended clean and the interactive start.
#include "ezxpaths.h"
#include "fixture.h"
#include "namebytes.h"
#include "phonepaths.h"
#include "programrun.h"
#include "testmain.h"
#include "zgui.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMetaMethod>
#include <QTemporaryDir>

using Fixture::bytes;
using PhonePaths::phone;
using PhonePaths::sd;

class TestStartModes : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void unattendedCleanWorksTypeByTypeAndQuits();
    void unattendedCleanWithEmptyListDoesNothing();
    void interactiveStartShowsTheWindow();
    void argumentMustBeExact_data();
    void argumentMustBeExact();
    void commandsAreSlotsByName();
    void programDir_data();
    void programDir();

    void cleannowFromAProgramFolder_data();
    void cleannowFromAProgramFolder();
    void cleannowByABareNameOnPath_data();
    void cleannowByABareNameOnPath();
    void interactiveStartWithoutDisplay_data();
    void interactiveStartWithoutDisplay();
    void commandLineWithoutDisplay_data();
    void commandLineWithoutDisplay();

private:
    static QString offerOnlyPlatforms(const QString& dir, const QStringList& names);
};

void TestStartModes::init()
{
    // Qt Test calls this before each test function and before each data row. The listings compared
    // later name complete trees, so files left over from an earlier row would show up in them.
    TestEnvironment::resetPhone();
}

void TestStartModes::unattendedCleanWorksTypeByTypeAndQuits()
{
    // The two DELETE types and the card and phone files cross over, so both types have to be
    // searched in both places. ASK names a type that is present on the card but must survive.
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.scr\nDELETE = *.a;*.b\n");
    Fixture::makeFile(bytes(sd("x.a")));
    Fixture::makeFile(bytes(sd("sub/z.b")));
    Fixture::makeFile(bytes(phone("y.a")));
    Fixture::makeFile(bytes(phone("w.b")));
    Fixture::makeFile(bytes(sd("virus.scr")));
    // Removed by the purge after the first pass, so the scan for "*.b" never sees it.
    Fixture::makeFile(bytes(sd("RECYCLER/r.b")));

    // The passes run in the order of the Clean command (whose log shows it); no log is kept
    // here, as nothing can write it out in this mode.
    ZGui gui(QStringLiteral("cleannow"));
    // The log has no entries at all here, whereas an interactive start leaves a list holding one
    // empty string.
    QCOMPARE(gui.deletedLog(), QStringList());
    QVERIFY(!gui.isVisible());
    QVERIFY(!ZApplication::instance()->mainWidget());
    // The trees are compared only after the event loop has ended with 0, so the test does not
    // depend on whether files go during construction or in the loop.
    QCOMPARE(runEventLoop(), 0);
    // The folder "sub/" stays although its only file, z.b, was deleted. RECYCLER disappears as a
    // whole, and virus.scr stays because only ASK lists it.
    QCOMPARE(Fixture::listTree(bytes(EzxPaths::sdRoot())), (QStringList{"sub/", "virus.scr"}));
    QCOMPARE(Fixture::listTree(bytes(EzxPaths::phoneRoot())), QStringList());
}

void TestStartModes::unattendedCleanWithEmptyListDoesNothing()
{
    // Without a DELETE entry there is no type to clean. x.a matches ASK only, and RECYCLER keeps
    // its content, so the purge does not run on its own either.
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.a\n");
    Fixture::makeFile(bytes(sd("x.a")));
    Fixture::makeFile(bytes(sd("RECYCLER/kept")));
    ZGui gui(QStringLiteral("cleannow"));
    QVERIFY(gui.deletedLog().isEmpty());
    QCOMPARE(runEventLoop(), 0);
    QCOMPARE(Fixture::listTree(bytes(EzxPaths::sdRoot())),
             (QStringList{"RECYCLER/", "RECYCLER/kept", "x.a"}));
}

void TestStartModes::interactiveStartShowsTheWindow()
{
    TestEnvironment::writeDatabase("[DATABASE]\nDELETE = *.a\n");
    Fixture::makeFile(bytes(sd("x.a")));
    // The braces matter: with parentheses, ZGui gui(QString()) would declare a function instead of
    // creating a window.
    ZGui gui{QString()};
    QVERIFY(gui.isVisible());
    QCOMPARE(ZApplication::instance()->mainWidget(), &gui);
    QCOMPARE(gui.objectName(), QStringLiteral("ZMainWidget"));
    QCOMPARE(gui.windowTitle(), QStringLiteral("Brislo 1.0"));
    // One empty string, not an empty list: compare the unattended start, which expects no entries.
    QCOMPARE(gui.deletedLog(), QStringList{QString()});
    // x.a matches DELETE, so its survival shows that opening the window does not start a clean.
    QVERIFY(Fixture::exists(bytes(sd("x.a"))));
}

void TestStartModes::argumentMustBeExact_data()
{
    // Each row is a near miss of "cleannow". They would catch a comparison that ignores case,
    // trims blanks or accepts a shortened word.
    QTest::addColumn<QString>("argument");
    QTest::newRow("capitals") << QStringLiteral("CLEANNOW");
    QTest::newRow("trailing blank") << QStringLiteral("cleannow ");
    QTest::newRow("other word") << QStringLiteral("clean");
}

void TestStartModes::argumentMustBeExact()
{
    QFETCH(QString, argument);
    TestEnvironment::writeDatabase("[DATABASE]\nDELETE = *.a\n");
    Fixture::makeFile(bytes(sd("x.a")));
    ZGui gui(argument);
    // A rejected word is not an error: the window opens as if no argument had been given, and the
    // file that DELETE would match is left alone.
    QVERIFY(gui.isVisible());
    QVERIFY(Fixture::exists(bytes(sd("x.a"))));
}

// The options menu reaches the commands by their slot names, so the window must offer exactly
// these, in this order.
void TestStartModes::commandsAreSlotsByName()
{
    // The static meta-object is enough here, so no window has to be created.
    const QMetaObject* meta = &ZGui::staticMetaObject;
    QCOMPARE(meta->className(), "ZGui");
    QCOMPARE(meta->superClass()->className(), "ZKbMainWidget");
    QStringList slotNames;
    // Counting from methodOffset() leaves out what the base classes declare. A signal or an
    // invokable method added to ZGui itself fails the type check inside the loop.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        QCOMPARE(meta->method(i).methodType(), QMetaMethod::Slot);
        slotNames.append(QString::fromLatin1(meta->method(i).methodSignature()));
    }
    QCOMPARE(slotNames,
             (QStringList{"about()", "ejecutar()", "agregarTipoASK()", "agregarTipoDELETE()",
                          "eliminarTipoASK()", "eliminarTipoDELETE()", "verEliminados()"}));
    // Equal values mean that the class adds no properties of its own to the inherited ones.
    QCOMPARE(meta->propertyCount(), meta->propertyOffset());
}

void TestStartModes::programDir_data()
{
    QTest::addColumn<QByteArray>("programPath");
    QTest::addColumn<QString>("dir");
    QTest::newRow("folder and name") << QByteArray("/a/b/prog") << QStringLiteral("/a/b/");
    QTest::newRow("ends in slash") << QByteArray("/a/b/") << QStringLiteral("/a/b/");
    QTest::newRow("relative") << QByteArray("./brislo") << QStringLiteral("./");
    // A bare name: the program was found on PATH, and its folder is that of its real file.
    QTest::newRow("no slash") << QByteArray("brislo")
                              << QDir(QStringLiteral(BRISLO_TEST_FOLDER)).canonicalPath() + u'/';
    QTest::newRow("empty") << QByteArray()
                           << QDir(QStringLiteral(BRISLO_TEST_FOLDER)).canonicalPath() + u'/';
    QTest::newRow("not utf-8") << QByteArray("/m\xfcsica/prog")
                               << NameBytes::decodeName("/m\xfcsica/");
}

void TestStartModes::programDir()
{
    QFETCH(QByteArray, programPath);
    QFETCH(QString, dir);
    ZGui gui{QString()};
    // This array belongs to the whole process, so the row's path is put in just for the one call,
    // after the window has been built with the real value.
    char** argv = ZApplication::instance()->argv();
    char* saved = argv[0];
    argv[0] = programPath.data();
    const QString result = gui.getProgramDir();
    // The old pointer goes back before the comparison, because a failing QCOMPARE returns at once
    // and would leave argv[0] pointing into the local programPath.
    argv[0] = saved;
    QCOMPARE(result, dir);
}

void TestStartModes::cleannowFromAProgramFolder_data()
{
    // These variables would make a start of the graphical toolkit fail or write messages. The test
    // expects exit code 0 and empty output in each row.
    QTest::addColumn<QStringList>("environment");
    QTest::newRow("no display at all") << QStringList();
    QTest::newRow("unreachable display") << QStringList{"DISPLAY=:97", "QT_QPA_PLATFORM=xcb"};
    QTest::newRow("chatty toolkit")
        << QStringList{"QT_DEBUG_PLUGINS=1", "QT_LOGGING_RULES=*=true", "WAYLAND_DISPLAY=none"};
}

void TestStartModes::cleannowFromAProgramFolder()
{
    QFETCH(QStringList, environment);
    QTemporaryDir programFolder;
    const QString dir = programFolder.path() + u'/';
    // The patterns are lower case while the card holds OLD.TMP, so the match must ignore case.
    Fixture::makeFile(bytes(dir + "av_db.cfg"),
                      "[DATABASE]\nASK = *.scr\nDELETE = *.tmp;Thumbs.db\n");
    Fixture::makeFile(bytes(sd("a/OLD.TMP")));
    Fixture::makeFile(bytes(sd("a/photo.jpg")));
    Fixture::makeFile(bytes(sd("virus.scr")));
    Fixture::makeFile(bytes(sd("RECYCLER/deleted/thing.jpg")));
    Fixture::makeFile(bytes(phone("music/Thumbs.db")));
    Fixture::makeFile(bytes(phone("music/song.mp3")));

    const ProgramRun run = runProgram(dir, "brislo", {QStringLiteral("cleannow")}, environment);
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());
    // thing.jpg matches no DELETE type and still goes, because it lies in RECYCLER. The folder
    // "a/" stays with the photo.
    QCOMPARE(Fixture::listTree(bytes(EzxPaths::sdRoot())),
             (QStringList{"a/", "a/photo.jpg", "virus.scr"}));
    QCOMPARE(Fixture::listTree(bytes(EzxPaths::phoneRoot())),
             (QStringList{"music/", "music/song.mp3"}));
}

void TestStartModes::cleannowByABareNameOnPath_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("throughALink"); // PATH holds a link to the program, not the program
    for (const char* program : {"brislo", "brislo-preview"}) {
        QTest::addRow("%s, program folder on PATH", program) << program << false;
        QTest::addRow("%s, a link to the program on PATH", program) << program << true;
    }
}

// Started by a bare name from a folder that holds a type database of its own, "brislo cleannow"
// and brislo-preview, found on PATH, read the database beside the program's real file: the
// working folder's "DELETE = *" never reaches the card, and the working folder stays byte for
// byte as it was.
void TestStartModes::cleannowByABareNameOnPath()
{
    QFETCH(QString, program);
    QFETCH(bool, throughALink);
    QTemporaryDir programFolder;
    QTemporaryDir work;
    QTemporaryDir bin;
    const QString dir = programFolder.path() + u'/';
    const QByteArray planted = "[DATABASE]\nDELETE = *\n";
    Fixture::makeFile(bytes(dir + "av_db.cfg"), "[DATABASE]\nDELETE = *.tmp\n");
    Fixture::makeFile(bytes(work.filePath("av_db.cfg")), planted);
    Fixture::makeFile(bytes(work.filePath("notes.txt")), "mine");
    Fixture::makeFile(bytes(sd("a/OLD.TMP")));
    Fixture::makeFile(bytes(sd("a/photo.jpg")));
    Fixture::makeFile(bytes(phone("music/song.mp3")));
    QVERIFY(QFile::copy(QStringLiteral(BRISLO_PROGRAM), dir + "brislo"));
    QVERIFY(QFile::copy(QStringLiteral(BRISLO_PREVIEW), dir + "brislo-preview"));
    if (throughALink)
        Fixture::makeLink(bytes(dir + program), bytes(bin.filePath(program)));
    const QString path = throughALink ? bin.path() : programFolder.path();
    const bool preview = program == QLatin1String("brislo-preview");

    const ProgramRun run = runProgram(dir, QStringLiteral("/bin/sh"),
                                      {"-c", "cd \"$1\" && exec \"$2\" $3", "sh", work.path(),
                                       program, preview ? QString() : QStringLiteral("cleannow")},
                                      {"PATH=" + path + ":/usr/bin:/bin"});
    QCOMPARE(run.normalExitCode(), 0);
    QCOMPARE(run.err, QByteArray());
    if (preview) {
        QCOMPARE(run.out, bytes(sd("a/OLD.TMP")) + '\n');
        QCOMPARE(Fixture::listTree(bytes(EzxPaths::sdRoot())),
                 (QStringList{"a/", "a/OLD.TMP", "a/photo.jpg"}));
    } else {
        QCOMPARE(Fixture::listTree(bytes(EzxPaths::sdRoot())), (QStringList{"a/", "a/photo.jpg"}));
    }
    QCOMPARE(Fixture::listTree(bytes(EzxPaths::phoneRoot())),
             (QStringList{"music/", "music/song.mp3"}));
    QCOMPARE(Fixture::listTree(bytes(work.path())), (QStringList{"av_db.cfg", "notes.txt"}));
    QCOMPARE(Fixture::contentOf(bytes(work.filePath("av_db.cfg"))), planted);
    QCOMPARE(Fixture::contentOf(bytes(work.filePath("notes.txt"))), QByteArray("mine"));
}

void TestStartModes::interactiveStartWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    // The platforms the program's folder offers: "all" as installed, else those named, alone.
    QTest::addColumn<QStringList>("platforms");
    QTest::addColumn<QByteArray>("cause");
    const QByteArray noDisplay = "no display available";
    const QStringList all{QStringLiteral("all")};
    QTest::newRow("no argument") << QStringList() << QStringList() << all << noDisplay;
    QTest::newRow("capitals") << QStringList{"CLEANNOW"} << QStringList() << all << noDisplay;
    QTest::newRow("trailing blank")
        << QStringList{"cleannow "} << QStringList() << all << noDisplay;
    QTest::newRow("second argument")
        << QStringList{"now", "cleannow"} << QStringList() << all << noDisplay;
    QTest::newRow("an option of a clean")
        << QStringList{"--dry-run"} << QStringList() << all << noDisplay;
    QTest::newRow("toolkit's options alone")
        << QStringList{"-style", "Fusion", "-reverse"} << QStringList() << all << noDisplay;
    QTest::newRow("toolkit's option without its value")
        << QStringList{"-style"} << QStringList() << all << noDisplay;
    QTest::newRow("-h") << QStringList{"-h"} << QStringList() << all << noDisplay;
    // Set but empty, WAYLAND_DISPLAY has the toolkit try Wayland, whose library complains of
    // XDG_RUNTIME_DIR on standard error by itself.
    QTest::newRow("empty display variables")
        << QStringList() << QStringList{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="} << all
        << noDisplay;
    QTest::newRow("Wayland session, no compositor")
        << QStringList() << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0"}
        << QStringList{"wayland", "xcb"} << noDisplay;
    QTest::newRow("chatty toolkit") << QStringList()
                                    << QStringList{"QT_DEBUG_PLUGINS=1", "QT_LOGGING_RULES=*=true",
                                                   "WAYLAND_DISPLAY=none", "DISPLAY=:97"}
                                    << QStringList{"wayland", "xcb"} << noDisplay;
    QTest::newRow("Wayland session without Wayland's plugin")
        << QStringList() << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0"}
        << QStringList{"xcb"} << QByteArray("no platform plugin 'wayland'");
    QTest::newRow("unknown platform") << QStringList() << QStringList{"QT_QPA_PLATFORM=phone"}
                                      << all << QByteArray("no platform plugin 'phone'");
    QTest::newRow("unknown platform argument") << QStringList{"-platform", "phone"} << QStringList()
                                               << all << QByteArray("no platform plugin 'phone'");
}

// Only the exact word starts without a display: any other start is interactive all through, and
// says in one line why it cannot show its window, whatever the toolkit and the libraries beneath
// it would print.
void TestStartModes::interactiveStartWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QStringList, platforms);
    QFETCH(QByteArray, cause);
    QTemporaryDir programFolder;
    const QString dir = programFolder.path() + u'/';
    if (platforms != QStringList{QStringLiteral("all")}) {
        const QString missing = offerOnlyPlatforms(dir, platforms);
        if (QTest::currentTestFailed())
            return;
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
    }
    const ProgramRun run = runProgram(dir, "brislo", arguments, environment);
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.count('\n') == 1 && run.err.endsWith('\n') && run.err.startsWith("brislo: "),
             run.err.constData());
    QVERIFY2(run.err.contains(cause), run.err.constData());
}

// The program in dir finds the toolkit's platform plugins of names alone: its qt.conf names a
// plugin folder that holds copies of them. Where that cannot be made here, tells why.
QString TestStartModes::offerOnlyPlatforms(const QString& dir, const QStringList& names)
{
    if (qEnvironmentVariableIsSet("BRISLO_TEST_EMULATED"))
        return QStringLiteral("under emulation the toolkit's plugins come from the emulator's own "
                              "settings");
    const QString installed =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/");
    QDir().mkpath(dir + "plugins/platforms");
    for (const QString& name : names) {
        const QString file =
            QStringLiteral("libq%1.so")
                .arg(name == QLatin1String("wayland") ? QStringLiteral("wayland-generic") : name);
        if (!QFile::exists(installed + file))
            return QStringLiteral("the toolkit's platform plugin %1 is not installed (for "
                                  "wayland: Debian's package qt6-wayland)")
                .arg(name);
        if (!QFile::copy(installed + file, dir + "plugins/platforms/" + file))
            QTest::qFail("cannot copy a platform plugin", __FILE__, __LINE__);
    }
    Fixture::makeFile(bytes(dir + "qt.conf"), "[Paths]\nPlugins=" + bytes(dir + "plugins") + "\n");
    return QString();
}

void TestStartModes::commandLineWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out"); // what does not end in a line feed begins the output
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<bool>("cleaned");
    const QByteArray notTaken = "': nothing was removed; see 'brislo --help'\n";
    auto clean = [](const char* name, const QStringList& arguments) {
        QTest::newRow(name) << arguments << 0 << QByteArray() << QByteArray() << true;
    };
    auto wrong = [&](const char* name, const QStringList& arguments, const QByteArray& what) {
        QTest::newRow(name) << arguments << 2 << QByteArray()
                            << "brislo: cleannow takes no further argument, not '" + what + notTaken
                            << false;
    };
    clean("toolkit's option first", {"-style", "Fusion", "cleannow"});
    clean("toolkit's option after", {"cleannow", "--style=Fusion", "-reverse"});
    clean("another platform's options", {"-platform", "xcb", "-display", ":97", "cleannow"});
    wrong("an option", {"cleannow", "--dry-run"}, "--dry-run");
    wrong("--help after it", {"cleannow", "--help"}, "--help");
    wrong("a word", {"-style", "Fusion", "cleannow", "now"}, "now");
    wrong("a control character", {"cleannow", "a\x1b[2J"}, "a\\x1b[2J");
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << QByteArray("Usage: brislo\n       brislo cleannow") << QByteArray()
                            << false;
    QTest::newRow("--help after toolkit's options")
        << QStringList{"-style", "Fusion", "--help"} << 0
        << QByteArray("Usage: brislo\n       brislo cleannow") << QByteArray() << false;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QByteArray("brislo 1.0\n")
                               << QByteArray() << false;
}

// The start is chosen by the first argument that the toolkit's options leave, with no display
// at hand: a clean cleans wherever the toolkit's options stand, a clean's command line that is
// not understood removes nothing, and the help and the version need no window.
void TestStartModes::commandLineWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(bool, cleaned);
    QTemporaryDir programFolder;
    const QString dir = programFolder.path() + u'/';
    Fixture::makeFile(bytes(dir + "av_db.cfg"), "[DATABASE]\nDELETE = *.tmp\n");
    Fixture::makeFile(bytes(sd("a/OLD.TMP")));
    Fixture::makeFile(bytes(sd("RECYCLER/kept.jpg")));
    const QStringList before = Fixture::listTree(bytes(EzxPaths::sdRoot()));
    const ProgramRun run = runProgram(dir, "brislo", arguments);
    QCOMPARE(run.normalExitCode(), status);
    QCOMPARE(run.err, err);
    if (out.endsWith('\n') || out.isEmpty())
        QCOMPARE(run.out, out);
    else
        QVERIFY2(run.out.startsWith(out), run.out.constData());
    QCOMPARE(Fixture::listTree(bytes(EzxPaths::sdRoot())), cleaned ? QStringList{"a/"} : before);
}

// The moc output is included below because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same translation unit.
BRISLO_TEST_MAIN(TestStartModes)
#include "tst_startmodes.moc"
