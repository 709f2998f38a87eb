#include "zskin.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleHints>

namespace {

// Dark blue header, light content, dark soft key bar; the focused field and the chosen row
// carry the same blue, so the focus is always visible.
const QColor Blue(0x2a, 0x5f, 0xa8);
const QColor DarkBlue(0x17, 0x3f, 0x75);
const QColor Background(0xf3, 0xf5, 0xf8);
const QColor Ink(0x16, 0x18, 0x1b);
const QColor Grey(0x9a, 0xa0, 0xa8);

QBrush verticalGradient(const QColor& top, const QColor& bottom)
{
    // In ObjectMode the points run from 0 to 1 across the painted object, so one gradient fits any
    // height; in plain coordinates it would end after one pixel.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return QBrush(gradient);
}

QPalette phonePalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, Background);
    palette.setColor(QPalette::WindowText, Ink);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, Background);
    palette.setColor(QPalette::Text, Ink);
    palette.setColor(QPalette::Button, QColor(0xe6, 0xea, 0xef));
    palette.setColor(QPalette::ButtonText, Ink);
    palette.setColor(QPalette::Highlight, Blue);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Ink);
    palette.setColor(QPalette::PlaceholderText, Grey);
    // Setting a role without a group sets it for all groups, so the disabled greys must follow the
    // general colours.
    palette.setColor(QPalette::Disabled, QPalette::Text, Grey);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Grey);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, Grey);
    return palette;
}

void bold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

} // namespace

void ZSkin::apply(QApplication* application)
{
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        application->setStyle(style);
    application->setPalette(phonePalette());
    // The phone's keys have no Ctrl: menus show no shortcuts, which only made them wider.
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    QGuiApplication::styleHints()->setShowShortcutsInContextMenus(false);
}

void ZSkin::styleHeader(QLabel* header)
{
    QPalette palette = header->palette();
    palette.setBrush(QPalette::Window, verticalGradient(Blue, DarkBlue));
    palette.setColor(QPalette::WindowText, Qt::white);
    header->setPalette(palette);
    // A label doesn't fill its background by itself, so the gradient would not show without this.
    header->setAutoFillBackground(true);
    // ZOptionsMenu::screenArea() subtracts this same height, and SoftKeyHeight at the bottom, to
    // keep menus between the two bars.
    header->setFixedHeight(HeaderHeight);
    header->setContentsMargins(6, 0, 6, 0);
    bold(header);
}

void ZSkin::styleSoftKeyBar(QWidget* bar)
{
    QPalette palette = bar->palette();
    palette.setBrush(QPalette::Window,
                     verticalGradient(QColor(0x3a, 0x3d, 0x42), QColor(0x16, 0x18, 0x1b)));
    bar->setPalette(palette);
    bar->setAutoFillBackground(true);
    bar->setFixedHeight(SoftKeyHeight);
}

// A flat key: white text on the bar, blue while it is pressed.
void ZSkin::styleSoftKey(QPushButton* key)
{
    QPalette palette = key->palette();
    palette.setColor(QPalette::ButtonText, Qt::white);
    // A flat button draws its panel only while held down, so this colour is hidden at rest.
    palette.setColor(QPalette::Button, Blue);
    key->setPalette(palette);
    key->setFlat(true);
    key->setFixedHeight(SoftKeyHeight);
    bold(key);
}

void ZSkin::styleNoticeTitle(QLabel* title)
{
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, DarkBlue);
    title->setPalette(palette);
    bold(title);
}

void ZSkin::paintNoticeBox(QPainter* painter, const QRect& rect)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(DarkBlue, 2));
    painter->setBrush(Qt::white);
    // The pen is 2 wide and centred on the outline. Inset by 1, a box 200 wide has its outline
    // from 1 to 199 and its stroke from 0 to 200; without the inset the outer half would be
    // clipped.
    painter->drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 6, 6);
}

void ZSkin::styleBareText(QWidget* text)
{
    // A widget that is no QFrame skips this step and only gets the transparent base, which lets
    // the background behind the text show through.
    if (auto* frame = qobject_cast<QFrame*>(text))
        frame->setFrameShape(QFrame::NoFrame);
    QPalette palette = text->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    text->setPalette(palette);
}
