// The main screen and its options menu, driven through the real soft keys and menus.
#include "ezxpaths.h"
#include "fixture.h"
#include "modalanswerer.h"
#include "programrun.h"
#include "screendriver.h"
#include "testmain.h"
#include "windows.h"
#include "zaboutdialog.h"
#include "zcombobox.h"
#include "zgui.h"
#include "zlabel.h"
#include "znoticedlg.h"
#include "zoptionsmenu.h"
#include "zscrollpanel.h"
#include "zsoftkey.h"

#include <QAbstractItemView>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <memory>

using namespace ScreenDriver;

namespace {

// The main menu's rows with icons, and the colour of each icon.
const QList<std::pair<QString, QString>> IconOfRow{{" About", "about"},
                                                   {" Clean", "white"},
                                                   {" Database", "properties"},
                                                   {" Save delete files list", "edit"},
                                                   {" Exit", "exit"}};

// Each menu icon gets a colour of its own, so that a row shows which file it was given.
const QList<QPair<QString, QColor>> Icons = {
    {"about", Qt::red},    {"white", Qt::green}, {"properties", Qt::blue},  {"edit", Qt::yellow},
    {"exit", Qt::magenta}, {"add", Qt::cyan},    {"remove", Qt::darkGreen},
};

// Makes one flat 20 by 20 PNG for each entry of Icons. The slash before img is added here, so
// folder may come without one, as the path of a QTemporaryDir does. A failed QVERIFY returns from
// this helper alone: the test is marked failed, but its caller still runs on.
void writeIcons(const QString& folder)
{
    QDir().mkpath(folder + "/img");
    for (const auto& [name, colour] : Icons) {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(colour);
        QVERIFY(image.save(folder + "/img/" + name + ".png"));
    }
}

// Samples the middle pixel of the row's icon, enough because each test icon is one flat colour. A
// row without an icon gives a null image and so an invalid QColor, which differs from every colour
// in Icons.
QColor iconColour(const QAction* row)
{
    const QImage image = row->icon().pixmap(20, 20).toImage();
    return image.isNull() ? QColor() : image.pixelColor(10, 10);
}

// An unknown name gives an invalid QColor, the same value iconColour() gives for a row without an
// icon. Names passed here must therefore stand in Icons, or a missing icon would compare as equal.
QColor colourOf(const QString& name)
{
    for (const auto& [icon, colour] : Icons)
        if (icon == name)
            return colour;
    return QColor();
}

} // namespace

// Each test function, and each row of a data table, gets a main window of its own: init() builds
// it on a reset phone and cleanup() destroys it, then checks that no window outlived it.
class TestMainScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void screenAsSeen();
    void menuRowsAsSeen();
    void submenusOnlyOpen();
    void rowsReachTheirCommands_data();
    void rowsReachTheirCommands();
    void exits_data();
    void exits();
    void arrowsStayOnTheSelectors_data();
    void arrowsStayOnTheSelectors();
    void clickBesideTheSelectorsKeepsTheKeys();
    void aboutTwiceLeavesNothing();
    void iconsNeverFromTheWorkingFolder();
    void missingIconStillGivesTheRow();

private:
    // Owned here and not by the tests. The two icon tests at the end replace it with a window
    // built under other conditions, and cleanup() destroys whichever one is held last.
    std::unique_ptr<ZGui> gui;
};

void TestMainScreen::initTestCase()
{
    // Written once for the whole run, before init() builds the first window. A test that removes
    // an icon has to write the set back itself.
    writeIcons(TestEnvironment::programDir());
}

void TestMainScreen::init()
{
    TestEnvironment::resetPhone();
    // Later tests rest on these exact entries: the type names become the submenu rows " ASK" and "
    // DELETE", and the patterns are the choices the remove dialogs offer, two for ASK and one for
    // DELETE.
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.scr;*.pif\nDELETE = *.tmp\n");
    gui = Windows::shownMainScreen();
    // When this fails, Qt Test doesn't run the test function, so the tests may dereference gui
    // without checking it.
    QVERIFY(gui);
}

