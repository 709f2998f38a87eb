// Grabs the real main screen, the screen with its options menu open and the about screen to
// PNG files, in the language of the locale it runs in:
//   brislo-screenshots OUTPUT_FOLDER
// The files of English are main-screen.png and so on, those of another language carry its name:
// main-screen.es.png. Runs under the offscreen platform; started from the program folder, it finds
// the icons there.
#include "userlanguage.h"
#include "zaboutdlg.h"
#include "zapplication.h"
#include "zgui.h"
#include "zoptionsmenu.h"
#include "zsoftkey.h"

#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The window with every popup menu that is open painted over it where it stands.
QImage composite(QWidget* window, const QList<QWidget*>& popups)
{
    QRect area = window->frameGeometry();
    for (QWidget* popup : popups)
        area = area.united(popup->geometry());
    QImage image(area.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
    for (QWidget* popup : popups)
        painter.drawPixmap(popup->geometry().topLeft() - area.topLeft(), popup->grab());
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ZApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    const QString language = UserLanguage::language();
    const auto out = [&](const char* name) {
        return folder + u'/' + QString::fromLatin1(name) +
               (language.isEmpty() ? QString() : u'.' + language) + QStringLiteral(".png");
    };
    ZGui gui{QString()};
    gui.move(20, 20);
    settle();
    bool ok = gui.grab().save(out("main-screen"));

    ZSoftKey* keys = gui.softKey();
    keys->press(0);
    settle();
    auto* menu = keys->optMenu(0);
    ok = composite(&gui, {menu}).save(out("options-menu")) && ok;

    // The Database submenu, opened as a user would with the arrows.
    menu->setActiveAction(menu->item(3));
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &right);
    settle();
    QWidget* database = menu->item(3)->menu();
    ok = composite(&gui, {menu, database}).save(out("database-menu")) && ok;
    menu->close();
    settle();

    auto* about = new ZAboutDialog;
    about->move(gui.pos());
    about->show();
    settle();
    ok = about->grab().save(out("about-screen")) && ok;
    delete about;
    std::fprintf(stdout, "%s\n", ok ? "saved" : "failed");
    return ok ? 0 : 1;
}
