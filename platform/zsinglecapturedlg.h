#pragma once

#include "zpopupdlg.h"

class QLabel;
class QLineEdit;

// A modal entry of one line of text under a title and a prompt. Enter or the left soft key
// accepts, Esc or the right soft key cancels.
class ZSingleCaptureDlg : public ZPopupDlg
{
    Q_OBJECT

public:
    ZSingleCaptureDlg(const QString& title, const QString& prompt, int type = 0,
                      QWidget* parent = nullptr, const char* name = nullptr, bool modal = true,
                      Qt::WindowFlags flags = {}, int extra = 0);
    ~ZSingleCaptureDlg() override;

    QString getResultText() const;
    QLineEdit* lineEdit() const { return edit; }
    QString prompt() const;

private:
    QLabel* promptLabel;
    QLineEdit* edit;
};
