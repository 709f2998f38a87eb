// The phone's screen on a real X server, with a window manager or without one (BRISLO_X_MANAGER)
// and at the scale the environment gives (QT_SCALE_FACTOR): every full-screen dialog takes the
// main window's place, every menu stays inside it, and the windows carry the desktop entry's
// name. Places are read from the server, in its pixels, not from the toolkit.
#include "fixture.h"
#include "modalanswerer.h"
#include "phonepaths.h"
#include "screendriver.h"
#include "testenvironment.h"
#include "typelists.h"
#include "windows.h"
#include "xprobe.h"
#include "xsession.h"
#include "zapplication.h"
#include "zfiledlg.h"
#include "zgui.h"
#include "znoticedlg.h"
#include "zoptionsmenu.h"
#include "zsoftkey.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace ScreenDriver;
using Answer = ModalAnswerer::Answer;

namespace {

const QByteArray DesktopId = "org.brislo.brislo";

uint32_t xid(QWidget* window)
{
    return uint32_t(window->winId());
}

// A place for the main window that no rounding of scaled pixels can reach exactly.
const QPoint OddPlace(333, 177);

// How long a window may take to show, framed, on a busy machine.
constexpr int ShowMilliseconds = 30000;

} // namespace

class TestXDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void dialogsTakeTheMainWindowsPlace_data();
    void dialogsTakeTheMainWindowsPlace();
    void noticeStaysInsideTheScreen();
    void windowNoticeStaysInsideTheScreen();
    void submenusStayInsideTheScreen_data();
    void submenusStayInsideTheScreen();
    void mouseWorksTheSubmenus();
    void programWindowNamesItsDesktopEntry();

private:
    bool settled(QWidget* window);
    void moveMainWindow(const QPoint& place);
    void checkCoversMainWindow(QWidget* dialog);
    void checkMenus(const QList<QMenu*>& open);
    QRect rowOnScreen(QMenu* menu, QAction* row) const;

    XProbe probe;
    std::unique_ptr<ZGui> gui;
    std::unique_ptr<ModalAnswerer> answerer;
    QStringList failures; // what the dialogs' checks found, as they ran inside the dialogs' loops
    int checkedDialogs = 0;
};

void TestXDesktop::initTestCase()
{
    QVERIFY(probe.connected());
    gui = std::make_unique<ZGui>(QString());
    QVERIFY(QTest::qWaitForWindowExposed(gui.get(), ShowMilliseconds));
    QVERIFY(settled(gui.get()));
}

void TestXDesktop::cleanupTestCase()
{
    gui.reset();
}

void TestXDesktop::init()
{
    TestEnvironment::resetPhone();
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.scr\nDELETE = *.tmp\n");
    answerer = std::make_unique<ModalAnswerer>();
    failures.clear();
    checkedDialogs = 0;
}

void TestXDesktop::cleanup()
{
    answerer.reset();
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    dismissNotices(*gui);
}

// Shown on the screen, and framed once a window manager frames windows (a menu it never frames).
bool TestXDesktop::settled(QWidget* window)
{
    const bool framed =
        XSession::fromEnvironment() == XSession::Manager::Openbox && !qobject_cast<QMenu*>(window);
    return QTest::qWaitFor(
        [&] {
            return probe.viewable(xid(window)) &&
                   (!framed || probe.frameRect(xid(window)) != probe.clientRect(xid(window)));
        },
        ShowMilliseconds);
}

// As a user moves it: through the window manager, by the server's pixels.
void TestXDesktop::moveMainWindow(const QPoint& place)
{
    probe.moveClient(xid(gui.get()), place);
    QVERIFY2(QTest::qWaitFor([&] { return probe.clientRect(xid(gui.get())).topLeft() == place; },
                             ShowMilliseconds),
             "the main window did not move");
    // The toolkit learns of the move from the server a moment later, in its rounded pixels.
    const qreal ratio = gui->devicePixelRatioF();
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return (gui->geometry().topLeft() * ratio - place).manhattanLength() <=
                            2 * ratio;
                 },
                 ShowMilliseconds),
             "the toolkit never learnt of the move");
}

