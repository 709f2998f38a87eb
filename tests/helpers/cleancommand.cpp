// A Brislo whose user runs the Clean command through the keys, for the tests of what its closing
// screen tells when the command runs as another user or short of open files. It shows its main
// screen, picks MODE (0 "Clean", 1 "AV") and LOCATION (0 "SD", 1 "Phone", 2 "SD/Phone") on the
// selectors, chooses " Clean" from the options menu, answers every "Delete?" with "Yes" and prints
// the closing screen as ScreenDriver::takeClosingScreen reads and takes it away, in one line.
//
// With SPARE, the command may open no more than that many files beyond those open when it starts.
//
// Usage: cleancommand PROGRAM_DIR MODE LOCATION [SPARE]
#include "modalanswerer.h"
#include "screendriver.h"
#include "windows.h"
#include "zapplication.h"
#include "zgui.h"

#include <QDir>
#include <QSet>

#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

// The open-file limit that leaves the process spare descriptors: new ones take the lowest free
// numbers, and the limit is on the number.
bool limitOpenFiles(int spare)
{
    QSet<int> open;
    for (const QString& name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files))
        open.insert(name.toInt());
    rlim_t number = 0;
    for (int free = 0; free < spare; ++number)
        if (!open.contains(int(number)))
            ++free;
    const rlimit limit{number, number};
    return !open.isEmpty() && ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5)
        return 2;
    QByteArray programPath = QByteArray(argv[1]) + "/brislo";
    char* appArgv[] = {programPath.data(), nullptr};
    int appArgc = 1;
    ZApplication application(appArgc, appArgv);
    auto gui = Windows::shownMainScreen();
    if (!gui)
        return 3;
    ScreenDriver::pickMode(*gui, QByteArray(argv[2]).toInt());
    ScreenDriver::pickLocation(*gui, QByteArray(argv[3]).toInt());
    auto answerer = std::make_unique<ModalAnswerer>();
    answerer->answerAllWith(ModalAnswerer::choose(0));
    if (argc == 5 && !limitOpenFiles(QByteArray(argv[4]).toInt()))
        return 4;
    if (!ScreenDriver::chooseMenuPath(*gui, {QStringLiteral(" Clean")}))
        return 5;
    answerer.reset(); // the closing screen is the user's to read
    const QByteArray shown = ScreenDriver::takeClosingScreen(*gui).toUtf8() + '\n';
    std::fwrite(shown.constData(), 1, size_t(shown.size()), stdout);
    return 0;
}
