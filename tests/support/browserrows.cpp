/*
 * Finds a row by its shown text and plays the input on it with QTest. Keys go to the browser
 * itself and act on the current row, so press() first sends them through highlightRow(); mouse
 * events go to the viewport, at the centre of the row. Row numbers are looked up anew in each
 * call, as they hold only while the list stays the same.
 */
#include "browserrows.h"

#include "filebrowser.h"
#include "zlistboxitem.h"

#include <QTest>

namespace BrowserRows {

namespace {

// The point is in viewport coordinates, which is why the mouse events are sent to the viewport.
QPoint centreOf(const FileBrowser& browser, int row)
{
    return browser.visualItemRect(browser.item(row)).center();
}

} // namespace

QString nameOf(const ZListBoxItem* row)
{
    return row ? row->getSubItemText(1, 0, false) : QString();
}

int rowNamed(const FileBrowser& browser, const QString& name)
{
    for (int i = 0; i < browser.count(); ++i)
        if (nameOf(browser.item(i)) == name)
            return i;
    return -1;
}

bool highlightRow(FileBrowser& browser, const QString& name, By by)
{
    const int target = rowNamed(browser, name);
    if (target < 0)
        return false;
    if (by == By::Mouse) {
        QTest::mousePress(browser.viewport(), Qt::LeftButton, {}, centreOf(browser, target));
        // A spot just above the bottom edge. When the rows reach down to it there is no free place
        // for the release, and the call returns false.
        const QPoint below(5, browser.viewport()->height() - 2);
        if (browser.itemAt(below))
            return false;
        QTest::mouseRelease(browser.viewport(), Qt::LeftButton, {}, below);
        return browser.currentRow() == target;
    }
    browser.setFocus();
    // With no current row (-1) the first key is Down. The step limit ends the loop when the keys
    // do not bring the highlight there: with 3 rows it gives up after 4 keys.
    for (int steps = 0; browser.currentRow() != target; ++steps) {
        if (steps > browser.count())
            return false;
        QTest::keyClick(&browser, browser.currentRow() < target ? Qt::Key_Down : Qt::Key_Up);
    }
    return true;
}

bool press(FileBrowser& browser, const QString& name, Press how)
{
    const int target = rowNamed(browser, name);
    if (target < 0)
        return false;
    const QPoint at = centreOf(browser, target);
    switch (how) {
    case Press::Enter:
    case Press::Select:
        if (!highlightRow(browser, name, By::Keys))
            return false;
        QTest::keyClick(&browser, how == Press::Enter ? Qt::Key_Return : Qt::Key_Select);
        break;
    case Press::Click:
        QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
        break;
    case Press::DoubleClick:
        // As the window system delivers it: press, release, double click, release.
        QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(browser.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(browser.viewport(), Qt::LeftButton, {}, at);
        break;
    }
    return true;
}

} // namespace BrowserRows
