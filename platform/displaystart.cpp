#include "displaystart.h"

#include "userlanguage.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

DisplayStart::Lines startLines;
QByteArrayList askedForStart;
QByteArrayList missingAtStart;
QByteArrayList heldMessages; // the toolkit's messages, formatted, in their order
int heldOutput = -1;         // what standard error received meanwhile
int realErrorOutput = -1;    // standard error itself meanwhile

const char* const DefaultNoDisplay = QT_TRANSLATE_NOOP(
    "ZApplication", "no display available: a graphical display is needed (DISPLAY or "
                    "WAYLAND_DISPLAY)\n");
const char* const DefaultMissingPlugin = QT_TRANSLATE_NOOP(
    "ZApplication", "the window cannot open: Qt has no platform plugin %1 (for Wayland: Debian's "
                    "package qt6-wayland)\n");

void writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

// A file of the memory that takes the place of standard error; -1 where none can be made.
int holdingFile()
{
    const int fd = ::memfd_create("brislo-start", MFD_CLOEXEC);
    if (fd >= 0)
        return fd;
    std::FILE* file = std::tmpfile();
    const int copy = file ? ::fcntl(::fileno(file), F_DUPFD_CLOEXEC, 3) : -1;
    if (file)
        std::fclose(file);
    return copy;
}

// Standard error is itself again; what the held file took is returned.
QByteArray releaseOutput()
{
    if (heldOutput < 0)
        return {};
    std::fflush(stderr);
    ::dup2(realErrorOutput, STDERR_FILENO);
    ::close(realErrorOutput);
    realErrorOutput = -1;
    QByteArray held;
    char buffer[4096];
    ssize_t n;
    while ((n = ::pread(heldOutput, buffer, sizeof buffer, held.size())) > 0)
        held.append(buffer, n);
    ::close(heldOutput);
    heldOutput = -1;
    return held;
}

void startMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        releaseOutput();
        const QString line = DisplayStart::failureLine(startLines, askedForStart, missingAtStart);
        writeAll(STDERR_FILENO, line.toLocal8Bit());
        ::_exit(1);
    }
    if (const QByteArray missing = DisplayStart::missingPlatform(text); !missing.isEmpty())
        missingAtStart.append(missing);
    heldMessages.append(qFormatLogMessage(type, context, text).toLocal8Bit());
}

void addPlatforms(QByteArrayList& to, const QByteArray& list)
{
    for (const QByteArray& entry : list.split(';')) {
        const qsizetype colon = entry.indexOf(':');
        const QByteArray name = (colon < 0 ? entry : entry.left(colon)).trimmed().toLower();
        if (!name.isEmpty() && !to.contains(name))
            to.append(name);
    }
}

} // namespace

void DisplayStart::begin(const Lines& lines, int argc, char** arguments)
{
    startLines = lines;
    askedForStart = askedPlatforms(argc, arguments);
    missingAtStart.clear();
    heldMessages.clear();
    qInstallMessageHandler(startMessageHandler);
    const int hold = holdingFile();
    realErrorOutput = hold >= 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
    if (realErrorOutput < 0) {
        if (hold >= 0)
            ::close(hold);
        return;
    }
    std::fflush(stderr);
    ::dup2(hold, STDERR_FILENO);
    heldOutput = hold;
}

void DisplayStart::end()
{
    const QByteArray held = releaseOutput();
    qInstallMessageHandler(nullptr);
    for (const QByteArray& message : std::as_const(heldMessages))
        std::fprintf(stderr, "%s\n", message.constData());
    std::fflush(stderr);
    heldMessages.clear();
    writeAll(STDERR_FILENO, held);
}

QByteArrayList DisplayStart::askedPlatforms(int argc, char** arguments)
{
    QByteArrayList asked;
    addPlatforms(asked, qgetenv("QT_QPA_PLATFORM"));
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray argument(arguments[i]);
        if (argument == "-platform" || argument == "--platform")
            addPlatforms(asked, arguments[i + 1]);
    }
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        addPlatforms(asked, "wayland");
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        addPlatforms(asked, "xcb");
    return asked;
}

QByteArray DisplayStart::missingPlatform(const QString& message)
{
    static const QRegularExpression notFound(
        QStringLiteral("^Could not find the Qt platform plugin \"([^\"]+)\""));
    const QRegularExpressionMatch match = notFound.match(message);
    return match.hasMatch() ? match.captured(1).toLower().toLocal8Bit() : QByteArray();
}

QString DisplayStart::failureLine(const Lines& lines, const QByteArrayList& asked,
                                  const QByteArrayList& missing)
{
    QStringList names;
    for (const QByteArray& name : missing)
        if (asked.contains(name))
            names.append(u'\'' + QString::fromLocal8Bit(name) + u'\'');
    if (names.isEmpty())
        return UserLanguage::translate("ZApplication",
                                       lines.noDisplay ? lines.noDisplay : DefaultNoDisplay);
    const char* source = lines.missingPlugin ? lines.missingPlugin : DefaultMissingPlugin;
    return UserLanguage::translate("ZApplication", source).arg(names.join(QStringLiteral(", ")));
}