void TestMainScreen::cleanup()
{
    // The main window has to go before the count, or it would be counted itself; what is left then
    // was left by the test.
    gui.reset();
    QCOMPARE(Windows::left(), 0);
}

void TestMainScreen::screenAsSeen()
{
    QCOMPARE(gui->size(), QSize(240, 320));
    QCOMPARE(gui->mainWidgetTitle(), QStringLiteral("Brislo 1.0"));
    QCOMPARE(gui->softKey()->button(0)->text(), QStringLiteral("Menu"));
    QCOMPARE(gui->softKey()->button(1)->text(), QStringLiteral("Exit"));
    // Hidden labels are passed over, so a text found below is one the user can really see.
    QStringList labels;
    for (QLabel* label : gui->findChildren<QLabel*>())
        if (label->isVisible())
            labels.append(label->text());
    QVERIFY(labels.contains("Mode"));
    QVERIFY(labels.contains("Location"));
    // Each field label shows its word whole, in the font of the screen it stands in.
    for (ZLabel* label : gui->findChildren<ZLabel*>())
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(label->text()));
    QVERIFY(labels.contains("<qt><font size=\"+2\">Brislo</font><br><font size=\"+1\">Simple "
                            "antivirus for E2</font></qt>"));
    const QList<ZComboBox*> combos = gui->findChildren<ZComboBox*>();
    QCOMPARE(combos.size(), 2);
    // The items of both selectors go into one list in child order: "Clean" and "AV" belong to
    // Mode, the other three to Location. The comparison thus also fixes which selector comes
    // first.
    QStringList items;
    for (ZComboBox* combo : combos) {
        QCOMPARE(combo->currentItem(), 0);
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
    }
    QCOMPARE(items, (QStringList{"Clean", "AV", "SD", "Phone", "SD/Phone"}));
    // The labels never cover their selectors: a click on a selector reaches it.
    for (ZComboBox* combo : combos) {
        QTest::mouseClick(combo, Qt::LeftButton);
        QVERIFY(combo->view()->isVisible());
        // Closed before the next round, so that the second selector isn't clicked while the popup
        // of the first is open.
        combo->hidePopup();
    }
}

void TestMainScreen::menuRowsAsSeen()
{
    // The left soft key works from the selector that has the focus.
    QVERIFY(QTest::qWaitForWindowActive(gui.get()));
    QVERIFY(qobject_cast<ZComboBox*>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), ZSoftKey::LeftSoftKey);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(rowsOf(menu), (QStringList{" About", "---", " Clean", " Database",
                                        " Save delete files list", "---", " Exit"}));
    for (const auto& [text, icon] : IconOfRow)
        QCOMPARE(iconColour(rowNamed(menu, text)), colourOf(icon));
    QMenu* database = rowNamed(menu, " Database")->menu();
    QVERIFY(database);
    QCOMPARE(rowsOf(database), (QStringList{" Add type", " Remove type"}));
    QCOMPARE(iconColour(rowNamed(database, " Add type")), colourOf("add"));
    QCOMPARE(iconColour(rowNamed(database, " Remove type")), colourOf("remove"));
    for (QAction* row : database->actions()) {
        QVERIFY(row->menu());
        QCOMPARE(rowsOf(row->menu()), (QStringList{" ASK", " DELETE"}));
        for (QAction* leaf : row->menu()->actions())
            QVERIFY(leaf->icon().isNull());
    }
    // The rows are reachable by id as well as by position.
    auto* options = qobject_cast<ZOptionsMenu*>(menu);
    for (int id = 0; id < menu->actions().size(); ++id)
        QCOMPARE(options->item(id), menu->actions()[id]);
    menu->close();
}

