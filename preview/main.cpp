// brislo-preview: shows what "brislo cleannow" would remove now, or what an "AV" run would ask
// about, or the type lists as the program reads them. It removes and writes nothing.
#include "cleanpreview.h"
#include "cleanreport.h"
#include "ezxpaths.h"
#include "namebytes.h"
#include "namematcher.h"
#include "paths.h"
#include "shownpath.h"
#include "typedatabase.h"
#include "typelists.h"
#include "userlanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const char Usage[] = QT_TRANSLATE_NOOP(
    "Preview",
    "Usage: brislo-preview [--database FILE] [-0] [--ask [sd|phone|both] | --lists]\n"
    "       brislo-preview --help | --version\n"
    "\n"
    "Shows what Brislo would do now, and does nothing of it.\n"
    "\n"
    "  (no option)  every file that 'brislo cleannow' would remove, one a line, in the order it\n"
    "               would remove them, and the memory card's RECYCLER folder (ending in \"/\")\n"
    "               where the purge after a pass would take it\n"
    "  --ask [sd|phone|both], --ask=sd|phone|both\n"
    "               every file an \"AV\" run on that location (both when none is given) would\n"
    "               ask about, in the order it would ask if every answer were \"No\", and the\n"
    "               RECYCLER folder where the purge after a pass would take it: every pass ends\n"
    "               with it, whatever the answers\n"
    "  --lists      the ASK and the DELETE list as Brislo reads them, one type a line; a type\n"
    "               with blanks is followed by its patterns, one a line after a tab\n"
    "  --database FILE, --database=FILE\n"
    "               the type database to read instead of the av_db.cfg beside the program\n"
    "  -0, --null   end every line with a NUL instead of a line feed, and print each path's\n"
    "               bytes as they are, for 'xargs -0'\n"
    "  -h, --help   this text\n"
    "  --version    the version\n"
    "\n"
    "Without --database the type database is the av_db.cfg beside the program; the installed\n"
    "launcher gives the one that 'brislo cleannow' would use. EZX_ROOT names the folder that\n"
    "stands for the phone's \"/\", as for brislo. In what is shown, a backslash is written \\\\,\n"
    "and what cannot be seen or would change how the text is drawn as an escape: \\n, \\t and\n"
    "\\xHH for control characters and bytes that are not UTF-8, \\uHHHH for C1 controls,\n"
    "direction controls, zero-width characters and line or paragraph separators; so every line\n"
    "is one path. Folders that cannot be read are told on standard error.\n"
    "\n"
    "Exit status: 0 when all went well; 1 when the type database or a folder could not be read,\n"
    "the type database holds a line its lists leave out, EZX_ROOT or the phone storage is not\n"
    "there, or the output could not be written (each told on standard error); 2 for a wrong\n"
    "option or argument.\n");

const char Program[] = "brislo-preview";

// Standard output, which remembers its first write error.
struct Output {
    bool null = false; // -0: each line ends in a NUL, and paths are written as they are
    int error = 0;

    void write(const QByteArray& text)
    {
        if (std::fwrite(text.constData(), 1, size_t(text.size()), stdout) != size_t(text.size()) &&
            error == 0)
            error = errno ? errno : EIO;
    }
    char end() const { return null ? '\0' : '\n'; }
    // A line of text, shown as paths are shown.
    void line(const QByteArray& text) { write(ShownPath::of(text) + end()); }
    // A path: with -0 its bytes as they are, as find -print0 writes them, for xargs -0.
    void path(const QByteArray& bytes) { write((null ? bytes : ShownPath::of(bytes)) + end()); }
    // The status after everything was written: 1, with a line on standard error, on a failure.
    int finish()
    {
        errno = 0;
        if (std::fflush(stdout) != 0 && error == 0)
            error = errno ? errno : EIO;
        if (error == 0)
            return 0;
        std::fprintf(stderr, "%s: %s: %s\n", Program,
                     qPrintable(QCoreApplication::translate("Preview", "write error")),
                     std::strerror(error));
        return 1;
    }
};

// One line on standard error, as before every wrong command line: what is wrong, and where the
// usage is.
bool badArguments(QString what)
{
    if (what.endsWith(u'.'))
        what.chop(1);
    std::fprintf(stderr, "%s: %s; %s\n", Program, what.toLocal8Bit().constData(),
                 qPrintable(QCoreApplication::translate("Preview", "see 'brislo-preview --help'")));
    return false;
}

QStringList readList(const QString& database, const TypeList& list)
{
    return TypeDatabase(database).types(list);
}

// The database beside the program, in the program's folder.
QString databaseBeside(const char* program)
{
    return TypeDatabase::besideProgram(Paths::programFolder(program)).path();
}

