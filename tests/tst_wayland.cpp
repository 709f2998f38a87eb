// The phone's screens on a Wayland phone shell: weston's kiosk shell on an output of 720 x 1440
// at QT_SCALE_FACTOR 3, as a Linux phone runs Brislo. The main screen, the options menu and its
// submenus, every full-screen dialog, the notices, the text entry and its context menu show inside
// the phone's frame (the main window, where the compositor placed it on the output) and answer the
// keys pressed on the compositor's keyboard. Places are read from the compositor, in the output's
// pixels. With BRISLO_SCREENSHOT_DIR set, every screen is also saved there as the output shows it.
#include "fixture.h"
#include "phonepaths.h"
#include "screendriver.h"
#include "testenvironment.h"
#include "typelists.h"
#include "waylandsession.h"
#include "westonprobe.h"
#include "xkeys.h"
#include "zapplication.h"
#include "zcombobox.h"
#include "zfiledlg.h"
#include "zgui.h"
#include "znoticedlg.h"
#include "zoptionsmenu.h"
#include "zsoftkey.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using ScreenDriver::dismissNotices;
using ScreenDriver::modeSelector;
using ScreenDriver::visibleNotice;

namespace {

const QSize Output(720, 1440);

// How long a screen may take to show, on a busy machine.
constexpr int ShowMilliseconds = 30000;

const QString Database = QStringLiteral(" Database");
const QString AddType = QStringLiteral(" Add type");
const QString RemoveType = QStringLiteral(" Remove type");

// What a row does, and what its keys must have done.
enum class Kind {
    MainScreen, // the main screen itself: Right picks the next mode
    Menu,       // a menu of the path: the keys close the menus again
    Screen,     // a full-screen dialog opened by the keys: the keys answer it
    ByCode,     // a full-screen dialog that no command opens: the test runs it
};

struct Row {
    const char* screen;
    Kind kind;
    QList<int> open;      // the keys that open it, from the main screen
    QStringList menuPath; // Menu: the rows whose submenus are open
    QList<int> answer;    // the keys pressed on it
};

const Row Rows[] = {
    {"main screen", Kind::MainScreen, {}, {}, {Qt::Key_Right}},
    {"options menu", Kind::Menu, {Qt::Key_F1}, {}, {Qt::Key_Escape}},
    {"Database submenu",
     Kind::Menu,
     {Qt::Key_F1, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right},
     {Database},
     {Qt::Key_Left, Qt::Key_Escape}},
    {"Add type submenu",
     Kind::Menu,
     {Qt::Key_F1, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return},
     {Database, AddType},
     {Qt::Key_Escape, Qt::Key_Left, Qt::Key_Escape}},
    {"Remove type submenu",
     Kind::Menu,
     {Qt::Key_F1, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return},
     {Database, RemoveType},
     {Qt::Key_Left, Qt::Key_Left, Qt::Key_Escape}},
    {"about", Kind::Screen, {Qt::Key_F1, Qt::Key_Return}, {}, {Qt::Key_F1}},
    {"question answered No",
     Kind::Screen,
     {Qt::Key_F1, Qt::Key_Down, Qt::Key_Return},
     {},
     {Qt::Key_Down, Qt::Key_Return}},
    {"question answered Yes",
     Kind::Screen,
     {Qt::Key_F1, Qt::Key_Down, Qt::Key_Return},
     {},
     {Qt::Key_Return}},
    {"what a run could not do",
     Kind::Screen,
     {Qt::Key_F1, Qt::Key_Down, Qt::Key_Return},
     {},
     {Qt::Key_Down, Qt::Key_F1}},
    {"text entry",
     Kind::Screen,
     {Qt::Key_F1, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return, Qt::Key_Return},
     {},
     {Qt::Key_Return}},
    {"text entry's context menu",
     Kind::Screen,
     {Qt::Key_F1, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return, Qt::Key_Return},
     {},
     {Qt::Key_Menu}},
    {"type choice",
     Kind::Screen,
     {Qt::Key_F1, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return,
      Qt::Key_Return},
     {},
     {Qt::Key_Return}},
    {"file open", Kind::ByCode, {}, {}, {Qt::Key_Escape}},
    {"file save", Kind::ByCode, {}, {}, {Qt::Key_F2}},
    {"file save's message", Kind::ByCode, {}, {}, {Qt::Key_F1}},
    {"notice without a parent", Kind::ByCode, {}, {}, {Qt::Key_Right}},
};

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void screensStayInsideThePhoneAndAnswerTheKeys_data();
    void screensStayInsideThePhoneAndAnswerTheKeys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(const QList<int>& keys);
    void type(const QString& text);
    QList<WestonProbe::View> popups() const;
    static qsizetype openMenus();
    QRect onOutput(const QWidget* widget) const;
    void checkFrame(const QString& what, const QWidget* widget, bool whole);
    void checkMenus(const QList<QMenu*>& open);
    void checkScreen(QWidget* screen);
    void shoot(const QString& name);
    void whenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> step,
                   QDeadlineTimer deadline = QDeadlineTimer(ShowMilliseconds));
    QWidget* topScreen() const;

    void runMainScreen(const Row& row);
    void runMenu(const Row& row);
    void runScreen(const Row& row);
    void runByCode(const Row& row);
    void answer(const Row& row, QWidget* screen);
    void answerContextMenu(QWidget* screen);
    void closeNotice();
    void checkKeysCameBack();

    WestonProbe probe;
    XKeys keys;
    std::unique_ptr<ZGui> gui;
    QRect output;
    QRect mainFrame;      // the main window on the output, as the compositor placed it
    QStringList failures; // what the checks inside the dialogs' loops found
    QString row;          // the row being run
    bool stepDone = false;
    int keyPresses = 0; // the key presses the program took
};