// Runs inside the dialog's loop; failures are noted and reported once the dialog is gone.
void TestXDesktop::checkCoversMainWindow(QWidget* dialog)
{
    ++checkedDialogs;
    const QString name = QString::fromLatin1(dialog->metaObject()->className());
    if (!settled(dialog)) {
        failures.append(name + QStringLiteral(": never shown framed"));
        return;
    }
    const QRect main = probe.frameRect(xid(gui.get()));
    // A window manager may answer the dialog's place a moment after it maps it.
    const bool met = QTest::qWaitFor([&] { return probe.frameRect(xid(dialog)) == main; }, 5000);
    const QRect frame = probe.frameRect(xid(dialog));
    if (!met)
        failures.append(QStringLiteral("%1: frame %2,%3 %4x%5, main window's %6,%7 %8x%9")
                            .arg(name)
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(main.x())
                            .arg(main.y())
                            .arg(main.width())
                            .arg(main.height()));
    if (probe.clientRect(xid(dialog)) != probe.clientRect(xid(gui.get())))
        failures.append(name + QStringLiteral(": client area not the main window's"));
    if (!probe.stackedAbove(xid(dialog), xid(gui.get())))
        failures.append(name + QStringLiteral(": not above the main window"));
    if (probe.windowClass(xid(dialog)) != DesktopId)
        failures.append(name + QStringLiteral(": class ") +
                        QString::fromLatin1(probe.windowClass(xid(dialog))));
}

void TestXDesktop::dialogsTakeTheMainWindowsPlace_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QPoint>("place"); // where the main window was moved to; null: not moved
    const QStringList dialogs{QStringLiteral("about"),
                              QStringLiteral("question"),
                              QStringLiteral("text entry"),
                              QStringLiteral("type choice"),
                              QStringLiteral("file open"),
                              QStringLiteral("file save"),
                              QStringLiteral("file save's message")};
    for (const QPoint& place : {QPoint(), OddPlace, QPoint(57, 91)})
        for (const QString& dialog : dialogs)
            QTest::addRow(
                "%s, main window %s", qPrintable(dialog),
                place.isNull()
                    ? "where it opened"
                    : qPrintable(QStringLiteral("moved to %1,%2").arg(place.x()).arg(place.y())))
                << dialog << place;
}

