/*
 * Turns key and mouse events into the list's own notifications and guards them against receivers
 * that remove rows while being notified. A counter, raised through the model's signals before rows
 * go, is compared before and after a notification or between press and release; a difference means
 * that a remembered row pointer may no longer be used. clear moves rows into a holding vector, and
 * a queued call frees them later. While the quiet flag is set, changes of the current row are not
 * passed on.
 */
#include "zlistbox.h"

#include "zlistboxitem.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>

ZListBox::ZListBox(const QString& type, QWidget* parent, Qt::WindowFlags flags, int /*skinClass*/)
    : QListWidget(parent)
    , type(type)
{
    // Zero flags leave the window flags the base class has set.
    if (flags)
        setWindowFlags(flags);
    setObjectName(QStringLiteral("ZListBox"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    connect(this, &QListWidget::currentRowChanged, this, &ZListBox::forwardHighlight);
    const auto countRemoval = [this] { ++removals; };
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, countRemoval);
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, countRemoval);
}

// The base class frees the rows after this part of the object is gone: no more counting.
ZListBox::~ZListBox()
{
    disconnect(model(), nullptr, this, nullptr);
}

void ZListBox::insertItem(ZListBoxItem* item, int index, bool /*update*/)
{
    // A row already in a list or waiting to be freed would get a second owner, so it is refused; a
    // refused row stays with the caller.
    const auto isRemoved = [item](const std::unique_ptr<QListWidgetItem>& old) {
        return old.get() == item;
    };
    if (!item || item->listWidget() || std::any_of(removed.begin(), removed.end(), isRemoved))
        return;
    QListWidget::insertItem(index < 0 || index > count() ? count() : index, item);
}

void ZListBox::clear()
{
    pressed = nullptr;
    {
        const QScopedValueRollback<bool> silent(quiet, true);
        // With no current row, taking rows out cannot move the highlight from one to the next.
        setCurrentItem(nullptr);
        while (count() > 0)
            removed.emplace_back(takeItem(count() - 1));
    }
    // One queued call serves every clear made before it runs.
    if (!freeing && !removed.empty()) {
        freeing = true;
        QMetaObject::invokeMethod(this, &ZListBox::freeRemovedRows, Qt::QueuedConnection);
    }
}

ZListBoxItem* ZListBox::item(int index) const
{
    // Null for an index out of range and for a row of another type.
    return dynamic_cast<ZListBoxItem*>(QListWidget::item(index));
}

int ZListBox::index(const ZListBoxItem* item) const
{
    if (!item)
        return -1;
    for (int row = 0; row < count(); ++row)
        if (QListWidget::item(row) == item)
            return row;
    return -1;
}

void ZListBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        event->ignore();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        if (ZListBoxItem* row = item(currentRow())) {
            event->accept();
            // A receiver of selected may delete the list, so this is tested before the counter is
            // read. If it clears a list of five rows, the counter rises by five and clicked is not
            // sent.
            const QPointer<ZListBox> alive(this);
            const quint64 before = removals;
            emit selected(currentRow());
            if (alive && removals == before)
                emit clicked(row);
        } else {
            event->ignore();
        }
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

void ZListBox::mousePressEvent(QMouseEvent* event)
{
    // Recorded before the base class handles the press, since that may move the highlight and a
    // receiver may then remove rows; the release sees the changed counter.
    pressed = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : nullptr;
    removalsAtPress = removals;
    QListWidget::mousePressEvent(event);
}

void ZListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    // Read after the base class call, so that a clear made during it has already reset the
    // pointer.
    ZListBoxItem* row = pressed;
    pressed = nullptr;
    if (row && event->button() == Qt::LeftButton && removals == removalsAtPress &&
        rowAt(event->position().toPoint()) == row)
        emit clicked(row);
}

// The second press of a double click. When the first click removed rows, the row it was about
// may be gone, and the second press does nothing.
void ZListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QListWidget::mouseDoubleClickEvent(event);
        return;
    }
    if (removals != removalsAtPress) {
        pressed = nullptr;
        event->accept();
        return;
    }
    ZListBoxItem* row = rowAt(event->position().toPoint());
    // A second press on a row other than the highlighted one counts as a new first press.
    if (!row || row != item(currentRow())) {
        mousePressEvent(event);
        return;
    }
    // The release that follows must not send clicked as well.
    pressed = nullptr;
    emit selected(index(row));
    event->accept();
}

void ZListBox::focusInEvent(QFocusEvent* event)
{
    // On focus the base class makes a row current when there is none. That choice is undone below,
    // and the quiet flag hides both changes.
    const bool none = currentRow() < 0;
    const QScopedValueRollback<bool> silent(quiet, true);
    QListWidget::focusInEvent(event);
    if (none && currentRow() >= 0)
        setCurrentItem(nullptr);
}

ZListBoxItem* ZListBox::rowAt(const QPoint& position) const
{
    return dynamic_cast<ZListBoxItem*>(itemAt(position));
}

void ZListBox::forwardHighlight(int row)
{
    // Row -1 means that the highlight was taken away, which is not reported.
    if (!quiet && row >= 0)
        emit highlighted(row);
}

void ZListBox::freeRemovedRows()
{
    // Reset so that the next clear queues a new call.
    freeing = false;
    removed.clear();
}
