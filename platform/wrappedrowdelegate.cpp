#include "wrappedrowdelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

namespace {

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWrapAnywhere;

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

// The style's own margin around a row's text.
int WrappedRowDelegate::margin(const QStyleOptionViewItem& option)
{
    return styleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

// Where the style puts the text of a row: beside its check box and icon.
QRect WrappedRowDelegate::textArea(const QStyleOptionViewItem& option)
{
    const QRect area =
        styleOf(option)->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
    const int m = margin(option);
    return area.adjusted(m, 0, -m, 0);
}

void WrappedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QString text = row.text;
    // The style draws the row without its text (ground, selection, check box, focus) ...
    row.text.clear();
    styleOf(row)->drawControl(QStyle::CE_ItemViewItem, &row, painter, row.widget);
    // ... and the text follows, wrapped anywhere.
    const bool selected = row.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(row.font);
    painter->setPen(row.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(textArea(row), TextFlags, text);
    painter->restore();
}

QSize WrappedRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QSize one = QStyledItemDelegate::sizeHint(option, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(row.widget);
    if (!view)
        return one;
    row.rect = QRect(0, 0, view->viewport()->width(), one.height());
    const QRect area = textArea(row);
    const QRect text = row.fontMetrics.boundingRect(QRect(0, 0, qMax(1, area.width()), 1 << 20),
                                                    TextFlags, row.text);
    return QSize(row.rect.width(), qMax(one.height(), text.height() + 2 * margin(row)));
}
