#include "screendriver.h"

#include "zcombobox.h"
#include "zgui.h"
#include "znoticedlg.h"
#include "zoptionsmenu.h"
#include "zscrollmessagedlg.h"
#include "zsoftkey.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace ScreenDriver {

QMenu* openMenu(ZGui& gui, By by)
{
    if (by == By::Keyboard) {
        // The soft keys answer in the active window; after a dialog it becomes active again.
        if (!QTest::qWaitForWindowActive(&gui))
            return nullptr;
        QTest::keyClick(&gui, ZSoftKey::LeftSoftKey);
    } else
        QTest::mouseClick(gui.softKey()->button(0), Qt::LeftButton);
    // The offscreen platform reports every window it shows as activated, a popup too, and a
    // moment later. The report must come while the menu is open, where the toolkit ignores it
    // (a popup never takes the activation from its window), not once the menu has closed.
    QCoreApplication::processEvents();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

namespace {

QAction* rowNamed(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->text() == text)
            return action;
    return nullptr;
}

bool choose(QMenu* menu, QAction* row, By by)
{
    if (by == By::Mouse) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(row).center());
        return true;
    }
    for (int steps = 0; menu->activeAction() != row; ++steps) {
        if (steps > menu->actions().size())
            return false;
        QTest::keyClick(menu, Qt::Key_Down);
    }
    QTest::keyClick(menu, Qt::Key_Return);
    return true;
}

} // namespace

bool chooseMenuPath(ZGui& gui, const QStringList& path, By by)
{
    QMenu* menu = openMenu(gui, by);
    for (qsizetype i = 0; i < path.size(); ++i) {
        QAction* row = menu ? rowNamed(menu, path[i]) : nullptr;
        if (!row || !choose(menu, row, by))
            return false;
        if (i + 1 < path.size()) {
            if (!QTest::qWaitFor([row] { return row->menu() && row->menu()->isVisible(); }))
                return false;
            menu = row->menu();
        }
    }
    return true;
}

QStringList rowsOf(const QMenu* menu)
{
    QStringList rows;
    for (const QAction* action : menu->actions())
        rows.append(action->isSeparator() ? QStringLiteral("---") : action->text());
    return rows;
}

QAction* rowNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->text() == text)
            return action;
    return nullptr;
}

namespace {

void pick(ZComboBox* combo, int index)
{
    combo->setFocus();
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Left);
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Right);
}

ZComboBox* selector(ZGui& gui, int which)
{
    const QList<ZComboBox*> combos = gui.findChildren<ZComboBox*>();
    // The Mode selector is the upper one.
    ZComboBox* upper = combos.value(0);
    ZComboBox* lower = combos.value(1);
    if (upper && lower && upper->y() > lower->y())
        std::swap(upper, lower);
    return which == 0 ? upper : lower;
}

} // namespace

void pickMode(ZGui& gui, int index)
{
    pick(selector(gui, 0), index);
}

void pickLocation(ZGui& gui, int index)
{
    pick(selector(gui, 1), index);
}

ZComboBox* modeSelector(ZGui& gui)
{
    return selector(gui, 0);
}

ZComboBox* locationSelector(ZGui& gui)
{
    return selector(gui, 1);
}

void pressKey(QWidget& window, int key)
{
    QTest::keyClick(window.windowHandle(), Qt::Key(key));
}

ZNoticeDlg* visibleNotice(QWidget& window)
{
    for (ZNoticeDlg* notice : window.findChildren<ZNoticeDlg*>())
        if (notice->isVisible())
            return notice;
    return nullptr;
}

void dismissNotices(QWidget& window)
{
    while (ZNoticeDlg* notice = visibleNotice(window))
        QTest::mouseClick(notice, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

ZScrollMessageDlg* visibleDialog(QWidget& window)
{
    for (ZScrollMessageDlg* dialog : window.findChildren<ZScrollMessageDlg*>())
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

QString takeClosingScreen(QWidget& window)
{
    if (ZNoticeDlg* notice = visibleNotice(window)) {
        const QString shown = notice->title() + " | " + notice->text();
        dismissNotices(window);
        return shown;
    }
    QPointer<ZScrollMessageDlg> dialog = visibleDialog(window);
    if (!dialog)
        return QString();
    const QStringList shown =
        QStringList{dialog->title()} + dialog->text().split(u'\n') + dialog->lines();
    dialog->setProperty("answered", true); // a ModalAnswerer leaves it to this
    if (!QTest::qWaitForWindowActive(dialog))
        return QStringLiteral("(dialog never active)");
    for (const int key : {int(Qt::Key_Down), int(Qt::Key_PageDown)}) {
        pressKey(*dialog, key);
        if (!dialog || !dialog->isVisible())
            return QStringLiteral("(dialog went at a scroll key)");
    }
    pressKey(*dialog, ZSoftKey::LeftSoftKey);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (dialog)
        return QStringLiteral("(dialog stayed)");
    return shown.join(QStringLiteral(" | "));
}

} // namespace ScreenDriver
