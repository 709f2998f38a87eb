#pragma once

class QApplication;

// The phone's look: one style and one style sheet for every screen of the program.
class ZSkin
{
public:
    static void apply(QApplication* application);

    static constexpr int ScreenWidth = 240;
    static constexpr int ScreenHeight = 320;
};