void TestMainScreen::submenusOnlyOpen()
{
    ModalAnswerer answerer;
    // Set before any row is chosen: a dialog opened by mistake would be cancelled and recorded in
    // seen(), and the test would fail there instead of waiting in the dialog's own event loop.
    answerer.answerAllWith(ModalAnswerer::cancel());
    QVERIFY(chooseMenuPath(*gui, {" Database", " Add type"}));
    QVERIFY(answerer.seen().isEmpty());
    QVERIFY(!visibleNotice(*gui));
    auto* addMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(addMenu);
    QCOMPARE(rowsOf(addMenu), (QStringList{" ASK", " DELETE"}));
    // Three popups are open by now: the options menu, Database and Add type. Escape closes only
    // the topmost, so the active popup is asked for anew before each key.
    QTest::keyClick(addMenu, Qt::Key_Escape);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(answerer.seen().isEmpty());
    // The bytes must be those init() wrote: opening the submenus changes no type.
    QCOMPARE(TestEnvironment::readDatabase(),
             QByteArray("[DATABASE]\nASK = *.scr;*.pif\nDELETE = *.tmp\n"));
}

void TestMainScreen::rowsReachTheirCommands_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<QString>("dialog");    // the dialog the command opens, if any
    QTest::addColumn<QStringList>("items"); // what a choice dialog offers
    QTest::addColumn<QString>("notice");    // the notice it leaves, if any
    const QStringList none;
    // Seven paths, each taken by keys and by mouse, make 14 rows. An empty dialog or notice column
    // means that none may appear, and not that it goes unchecked.
    for (bool mouse : {false, true}) {
        const char* by = mouse ? "mouse" : "keys";
        QTest::addRow("about (%s)", by)
            << QStringList{" About"} << mouse << "ZAboutDialog" << none << "";
        QTest::addRow("clean (%s)", by)
            << QStringList{" Clean"} << mouse << "" << none << "Your E2 is clean now";
        QTest::addRow("save list (%s)", by)
            << QStringList{" Save delete files list"} << mouse << "" << none << "OK";
        QTest::addRow("add ask (%s)", by) << QStringList{" Database", " Add type", " ASK"} << mouse
                                          << "ZSingleCaptureDlg" << none << "";
        QTest::addRow("add delete (%s)", by) << QStringList{" Database", " Add type", " DELETE"}
                                             << mouse << "ZSingleCaptureDlg" << none << "";
        QTest::addRow("remove ask (%s)", by)
            << QStringList{" Database", " Remove type", " ASK"} << mouse << "ZSingleSelectDlg"
            << QStringList{"*.scr", "*.pif"} << "";
        QTest::addRow("remove delete (%s)", by)
            << QStringList{" Database", " Remove type", " DELETE"} << mouse << "ZSingleSelectDlg"
            << QStringList{"*.tmp"} << "";
    }
}

void TestMainScreen::rowsReachTheirCommands()
{
    QFETCH(QStringList, path);
    QFETCH(bool, byMouse);
    QFETCH(QString, dialog);
    QFETCH(QStringList, items);
    QFETCH(QString, notice);
    ModalAnswerer answerer;
    // Only About is accepted. The add and remove dialogs are cancelled, so those commands change
    // nothing and their rows expect no notice.
    answerer.answerAllWith(dialog == "ZAboutDialog" ? ModalAnswerer::accept()
                                                    : ModalAnswerer::cancel());
    QVERIFY(chooseMenuPath(*gui, path, byMouse ? By::Mouse : By::Keyboard));
    if (dialog.isEmpty()) {
        QVERIFY(answerer.seen().isEmpty());
    } else {
        // Waits with the event loop running, as the dialog may be recorded only after
        // chooseMenuPath() has returned. The entries read below exist only once the size is 1.
        QTRY_COMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen()[0].className, dialog);
        QCOMPARE(answerer.seen()[0].items, items);
        // Made with or without a parent, the dialog stands over the main window.
        QVERIFY(gui->windowHandle());
        // The check above that the handle isn't null matters here: without it, a dialog with no
        // transient parent would match a window with no handle.
        QCOMPARE(answerer.seen()[0].transientParent.data(), gui->windowHandle());
    }
    ZNoticeDlg* shown = visibleNotice(*gui);
    // No notice at all compares as an empty title, equal to the "" in the data rows.
    QCOMPARE(shown ? shown->title() : QString(), notice);
    // Choosing a row must close the whole chain of menus, even when the row lies two submenus
    // deep.
    QVERIFY(!QApplication::activePopupWidget());
}

