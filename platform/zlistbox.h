#pragma once

#include <QListWidget>

#include <memory>
#include <vector>

class ZListBoxItem;

// The phone's list: rows of ZListBoxItem, one of them highlighted.
//
// Notifications:
// - highlighted(row) when another row becomes the highlighted one: the arrow keys, a mouse press
//   on a row, a typed initial, or the program. Focus alone highlights nothing: after the list is
//   filled no row is highlighted until one is chosen.
// - selected(row) and then clicked(row) for a press of Enter or Select on the highlighted row.
// - clicked(row) for a mouse click on a row (press and release on the same row), and selected(row)
//   for the second press of a double click.
// A press whose first notification removes rows (a receiver that refills the list) gets no
// further notification: the row it was about may be gone. The rows that clear removes are freed
// only once control is back in the event loop, so a row pointer held during the press never
// points at a new row.
//
// Left and Right are not used by the list and go on to the screen that holds it.
class ZListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit ZListBox(const QString& type, QWidget* parent = nullptr, Qt::WindowFlags flags = {},
                      int skinClass = 4);
    ~ZListBox() override;

    // The default layout of the rows, such as "%I%M".
    QString itemType() const { return type; }

    // Inserts a row made for this list before index, or after the last row for index -1; the
    // list owns it from then on. The flag is part of the phone's call form and changes nothing.
    void insertItem(ZListBoxItem* item, int index = -1, bool update = true);
    ZListBoxItem* item(int index) const;
    // The index of a row of this list, or -1 for anything else; the pointer is only compared.
    int index(const ZListBoxItem* item) const;

public slots:
    // Removes every row; no row is highlighted afterwards.
    void clear();

signals:
    void highlighted(int index);
    void selected(int index);
    void clicked(ZListBoxItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    ZListBoxItem* rowAt(const QPoint& position) const;
    void forwardHighlight(int row);
    void freeRemovedRows();

    QString type;
    bool quiet = false;              // the list itself moves the highlight: no notification
    quint64 removals = 0;            // how many times rows were removed
    ZListBoxItem* pressed = nullptr; // the row under the last mouse press
    quint64 removalsAtPress = 0;
    std::vector<std::unique_ptr<QListWidgetItem>> removed;
    bool freeing = false;
};
