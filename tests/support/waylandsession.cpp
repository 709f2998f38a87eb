#include "waylandsession.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>

#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int StartSeconds = 30;
const QByteArray SocketName = "brislo-test";

} // namespace

WaylandSession::WaylandSession(QSize output)
    : x(XSession::Manager::None, output + QSize(16, 16))
{
    if (!x.ready())
        failure = x.whyNot();
    else if (!runtime.isValid())
        failure = QStringLiteral("no runtime folder for the compositor");
    else
        start(output);
}

WaylandSession::~WaylandSession()
{
    if (compositor.state() != QProcess::NotRunning) {
        compositor.terminate();
        if (!compositor.waitForFinished(10000))
            compositor.kill();
        compositor.waitForFinished();
    }
}

QByteArray WaylandSession::log() const
{
    QFile file(runtime.filePath(QStringLiteral("weston.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// weston tells it is ready (backend, socket, shell and modules loaded) through the service
// manager's notification socket, which its systemd-notify module writes to.
bool WaylandSession::start(QSize output)
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty()) {
        failure = QStringLiteral("weston is missing (Debian package weston)");
        return false;
    }
    const QString notifyPath = runtime.filePath(QStringLiteral("notify"));
    const int notify = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(notifyPath);
    if (notify < 0 || size_t(encoded.size()) >= sizeof address.sun_path) {
        failure = QStringLiteral("no socket for the compositor's notification");
        if (notify >= 0)
            ::close(notify);
        return false;
    }
    std::copy(encoded.cbegin(), encoded.cend(), address.sun_path);
    if (::bind(notify, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        failure = QStringLiteral("cannot bind the compositor's notification socket");
        ::close(notify);
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("NOTIFY_SOCKET"), notifyPath);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    compositor.setProcessEnvironment(environment);
    // The compositor ends with the test program, also one that a time-out killed.
    compositor.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // No idle time, so that the output never fades; no repeat of a held key.
    const QString config = runtime.filePath(QStringLiteral("weston.ini"));
    QFile ini(config);
    if (!ini.open(QIODevice::WriteOnly) ||
        ini.write("[core]\nidle-time=0\n[keyboard]\nrepeat-rate=0\n") < 0 || !ini.flush()) {
        failure = QStringLiteral("cannot write the compositor's configuration");
        ::close(notify);
        return false;
    }
    compositor.setStandardInputFile(QProcess::nullDevice());
    compositor.setStandardOutputFile(runtime.filePath(QStringLiteral("weston.log")));
    compositor.setProcessChannelMode(QProcess::MergedChannels);
    // The pixman renderer needs no graphics device; --debug lets the tests read the scene and
    // take screenshots.
    compositor.start(weston, {QStringLiteral("--backend=x11-backend.so"),
                              QStringLiteral("--shell=kiosk-shell.so"),
                              QStringLiteral("--width=%1").arg(output.width()),
                              QStringLiteral("--height=%1").arg(output.height()),
                              QStringLiteral("--use-pixman"), QStringLiteral("--config=") + config,
                              QStringLiteral("--debug"),
                              QStringLiteral("--socket=") + QString::fromLatin1(SocketName),
                              QStringLiteral("--modules=systemd-notify.so")});
    const bool up = compositor.waitForStarted() && waitUntilReady(notify);
    ::close(notify);
    if (!up)
        return false;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("WAYLAND_DISPLAY", SocketName);
    return true;
}

bool WaylandSession::waitUntilReady(int notifySocket)
{
    const QDeadlineTimer deadline(StartSeconds * 1000);
    pollfd wait{notifySocket, POLLIN, 0};
    while (!deadline.hasExpired()) {
        if (compositor.state() == QProcess::NotRunning || compositor.waitForFinished(0)) {
            failure = QStringLiteral("weston ended as it started: ") +
                      QString::fromLocal8Bit(log().trimmed().split('\n').constLast());
            return false;
        }
        if (::poll(&wait, 1, 100) > 0) {
            char message[256];
            const ssize_t n = ::recv(notifySocket, message, sizeof message - 1, 0);
            if (n > 0 && QByteArray(message, int(n)).split('\n').contains("READY=1"))
                return true;
        }
    }
    failure = QStringLiteral("weston did not start in %1 s").arg(StartSeconds);
    return false;
}
