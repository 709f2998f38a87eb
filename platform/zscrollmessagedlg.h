#pragma once

#include "zpopupdlg.h"

#include <QStringList>

class QLabel;
class QTextEdit;

// A modal message too long for the screen: a title, a short text and under it a list of lines
// that scrolls, with one soft key "OK". It stays until it is closed with "OK", the left soft key
// or Esc. The keys scroll the list: Up and Down a line, Left and Right (as Page Up and Page Down)
// a page, Home and End to its ends. A line wraps anywhere, so that a long path shows whole.
class ZScrollMessageDlg : public ZPopupDlg
{
    Q_OBJECT

public:
    ZScrollMessageDlg(const QString& title, const QString& text, const QStringList& lines,
                      QWidget* parent = nullptr, const char* name = "ZScrollMessageDlg");
    ~ZScrollMessageDlg() override;

    QString text() const;
    QStringList lines() const;
    QTextEdit* view() const { return list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* message;
    QTextEdit* list;
};
