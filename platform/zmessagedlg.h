#pragma once

#include "zpopupdlg.h"

#include <QPixmap>

class QLabel;

// A modal message: a title, an optional picture beside a plain text, and one soft key "OK".
// exec() returns once the message is closed with "OK", the left soft key or Esc.
//
// The type and the integer of the constructor are part of the phone's call form; every message
// here has the same look and its one key.
class ZMessageDlg : public ZPopupDlg
{
    Q_OBJECT

public:
    ZMessageDlg(const QString& title, const QString& text, int type, int extra,
                QWidget* parent = nullptr, const char* name = "ZMessageDlg", bool modal = true,
                Qt::WindowFlags flags = {});
    ~ZMessageDlg() override;

    void setIcon(const QPixmap& pixmap);
    QPixmap icon() const;
    QString text() const;
    int type() const { return messageType; }

private:
    int messageType;
    QLabel* picture;
    QLabel* message;
};
