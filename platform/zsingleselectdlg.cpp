/*
 * Shows a prompt above a list of checkable rows and keeps the choice in the rows' check states.
 * Clicks, activation, Space and setCheckedItemIndex() all go through check(), which keeps at most
 * one row checked. The caller fills the list with addItemsList() and asks getCheckedItemIndex()
 * afterwards; accepting with no row checked is possible and gives -1.
 */
#include "zsingleselectdlg.h"

#include "zskin.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

ZSingleSelectDlg::ZSingleSelectDlg(const QString& title, const QString& prompt, QWidget* parent,
                                   const char* name, bool modal, Qt::WindowFlags /*flags*/,
                                   int /*type*/)
    : ZPopupDlg(title, parent, name, modal, tr("Select"), tr("Cancel"))
    , promptView(new QPlainTextEdit(prompt, this))
    , choices(new QListWidget(this))
{
    promptView->setObjectName(QStringLiteral("ZPrompt"));
    ZSkin::styleBareText(promptView);
    promptView->setReadOnly(true);
    // Keeps the keys with the list, as the prompt is only read.
    promptView->setFocusPolicy(Qt::NoFocus);
    promptView->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    promptView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    promptView->setMaximumHeight(120);
    const int lines = promptView->fontMetrics().lineSpacing();
    promptView->setMinimumHeight(lines + 8);
    body()->addWidget(promptView);

    choices->setObjectName(QStringLiteral("ZSingleSelectList"));
    choices->setSelectionMode(QAbstractItemView::SingleSelection);
    choices->installEventFilter(this);
    connect(choices, &QListWidget::itemClicked, this, &ZSingleSelectDlg::check);
    // The row is checked before accept() closes the dialog, so the caller finds the choice in
    // place.
    connect(choices, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        check(item);
        accept();
    });
    body()->addWidget(choices, 1);
    choices->setFocus();
}

ZSingleSelectDlg::~ZSingleSelectDlg() = default;

void ZSingleSelectDlg::addItemsList(const QStringList& items)
{
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, choices);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The first row becomes current, giving the arrows a starting point, but NoUpdate leaves it
    // unselected. A later call that appends more rows keeps the current one.
    if (choices->count() > 0 && !choices->currentItem())
        choices->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

int ZSingleSelectDlg::getCheckedItemIndex() const
{
    for (int row = 0; row < choices->count(); ++row)
        if (choices->item(row)->checkState() == Qt::Checked)
            return row;
    return -1;
}

void ZSingleSelectDlg::setCheckedItemIndex(int index)
{
    // An index outside the list gives a null item, which check() ignores: with three rows, 3 or -1
    // leaves the earlier choice checked.
    check(choices->item(index));
}

QString ZSingleSelectDlg::prompt() const
{
    return promptView->toPlainText();
}

QStringList ZSingleSelectDlg::items() const
{
    QStringList out;
    for (int row = 0; row < choices->count(); ++row)
        out.append(choices->item(row)->text());
    return out;
}

// One row at most is checked: checking a row clears the others.
void ZSingleSelectDlg::check(QListWidgetItem* item)
{
    if (!item)
        return;
    for (int row = 0; row < choices->count(); ++row) {
        QListWidgetItem* other = choices->item(row);
        // Setting every row also restores a tick that a click on the check box has just removed,
        // so clicking a checked row leaves it checked.
        other->setCheckState(other == item ? Qt::Checked : Qt::Unchecked);
    }
    choices->setCurrentItem(item);
}

bool ZSingleSelectDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == choices && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Select) {
            // Handled here because the list's own Space handling toggles the box and could leave
            // no row checked. The key is consumed even when there is no current row.
            check(choices->currentItem());
            return true;
        }
    }
    return ZPopupDlg::eventFilter(watched, event);
}
