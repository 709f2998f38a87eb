#include "zaboutdlg.h"

#include "zapplication.h"
#include "zsoftkey.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

const char* const CreditLines[] = {
    "From Brislo 0.9 for the desktop",
    "by the Brislo developers.",
    "Ported to the E2 by",
    "the Brislo developers.",
};

const char* const LowerText = "<qt><center><font size=\"-1\">"
                              "(C) 2026 The Brislo developers, MIT License<br>"
                              "developers@brislo.org<br>"
                              "</font>"
                              "https://brislo.org"
                              "</center></qt>";

} // namespace

QString ZAboutDialog::aboutText(const QString& programDir)
{
    // The folder is quoted and escaped: a program folder holding blanks, quotes or "<" must not
    // change the text around the picture.
    QString text = QStringLiteral("<qt><center><img src=\"%1/Brislo.png\"></center></qt>")
                       .arg(programDir.toHtmlEscaped());
    text += QStringLiteral("<qt><center>");
    for (const char* line : CreditLines)
        text += QString::fromLatin1(line) + QStringLiteral("<br>");
    text += QStringLiteral("</qt>");
    text += QStringLiteral(
        "<qt><font size=\"-1\">Brislo is a simple antivirus for E2</font></center></qt>");
    return text;
}

ZAboutDialog::ZAboutDialog()
{
    setMainWidgetTitle(QStringLiteral("Brislo 1.0"));
    const QString dir = ZApplication::instance()->programDir();

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->setContentsMargins(0, 0, 0, 0);

    auto* picture = new QLabel(content);
    picture->setObjectName(QStringLiteral("AboutFolderPicture"));
    picture->setPixmap(QPixmap(QStringLiteral("folder.png")));
    picture->setScaledContents(false);
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    row->addWidget(picture, 0);

    auto* text = new QLabel(aboutText(dir), content);
    text->setObjectName(QStringLiteral("AboutText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    column->addLayout(row, 0);

    auto* lower = new QLabel(QString::fromLatin1(LowerText), content);
    lower->setObjectName(QStringLiteral("AboutRights"));
    lower->setTextFormat(Qt::RichText);
    lower->setWordWrap(true);
    column->addWidget(lower, 0);
    column->addStretch(1);
    setContentWidget(content);

    auto* keys = new ZSoftKey(nullptr, this, this);
    keys->setText(0, QStringLiteral("OK"), 0);
    keys->setClickedSlot(0, this, SLOT(accept()));
    setCSTWidget(keys);
}

ZAboutDialog::~ZAboutDialog() = default;
