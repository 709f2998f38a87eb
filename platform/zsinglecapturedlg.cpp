#include "zsinglecapturedlg.h"

#include "fieldmenu.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ZSingleCaptureDlg::ZSingleCaptureDlg(const QString& title, const QString& prompt, int /*type*/,
                                     QWidget* parent, const char* name, bool modal,
                                     Qt::WindowFlags /*flags*/, int /*extra*/)
    : ZPopupDlg(title, parent, name, modal, tr("OK"), tr("Cancel"))
    , promptLabel(new QLabel(prompt, this))
    , edit(new QLineEdit(this))
{
    promptLabel->setTextFormat(Qt::PlainText);
    promptLabel->setWordWrap(true);
    body()->addWidget(promptLabel);
    edit->setObjectName(QStringLiteral("ZSingleCaptureEdit"));
    FieldMenu::install(edit);
    connect(edit, &QLineEdit::returnPressed, this, &QDialog::accept);
    body()->addWidget(edit);
    body()->addStretch(1);
    edit->setFocus();
}

ZSingleCaptureDlg::~ZSingleCaptureDlg() = default;

QString ZSingleCaptureDlg::getResultText() const
{
    return edit->text();
}

QString ZSingleCaptureDlg::prompt() const
{
    return promptLabel->text();
}
