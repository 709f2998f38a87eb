#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// The phone's full-screen main widget: a title header, a content area and a soft key bar.
class ZKbMainWidget : public QWidget {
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
    void setSoftKey(QWidget* bar);
    void setCSTWidget(QWidget* bar);
    QWidget* softKeyBar() const { return softKeys; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void replaceIn(QWidget*& slot, QWidget* widget, int stretch);

    QVBoxLayout* frame = nullptr;
    QLabel* header = nullptr;
    QWidget* content = nullptr;
    QWidget* softKeys = nullptr;
};
