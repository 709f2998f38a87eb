#pragma once

#include <QWidget>

class QPushButton;
class ZOptionsMenu;

// The soft key bar at the bottom of a phone screen: key 0 on the left, key 1 on the right.
//
// A key either opens its options menu (setOptMenu) or calls a slot (setClickedSlot). The keys are
// pressed with the mouse or from the keyboard: LeftSoftKey and RightSoftKey anywhere in the
// window that holds the bar.
class ZSoftKey : public QWidget
{
    Q_OBJECT

public:
    static constexpr Qt::Key LeftSoftKey = Qt::Key_F1;
    static constexpr Qt::Key RightSoftKey = Qt::Key_F2;

    ZSoftKey(const char* text, QWidget* parent, QObject* receiver);
    ~ZSoftKey() override;

    void setText(int key, const QString& text, int priority = 0);
    QString text(int key) const;
    void setOptMenu(int key, ZOptionsMenu* menu);
    ZOptionsMenu* optMenu(int key) const;
    // Connects pressing the key to a slot given by name, as SLOT() writes it ("1accept()").
    bool setClickedSlot(int key, const QObject* receiver, const char* slot);

    // Whether pressing the key does anything at all.
    bool hasAction(int key) const;
    QPushButton* button(int key) const;

public slots:
    void press(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openMenu(int key);

    QPushButton* keys[2];
    ZOptionsMenu* menus[2] = {nullptr, nullptr};
    bool slotted[2] = {false, false};
    // The window the bar was made in, whose keys it watches: it stays the bar's screen also once
    // that is drawn inside another window.
    QObject* watchedWindow = nullptr;
};
