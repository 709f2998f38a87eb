#include "zscrollpanel.h"

#include <QEvent>

ZScrollPanel::ZScrollPanel(QWidget* parent, const char* name, Qt::WindowFlags flags,
                           int /*skinClass*/)
    : QScrollArea(parent)
    , canvas(new QWidget)
{
    setWindowFlags(windowFlags() | flags);
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("ZScrollPanel"));
    setFrameShape(QFrame::NoFrame);
    // The panel is only the frame of its fields: the focus goes to them, never to the panel,
    // which would show none and do nothing with the keys.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas->setObjectName(QStringLiteral("ZScrollPanelCanvas"));
    setWidget(canvas);
    setWidgetResizable(true);
}

ZScrollPanel::~ZScrollPanel() = default;

void ZScrollPanel::addChild(QWidget* widget, int x, int y)
{
    widget->setParent(canvas);
    widget->move(x, y);
    widget->show();
    widget->installEventFilter(this);
    fitCanvas();
}

// The canvas grows with its children, so that the panel scrolls to every one of them.
bool ZScrollPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        fitCanvas();
    return QScrollArea::eventFilter(watched, event);
}

void ZScrollPanel::fitCanvas()
{
    const QRect area = canvas->childrenRect();
    canvas->setMinimumSize(area.right() + 1, area.bottom() + 1);
}
