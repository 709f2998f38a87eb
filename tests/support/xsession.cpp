#include "xsession.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

constexpr int StartSeconds = 20;

pid_t spawn(const QByteArray& program, const QList<QByteArray>& arguments, int keepFd = -1)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // The server ends with the test program, also one that a time-out killed.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    if (keepFd >= 0)
        ::fcntl(keepFd, F_SETFD, 0);
    ::execv(program.constData(), argv.data());
    ::_exit(127);
}

// Waits until the child is gone, so that no zombie stays. The check matters because kill() takes 0
// and -1 to mean many processes at once; the -1 set at the end makes a second call do nothing.
void end(pid_t& pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

} // namespace

XSession::XSession(Manager wanted, QSize screen)
{
    if (startServer(screen) && wanted == Manager::Openbox)
        startManager();
}

XSession::~XSession()
{
    end(manager);
    end(server);
}

XSession::Manager XSession::fromEnvironment()
{
    return qgetenv("BRISLO_X_MANAGER") == "none" ? Manager::None : Manager::Openbox;
}

// The server writes its display number to the pipe once it accepts connections.
bool XSession::startServer(QSize screen)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        failure = QStringLiteral("Xvfb is missing (Debian package xvfb)");
        return false;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        failure = QStringLiteral("no pipe for the X server's display number");
        return false;
    }
    const QByteArray size =
        QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height()) + "x24";
    server = spawn(xvfb.toLocal8Bit(),
                   {"-displayfd", QByteArray::number(ends[1]), "-screen", "0", size, "-nolisten",
                    "tcp", "-noreset"},
                   ends[1]);
    ::close(ends[1]);
    QByteArray number;
    pollfd wait{ends[0], POLLIN, 0};
    const QDeadlineTimer deadline(StartSeconds * 1000);
    while (!number.endsWith('\n') && ::poll(&wait, 1, int(deadline.remainingTime())) > 0) {
        char c;
        if (::read(ends[0], &c, 1) != 1)
            break;
        number.append(c);
    }
    ::close(ends[0]);
    if (!number.endsWith('\n')) {
        failure = QStringLiteral("Xvfb did not start");
        end(server);
        return false;
    }
    qputenv("DISPLAY", ":" + number.trimmed());
    return true;
}

bool XSession::startManager()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) {
        failure = QStringLiteral("openbox is missing (Debian package openbox)");
        return false;
    }
    manager = spawn(openbox.toLocal8Bit(), {"--sm-disable"});
    const QDeadlineTimer deadline(StartSeconds * 1000);
    while (!managerRuns()) {
        if (deadline.hasExpired() || ::waitpid(manager, nullptr, WNOHANG) == manager) {
            failure = QStringLiteral("openbox did not take the X server");
            return false;
        }
        QThread::msleep(20);
    }
    if (!managerTakesWindows()) {
        failure = QStringLiteral("openbox took the X server but framed no window");
        return false;
    }
    return true;
}

// A window manager announces itself with a window named in the root's
// _NET_SUPPORTING_WM_CHECK.
bool XSession::managerRuns() const
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    bool runs = false;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const QByteArray name = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
        if (atom) {
            xcb_get_property_reply_t* property = xcb_get_property_reply(
                c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            // One window id takes four bytes; on a root without the property the value has length
            // 0.
            runs = property && xcb_get_property_value_length(property) == 4;
            std::free(property);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return runs;
}

// openbox names itself on the server before it is at work: a window mapped in the moments
// between is now and then never framed nor shown, its map request lost. So a probe window is
// mapped until the manager has taken it in hand, which it tells by the window's WM_STATE; the
// test's own windows come after that.
bool XSession::managerTakesWindows() const
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const QByteArray name = "WM_STATE";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
    // Without the atom the loop below is skipped and the answer is false.
    const xcb_atom_t wmState = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 16, 16, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    bool taken = false;
    const QDeadlineTimer deadline(StartSeconds * 1000);
    while (!taken && wmState != XCB_ATOM_NONE && !deadline.hasExpired()) {
        xcb_map_window(c, probe);
        xcb_flush(c);
        // 25 looks, 20 ms apart, give the manager about half a second for each mapping.
        for (int look = 0; look < 25 && !taken; ++look) {
            QThread::msleep(20);
            xcb_get_property_reply_t* state = xcb_get_property_reply(
                c, xcb_get_property(c, 0, probe, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 2),
                nullptr);
            taken = state && xcb_get_property_value_length(state) > 0;
            std::free(state);
        }
        // Mapping a window that is already mapped has no effect, so it is unmapped first; the next
        // round then makes a request that the manager can see.
        if (!taken) {
            xcb_unmap_window(c, probe);
            xcb_flush(c);
        }
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    xcb_disconnect(c);
    return taken;
}
