#pragma once

#include <QString>

class FileBrowser;
class ZListBoxItem;

// The rows of a file browser, found by the names they show and pressed as a person would.
namespace BrowserRows {

enum class By { Keys, Mouse };
enum class Press { Enter, Select, Click, DoubleClick };

// The name a row shows; empty for no row.
QString nameOf(const ZListBoxItem* row);
// The first row that shows name, or -1.
int rowNamed(const FileBrowser& browser, const QString& name);

// Moves the highlight to the named row: with the arrow keys from where it is, once the list has
// the focus, or with a mouse press on the row whose release lands on no row (so that it is no
// click). False when there is no such row or the highlight does not get there.
bool highlightRow(FileBrowser& browser, const QString& name, By by = By::Keys);

// One press on the named row. Enter and Select act on the highlighted row, so the row is
// highlighted first; the mouse presses land on the row itself. False when there is no such row.
bool press(FileBrowser& browser, const QString& name, Press how);

} // namespace BrowserRows
