// The type scan as a command, for the benchmark: prints the found paths of one type scan of a
// folder tree, one per line, the way "find ROOT -type f -iname TYPE" prints its own.
//
// It is the engine alone, as the unattended clean runs it, without the toolkit's windowing. With
// --time the time of the scan alone goes to standard error.
#include "ezxpaths.h"
#include "foundlist.h"
#include "namebytes.h"
#include "namematcher.h"
#include "typescan.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool timed = argc > 1 && std::strcmp(argv[1], "--time") == 0;
    const int first = timed ? 2 : 1;
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: scanbench [--time] ROOT TYPE\n");
        return 2;
    }
    const QString root = NameBytes::decodeName(argv[first]);
    const QString type = NameBytes::decodeName(argv[first + 1]);

    QElapsedTimer timer;
    timer.start();
    const FoundList found =
        TypeScan::scan(root, NameMatcher(type), {nullptr, -1, EzxPaths::systemFolder()});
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
