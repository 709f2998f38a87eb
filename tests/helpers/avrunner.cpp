// A Brislo whose user runs the Clean command in mode "AV" on "SD/Phone" and answers "Yes" to
// every "Delete?", for the tests that run that clean as a program of its own (with a library
// preloaded into it, or where only its folders may be written). It picks the mode and the
// location with the keys, chooses " Clean" from the options menu and clicks each answer on the
// real dialog; it prints each question's path on its standard output, one a line, and then what
// the run ends with, the notice or the dialog of what it could not do, on one line. The lines of
// the run's report go to its standard error, as the program's own do, and nothing else: the
// toolkit's own warnings (the offscreen platform cannot raise a window) are left out. Its status is
// 0 when the run ended with a notice.
//
// Usage: avrunner PROGRAM_DIR
#include "modalanswerer.h"
#include "screendriver.h"
#include "windows.h"
#include "zapplication.h"
#include "zgui.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    QByteArray programPath = QByteArray(argv[1]) + "/brislo";
    char* appArgv[] = {programPath.data(), nullptr};
    int appArgc = 1;
    ZApplication application(appArgc, appArgv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    auto gui = Windows::shownMainScreen();
    if (!gui)
        return 3;
    ModalAnswerer answerer;
    answerer.answerAllWith(ModalAnswerer::choose(0));
    ScreenDriver::pickMode(*gui, 1);
    ScreenDriver::pickLocation(*gui, 2);
    if (!ScreenDriver::chooseMenuPath(*gui, {" Clean"}))
        return 4;
    for (const ModalAnswerer::Seen& seen : answerer.seen())
        std::printf("%s\n", seen.prompt.toLocal8Bit().constData());
    const QString closing = ScreenDriver::takeClosingScreen(*gui);
    if (closing.isEmpty())
        return 5;
    std::printf("%s\n", closing.toLocal8Bit().constData());
    return 0;
}