void TestWayland::initTestCase()
{
    QVERIFY(keys.connected());
    qApp->installEventFilter(this);
    output = probe.output();
    QCOMPARE(output, QRect(QPoint(0, 0), Output));
    gui = std::make_unique<ZGui>(QString());
    QVERIFY(QTest::qWaitForWindowExposed(gui.get(), ShowMilliseconds));
    const qint64 pid = QCoreApplication::applicationPid();
    QVERIFY(QTest::qWaitFor([&] { return probe.viewsOf(pid, "xdg_toplevel").size() == 1; },
                            ShowMilliseconds));
    mainFrame = probe.viewsOf(pid, "xdg_toplevel").first().rect;
    // The phone's screen, three times as large, and all of it on the output.
    QCOMPARE(mainFrame.size(), gui->size() * 3);
    QVERIFY2(output.contains(mainFrame), qPrintable(rectText(mainFrame)));
}

void TestWayland::cleanupTestCase()
{
    gui.reset();
}

void TestWayland::init()
{
    TestEnvironment::resetPhone();
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.scr\nDELETE = *.tmp\n");
    failures.clear();
    stepDone = false;
    row = QString::fromLatin1(QTest::currentDataTag());
    ScreenDriver::pickMode(*gui, TypeLists::remove().mode);
    ScreenDriver::pickLocation(*gui, ZGui::LocationSd);
    modeSelector(*gui)->setFocus();
}

void TestWayland::cleanup()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    dismissNotices(*gui);
}

bool TestWayland::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        ++keyPresses;
    return QObject::eventFilter(watched, event);
}

// As a person presses keys: each is held until the program has taken it and the compositor shows
// every menu it opened (weston takes a menu's grab only while the key that opened it is down). A
// key that opens a dialog is let go once the dialog shows (whenShown).
void TestWayland::press(const QList<int>& list)
{
    for (int key : list) {
        const int before = keyPresses;
        if (!keys.down(key)) {
            failures.append(QStringLiteral("no key %1").arg(key));
            return;
        }
        const bool taken =
            QTest::qWaitFor([&] { return keyPresses > before && popups().size() == openMenus(); },
                            ShowMilliseconds);
        keys.up(key);
        if (!taken)
            failures.append(row + QStringLiteral(": key %1 not taken (%2 presses seen, %3 popups "
                                                 "on the compositor for %4 menus)")
                                      .arg(key)
                                      .arg(keyPresses - before)
                                      .arg(popups().size())
                                      .arg(openMenus()));
    }
}

// The popup windows that the toolkit shows.
qsizetype TestWayland::openMenus()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::count_if(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        return window->windowType() == Qt::Popup && window->isVisible();
    });
}

void TestWayland::type(const QString& text)
{
    for (const QChar ch : text)
        press({ch.isLetter() ? Qt::Key_A + (ch.toLower().unicode() - u'a') : ch.unicode()});
}

QList<WestonProbe::View> TestWayland::popups() const
{
    return probe.viewsOf(QCoreApplication::applicationPid(), "xdg_popup");
}

// Where a widget of the main window lies on the output: the compositor's place of the window
// and the toolkit's place within it.
QRect TestWayland::onOutput(const QWidget* widget) const
{
    const qreal ratio = gui->devicePixelRatioF();
    const QPoint inWindow = widget->mapToGlobal(QPoint(0, 0)) - gui->mapToGlobal(QPoint(0, 0));
    return QRect(mainFrame.topLeft() + inWindow * ratio, widget->size() * ratio);
}

