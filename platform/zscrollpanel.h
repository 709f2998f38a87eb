#pragma once

#include <QScrollArea>

// A panel whose children are placed at fixed positions; it scrolls when they do not fit.
class ZScrollPanel : public QScrollArea
{
    Q_OBJECT

public:
    explicit ZScrollPanel(QWidget* parent = nullptr, const char* name = nullptr,
                          Qt::WindowFlags flags = {}, int skinClass = 0);
    ~ZScrollPanel() override;

    // Moves widget into the panel, its top left corner at (x, y).
    void addChild(QWidget* widget, int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitCanvas();

    QWidget* canvas;
};
