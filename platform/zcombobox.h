#pragma once

#include <QComboBox>

// A selector of one item out of a few.
//
// As on the phone, Up and Down move to the previous or next selector of the same form (the
// selectors beside it, in the window's focus order, round from the last to the first), Left and
// Right pick the previous or next item, and Enter or Space opens the list.
class ZComboBox : public QComboBox
{
    Q_OBJECT

public:
    ZComboBox(QWidget* parent, const char* name = "ZComboBox", bool readOnly = true);
    ~ZComboBox() override;

    void insertItem(const QString& text, int index = -1);
    int currentItem() const { return currentIndex(); }
    void setCurrentItem(int index) { setCurrentIndex(index); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void focusNeighbour(bool next);
};
