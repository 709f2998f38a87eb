#include "toolkitoptions.h"

#include <QByteArrayView>

namespace {

// The options that take the next argument as their value.
constexpr const char* WithValue[] = {
    "-style",
    "-stylesheet",
    "-platform",
    "-platformpluginpath",
    "-platformtheme",
    "-plugin",
    "-qwindowgeometry",
    "-qwindowicon",
    "-qwindowtitle",
    "-session",
    "-qmljsdebugger",
    "-display",
    "-geometry",
    "-title",
    "-icon",
    "-name",
    "-visual",
};
// The options that stand alone.
constexpr const char* Alone[] = {"-widgetcount", "-reverse", "-testability", "-nograb", "-dograb"};
// The options that carry their value after "=".
constexpr const char* Joined[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

template <size_t N> bool isOneOf(QByteArrayView option, const char* const (&names)[N])
{
    for (const char* name : names)
        if (option == QByteArrayView(name))
            return true;
    return false;
}

} // namespace

int ToolkitOptions::takenAt(int argc, char** argv, int i)
{
    QByteArrayView option(argv[i]);
    if (option.startsWith("--"))
        option = option.sliced(1);
    if (!option.startsWith('-'))
        return 0;
    if (isOneOf(option, Alone))
        return 1;
    for (const char* joined : Joined)
        if (option.startsWith(QByteArrayView(joined)))
            return 1;
    if (isOneOf(option, WithValue))
        return i + 1 < argc ? 2 : 0;
    return 0;
}

QByteArrayList ToolkitOptions::leftToProgram(int argc, char** argv)
{
    QByteArrayList left;
    for (int i = 1; i < argc && argv[i];) {
        const int taken = takenAt(argc, argv, i);
        if (taken == 0)
            left.append(QByteArray(argv[i++]));
        i += taken;
    }
    return left;
}

void ToolkitOptions::remove(int& argc, char** argv)
{
    int kept = argc > 0 ? 1 : 0;
    for (int i = 1; i < argc && argv[i];) {
        const int taken = takenAt(argc, argv, i);
        if (taken == 0)
            argv[kept++] = argv[i++];
        i += taken;
    }
    if (kept < argc)
        argv[kept] = nullptr;
    argc = kept;
}