// Each type on a line; a type with blanks is followed by its patterns, each on a line that begins
// with a tab, which a type's own line never does (its tabs are shown as "\t").
void printLists(const QString& database, Output& out)
{
    for (const TypeList& list : TypeLists::all()) {
        out.line(QByteArray(list.key.data(), list.key.size()) + ':');
        for (const QString& type : readList(database, list)) {
            out.line(NameBytes::encodeName(type));
            if (!type.contains(u' '))
                continue;
            for (const QString& pattern : NameMatcher::patternsOf(type))
                out.write('\t' + ShownPath::of(NameBytes::encodeName(pattern)) + out.end());
        }
    }
}

// The arguments as the parser takes them: "--ask" may stand without its location, so it is a
// flag, and the location that follows it (or joins it with "=") is a positional argument.
QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    bool options = true;
    for (int i = 0; i < argc; ++i) {
        const QString argument = NameBytes::decodeName(argv[i]);
        if (argument == QLatin1String("--"))
            options = false;
        if (options && argument.startsWith(QLatin1String("--ask="))) {
            arguments << QStringLiteral("--ask") << argument.mid(6);
            continue;
        }
        arguments << argument;
    }
    return arguments;
}

struct Request {
    bool help = false;
    bool version = false;
    bool ask = false;
    bool lists = false;
    QStringList roots;
};

// What the command line asks for: true, or false after the line that tells what is wrong.
bool parse(QCommandLineParser& parser, const QStringList& arguments, Request* request)
{
    if (!parser.parse(arguments))
        return badArguments(parser.errorText());
    request->help = parser.isSet(QStringLiteral("help"));
    request->version = parser.isSet(QStringLiteral("version"));
    if (request->help || request->version)
        return true;
    request->ask = parser.isSet(QStringLiteral("ask"));
    request->lists = parser.isSet(QStringLiteral("lists"));
    const QStringList words = parser.positionalArguments();
    if (request->ask && request->lists)
        return badArguments(
            QCoreApplication::translate("Preview", "--ask and --lists cannot be used together"));
    if (!request->ask && !words.isEmpty())
        return badArguments(
            QCoreApplication::translate("Preview", "unexpected argument '%1'").arg(words[0]));
    if (words.size() > 1)
        return badArguments(
            QCoreApplication::translate("Preview", "--ask takes one location at most"));
    const QString where = words.isEmpty() ? QStringLiteral("both") : words[0];
    if (where == QLatin1String("sd") || where == QLatin1String("both"))
        request->roots.append(EzxPaths::sdRoot());
    if (where == QLatin1String("phone") || where == QLatin1String("both"))
        request->roots.append(EzxPaths::phoneRoot());
    if (request->roots.isEmpty())
        return badArguments(
            QCoreApplication::translate("Preview", "unknown location '%1': sd, phone or both")
                .arg(where));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Only for the texts in the user's language: the arguments are read as they came.
    QCoreApplication application(argc, argv);
    UserLanguage::install(&application);
    QCommandLineParser parser;
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QString()});
    parser.addOption({QStringLiteral("version"), QString()});
    parser.addOption({QStringLiteral("ask"), QString()});
    parser.addOption({QStringLiteral("lists"), QString()});
    parser.addOption({{QStringLiteral("0"), QStringLiteral("null")}, QString()});
    parser.addOption({QStringLiteral("database"), QString(), QStringLiteral("FILE")});
    Request request;
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    Output out;
    if (!parse(parser, argumentsOf(argc, argv), &request))
        return 2;
    if (request.help || request.version) {
        out.write(request.help ? QCoreApplication::translate("Preview", Usage).toLocal8Bit()
                               : QByteArray("brislo-preview " BRISLO_VERSION "\n"));
        return out.finish();
    }
    out.null = parser.isSet(QStringLiteral("null"));
    const QString database = parser.isSet(QStringLiteral("database"))
                                 ? parser.value(QStringLiteral("database"))
                                 : databaseBeside(argv[0]);

    CleanReport report(Program, CleanReport::toDescriptor(STDERR_FILENO));
    if (!report.checkDatabase(database))
        return 1;
    if (request.lists) {
        // Which file that is: the program folders of installs and users differ.
        out.line("DATABASE: " + NameBytes::encodeName(QFileInfo(database).absoluteFilePath()));
        printLists(database, out);
        return out.finish() != 0 || report.failed() ? 1 : 0;
    }
    const CleanPreview preview(&report);
    auto show = [&out](const QByteArray& path) { out.path(path); };
    const bool phone = report.checkPhone(request.roots); // without it a clean finds nothing
    if (phone && request.ask)
        preview.questions(readList(database, TypeLists::ask()), request.roots, show);
    else if (phone)
        preview.removals(readList(database, TypeLists::unattended()), request.roots, show);
    const int status = out.finish();
    return status != 0 || report.failed() ? 1 : 0;
}
