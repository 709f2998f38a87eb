/*
 * Creates files and sets the immutable flag on them, remembering each one so that the destructor
 * can clear it.
 */
#include "stuckfiles.h"

#include "fixture.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

bool setImmutable(const QByteArray& path, bool on)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The flags are read first, so that changing this one keeps the others.
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

StuckFiles::~StuckFiles()
{
    for (const QByteArray& path : std::as_const(paths))
        setImmutable(path, false);
}

bool StuckFiles::make(const QByteArray& path)
{
    Fixture::makeFile(path);
    // A file whose flag could not be set stays on disk but is not remembered.
    if (!setImmutable(path, true))
        return false;
    paths.append(path);
    return true;
}