// The main window is where it was, still the program's one window; widget lies inside it, or is
// all of it.
void TestWayland::checkFrame(const QString& what, const QWidget* widget, bool whole)
{
    const QList<WestonProbe::View> windows =
        probe.viewsOf(QCoreApplication::applicationPid(), "xdg_toplevel");
    if (windows.size() != 1 || windows.first().rect != mainFrame) {
        failures.append(QStringLiteral("%1: %2 windows, the first at %3")
                            .arg(what)
                            .arg(windows.size())
                            .arg(windows.isEmpty() ? QString() : rectText(windows.first().rect)));
        return;
    }
    const QRect rect = onOutput(widget);
    if (whole ? rect != mainFrame : !mainFrame.contains(rect))
        failures.append(QStringLiteral("%1 at %2, the phone's frame at %3")
                            .arg(what, rectText(rect), rectText(mainFrame)));
}

// Each open menu is a popup of the compositor where the toolkit put it, inside the frame.
void TestWayland::checkMenus(const QList<QMenu*>& open)
{
    QList<QRect> wanted;
    for (QMenu* menu : open) {
        wanted.append(onOutput(menu));
        QVERIFY2(mainFrame.contains(wanted.last()), qPrintable(rectText(wanted.last())));
    }
    QStringList shown;
    const bool placed = QTest::qWaitFor(
        [&] {
            shown.clear();
            QList<QRect> rects;
            for (const WestonProbe::View& view : popups()) {
                rects.append(view.rect);
                shown.append(rectText(view.rect));
            }
            return rects.size() == wanted.size() &&
                   std::all_of(wanted.cbegin(), wanted.cend(),
                               [&rects](const QRect& r) { return rects.contains(r); });
        },
        ShowMilliseconds);
    QStringList menus;
    for (const QRect& r : std::as_const(wanted))
        menus.append(rectText(r));
    QVERIFY2(placed, qPrintable(QStringLiteral("menus at %1, popups at %2")
                                    .arg(menus.join(QStringLiteral(", ")),
                                         shown.join(QStringLiteral(", ")))));
}

void TestWayland::shoot(const QString& name)
{
    const QByteArray dir = qgetenv("BRISLO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // What was drawn last reaches the compositor before it is shot: the picture is for a person to
    // look at, and no check reads it.
    gui->repaint();
    QTest::qWait(100);
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    const QString folder = QFile::decodeName(dir);
    if (!QDir().mkpath(folder) || !probe.screenshot(folder + u'/' + file + QStringLiteral(".png")))
        failures.append(name + QStringLiteral(": no screenshot"));
}

// The full-screen dialog on top of the window, if one shows: drawn in the window, or a window of
// its own (which the checks then find out of place).
QWidget* TestWayland::topScreen() const
{
    const QObjectList& stack = gui->children();
    for (qsizetype i = stack.size() - 1; i >= 0; --i) {
        auto* widget = qobject_cast<QWidget*>(stack[i]);
        if (widget && widget->windowType() == Qt::SubWindow && widget->isVisible())
            return widget;
    }
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

// Runs step once find finds a shown widget, from inside whatever event loop runs then (a
// dialog's), so that the test acts while the dialog's exec blocks.
void TestWayland::whenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> step,
                            QDeadlineTimer deadline)
{
    QTimer::singleShot(20, gui.get(), [this, find, step, deadline] {
        if (QWidget* widget = find()) {
            keys.upAll();
            step(widget);
            stepDone = true;
        } else if (deadline.hasExpired()) {
            failures.append(row + QStringLiteral(": never shown"));
            stepDone = true;
        } else {
            whenShown(find, step, deadline);
        }
    });
}

void TestWayland::screensStayInsideThePhoneAndAnswerTheKeys_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(Rows)); ++i)
        QTest::newRow(Rows[i].screen) << i;
}

