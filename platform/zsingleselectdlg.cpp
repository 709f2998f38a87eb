#include "zsingleselectdlg.h"

#include "wrappedrowdelegate.h"
#include "zskin.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShowEvent>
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
    promptView->setFocusPolicy(Qt::NoFocus);
    promptView->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    promptView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    promptView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    body()->addWidget(promptView);

    choices->setObjectName(QStringLiteral("ZSingleSelectList"));
    choices->setSelectionMode(QAbstractItemView::SingleSelection);
    choices->setItemDelegate(new WrappedRowDelegate(choices));
    choices->setResizeMode(QListView::Adjust);
    choices->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    choices->installEventFilter(this);
    connect(choices, &QListWidget::itemClicked, this, &ZSingleSelectDlg::check);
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
    if (choices->count() > 0 && !choices->currentItem())
        choices->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    if (isVisible())
        shareHeight();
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

// Up above the first row and Down below the last one scroll the prompt a line: the keys reach all
// of it, as the phone has no mouse.
bool ZSingleSelectDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == choices && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Select) {
            check(choices->currentItem());
            return true;
        }
        const int row = choices->currentRow();
        if ((key == Qt::Key_Up && row <= 0) ||
            (key == Qt::Key_Down && row >= choices->count() - 1)) {
            promptView->verticalScrollBar()->triggerAction(
                key == Qt::Key_Up ? QAbstractSlider::SliderSingleStepSub
                                  : QAbstractSlider::SliderSingleStepAdd);
            return true;
        }
    }
    return ZPopupDlg::eventFilter(watched, event);
}

void ZSingleSelectDlg::showEvent(QShowEvent* event)
{
    ZPopupDlg::showEvent(event);
    if (!event->spontaneous())
        shareHeight();
}

// The prompt and the list share the body's height: the prompt takes what its lines need, up to
// what leaves the list two rows, and the list has the rest. The prompt then shows the end of a
// path: its last step, the file's own name, whatever the length of its folder.
void ZSingleSelectDlg::shareHeight()
{
    TextLines lines;
    // Twice: how many lines the rows take depends on the list's width, which a scroll bar of its
    // own narrows.
    for (int pass = 0; pass < 2; ++pass) {
        const int total = body()->contentsRect().height() - body()->spacing();
        int twoRows = 2 * choices->frameWidth();
        for (int row = 0; row < qMin(2, choices->count()); ++row)
            twoRows += choices->sizeHintForRow(row);
        lines = promptLines();
        const int promptNeeds = lines.height + 2 * promptView->frameWidth();
        const int prompt = qMax(0, qMin(promptNeeds, total - twoRows));
        promptView->setFixedHeight(prompt);
        choices->setFixedHeight(qMax(0, total - prompt));
        layout()->activate();
        choices->doItemsLayout();
    }
    QScrollBar* bar = promptView->verticalScrollBar();
    bar->setValue(qMin(bar->maximum(), lines.lastStepLine));
}

// The prompt's lines as the prompt has laid them out at its width: the height its viewport needs
// to show them all (the view scrolls once they reach its lower margin), and the line where the
// last step of a path begins.
ZSingleSelectDlg::TextLines ZSingleSelectDlg::promptLines() const
{
    const QTextDocument* document = promptView->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    TextLines lines;
    int height = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        height += int(layout->blockBoundingRect(block).height());
    lines.height = height + int(document->documentMargin()) + 1;
    const QString text = promptView->toPlainText();
    const QTextBlock last = document->findBlock(int(text.lastIndexOf(u'/') + 1));
    if (last.isValid() && last.layout()) {
        const QTextLine line =
            last.layout()->lineForTextPosition(int(text.lastIndexOf(u'/') + 1) - last.position());
        lines.lastStepLine = last.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
    }
    return lines;
}
