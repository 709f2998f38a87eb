#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;
class ZSoftKey;

// The phone's full-screen main widget: a title header, a content area and a soft key bar, on a
// screen of 240 x 320 pixels.
//
// In a modal screen (a dialog, also one drawn inside another window) Esc presses the right soft
// key, or the left one when the right one does nothing, so that Esc always leaves a dialog.
class ZKbMainWidget : public QWidget
{
    Q_OBJECT

public:
    ZKbMainWidget(int headerType, QWidget* parent, const char* name, Qt::WindowFlags flags = {});
    ~ZKbMainWidget() override;

    void setMainWidgetTitle(const QString& title);
    QString mainWidgetTitle() const;

    // The widget shown between header and soft keys; the main widget takes ownership.
    virtual void setContentWidget(QWidget* widget);
    QWidget* contentWidget() const { return content; }

    // The soft key bar at the bottom (setSoftKey and setCSTWidget install the same bar).
    void setSoftKey(ZSoftKey* bar);
    void setCSTWidget(ZSoftKey* bar);
    ZSoftKey* softKey() const { return softKeys; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void install(QWidget* old, QWidget* widget, int index, int stretch);

    QVBoxLayout* frame = nullptr;
    QLabel* header = nullptr;
    QWidget* content = nullptr;
    ZSoftKey* softKeys = nullptr;
};