void TestWayland::screensStayInsideThePhoneAndAnswerTheKeys()
{
    QFETCH(int, index);
    const Row& current = Rows[index];
    switch (current.kind) {
    case Kind::MainScreen:
        runMainScreen(current);
        break;
    case Kind::Menu:
        runMenu(current);
        break;
    case Kind::Screen:
        runScreen(current);
        break;
    case Kind::ByCode:
        runByCode(current);
        break;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    if (!QTest::currentTestFailed())
        checkKeysCameBack();
}

void TestWayland::runMainScreen(const Row& current)
{
    checkFrame(row, gui.get(), true);
    shoot(row);
    press(current.answer);
    QTRY_COMPARE_WITH_TIMEOUT(modeSelector(*gui)->currentIndex(), TypeLists::ask().mode,
                              ShowMilliseconds);
}

void TestWayland::runMenu(const Row& current)
{
    press(current.open);
    auto* menu = qobject_cast<QMenu*>(gui->softKey()->optMenu(0));
    QVERIFY(menu);
    QList<QMenu*> open{menu};
    for (const QString& text : current.menuPath)
        for (QAction* action : open.last()->actions())
            if (action->text() == text && action->menu()) {
                open.append(action->menu());
                break;
            }
    QCOMPARE(open.size(), current.menuPath.size() + 1);
    for (QMenu* shown : std::as_const(open))
        QTRY_VERIFY_WITH_TIMEOUT(shown->isVisible(), ShowMilliseconds);
    checkMenus(open);
    if (QTest::currentTestFailed())
        return;
    shoot(row);
    press(current.answer);
    for (QMenu* shown : std::as_const(open))
        QTRY_VERIFY_WITH_TIMEOUT(!shown->isVisible(), ShowMilliseconds);
    QTRY_VERIFY_WITH_TIMEOUT(popups().isEmpty(), ShowMilliseconds);
}

// The full-screen dialog in the frame, all of it; the whole of it the top of the window.
void TestWayland::checkScreen(QWidget* screen)
{
    const QString name = row + u' ' + QString::fromLatin1(screen->metaObject()->className());
    checkFrame(name, screen, true);
    if (!popups().isEmpty())
        failures.append(name + QStringLiteral(": a popup over it"));
    shoot(row);
}

void TestWayland::runScreen(const Row& current)
{
    if (row == QLatin1String("what a run could not do"))
        TestEnvironment::writeDatabase(QByteArray()); // no database: the clean tells it
    if (row.startsWith(QLatin1String("question"))) {
        ScreenDriver::pickMode(*gui, TypeLists::ask().mode);
        modeSelector(*gui)->setFocus();
        Fixture::makeFile(Fixture::bytes(PhonePaths::sd(QStringLiteral("holiday.scr"))));
    }
    whenShown([this] { return topScreen(); },
              [this, &current](QWidget* screen) {
                  checkScreen(screen);
                  answer(current, screen);
              });
    press(current.open);
    QTRY_VERIFY_WITH_TIMEOUT(stepDone, ShowMilliseconds);
    if (!failures.isEmpty())
        return;
    const QString file = PhonePaths::sd(QStringLiteral("holiday.scr"));
    if (row == QLatin1String("question answered No"))
        QVERIFY(QFile::exists(file));
    if (row == QLatin1String("question answered Yes"))
        QVERIFY(!QFile::exists(file));
    if (row == QLatin1String("text entry"))
        QVERIFY(TestEnvironment::readDatabase().contains("ASK = *.scr;junk.bak"));
    if (row == QLatin1String("type choice"))
        QVERIFY(!TestEnvironment::readDatabase().contains("*.scr"));
    if (row != QLatin1String("about") && row != QLatin1String("text entry's context menu") &&
        row != QLatin1String("what a run could not do"))
        closeNotice();
}

// Presses the row's keys on the dialog, from inside its loop, and waits until it has gone (a
// dialog that frees itself once closed, too).
void TestWayland::answer(const Row& current, QWidget* screen)
{
    if (row == QLatin1String("text entry"))
        type(QStringLiteral("junk.bak"));
    if (row == QLatin1String("text entry's context menu")) {
        answerContextMenu(screen);
        return;
    }
    const QPointer<QWidget> shown(screen);
    press(current.answer);
    if (!QTest::qWaitFor([shown] { return !shown || !shown->isVisible(); }, ShowMilliseconds))
        failures.append(row + QStringLiteral(": the keys did not answer it"));
}

// The text field's menu: a popup inside the frame, whatever its texts' length; Esc closes it, and
// Esc again cancels the entry.
void TestWayland::answerContextMenu(QWidget* screen)
{
    auto* field = screen->findChild<QLineEdit*>();
    if (!field || !field->hasFocus()) {
        failures.append(row + QStringLiteral(": the text field has not the keys"));
        return;
    }
    press({Qt::Key_Menu});
    QMenu* menu = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
        ShowMilliseconds);
    if (!opened) {
        failures.append(row + QStringLiteral(": no menu"));
        return;
    }
    checkMenus({menu});
    if (!QTest::currentTestFailed())
        shoot(row);
    // The field's menu frees itself once it is closed.
    const QPointer<QMenu> shown(menu);
    press({Qt::Key_Escape});
    if (!QTest::qWaitFor([shown] { return !shown || !shown->isVisible(); }, ShowMilliseconds))
        failures.append(row + QStringLiteral(": Esc left the menu open"));
    press({Qt::Key_Escape});
    if (!QTest::qWaitFor([screen] { return !screen->isVisible(); }, ShowMilliseconds))
        failures.append(row + QStringLiteral(": Esc did not cancel the entry"));
}