void TestMainScreen::exits_data()
{
    // Ways 0 and 1 go through the menu, 2 and 3 through the right soft key; exits() branches on
    // these numbers.
    QTest::addColumn<int>("way");
    QTest::newRow("menu row, keys") << 0;
    QTest::newRow("menu row, mouse") << 1;
    QTest::newRow("soft key, mouse") << 2;
    QTest::newRow("soft key, keyboard") << 3;
}

// Both exits end the event loop with 0; the window and the application object stay for main to
// delete, in that order.
void TestMainScreen::exits()
{
    QFETCH(int, way);
    // Put off until the event loop runs, because a quit asked for before the loop starts has no
    // effect and the loop would then not end.
    QTimer::singleShot(0, this, [this, way] {
        if (way < 2)
            chooseMenuPath(*gui, {" Exit"}, way == 0 ? By::Keyboard : By::Mouse);
        else if (way == 2)
            QTest::mouseClick(gui->softKey()->button(1), Qt::LeftButton);
        else
            QTest::keyClick(gui.get(), ZSoftKey::RightSoftKey);
    });
    QCOMPARE(runEventLoop(), 0);
}

void TestMainScreen::arrowsStayOnTheSelectors_data()
{
    // With two selectors, Up and Down both move to the other one, so only the number of keys
    // counts. An odd number ends on Location: the last row has 3 downs and 4 ups, 7 keys, hence
    // true.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("onLocation"); // where the focus ends: Location, or else Mode
    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    QTest::newRow("down from mode") << QList<int>{down} << true;
    QTest::newRow("down from location") << QList<int>{down, down} << false;
    QTest::newRow("up from mode") << QList<int>{up} << true;
    QTest::newRow("up from location") << QList<int>{up, up} << false;
    QTest::newRow("down and back up") << QList<int>{down, up} << false;
    QTest::newRow("round and round") << QList<int>{down, down, down, up, up, up, up} << true;
}

// Up and Down go round the two selectors and never anywhere else; Left and Right then pick the
// items of the selector they came to, and of no other.
void TestMainScreen::arrowsStayOnTheSelectors()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, onLocation);
    ZComboBox* mode = modeSelector(*gui);
    ZComboBox* location = locationSelector(*gui);
    QVERIFY(QTest::qWaitForWindowActive(gui.get()));
    // The expected ends in the data rows all count from Mode.
    QCOMPARE(QApplication::focusWidget(), mode);
    for (int key : std::as_const(keys))
        pressKey(*gui, key);
    ZComboBox* focused = onLocation ? location : mode;
    ZComboBox* other = onLocation ? mode : location;
    QCOMPARE(QApplication::focusWidget(), focused);
    pressKey(*gui, Qt::Key_Right);
    pressKey(*gui, Qt::Key_Right);
    // Two Rights from item 0 stop at the last item: Mode has two items and stays at 1, Location
    // has three and reaches 2. Going round would bring Mode back to 0 and fail here.
    QCOMPARE(focused->currentItem(), 1 + int(onLocation));
    pressKey(*gui, Qt::Key_Left);
    // One Left goes back by one item: from 1 to 0 on Mode, from 2 to 1 on Location.
    QCOMPARE(focused->currentItem(), int(onLocation));
    QCOMPARE(other->currentItem(), 0);
}

