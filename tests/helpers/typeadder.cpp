// A Brislo whose user adds types one after another with " Add type", for the tests of edits that
// several Brislos make at once. It shows its main screen, says "ready" on its standard output and
// waits for a line on its standard input, so that every adder starts at the same moment; then it
// adds COUNT types named PREFIX0, PREFIX1, ... to the list of KEY, each typed into the real
// dialog, and again after a refusal because the database was in use. Its status is 0 when every
// add was announced as added.
//
// Usage: typeadder PROGRAM_DIR ASK|DELETE PREFIX COUNT
#include "modalanswerer.h"
#include "screendriver.h"
#include "windows.h"
#include "zapplication.h"
#include "zgui.h"
#include "znoticedlg.h"

#include <cstdio>
#include <unistd.h>

namespace {

enum class Outcome { Added, InUse, Failed };

Outcome tryAdd(ZGui& gui, bool ask, const QString& type)
{
    ModalAnswerer answerer;
    answerer.expect(ModalAnswerer::type(type));
    if (ask)
        gui.agregarTipoASK();
    else
        gui.agregarTipoDELETE();
    const ZNoticeDlg* notice = ScreenDriver::visibleNotice(gui);
    Outcome outcome = Outcome::Failed;
    if (answerer.answered() == 1 && notice && notice->title() == "OK")
        outcome = Outcome::Added;
    else if (notice && notice->text().contains("in use by another program"))
        outcome = Outcome::InUse;
    ScreenDriver::dismissNotices(gui);
    return outcome;
}

// As a user would, the adder tries again when the database was in use for longer than an edit
// waits (on a loaded machine another adder may hold it that long): an edit refused so changed
// nothing, and what the test asks is that no edit that was announced as added is lost.
bool addOne(ZGui& gui, bool ask, const QString& type)
{
    Outcome outcome;
    do
        outcome = tryAdd(gui, ask, type);
    while (outcome == Outcome::InUse);
    return outcome == Outcome::Added;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    QByteArray programPath = QByteArray(argv[1]) + "/brislo";
    char* appArgv[] = {programPath.data(), nullptr};
    int appArgc = 1;
    ZApplication application(appArgc, appArgv);
    const bool ask = qstrcmp(argv[2], "ASK") == 0;
    const QString prefix = QString::fromUtf8(argv[3]);
    const int count = QByteArray(argv[4]).toInt();
    auto gui = Windows::shownMainScreen();
    if (!gui)
        return 3;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    char go;
    if (::read(STDIN_FILENO, &go, 1) != 1)
        return 4;
    int added = 0;
    for (int i = 0; i < count; ++i)
        added += addOne(*gui, ask, prefix + QString::number(i)) ? 1 : 0;
    return added == count ? 0 : 1;
}
