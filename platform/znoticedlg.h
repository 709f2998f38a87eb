#pragma once

#include "dialogowner.h"

#include <QPointer>
#include <QWidget>

// A transient notice: a box with a title and a text over the window, for a few seconds.
//
// show() returns at once. The notice closes by itself when its time is up, or earlier when it
// is clicked or a key is pressed, and then frees itself. A modal notice also covers the window
// beneath, so that the first click only takes the notice away. A newer notice over the same
// window replaces an older one. When the notice goes, the field of its window that had the focus
// gets it back. A notice without a parent is a window of its own, transient for the window it
// belongs to; on Wayland it is drawn inside that window (DialogOwner).
class ZNoticeDlg : public QWidget
{
    Q_OBJECT

public:
    ZNoticeDlg(int type, int timeout, const QString& title, const QString& text, QWidget* parent,
               const char* name = "z", bool modal = true, Qt::WindowFlags flags = {});
    ~ZNoticeDlg() override;

    QString title() const { return titleText; }
    QString text() const { return bodyText; }
    int timeout() const { return milliseconds; }

public slots:
    void show();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cover();

    QString titleText;
    QString bodyText;
    int milliseconds;
    bool covering;
    QWidget* box;
    DialogOwner owner;
    QPointer<QWidget> focusBefore;
};
