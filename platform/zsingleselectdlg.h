#pragma once

#include "zpopupdlg.h"

#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;

// A modal choice of one string out of a list, under a title and a prompt.
//
// Nothing is checked when the dialog opens. A click, Space or Enter checks a row (Enter also
// accepts); the left soft key accepts, the right one or Esc cancels. The prompt is plain text
// that wraps anywhere and opens at the last step of a path (the file's own name), however long
// its folder; Up above the first row and Down below the last one scroll it. The rows wrap too,
// and the list takes the dialog's height that the prompt leaves.
class ZSingleSelectDlg : public ZPopupDlg
{
    Q_OBJECT

public:
    ZSingleSelectDlg(const QString& title, const QString& prompt, QWidget* parent,
                     const char* name = "ZSingleSelectDlg", bool modal = true,
                     Qt::WindowFlags flags = {}, int type = 0);
    ~ZSingleSelectDlg() override;

    void addItemsList(const QStringList& items);
    // The row that is checked, or -1 when none is.
    int getCheckedItemIndex() const;
    void setCheckedItemIndex(int index);

    QString prompt() const;
    QStringList items() const;
    QListWidget* list() const { return choices; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct TextLines {
        int height = 0;       // of all lines, in pixels
        int lastStepLine = 0; // the line where the last step of a path begins
    };

    void check(QListWidgetItem* item);
    void shareHeight();
    TextLines promptLines() const;

    QPlainTextEdit* promptView;
    QListWidget* choices;
};
