#include "zapplication.h"

#include "localfs.h"
#include "zskin.h"

#include <QByteArrayList>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

ZApplication::StartOptions startOptions;
int programErrorOutput = -1; // standard error as the program was started, in a quiet start

// Messages the toolkit prints while it connects to the display. They are held back so that a
// start without a display ends with one clear line instead of the toolkit's own report.
QByteArrayList heldMessages;

void silentMessageHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

void startMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        const char* line = startOptions.noDisplayLine
                               ? startOptions.noDisplayLine
                               : "no display available: a graphical display is needed "
                                 "(DISPLAY or WAYLAND_DISPLAY)\n";
        ssize_t written = ::write(STDERR_FILENO, line, std::strlen(line));
        (void)written;
        ::_exit(1);
    }
    heldMessages.append(qFormatLogMessage(type, context, text).toLocal8Bit());
}

void redirectToNull(int fd)
{
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, fd);
        ::close(null);
    }
}

} // namespace

void ZApplication::setStartOptions(const StartOptions& options)
{
    startOptions = options;
}

int& ZApplication::prepareStart(int& argc)
{
    if (startOptions.quiet) {
        // No window is ever shown: the minimal platform needs no display (nor fonts), and nothing
        // of the toolkit's may reach the terminal or a cron mail; the program's own lines keep
        // their way there.
        qputenv("QT_QPA_PLATFORM", "minimal");
        qInstallMessageHandler(silentMessageHandler);
        if (programErrorOutput < 0)
            programErrorOutput = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        redirectToNull(STDOUT_FILENO);
        redirectToNull(STDERR_FILENO);
    } else {
        qInstallMessageHandler(startMessageHandler);
    }
    return argc;
}

ZApplication::ZApplication(int& argc, char** argv, int /*type*/)
    : QApplication(prepareStart(argc), argv)
    , argCount(argc)
    , argVector(argv)
{
    if (!startOptions.quiet) {
        ZSkin::apply(this);
        qInstallMessageHandler(nullptr);
        for (const QByteArray& message : std::as_const(heldMessages))
            std::fprintf(stderr, "%s\n", message.constData());
        heldMessages.clear();
    }
}

ZApplication::~ZApplication() = default;

ZApplication* ZApplication::instance()
{
    return qobject_cast<ZApplication*>(QCoreApplication::instance());
}

int ZApplication::exec()
{
    if (quitPending) {
        quitPending = false;
        return std::exchange(pendingCode, 0);
    }
    inExec = true;
    const int result = QApplication::exec();
    inExec = false;
    quitPending = false;
    return result;
}

void ZApplication::quit()
{
    if (ZApplication* self = instance(); self && !self->inExec) {
        self->quitPending = true;
        self->pendingCode = 0;
    }
    QApplication::quit();
}

void ZApplication::exit(int returnCode)
{
    if (ZApplication* self = instance(); self && !self->inExec) {
        self->quitPending = true;
        self->pendingCode = returnCode;
    }
    QApplication::exit(returnCode);
}

int ZApplication::errorOutput()
{
    return programErrorOutput >= 0 ? programErrorOutput : STDERR_FILENO;
}

QString ZApplication::programDir() const
{
    QString dir = LocalFs::decodeName(argVector[0]);
    dir.truncate(dir.lastIndexOf(u'/') + 1);
    return dir;
}

void ZApplication::showMainWidget(QWidget* widget)
{
    mainWindow = widget;
    if (widget)
        widget->show();
}

QWidget* ZApplication::mainWidget() const
{
    return mainWindow;
}
