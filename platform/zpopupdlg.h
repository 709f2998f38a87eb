#pragma once

#include "dialogowner.h"

#include <QDialog>

class QLabel;
class QVBoxLayout;
class ZSoftKey;

// The frame of the platform's ready-made dialogs: a modal phone screen with a title header, a
// body and a soft key bar whose left key accepts and right key cancels. It covers the window it
// belongs to (its parent's; without a parent, the modal screen it is opened over or the
// application's main widget) and is transient for it; when it closes, that window takes the keys
// again in the field that had them. On Wayland it is drawn inside that window (DialogOwner).
class ZPopupDlg : public QDialog
{
    Q_OBJECT

public:
    ZPopupDlg(const QString& title, QWidget* parent, const char* name, bool modal,
              const QString& acceptText, const QString& cancelText);
    ~ZPopupDlg() override;

    QString title() const;
    ZSoftKey* softKey() const { return keys; }

    void setVisible(bool visible) override;

public slots:
    void done(int result) override;

protected:
    QVBoxLayout* body() const { return bodyLayout; }
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DialogOwner owner;
    QLabel* header;
    QVBoxLayout* bodyLayout;
    ZSoftKey* keys;
};
