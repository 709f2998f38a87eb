#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;
class ZComboBox;
class ZGui;
class ZNoticeDlg;

// Drives the main screen as a person would: the soft keys, the options menu and the selectors.
namespace ScreenDriver {

enum class By { Keyboard, Mouse };

// Opens the options menu with the left soft key; returns the menu that pops up.
QMenu* openMenu(ZGui& gui, By by = By::Keyboard);

// Chooses the rows of path one after another, starting from the options menu; a row with a
// submenu opens it. Returns false when a row cannot be found.
bool chooseMenuPath(ZGui& gui, const QStringList& path, By by = By::Keyboard);

// The rows of a menu as the user sees them: the text of each row, "---" for a separator.
QStringList rowsOf(const QMenu* menu);
// The row of a menu that shows the text; none where there is no such row.
QAction* rowNamed(const QMenu* menu, const QString& text);

// Picks an item of the Mode or Location selector with the arrow keys.
void pickMode(ZGui& gui, int index);
void pickLocation(ZGui& gui, int index);
ZComboBox* modeSelector(ZGui& gui);
ZComboBox* locationSelector(ZGui& gui);

// Presses a key as the keypad does: the window gets it and hands it to whatever has the focus
// there, or keeps it when nothing has.
void pressKey(QWidget& window, int key);

// The notice shown over the window, if any.
ZNoticeDlg* visibleNotice(QWidget& window);
// Takes every notice off the window with a click.
void dismissNotices(QWidget& window);

// What the Clean command shows at its end, as "title | text": its notice, or its dialog of what
// the run could not do, each line of its text and its list after the title. The screen is then
// taken away as the user takes it: the notice with a click; the dialog with its left soft key on
// the keypad, after a line and a page down, which leave it open. Empty when nothing is shown;
// "(dialog stayed)" or "(dialog went at a scroll key)" where the dialog's keys fail.
QString takeClosingScreen(QWidget& window);

} // namespace ScreenDriver