// A click on the screen beside the fields leaves the keys where they were.
void TestMainScreen::clickBesideTheSelectorsKeepsTheKeys()
{
    ZComboBox* location = locationSelector(*gui);
    QVERIFY(QTest::qWaitForWindowActive(gui.get()));
    // Moves the focus off Mode, where it starts, so that a click sending it back there would be
    // noticed.
    pressKey(*gui, Qt::Key_Down);
    auto* panel = gui->findChild<ZScrollPanel*>();
    QVERIFY(panel);
    // A point 40 pixels under the left end of Location, in the coordinates of the panel's content.
    // The next check makes sure that no field lies there, as a click on one could rightly move the
    // focus.
    const QPoint below = location->geometry().bottomLeft() + QPoint(0, 40);
    QVERIFY(panel->widget()->childAt(below) == nullptr);
    // The click goes to the viewport, so the point is mapped from the content to it; the two
    // differ once the panel is scrolled.
    QTest::mouseClick(panel->viewport(), Qt::LeftButton, {},
                      panel->widget()->mapTo(panel->viewport(), below));
    QCOMPARE(QApplication::focusWidget(), location);
    pressKey(*gui, Qt::Key_Right);
    QCOMPARE(location->currentItem(), 1);
}

void TestMainScreen::aboutTwiceLeavesNothing()
{
    ModalAnswerer answerer;
    answerer.answerAllWith(ModalAnswerer::accept());
    int built = 0;
    for (int round = 0; round < 2; ++round) {
        QVERIFY(chooseMenuPath(*gui, {" About"}));
        // The list of top-level widgets includes hidden ones, so a dialog that was closed but not
        // deleted is found too.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<ZAboutDialog*>(window));
        built = int(answerer.seen().size());
    }
    // Each round must have opened a dialog of its own. This also guards the reading of entry 1
    // below.
    QCOMPARE(built, 2);
    QCOMPARE(answerer.seen()[1].className, QStringLiteral("ZAboutDialog"));
    QCOMPARE(answerer.seen()[1].title, QStringLiteral("Brislo 1.0"));
}

// Started by a bare name, the program was found on PATH: it takes its icons from the folder of its
// real file (here the test program's, which holds none), never from the working folder's img/.
void TestMainScreen::iconsNeverFromTheWorkingFolder()
{
    gui.reset();
    QTemporaryDir working;
    writeIcons(working.path());
    const QString before = QDir::currentPath();
    QDir::setCurrent(working.path());
    char** argv = ZApplication::instance()->argv();
    char* saved = argv[0];
    char bareName[] = "brislo";
    argv[0] = bareName;
    gui = std::make_unique<ZGui>(QString());
    argv[0] = saved;
    QDir::setCurrent(before);
    QMenu* menu = gui->softKey()->optMenu(0);
    QCOMPARE(menu->actions().size(), 7);
    for (const auto& [text, icon] : IconOfRow)
        QVERIFY2(iconColour(rowNamed(menu, text)) != colourOf(icon), qPrintable(icon));
    QMenu* database = rowNamed(menu, " Database")->menu();
    QVERIFY(iconColour(rowNamed(database, " Add type")) != colourOf("add"));
    QVERIFY(iconColour(rowNamed(database, " Remove type")) != colourOf("remove"));
}

void TestMainScreen::missingIconStillGivesTheRow()
{
    gui.reset();
    QVERIFY(QFile::remove(TestEnvironment::programDir() + "img/edit.png"));
    gui = std::make_unique<ZGui>(QString());
    writeIcons(TestEnvironment::programDir());
    QMenu* menu = gui->softKey()->optMenu(0);
    QCOMPARE(rowsOf(menu).size(), 7);
    QVERIFY(rowNamed(menu, " Save delete files list"));
    QCOMPARE(iconColour(rowNamed(menu, " Exit")), colourOf("exit"));
}

BRISLO_TEST_MAIN(TestMainScreen)
#include "tst_mainscreen.moc"
