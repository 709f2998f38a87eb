// brislo-preview: shows what "brislo cleannow" would remove now, or what an "AV" run would ask
// about, or the type lists as the program reads them. It removes and writes nothing.
#include "cleanpreview.h"
#include "ezxpaths.h"
#include "localfs.h"
#include "typedatabase.h"
#include "zconfig.h"

#include <cstdio>
#include <cstring>

namespace {

const char Usage[] =
    "Usage: brislo-preview [--ask [sd|phone|both] | --lists | --help]\n"
    "\n"
    "Shows what Brislo would do now, and does nothing of it.\n"
    "\n"
    "  (no option)  every file that 'brislo cleannow' would remove, one a line, in the order it\n"
    "               would remove them, and the memory card's RECYCLER folder (ending in \"/\")\n"
    "               where the purge after a pass would take it\n"
    "  --ask [sd|phone|both]\n"
    "               every file an \"AV\" run on that location (both when none is given) would\n"
    "               ask about, in the order it would ask if every answer were \"No\"\n"
    "  --lists      the ASK and the DELETE list as Brislo reads them, one type a line\n"
    "  --help       this text\n"
    "\n"
    "The type database is the av_db.cfg beside the program, as for brislo itself, and EZX_ROOT\n"
    "names the folder that stands for the phone's \"/\". In what is shown, a backslash and the\n"
    "control characters of a name are written as C escapes (\\\\, \\n, \\t, \\xHH), so that every\n"
    "line is one path.\n";

// A line of output: the bytes as they are, but for a backslash and control characters.
void printLine(const QByteArray& text)
{
    QByteArray line;
    line.reserve(text.size() + 1);
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else if (c == '\t')
            line += "\\t";
        else if (u < 0x20 || u == 0x7f)
            line += QByteArray("\\x") + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            line += c;
    }
    line += '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
}

int badArguments(const char* what)
{
    std::fprintf(stderr, "brislo-preview: %s; see 'brislo-preview --help'\n", what);
    return 2;
}

QStringList readList(const char* program, QLatin1String key)
{
    QString programDir = LocalFs::decodeName(program);
    programDir.truncate(programDir.lastIndexOf(u'/') + 1);
    const ZConfig database(programDir + TypeDatabase::FileName);
    return database.readListEntry(TypeDatabase::Group, key, TypeDatabase::Separator);
}

} // namespace

int main(int argc, char** argv)
{
    const char* option = argc > 1 ? argv[1] : "";
    if (std::strcmp(option, "--help") == 0 && argc == 2) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (std::strcmp(option, "--lists") == 0 && argc == 2) {
        for (const QLatin1String key : {TypeDatabase::AskKey, TypeDatabase::DeleteKey}) {
            printLine(QByteArray(key.data(), key.size()) + ':');
            for (const QString& type : readList(argv[0], key))
                printLine(LocalFs::encodeName(type));
        }
        return 0;
    }
    const bool ask = std::strcmp(option, "--ask") == 0;
    if (!ask && argc > 1)
        return badArguments(option[0] == '-' ? "unknown option" : "unexpected argument");
    if (ask && argc > 3)
        return badArguments("--ask takes one location at most");
    const char* where = ask && argc == 3 ? argv[2] : "both";
    QStringList roots;
    if (std::strcmp(where, "sd") == 0 || std::strcmp(where, "both") == 0)
        roots.append(EzxPaths::sdRoot());
    if (std::strcmp(where, "phone") == 0 || std::strcmp(where, "both") == 0)
        roots.append(EzxPaths::phoneRoot());
    if (roots.isEmpty())
        return badArguments("the location is sd, phone or both");
    if (!EzxPaths::isResolved())
        std::fprintf(stderr, "brislo-preview: EZX_ROOT is relative to a folder that is gone: a "
                             "clean would find nothing\n");

    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const CleanPreview preview(EzxPaths::excludedDir(), EzxPaths::recyclerDir());
    if (ask)
        preview.questions(readList(argv[0], TypeDatabase::AskKey), roots, printLine);
    else
        preview.removals(readList(argv[0], TypeDatabase::DeleteKey), roots, printLine);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
