#include "zkbmainwidget.h"

#include "dialogowner.h"
#include "zskin.h"
#include "zsoftkey.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

ZKbMainWidget::ZKbMainWidget(int /*headerType*/, QWidget* parent, const char* name,
                             Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("ZKbMainWidget"));
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("ZKbMainWidgetFrame"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);
    frame = new QVBoxLayout(background);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    header = new QLabel(background);
    header->setObjectName(QStringLiteral("ZHeader"));
    header->setTextFormat(Qt::PlainText);
    ZSkin::styleHeader(header);
    frame->addWidget(header);
    // Holds index 1 until there is content; install removes it by that position.
    frame->addStretch(1);
    setFixedSize(ZSkin::ScreenWidth, ZSkin::ScreenHeight);
}

ZKbMainWidget::~ZKbMainWidget() = default;

void ZKbMainWidget::setMainWidgetTitle(const QString& title)
{
    header->setText(title);
    setWindowTitle(title);
}

QString ZKbMainWidget::mainWidgetTitle() const
{
    return header->text();
}

void ZKbMainWidget::setContentWidget(QWidget* widget)
{
    QWidget* old = content;
    content = widget;
    install(old, widget, 1, 1);
}

void ZKbMainWidget::setSoftKey(ZSoftKey* bar)
{
    QWidget* old = softKeys;
    softKeys = bar;
    install(old, bar, 2, 0);
}

void ZKbMainWidget::setCSTWidget(ZSoftKey* bar)
{
    setSoftKey(bar);
}

// The frame holds header, content (or a stretch in its place) and soft key bar, in that order.
void ZKbMainWidget::install(QWidget* old, QWidget* widget, int index, int stretch)
{
    // Setting the same widget again must stop here, or the code below would delete the widget just
    // stored.
    if (old == widget)
        return;
    if (old) {
        frame->removeWidget(old);
        old->hide();
        // Deletion waits for the event loop, so a widget can be replaced from within its own
        // signal handler.
        old->deleteLater();
    } else if (index == 1) {
        delete frame->takeAt(1); // the stretch that kept the soft keys at the bottom
    }
    if (!widget) {
        // Without content the stretch returns; otherwise the bar would no longer be pushed to the
        // bottom.
        if (index == 1)
            frame->insertStretch(1, 1);
        return;
    }
    // setParent hides a widget, hence the show below.
    widget->setParent(frame->parentWidget());
    frame->insertWidget(qMin(index, frame->count()), widget, stretch);
    widget->show();
}

void ZKbMainWidget::keyPressEvent(QKeyEvent* event)
{
    const bool inWindow = DialogOwner::inWindow(this);
    if (event->key() == Qt::Key_Escape && (isModal() || inWindow) && softKeys) {
        softKeys->press(softKeys->hasAction(1) ? 1 : 0);
        return;
    }
    QWidget::keyPressEvent(event);
    // A screen inside a window keeps its keys from the screen beneath.
    if (inWindow)
        event->accept();
}
