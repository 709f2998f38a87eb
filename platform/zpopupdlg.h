#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QVBoxLayout;
class ZSoftKey;

// The frame of the platform's ready-made dialogs: a modal phone screen with a title header, a
// body and a soft key bar whose left key accepts and right key cancels. It covers the main
// window it belongs to (its parent, or the application's main widget), and when it closes the
// window it was opened from takes the keys again.
class ZPopupDlg : public QDialog
{
    Q_OBJECT

public:
    ZPopupDlg(const QString& title, QWidget* parent, const char* name, bool modal,
              const QString& acceptText, const QString& cancelText);
    ~ZPopupDlg() override;

    QString title() const;
    ZSoftKey* softKey() const { return keys; }

public slots:
    void done(int result) override;

protected:
    QVBoxLayout* body() const { return bodyLayout; }
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QWidget> openedFrom;
    QLabel* header;
    QVBoxLayout* bodyLayout;
    ZSoftKey* keys;
};
