/*
 * Fills a popup dialog with one row, an optional picture beside a wrapped text, and gives it a
 * single OK key. The picture label exists from the start but stays hidden until setIcon gets a
 * real picture.
 */
#include "zmessagedlg.h"

#include "zsoftkey.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ZMessageDlg::ZMessageDlg(const QString& title, const QString& text, int type, int /*extra*/,
                         QWidget* parent, const char* name, bool modal, Qt::WindowFlags /*flags*/)
    : ZPopupDlg(title, parent, name, modal, tr("OK"), QString())
    , messageType(type)
    , picture(new QLabel(this))
    , message(new QLabel(text, this))
{
    // The right key has nothing to do here: it is neither shown nor pressed.
    softKey()->button(1)->hide();

    picture->setObjectName(QStringLiteral("ZMessagePicture"));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    picture->hide();
    message->setObjectName(QStringLiteral("ZMessageText"));
    // Markup in the text is shown as typed.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(picture, 0);
    row->addWidget(message, 1);
    // Equal stretches above and below keep the row vertically centred.
    body()->addStretch(1);
    body()->addLayout(row);
    body()->addStretch(1);
}

ZMessageDlg::~ZMessageDlg() = default;

void ZMessageDlg::setIcon(const QPixmap& pixmap)
{
    picture->setPixmap(pixmap);
    // A null pixmap hides the label again, and the text gets the whole width, since a hidden
    // widget takes no room in the layout.
    picture->setVisible(!pixmap.isNull());
}

QPixmap ZMessageDlg::icon() const
{
    return picture->pixmap();
}

QString ZMessageDlg::text() const
{
    return message->text();
}