void TestWayland::runByCode(const Row& current)
{
    if (row == QLatin1String("notice without a parent")) {
        auto* notice = new ZNoticeDlg(2, 0, QStringLiteral("OK"), QStringLiteral("x"), nullptr);
        notice->show();
        const QPointer<ZNoticeDlg> guard(notice);
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), ShowMilliseconds);
        auto* box = notice->findChild<QWidget*>(QStringLiteral("ZNoticeBox"));
        QVERIFY(box);
        checkFrame(row, box, false);
        shoot(row);
        press(current.answer);
        QTRY_VERIFY_WITH_TIMEOUT(!guard, ShowMilliseconds);
        return;
    }
    whenShown([this] { return topScreen(); },
              [this, &current](QWidget* screen) {
                  checkScreen(screen);
                  if (row == QLatin1String("file save's message")) {
                      // Accept without a name: the message comes over the save dialog; once it
                      // has gone, the right soft key closes the save dialog.
                      bool answered = false;
                      whenShown(
                          [this, screen] {
                              QWidget* top = topScreen();
                              return top != screen ? top : nullptr;
                          },
                          [this, &current, &answered](QWidget* message) {
                              checkScreen(message);
                              answer(current, message);
                              answered = true;
                          });
                      press({ZSoftKey::LeftSoftKey});
                      if (QTest::qWaitFor([&answered] { return answered; }, ShowMilliseconds))
                          answer({nullptr, Kind::ByCode, {}, {}, {ZSoftKey::RightSoftKey}}, screen);
                  } else {
                      answer(current, screen);
                  }
              });
    if (row == QLatin1String("file open")) {
        ZFileOpenDialog open;
        QCOMPARE(open.exec(), 0);
    } else {
        ZFileSaveDialog save;
        QCOMPARE(save.exec(), 0);
    }
    QVERIFY(stepDone);
}

// A notice over the window lies inside the frame; a key takes it away.
void TestWayland::closeNotice()
{
    QTRY_VERIFY_WITH_TIMEOUT(visibleNotice(*gui), ShowMilliseconds);
    ZNoticeDlg* notice = visibleNotice(*gui);
    const QPointer<ZNoticeDlg> guard(notice);
    auto* box = notice->findChild<QWidget*>(QStringLiteral("ZNoticeBox"));
    QVERIFY(box);
    checkFrame(row + QStringLiteral(" notice"), box, false);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    press({Qt::Key_Right});
    QTRY_VERIFY_WITH_TIMEOUT(!guard || !guard->isVisible(), ShowMilliseconds);
}

// After the screen, the main screen has the keys: the left soft key opens the options menu.
void TestWayland::checkKeysCameBack()
{
    auto* menu = gui->softKey()->optMenu(0);
    press({ZSoftKey::LeftSoftKey});
    QTRY_VERIFY2_WITH_TIMEOUT(menu->isVisible(), "the main screen lost the keys", ShowMilliseconds);
    press({Qt::Key_Escape});
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), ShowMilliseconds);
}

namespace {

// Whether the toolkit has its Wayland platform plugin, in its own plugin folder or one of
// QT_PLUGIN_PATH (where an emulated test finds its target's plugins).
bool hasWaylandPlugin()
{
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    for (const QString& folder : std::as_const(folders))
        if (!QDir(folder + QStringLiteral("/platforms"))
                 .entryList({QStringLiteral("libqwayland*.so")}, QDir::Files)
                 .isEmpty())
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (!hasWaylandPlugin()) {
        std::printf("SKIP: Qt's Wayland platform plugin is missing (Debian package qt6-wayland)\n");
        return 77;
    }
    if (const QString missing = WestonProbe::whyNot(); !missing.isEmpty()) {
        std::printf("SKIP: the Wayland phone shell cannot start: %s\n", qPrintable(missing));
        return 77;
    }
    WaylandSession session(Output);
    if (!session.ready()) {
        std::printf("SKIP: the Wayland phone shell cannot start: %s\n",
                    qPrintable(session.whyNot()));
        return 77;
    }
    qputenv("QT_QPA_PLATFORM", "wayland");
    TestEnvironment environment;
    int appArgc = 1;
    ZApplication application(appArgc, environment.applicationArguments(1, argv));
    TestWayland test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland.moc"
