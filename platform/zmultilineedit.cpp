#include "zmultilineedit.h"

#include "fieldmenu.h"

#include <QKeyEvent>
#include <QMimeData>

ZMultiLineEdit::ZMultiLineEdit(QWidget* parent, bool /*flag*/, int lines, const char* name)
    : QPlainTextEdit(parent)
    , lineCount(qMax(lines, 1))
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("ZMultiLineEdit"));
    setTabChangesFocus(true);
    FieldMenu::install(this);
    if (singleLine()) {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        document()->setDocumentMargin(2);
    }
}

ZMultiLineEdit::~ZMultiLineEdit() = default;

// The document keeps its line breaks as paragraph separators; the text is given with "\n".
QString ZMultiLineEdit::text() const
{
    // The raw text is used because toPlainText() would turn non-breaking spaces into ordinary
    // blanks.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void ZMultiLineEdit::setText(const QString& text)
{
    setPlainText(text);
}

bool ZMultiLineEdit::edited() const
{
    return document()->isModified();
}

void ZMultiLineEdit::setEdited(bool on)
{
    document()->setModified(on);
}

void ZMultiLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (singleLine() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Ignoring the event lets Qt pass it on to the parent widget.
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ZMultiLineEdit::insertFromMimeData(const QMimeData* source)
{
    if (!singleLine() || !source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    // Pairs go first, so that "a\r\nb" becomes "a b" with one blank, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar breakChar : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::ParagraphSeparator),
                                  QChar(QChar::LineSeparator)})
        text.replace(breakChar, u' ');
    insertPlainText(text);
}
