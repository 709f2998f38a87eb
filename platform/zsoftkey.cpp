#include "zsoftkey.h"

#include "zoptionsmenu.h"
#include "zskin.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

ZSoftKey::ZSoftKey(const char* text, QWidget* parent, QObject* /*receiver*/)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZSoftKey"));
    ZSkin::styleSoftKeyBar(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(0);
    for (int key = 0; key < 2; ++key) {
        keys[key] = new QPushButton(this);
        keys[key]->setObjectName(key == 0 ? QStringLiteral("ZSoftKeyLeft")
                                          : QStringLiteral("ZSoftKeyRight"));
        keys[key]->setFocusPolicy(Qt::NoFocus);
        ZSkin::styleSoftKey(keys[key]);
        connect(keys[key], &QPushButton::clicked, this, [this, key] { openMenu(key); });
    }
    // The window's keys that no field takes reach the window; the bar watches for its two.
    // (A shortcut would be ambiguous while a dialog over the main window has soft keys too.)
    if (parent) {
        watchedWindow = parent->window();
        watchedWindow->installEventFilter(this);
    }
    layout->addWidget(keys[0]);
    layout->addStretch(1);
    layout->addWidget(keys[1]);
    if (text)
        setText(0, QString::fromUtf8(text));
}

ZSoftKey::~ZSoftKey() = default;

void ZSoftKey::setText(int key, const QString& text, int /*priority*/)
{
    if (key == 0 || key == 1)
        keys[key]->setText(text);
}

QString ZSoftKey::text(int key) const
{
    return (key == 0 || key == 1) ? keys[key]->text() : QString();
}

void ZSoftKey::setOptMenu(int key, ZOptionsMenu* menu)
{
    if (key == 0 || key == 1)
        menus[key] = menu;
}

ZOptionsMenu* ZSoftKey::optMenu(int key) const
{
    return (key == 0 || key == 1) ? menus[key] : nullptr;
}

bool ZSoftKey::setClickedSlot(int key, const QObject* receiver, const char* slot)
{
    if ((key != 0 && key != 1) || !receiver || !slot)
        return false;
    const bool ok = connect(keys[key], SIGNAL(clicked()), receiver, slot);
    // A failed connect leaves the flag alone, so a slot connected earlier still counts as the
    // key's action.
    slotted[key] = slotted[key] || ok;
    return ok;
}

bool ZSoftKey::hasAction(int key) const
{
    return (key == 0 || key == 1) && (menus[key] || slotted[key]);
}

QPushButton* ZSoftKey::button(int key) const
{
    return (key == 0 || key == 1) ? keys[key] : nullptr;
}

bool ZSoftKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == watchedWindow) {
        const int code = static_cast<QKeyEvent*>(event)->key();
        if (code == LeftSoftKey || code == RightSoftKey) {
            press(code == LeftSoftKey ? 0 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZSoftKey::press(int key)
{
    // click() would work on a hidden button too, hence the check.
    if (hasAction(key) && keys[key]->isVisible())
        keys[key]->click();
}

// A key with a menu opens it just above the bar, flush with the key's side of the screen.
void ZSoftKey::openMenu(int key)
{
    ZOptionsMenu* menu = menus[key];
    if (!menu)
        return;
    menu->ensurePolished();
    const QSize size = menu->sizeHint();
    // With a bar 240 wide and a menu 100 wide, the right key's menu starts at x = 140.
    const int x = key == 0 ? 0 : width() - size.width();
    menu->popupAbove(mapToGlobal(QPoint(x, 0)));
}
