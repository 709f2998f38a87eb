// Linked into the tests of a build for another architecture, whose tests run under qemu's
// user-mode emulation. Qt's QProcess starts its children with clone(CLONE_PIDFD) when the system
// answers waitid(P_PIDFD) as Linux 5.4 and later do; qemu passes that question on to the host's
// kernel but rejects the clone flag, so no child would ever start. Answering the question as an
// older kernel does makes Qt start its children with fork, which qemu emulates. The program's
// own calls of syscall() all come here, and go on to the C library's.
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <sys/syscall.h>

namespace {
constexpr long pidfdIdType = 3; // P_PIDFD
}

extern "C" long syscall(long number, ...)
{
    va_list list;
    va_start(list, number);
    long a[6];
    for (long& argument : a)
        argument = va_arg(list, long);
    va_end(list);
    if (number == SYS_waitid && a[0] == pidfdIdType) {
        errno = ENOSYS;
        return -1;
    }
    using Syscall = long (*)(long, ...);
    static const auto next = reinterpret_cast<Syscall>(dlsym(RTLD_NEXT, "syscall"));
    return next(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}
