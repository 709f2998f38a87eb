#include "namebytes.h"
#include "zapplication.h"
#include "zgui.h"

ZApplication* app = nullptr;

namespace {

QString firstArgument(int argc, char** argv)
{
    return argc > 1 ? NameBytes::decodeName(argv[1]) : QString();
}

} // namespace

int main(int argc, char** argv)
{
    // The unattended clean shows no window: it needs no display and must print nothing, which
    // the application object has to know before it is made. The object takes the toolkit's own
    // options (such as -platform NAME) out of the arguments but never a first argument that is
    // none, so the start it is told of is the one the window runs.
    ZApplication::StartOptions start;
    start.quiet = ZGui::isUnattendedStart(firstArgument(argc, argv));
    start.noDisplayLine =
        QT_TRANSLATE_NOOP("ZApplication", "brislo: no display available: the interactive start "
                                          "needs a graphical display (DISPLAY or WAYLAND_DISPLAY); "
                                          "'brislo cleannow' needs none\n");
    start.missingPluginLine = QT_TRANSLATE_NOOP(
        "ZApplication", "brislo: the window cannot open: Qt has no platform plugin %1 (for "
                        "Wayland: Debian's package qt6-wayland); 'brislo cleannow' needs none\n");
    start.desktopId = "org.brislo.brislo";
    ZApplication::setStartOptions(start);
    app = new ZApplication(argc, argv, 1);
    ZGui* gui = new ZGui(firstArgument(argc, argv), nullptr, nullptr, {});
    const int result = app->exec();
    delete gui;
    delete app;
    app = nullptr;
    return result;
}