void TestXDesktop::dialogsTakeTheMainWindowsPlace()
{
    QFETCH(QString, dialog);
    QFETCH(QPoint, place);
    if (!place.isNull())
        moveMainWindow(place);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(settled(gui.get()));
    answerer->beforeAnswering([this](const ModalAnswerer::Seen&) {
        checkCoversMainWindow(QApplication::activeModalWidget());
    });
    int expected = 1;
    if (dialog == QLatin1String("about")) {
        answerer->expect(ModalAnswerer::accept());
        gui->about();
    } else if (dialog == QLatin1String("question")) {
        Fixture::makeFile(Fixture::bytes(PhonePaths::sd(QStringLiteral("a.scr"))));
        pickMode(*gui, TypeLists::ask().mode);
        pickLocation(*gui, ZGui::LocationSd);
        answerer->expect(ModalAnswerer::choose(1));
        gui->ejecutar();
    } else if (dialog == QLatin1String("text entry")) {
        answerer->expect(ModalAnswerer::cancel());
        gui->agregarTipoASK();
    } else if (dialog == QLatin1String("type choice")) {
        answerer->expect(ModalAnswerer::cancel());
        gui->eliminarTipoASK();
    } else if (dialog == QLatin1String("file open")) {
        answerer->expect(ModalAnswerer::cancel());
        ZFileOpenDialog open;
        open.exec();
    } else if (dialog == QLatin1String("file save")) {
        answerer->expect(ModalAnswerer::cancel());
        ZFileSaveDialog save;
        save.exec();
    } else {
        // Accept without a name: the message comes over the save dialog; then Reject.
        ZFileSaveDialog save;
        Windows::whileRunning(&save, [this, &save] {
            checkCoversMainWindow(&save);
            answerer->expect(ModalAnswerer::accept());
            QTest::mouseClick(save.softKey()->button(0), Qt::LeftButton);
            QTest::mouseClick(save.softKey()->button(1), Qt::LeftButton);
        });
        save.exec();
        expected = 2;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    QCOMPARE(checkedDialogs, expected);
}

void TestXDesktop::noticeStaysInsideTheScreen()
{
    answerer->expect(ModalAnswerer::type(QStringLiteral("*.bak")));
    gui->agregarTipoASK();
    ZNoticeDlg* notice = visibleNotice(*gui);
    QVERIFY(notice);
    // Drawn inside the main window, not a window of its own beside it.
    QVERIFY(!notice->isWindow());
    QVERIFY(!notice->testAttribute(Qt::WA_NativeWindow));
    const QWidget* box = notice->findChild<QWidget*>(QStringLiteral("ZNoticeBox"));
    QVERIFY(box);
    const QRect inWindow(box->mapTo(gui.get(), QPoint(0, 0)), box->size());
    QVERIFY(gui->rect().contains(inWindow));
    QVERIFY(inWindow.width() < gui->width() && inWindow.height() < gui->height());
}

// A notice made without a parent is a window of its own: it too stays inside the screen.
void TestXDesktop::windowNoticeStaysInsideTheScreen()
{
    auto* notice = new ZNoticeDlg(2, 0, QStringLiteral("OK"), QStringLiteral("x"), nullptr);
    notice->show();
    QVERIFY(notice->isWindow());
    QTRY_VERIFY_WITH_TIMEOUT(probe.viewable(xid(notice)), ShowMilliseconds);
    const QRect screen = probe.clientRect(xid(gui.get()));
    const QRect rect = probe.frameRect(xid(notice));
    QVERIFY(screen.contains(rect));
    QVERIFY(rect.width() < screen.width() && rect.height() < screen.height());
    notice->close();
}

QRect TestXDesktop::rowOnScreen(QMenu* menu, QAction* row) const
{
    const qreal ratio = menu->devicePixelRatioF();
    const QRect logical = menu->actionGeometry(row);
    return QRect(probe.clientRect(xid(menu)).topLeft() + logical.topLeft() * ratio,
                 logical.size() * ratio);
}

// Each menu inside the main window; each submenu clear of the chosen rows of the menus beneath,
// and over their rows that show either not at all or whole.
void TestXDesktop::checkMenus(const QList<QMenu*>& open)
{
    const QRect screen = probe.clientRect(xid(gui.get()));
    for (qsizetype i = 0; i < open.size(); ++i) {
        QMenu* menu = open[i];
        const QRect rect = probe.clientRect(xid(menu));
        QVERIFY2(screen.contains(rect),
                 qPrintable(QStringLiteral("menu %1 leaves the window").arg(i)));
        for (qsizetype j = 0; j < i; ++j) {
            QMenu* beneath = open[j];
            for (QAction* row : beneath->actions()) {
                if (row->isSeparator())
                    continue;
                const QRect r = rowOnScreen(beneath, row);
                bool hidden = false;
                for (qsizetype k = j + 1; k < i; ++k)
                    hidden = hidden || probe.clientRect(xid(open[k])).contains(r);
                if (hidden || !r.intersects(rect))
                    continue;
                QVERIFY2(row->menu() != open[j + 1],
                         qPrintable(QStringLiteral("menu %1 lies over the chosen row %2")
                                        .arg(i)
                                        .arg(row->text())));
                QVERIFY2(j + 1 == i && rect.contains(r),
                         qPrintable(QStringLiteral("menu %1 cuts through the row %2 beneath it")
                                        .arg(i)
                                        .arg(row->text())));
            }
        }
    }
}

void TestXDesktop::submenusStayInsideTheScreen_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QPoint>("place");
    const QList<QStringList> paths{{QStringLiteral(" Database")},
                                   {QStringLiteral(" Database"), QStringLiteral(" Add type")},
                                   {QStringLiteral(" Database"), QStringLiteral(" Remove type")}};
    for (const QPoint& place : {QPoint(), OddPlace})
        for (const QStringList& path : paths)
            QTest::addRow("%s%s", qPrintable(path.join(QStringLiteral(" >"))),
                          place.isNull() ? "" : ", main window moved")
                << path << place;
}

