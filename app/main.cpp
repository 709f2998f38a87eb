#include "commandline.h"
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
    // The start is chosen by the first argument that the toolkit leaves; --help and --version
    // need no application at all, nor does a clean's command line that is not understood.
    const CommandLine command(argc, argv);
    if (command.start() != CommandLine::Start::Window &&
        command.start() != CommandLine::Start::Clean)
        return command.answer();
    // The unattended clean shows no window: it needs no display and must print nothing, which
    // the application object has to know before it is made. The object takes the toolkit's own
    // options (such as -style NAME) out of the arguments, so the first argument it leaves is the
    // one the start was chosen by.
    ZApplication::StartOptions start;
    start.quiet = command.start() == CommandLine::Start::Clean;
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
