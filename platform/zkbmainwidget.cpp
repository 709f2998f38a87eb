#include "zkbmainwidget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

ZKbMainWidget::ZKbMainWidget(int /*headerType*/, QWidget* parent, const char* name,
                             Qt::WindowFlags flags)
    : QWidget(parent, flags) {
    if (name)
        setObjectName(QString::fromLatin1(name));
    frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    header = new QLabel(this);
    header->setObjectName(QStringLiteral("ZHeader"));
    header->setTextFormat(Qt::PlainText);
    frame->addWidget(header);
    resize(240, 320);
}

ZKbMainWidget::~ZKbMainWidget() = default;

void ZKbMainWidget::setMainWidgetTitle(const QString& title) {
    header->setText(title);
    setWindowTitle(title);
}

QString ZKbMainWidget::mainWidgetTitle() const {
    return header->text();
}

void ZKbMainWidget::setContentWidget(QWidget* widget) {
    replaceIn(content, widget, 1);
}

void ZKbMainWidget::setSoftKey(QWidget* bar) {
    replaceIn(softKeys, bar, 0);
}

void ZKbMainWidget::setCSTWidget(QWidget* bar) {
    setSoftKey(bar);
}

void ZKbMainWidget::keyPressEvent(QKeyEvent* event) {
    QWidget::keyPressEvent(event);
}

void ZKbMainWidget::replaceIn(QWidget*& slot, QWidget* widget, int stretch) {
    if (slot == widget)
        return;
    const int index = slot ? frame->indexOf(slot) : (&slot == &content ? 1 : frame->count());
    if (slot) {
        frame->removeWidget(slot);
        slot->deleteLater();
    }
    slot = widget;
    if (widget) {
        widget->setParent(this);
        frame->insertWidget(index, widget, stretch);
        widget->show();
    }
}
