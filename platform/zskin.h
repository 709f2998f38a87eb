#pragma once

class QApplication;
class QLabel;
class QPainter;
class QPushButton;
class QRect;
class QWidget;

// The phone's look: one style and one palette for every screen of the program, and the few
// pieces that carry colours of their own (the title header, the soft key bar, the notice box).
//
// The look is made with a palette, not a style sheet: a style sheet re-polishes every widget on
// each change of the active window, which made the style's cache of painted pieces grow with
// every question of a long run, and it costs the start a good part of its time.
class ZSkin
{
public:
    static void apply(QApplication* application);

    static void styleHeader(QLabel* header);
    static void styleSoftKeyBar(QWidget* bar);
    static void styleSoftKey(QPushButton* key);
    static void styleNoticeTitle(QLabel* title);
    static void paintNoticeBox(QPainter* painter, const QRect& rect);
    // A read-only text that sits on the screen's background, without a frame.
    static void styleBareText(QWidget* text);

    static constexpr int ScreenWidth = 240;
    static constexpr int ScreenHeight = 320;
    static constexpr int HeaderHeight = 24;
    static constexpr int SoftKeyHeight = 28;
};
