#include "zscrollmessagedlg.h"

#include "zskin.h"
#include "zsoftkey.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <optional>

namespace {

// What a key does to the list's scroll bar; none for a key it leaves to the dialog.
std::optional<QAbstractSlider::SliderAction> scrollOf(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Down:
        return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Home:
        return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End:
        return QAbstractSlider::SliderToMaximum;
    default:
        return std::nullopt;
    }
}

bool isAcceptKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

} // namespace

ZScrollMessageDlg::ZScrollMessageDlg(const QString& title, const QString& text,
                                     const QStringList& lines, QWidget* parent, const char* name)
    : ZPopupDlg(title, parent, name, true, tr("OK"), QString())
    , message(new QLabel(text, this))
    , list(new QTextEdit(this))
{
    // The right key has nothing to do here: it is neither shown nor pressed.
    softKey()->button(1)->hide();

    message->setObjectName(QStringLiteral("ZScrollMessageText"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    body()->addWidget(message);

    list->setObjectName(QStringLiteral("ZScrollMessageList"));
    ZSkin::styleBareText(list);
    // Each line a paragraph of its own, a little apart from the next, so that one that wraps
    // over several rows is still seen as one.
    QTextCursor cursor(list->document());
    QTextBlockFormat apart;
    apart.setBottomMargin(list->fontMetrics().height() / 3);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.setBlockFormat(apart);
        cursor.insertText(lines[i]);
    }
    list->moveCursor(QTextCursor::Start); // the list is read from its first line
    list->setReadOnly(true);
    list->setTextInteractionFlags(Qt::TextSelectableByMouse);
    list->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFocusPolicy(Qt::StrongFocus);
    list->installEventFilter(this);
    body()->addWidget(list, 1);
    list->setFocus();
}

ZScrollMessageDlg::~ZScrollMessageDlg() = default;

QString ZScrollMessageDlg::text() const
{
    return message->text();
}

QStringList ZScrollMessageDlg::lines() const
{
    QStringList out;
    for (QTextBlock block = list->document()->begin(); block.isValid(); block = block.next())
        out.append(block.text());
    return out.size() == 1 && out.front().isEmpty() ? QStringList() : out;
}

bool ZScrollMessageDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const auto action = scrollOf(key->key());
            action && key->modifiers() == Qt::NoModifier) {
            list->verticalScrollBar()->triggerAction(*action);
            return true;
        }
        // The joystick's centre closes the message as its one soft key does.
        if (isAcceptKey(key->key()) && key->modifiers() == Qt::NoModifier) {
            accept();
            return true;
        }
    }
    return ZPopupDlg::eventFilter(watched, event);
}
