#pragma once

#include <QLabel>

// A one-line field label. The preferred width bounds it; with auto resize it takes just the
// width of its text, so that it never covers the field beside it.
class ZLabel : public QLabel
{
    Q_OBJECT

public:
    ZLabel(const QString& text, QWidget* parent, const char* name = "ZLabel",
           Qt::WindowFlags flags = {}, int skinClass = 4);
    ~ZLabel() override;

    virtual void setPreferredWidth(int width);
    virtual void setAutoResize(bool on);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fit();

    int preferredWidth = 0;
    bool autoResize = false;
};
