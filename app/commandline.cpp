#include "commandline.h"

#include "shownpath.h"
#include "toolkitoptions.h"
#include "userlanguage.h"
#include "zgui.h"

#include <cstdio>

namespace {

const char Usage[] = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Usage: brislo\n"
    "       brislo cleannow\n"
    "       brislo --help | --version\n"
    "\n"
    "Brislo, a simple antivirus for the Motorola E2: it removes the files of the types of its\n"
    "type database from the memory card and the phone storage.\n"
    "\n"
    "  (no argument) the window, where you pick a mode and a location and clean; any first\n"
    "                argument but those below opens it too\n"
    "  cleannow      removes every file of every DELETE-list type from the memory card and\n"
    "                the phone storage, without a window or a question, and after every pass\n"
    "                the card's RECYCLER folder; it needs no display and tells each failure on\n"
    "                standard error\n"
    "  --help        this text\n"
    "  --version     the version\n"
    "\n"
    "The toolkit's own options (such as -style NAME) may stand before them. EZX_ROOT names the\n"
    "folder that stands for the phone's \"/\"; the type database is the av_db.cfg beside the\n"
    "program. 'brislo-preview' shows what cleannow would remove; 'man brislo' tells more.\n"
    "\n"
    "Exit status of cleannow: 0 when all went well, 1 when some of it could not be done, 2 for\n"
    "a wrong command line (nothing is removed then).\n");

QString translated(const char* text)
{
    return UserLanguage::translate("CommandLine", text);
}

} // namespace

CommandLine::CommandLine(int argc, char** argv)
{
    const QByteArrayList arguments = ToolkitOptions::leftToProgram(argc, argv);
    const QByteArray first = arguments.value(0);
    if (first == "--help") {
        chosen = Start::Help;
    } else if (first == "--version") {
        chosen = Start::Version;
    } else if (ZGui::isUnattendedStart(QString::fromLatin1(first))) {
        chosen = arguments.size() > 1 ? Start::Wrong : Start::Clean;
        unexpected = arguments.value(1);
    }
}

int CommandLine::answer() const
{
    UserLanguage::load();
    switch (chosen) {
    case Start::Help:
        std::fputs(translated(Usage).toLocal8Bit().constData(), stdout);
        break;
    case Start::Version:
        std::fputs("brislo " BRISLO_VERSION "\n", stdout);
        break;
    case Start::Wrong: {
        QByteArray line =
            translated(QT_TRANSLATE_NOOP("CommandLine",
                                         "brislo: cleannow takes no further argument, not '%1': "
                                         "nothing was removed; see 'brislo --help'\n"))
                .toLocal8Bit();
        // The argument as paths are shown, so that it reaches the terminal as text.
        std::fputs(line.replace("%1", ShownPath::of(unexpected)).constData(), stderr);
        return 2;
    }
    default:
        break;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
