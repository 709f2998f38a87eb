// The type scan as a command, for the benchmark: prints the found paths of one type scan of a
// folder tree, one per line, the way "find ROOT -type f -iname TYPE" prints its own.
//
// The program starts like "brislo cleannow" does (no window), from a program folder of its own
// that holds no type database, so the constructor's clean has nothing to do; then it runs the
// scan. The toolkit's platform is "minimal", or the one that --platform names: with "offscreen"
// the toolkit loads its font configuration at exit only to tear it down again, which costs more
// than a tenth of the scan. With --time the time of the scan alone goes to standard error.
#include "localfs.h"
#include "zapplication.h"
#include "zgui.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    bool timed = false;
    const char* platform = "minimal";
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "--time") == 0)
            timed = true;
        else if (std::strcmp(argv[first], "--platform") == 0 && first + 1 < argc)
            platform = argv[++first];
        else
            break;
    }
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: scanbench [--time] [--platform NAME] ROOT TYPE\n");
        return 2;
    }
    const QString root = LocalFs::decodeName(argv[first]);
    const QString type = LocalFs::decodeName(argv[first + 1]);

    qputenv("QT_QPA_PLATFORM", platform);
    QTemporaryDir programFolder;
    QByteArray programPath = LocalFs::encodeName(programFolder.path() + QStringLiteral("/brislo"));
    char* appArgv[] = {programPath.data(), nullptr};
    int appArgc = 1;
    ZApplication app(appArgc, appArgv);
    ZGui gui(QStringLiteral("cleannow"));

    QElapsedTimer timer;
    timer.start();
    const FoundList found = gui.limpiar(root, type);
    const qint64 elapsed = timer.nsecsElapsed();

    // The found paths, one a line; the folders' empty entries are left out.
    QByteArray lines;
    found.appendLines(lines, 0, found.size());
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    for (qsizetype start = 0; start < lines.size();) {
        const qsizetype end = lines.indexOf('\n', start);
        if (end > start)
            std::fwrite(lines.constData() + start, 1, size_t(end - start + 1), stdout);
        start = end + 1;
    }
    if (timed)
        std::fprintf(stderr, "scan %lld us, %lld entries\n", elapsed / 1000,
                     static_cast<long long>(found.size()));
    return std::fflush(stdout) == 0 ? 0 : 1;
}
