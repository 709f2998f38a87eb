#include "znoticedlg.h"

#include "zskin.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

ZNoticeDlg::ZNoticeDlg(int /*type*/, int timeout, const QString& title, const QString& text,
                       QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QWidget(parent, parent ? flags : flags | Qt::Tool | Qt::FramelessWindowHint)
    , titleText(title)
    , bodyText(text)
    , milliseconds(timeout)
    , covering(modal && parent)
    , box(new QWidget(this))
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("z"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    box->setObjectName(QStringLiteral("ZNoticeBox"));
    box->installEventFilter(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 8, 10, 10);
    QLabel* titleLabel = plainLabel(title, "ZNoticeTitle", box);
    ZSkin::styleNoticeTitle(titleLabel);
    layout->addWidget(titleLabel);
    layout->addWidget(plainLabel(text, "ZNoticeText", box));
    if (parent)
        parent->installEventFilter(this);
    hide();
}

ZNoticeDlg::~ZNoticeDlg() = default;

void ZNoticeDlg::show()
{
    // The window's own focus field: the window may not be active yet, just after a dialog.
    owner.enterWindow(this);
    owner.take(this);
    focusBefore = owner.focusField();
    // Only the newest notice stays over a window: the older ones go at once, and the field they
    // took the focus from gets it back when this one goes.
    if (QWidget* over = parentWidget()) {
        const auto notices = over->findChildren<ZNoticeDlg*>(QString(), Qt::FindDirectChildrenOnly);
        for (ZNoticeDlg* other : notices) {
            if (other == this)
                continue;
            if (focusBefore == other)
                focusBefore = other->focusBefore;
            delete other;
        }
    }
    cover();
    QWidget::show();
    raise();
    setFocus();
    // The notice's own timer: it goes with the notice, however early that is taken away.
    if (milliseconds > 0) {
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &QWidget::close);
        timer->start(milliseconds);
    }
}

// The box sits in the middle of the window; a modal notice spreads over the whole window.
void ZNoticeDlg::cover()
{
    const QSize boxSize(200, qMax(box->sizeHint().height(), 60));
    box->resize(boxSize);
    QWidget* over = parentWidget();
    if (!over) {
        // A window of its own, in the middle of the screen it belongs to.
        resize(boxSize);
        box->move(0, 0);
        if (QWidget* screen = owner.window())
            move(screen->geometry().center() - QPoint(boxSize.width() / 2, boxSize.height() / 2));
        return;
    }
    const QRect area = over->rect();
    const QRect boxRect(
        QPoint((area.width() - boxSize.width()) / 2, (area.height() - boxSize.height()) / 2),
        boxSize);
    setGeometry(covering ? area : boxRect);
    box->move(covering ? boxRect.topLeft() : QPoint(0, 0));
}

void ZNoticeDlg::mousePressEvent(QMouseEvent*)
{
    close();
}

void ZNoticeDlg::keyPressEvent(QKeyEvent*)
{
    close();
}

// The field that had the focus gets it back, also when the window is not active just now. A
// notice that no longer holds its window's focus leaves the focus where it is.
void ZNoticeDlg::closeEvent(QCloseEvent* event)
{
    if (window()->focusWidget() == this) {
        if (isWindow())
            owner.giveBack();
        else if (focusBefore)
            focusBefore->setFocus();
    }
    QWidget::closeEvent(event);
}

bool ZNoticeDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        cover();
    if (watched == box && event->type() == QEvent::Paint) {
        QPainter painter(box);
        ZSkin::paintNoticeBox(&painter, box->rect());
    }
    return QWidget::eventFilter(watched, event);
}
