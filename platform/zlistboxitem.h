#pragma once

#include <QList>
#include <QListWidgetItem>
#include <QPixmap>
#include <QStringList>

class ZListBox;

// One row of a ZListBox, laid out in columns by a layout string of column codes: "%I" is a
// picture column, "%M" a text column of one or more lines. "%I%M" is a picture followed by a
// text. Texts are plain text.
//
// A row is made for its list and shows only once the list inserts it (ZListBox::insertItem).
// The flag of appendSubItem and getSubItemText is part of the phone's call form; every line
// here shows the same whether or not the row is highlighted, so the flag changes nothing.
class ZListBoxItem : public QListWidgetItem
{
public:
    ZListBoxItem(ZListBox* listBox, const QString& layout);
    ~ZListBoxItem() override;

    ZListBox* listBox() const { return owner; }
    QString layout() const { return layoutText; }

    void setPixmap(int column, const QPixmap& pixmap);
    QPixmap pixmap(int column) const;
    // Adds a line of text to a text column.
    void appendSubItem(int column, const QString& text, bool highlighted = false);
    // The text of one line of a text column, or an empty string when there is none.
    QString getSubItemText(int column, int line, bool highlighted = false) const;

private:
    struct Column {
        QChar code;
        QPixmap picture;
        QStringList lines;
    };

    void refresh();

    ZListBox* owner;
    QString layoutText;
    QList<Column> columns;
};
