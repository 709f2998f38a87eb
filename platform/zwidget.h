#pragma once

#include <QWidget>

// A plain phone widget, the usual content widget of a screen.
class ZWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZWidget(QWidget* parent = nullptr, const char* name = nullptr,
                     Qt::WindowFlags flags = {}, int skinClass = 40);
    ~ZWidget() override;
};
