#include "descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void Descriptor::reset(int newFd)
{
    if (fd >= 0 && fd != newFd) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
    }
    fd = newFd;
}

bool Descriptor::close()
{
    const int old = release();
    return old < 0 || ::close(old) == 0;
}

Descriptor Descriptor::duplicate() const
{
    return Descriptor(fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}
