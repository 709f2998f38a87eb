/*
 * Stores a row's content by column and mirrors part of it into the icon and text of the base item.
 * The constructor turns the layout string into columns, whose number and codes then stay fixed;
 * each accepted change of a picture or text calls refresh.
 */
#include "zlistboxitem.h"

#include "zlistbox.h"

#include <QIcon>

namespace {

constexpr QChar PictureCode = u'I';
constexpr QChar TextCode = u'M';

} // namespace

// The base class gets no list, because passing one would insert the row at once. An empty layout
// falls back to the list's own, if there is a list.
ZListBoxItem::ZListBoxItem(ZListBox* listBox, const QString& layout)
    : QListWidgetItem(nullptr, QListWidgetItem::UserType)
    , owner(listBox)
    , layoutText(layout.isEmpty() && listBox ? listBox->itemType() : layout)
{
    for (qsizetype i = 0; i + 1 < layoutText.size(); ++i) {
        if (layoutText[i] == u'%') {
            columns.append({layoutText[i + 1], QPixmap(), QStringList()});
            ++i;
        }
    }
}

ZListBoxItem::~ZListBoxItem() = default;

void ZListBoxItem::setPixmap(int column, const QPixmap& pixmap)
{
    // A call for a column that does not exist or holds no picture is ignored.
    if (column < 0 || column >= columns.size() || columns[column].code != PictureCode)
        return;
    columns[column].picture = pixmap;
    refresh();
}

QPixmap ZListBoxItem::pixmap(int column) const
{
    return column >= 0 && column < columns.size() ? columns[column].picture : QPixmap();
}

void ZListBoxItem::appendSubItem(int column, const QString& text, bool /*highlighted*/)
{
    if (column < 0 || column >= columns.size() || columns[column].code != TextCode)
        return;
    columns[column].lines.append(text);
    refresh();
}

QString ZListBoxItem::getSubItemText(int column, int line, bool /*highlighted*/) const
{
    if (column < 0 || column >= columns.size())
        return QString();
    // value yields an empty string for a line out of range, so a picture column gives one too.
    return columns[column].lines.value(line);
}

// The row shows the picture of its first picture column and the lines of its first text column.
void ZListBoxItem::refresh()
{
    bool pictureShown = false;
    bool textShown = false;
    for (const Column& column : std::as_const(columns)) {
        if (column.code == PictureCode && !pictureShown) {
            setIcon(column.picture.isNull() ? QIcon() : QIcon(column.picture));
            pictureShown = true;
        } else if (column.code == TextCode && !textShown) {
            setText(column.lines.join(u'\n'));
            textShown = true;
        }
    }
}
