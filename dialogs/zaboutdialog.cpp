#include "zaboutdialog.h"

#include "zapplication.h"
#include "zsoftkey.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The earlier program with its version and its authors, who also ported it: named once.
const char* const CreditLines[] = {
    QT_TRANSLATE_NOOP("ZAboutDialog", "Brislo 0.9 for the desktop,"),
    QT_TRANSLATE_NOOP("ZAboutDialog", "ported to the E2"),
    QT_TRANSLATE_NOOP("ZAboutDialog", "by the Brislo developers."),
};

// The rights below the pictures: the copyright line, the address and the home page.
QString lowerText()
{
    return QStringLiteral("<qt><center><font size=\"-1\">%1<br>"
                          "developers@brislo.org<br>"
                          "</font>"
                          "https://brislo.org"
                          "</center></qt>")
        .arg(ZAboutDialog::tr("(C) 2026 The Brislo developers, MIT License").toHtmlEscaped());
}

} // namespace

QString ZAboutDialog::aboutText(const QString& programDir)
{
    // The folder is quoted and escaped: a program folder holding blanks, quotes or "<" must not
    // change the text around the picture.
    QString text = QStringLiteral("<qt><center><img src=\"%1/Brislo.png\"></center></qt>")
                       .arg(programDir.toHtmlEscaped());
    text += QStringLiteral("<qt><center>");
    for (const char* line : CreditLines)
        text += tr(line).toHtmlEscaped() + QStringLiteral("<br>");
    text += QStringLiteral("</qt>");
    text += QStringLiteral("<qt><font size=\"-1\">%1<br>%2</font></center></qt>")
                .arg(tr("Brislo is a simple antivirus for E2").toHtmlEscaped(),
                     tr("Every clean, in either mode, ends by removing the card's RECYCLER "
                        "folder, whatever the answers.")
                         .toHtmlEscaped());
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
    // Beside the middle of the text, not in the screen's corner.
    picture->setAlignment(Qt::AlignCenter);
    row->addWidget(picture, 0);

    auto* text = new QLabel(aboutText(dir), content);
    text->setObjectName(QStringLiteral("AboutText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    column->addLayout(row, 0);

    auto* lower = new QLabel(lowerText(), content);
    lower->setObjectName(QStringLiteral("AboutRights"));
    lower->setTextFormat(Qt::RichText);
    lower->setWordWrap(true);
    column->addWidget(lower, 0);
    column->addStretch(1);
    setContentWidget(content);

    auto* keys = new ZSoftKey(nullptr, this, this);
    keys->setText(0, tr("OK"), 0);
    keys->setClickedSlot(0, this, SLOT(accept()));
    setCSTWidget(keys);
}

ZAboutDialog::~ZAboutDialog() = default;
