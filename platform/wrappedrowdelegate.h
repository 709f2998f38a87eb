#pragma once

#include <QStyledItemDelegate>

// Draws each row of a list with the whole of its text, wrapped over as many lines as it takes,
// also in the middle of a word: a long type without blanks stays readable on the phone's narrow
// screen, where one line would hide its end behind a scroll bar. Give the list
// QListView::Adjust, so that the rows are measured again when its width changes.
class WrappedRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static QRect textArea(const QStyleOptionViewItem& option);
    static int margin(const QStyleOptionViewItem& option);
};
