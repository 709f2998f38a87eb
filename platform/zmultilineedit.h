#pragma once

#include <QPlainTextEdit>

// A text field of a given number of lines.
//
// A field of one line takes no line break: Enter goes on to the screen that holds it, and line
// breaks in pasted text become blanks; the text scrolls sideways instead of wrapping. text()
// gives what was typed exactly, blanks and non-breaking spaces included. The flag of the
// constructor is part of the phone's call form and changes nothing.
class ZMultiLineEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    ZMultiLineEdit(QWidget* parent, bool flag, int lines, const char* name = "ZMultiLineEdit");
    ~ZMultiLineEdit() override;

    QString text() const;
    void setText(const QString& text);
    int lines() const { return lineCount; }

    // Whether the text was changed since the last setEdited(false).
    bool edited() const;
    void setEdited(bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool singleLine() const { return lineCount == 1; }

    int lineCount;
};
