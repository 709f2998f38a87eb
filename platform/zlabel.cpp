#include "zlabel.h"

#include <QEvent>

ZLabel::ZLabel(const QString& text, QWidget* parent, const char* name, Qt::WindowFlags flags,
               int /*skinClass*/)
    : QLabel(text, parent, flags)
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("ZLabel"));
    setTextFormat(Qt::PlainText);
    // A label only names its field: clicks go through to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ZLabel::~ZLabel() = default;

void ZLabel::setPreferredWidth(int width)
{
    preferredWidth = width;
    fit();
}

void ZLabel::setAutoResize(bool on)
{
    autoResize = on;
    fit();
}

// Placed into a screen, the label takes that screen's font: its width follows.
void ZLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
}

void ZLabel::fit()
{
    const QSize hint = sizeHint();
    int width = autoResize ? hint.width() : preferredWidth;
    if (preferredWidth > 0)
        width = qMin(width, preferredWidth);
    resize(qMax(width, 1), hint.height());
}
