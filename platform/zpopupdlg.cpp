#include "zpopupdlg.h"

#include "zskin.h"
#include "zsoftkey.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

ZPopupDlg::ZPopupDlg(const QString& title, QWidget* parent, const char* name, bool modal,
                     const QString& acceptText, const QString& cancelText)
    : QDialog(parent)
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("ZPopupDlg"));
    setModal(modal);
    setWindowTitle(title);
    setFixedSize(ZSkin::ScreenWidth, ZSkin::ScreenHeight);

    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("ZKbMainWidgetFrame"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);
    auto* frame = new QVBoxLayout(background);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);

    header = new QLabel(title, background);
    header->setObjectName(QStringLiteral("ZHeader"));
    header->setTextFormat(Qt::PlainText);
    ZSkin::styleHeader(header);
    frame->addWidget(header);

    bodyLayout = new QVBoxLayout;
    bodyLayout->setContentsMargins(6, 6, 6, 6);
    bodyLayout->setSpacing(6);
    // The stretch gives the body all the height that header and key bar leave.
    frame->addLayout(bodyLayout, 1);

    keys = new ZSoftKey(nullptr, background, this);
    keys->setText(0, acceptText);
    keys->setText(1, cancelText);
    keys->setClickedSlot(0, this, SLOT(accept()));
    keys->setClickedSlot(1, this, SLOT(reject()));
    // Buttons in a QDialog are auto-default, so Enter in a body field could otherwise press a soft
    // key.
    for (int key = 0; key < 2; ++key)
        keys->button(key)->setAutoDefault(false);
    frame->addWidget(keys);
}

ZPopupDlg::~ZPopupDlg() = default;

QString ZPopupDlg::title() const
{
    return header->text();
}

void ZPopupDlg::setVisible(bool visible)
{
    if (visible && !isVisible())
        owner.enterWindow(this);
    QDialog::setVisible(visible);
}

void ZPopupDlg::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, as after minimising; the owner is
    // recorded only when the program itself shows the dialog.
    if (!event->spontaneous()) {
        owner.takeScreen(this);
    }
    QDialog::showEvent(event);
}

// A screen inside a window keeps its keys from the screen beneath.
void ZPopupDlg::keyPressEvent(QKeyEvent* event)
{
    QDialog::keyPressEvent(event);
    if (DialogOwner::inWindow(this))
        event->accept();
}

void ZPopupDlg::done(int result)
{
    // Read before QDialog::done(), which hides the dialog; one that was not showing has nothing to
    // give back.
    const bool shown = isVisible();
    QDialog::done(result);
    if (shown)
        owner.giveBack();
}
