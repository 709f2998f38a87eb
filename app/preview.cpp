// brislo-preview: shows what "brislo cleannow" would remove now, or what an "AV" run would ask
// about, or the type lists as the program reads them. It removes and writes nothing.
#include "cleanpreview.h"
#include "ezxpaths.h"
#include "localfs.h"
#include "typedatabase.h"
#include "zconfig.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

const char Usage[] =
    "Usage: brislo-preview [--database FILE] [--ask [sd|phone|both] | --lists | --help]\n"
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
    "  --database FILE\n"
    "               the type database to read instead of the av_db.cfg beside the program\n"
    "\n"
    "Without --database the type database is the av_db.cfg beside the program; the installed\n"
    "launcher gives the one that 'brislo cleannow' would use. EZX_ROOT names the folder that\n"
    "stands for the phone's \"/\", as for brislo. In what is shown, a backslash and the control\n"
    "characters of a name are written as C escapes (\\\\, \\n, \\t, \\xHH), so that every line is\n"
    "one path.\n";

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

// Reads one list of the database. --lists and both kinds of preview get their types here, so what
// --lists shows is what a preview works with.
QStringList readList(const QString& database, QLatin1String key)
{
    return ZConfig(database).readListEntry(TypeDatabase::Group, key, TypeDatabase::Separator);
}

// The database beside the program: the folder of the path it was started by.
QString databaseBeside(const char* program)
{
    QString folder = LocalFs::decodeName(program);
    // Keeps the slash: "bin/brislo-preview" leaves "bin/". Without a slash lastIndexOf() gives -1,
    // so nothing is left and the file is looked for in the current folder.
    folder.truncate(folder.lastIndexOf(u'/') + 1);
    return folder + TypeDatabase::FileName;
}

int printLists(const QString& database)
{
    for (const QLatin1String key : {TypeDatabase::AskKey, TypeDatabase::DeleteKey}) {
        printLine(QByteArray(key.data(), key.size()) + ':');
        for (const QString& type : readList(database, key))
            printLine(LocalFs::encodeName(type));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QString database = databaseBeside(argv[0]);
    std::vector<std::string_view> words;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--database") != 0) {
            words.emplace_back(argv[i]);
        } else if (i + 1 < argc) {
            database = LocalFs::decodeName(argv[++i]);
        } else {
            return badArguments("--database needs a file");
        }
    }
    const std::string_view option = words.empty() ? std::string_view() : words[0];
    if (option == "--help" && words.size() == 1) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (option == "--lists" && words.size() == 1)
        return printLists(database);
    const bool ask = option == "--ask";
    if (!ask && !words.empty())
        return badArguments(option.starts_with('-') ? "unknown option" : "unexpected argument");
    if (ask && words.size() > 2)
        return badArguments("--ask takes one location at most");
    const std::string_view where = ask && words.size() == 2 ? words[1] : "both";
    QStringList roots;
    if (where == "sd" || where == "both")
        roots.append(EzxPaths::sdRoot());
    if (where == "phone" || where == "both")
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
        preview.questions(readList(database, TypeDatabase::AskKey), roots, printLine);
    else
        preview.removals(readList(database, TypeDatabase::DeleteKey), roots, printLine);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
