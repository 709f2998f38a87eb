#include "zapplication.h"

#include "descriptor.h"
#include "displaystart.h"
#include "paths.h"
#include "toolkitoptions.h"
#include "userlanguage.h"
#include "zskin.h"

#include <QWidget>

#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

ZApplication::StartOptions startOptions;
int programErrorOutput = -1; // standard error as the program was started, in a quiet start

void silentMessageHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

void redirectToNull(int fd)
{
    const Descriptor null(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (null.isOpen())
        ::dup2(null.get(), fd);
}

} // namespace

void ZApplication::setStartOptions(const StartOptions& options)
{
    startOptions = options;
}

int& ZApplication::prepareStart(int& argc, char** argv)
{
    // Also what the start may print before the application object exists is in the user's
    // language.
    UserLanguage::load();
    if (startOptions.quiet) {
        // No window is ever shown: the minimal platform needs no display (nor fonts), and nothing
        // of the toolkit's may reach the terminal or a cron mail; the program's own lines keep
        // their way there.
        qputenv("QT_QPA_PLATFORM", "minimal");
        ToolkitOptions::remove(argc, argv);
        qInstallMessageHandler(silentMessageHandler);
        if (programErrorOutput < 0)
            programErrorOutput = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        redirectToNull(STDOUT_FILENO);
        redirectToNull(STDERR_FILENO);
    } else {
        DisplayStart::begin({startOptions.noDisplayLine, startOptions.missingPluginLine}, argc,
                            argv);
    }
    return argc;
}

ZApplication::ZApplication(int& argc, char** argv, int /*type*/)
    : QApplication(prepareStart(argc, argv), argv)
    , argCount(argc)
    , argVector(argv)
{
    UserLanguage::install(this);
    if (startOptions.desktopId) {
        const QString id = QString::fromLatin1(startOptions.desktopId);
        setApplicationName(id);
        setDesktopFileName(id);
    }
    if (!startOptions.quiet) {
        DisplayStart::end();
        ZSkin::apply(this);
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
    return Paths::programFolder(argCount > 0 && argVector[0] ? argVector[0] : "");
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
