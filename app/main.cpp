#include "localfs.h"
#include "zapplication.h"
#include "zgui.h"

ZApplication* app = nullptr;

int main(int argc, char** argv)
{
    app = new ZApplication(argc, argv, 1);
    const QString argument = argc > 1 ? LocalFs::decodeName(argv[1]) : QString();
    ZGui* gui = new ZGui(argument, nullptr, nullptr, {});
    const int result = app->exec();
    delete gui;
    delete app;
    app = nullptr;
    return result;
}