// Down to each row, Right opens the first submenu and Enter the second; Left and Esc close them
// again one by one.
void TestXDesktop::submenusStayInsideTheScreen()
{
    QFETCH(QStringList, path);
    QFETCH(QPoint, place);
    if (!place.isNull())
        moveMainWindow(place);
    if (QTest::currentTestFailed())
        return;
    QMenu* menu = openMenu(*gui);
    QVERIFY(menu);
    QVERIFY(settled(menu));
    QList<QMenu*> open{menu};
    for (qsizetype i = 0; i < path.size(); ++i) {
        QAction* row = nullptr;
        for (QAction* action : open.last()->actions())
            if (action->text() == path[i])
                row = action;
        QVERIFY(row && row->menu());
        for (int steps = 0; open.last()->activeAction() != row && steps < 10; ++steps)
            QTest::keyClick(open.last(), Qt::Key_Down);
        QTest::keyClick(open.last(), i == 0 ? Qt::Key_Right : Qt::Key_Return);
        QTRY_VERIFY(row->menu()->isVisible());
        QVERIFY(settled(row->menu()));
        open.append(row->menu());
        checkMenus(open);
        if (QTest::currentTestFailed())
            return;
    }
    const Qt::Key closing[] = {Qt::Key_Left, Qt::Key_Escape};
    for (qsizetype i = open.size() - 1; i > 0; --i) {
        QTest::keyClick(open[i], closing[i % 2]);
        QTRY_VERIFY(!open[i]->isVisible());
        QVERIFY(open[i - 1]->isVisible());
    }
}

// Clicks on the rows open the submenus where the keys open them, and a click on the last row runs
// its command.
void TestXDesktop::mouseWorksTheSubmenus()
{
    answerer->expect(ModalAnswerer::cancel());
    answerer->beforeAnswering([this](const ModalAnswerer::Seen&) {
        checkCoversMainWindow(QApplication::activeModalWidget());
    });
    QMenu* menu = openMenu(*gui, By::Mouse);
    QVERIFY(menu);
    QList<QMenu*> open{menu};
    for (const QString& text : {QStringLiteral(" Database"), QStringLiteral(" Add type")}) {
        QAction* row = nullptr;
        for (QAction* action : open.last()->actions())
            if (action->text() == text)
                row = action;
        QVERIFY(row);
        QTest::mouseClick(open.last(), Qt::LeftButton, {},
                          open.last()->actionGeometry(row).center());
        QTRY_VERIFY(row->menu()->isVisible());
        QVERIFY(settled(row->menu()));
        open.append(row->menu());
        checkMenus(open);
        if (QTest::currentTestFailed())
            return;
    }
    QAction* ask = open.last()->actions().value(0);
    QVERIFY(ask);
    QTest::mouseClick(open.last(), Qt::LeftButton, {}, open.last()->actionGeometry(ask).center());
    QTRY_COMPARE(checkedDialogs, 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

// The real program, as a desktop starts it: its window's class is the desktop entry's name, and
// the entry names that class.
void TestXDesktop::programWindowNamesItsDesktopEntry()
{
    QFile entry(QStringLiteral(BRISLO_SOURCE_DIR "/packaging/org.brislo.brislo.desktop.in"));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(entry.readAll().split('\n').contains("StartupWMClass=" + DesktopId));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BRISLO_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    QList<uint32_t> windows;
    const bool shown = QTest::qWaitFor(
        [&] {
            windows = probe.windowsOf(program.processId());
            return std::any_of(windows.cbegin(), windows.cend(),
                               [this](uint32_t w) { return probe.viewable(w); });
        },
        20000);
    QVERIFY2(shown, "the program's window never showed");
    // Read while the program runs: the server forgets a window once its program has gone.
    for (uint32_t window : std::as_const(windows))
        if (probe.viewable(window))
            QCOMPARE(probe.windowClass(window), DesktopId);
    program.kill();
    program.waitForFinished();
}

int main(int argc, char** argv)
{
    XSession session(XSession::fromEnvironment());
    if (!session.ready()) {
        std::printf("SKIP: the X desktop cannot start: %s\n", qPrintable(session.whyNot()));
        return 77;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    TestEnvironment environment;
    ZApplication::StartOptions start;
    start.desktopId = DesktopId.constData();
    ZApplication::setStartOptions(start);
    int appArgc = 1;
    ZApplication application(appArgc, environment.applicationArguments(1, argv));
    TestXDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xdesktop.moc"
