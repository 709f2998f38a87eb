#include "runroot.h"

#include "namebytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RunRoot::RunRoot(const QString& path)
    : rootPath(path)
    , bytes(NameBytes::encodeName(path))
{
    if (bytes.isEmpty())
        return;
    fd = ::open(bytes.constData(), FolderChain::openFlags(FolderChain::Access::Path));
    if (fd >= 0 && !FolderId::ofDescriptor(fd, &id)) {
        openError = errno;
        ::close(fd);
        fd = -1;
    } else if (fd < 0) {
        openError = errno;
    }
}

RunRoot::~RunRoot()
{
    if (fd >= 0)
        ::close(fd);
}

int RunRoot::open(FolderChain::Access access)
{
    if (fd < 0 || left) {
        errno = fd < 0 ? openError : ELOOP;
        return -1;
    }
    struct stat st {};
    if (::stat(bytes.constData(), &st) != 0 || !(FolderId::of(st) == id)) {
        left = true;
        errno = ELOOP; // as where a link stands in a folder's place
        return -1;
    }
    return ::openat(fd, ".", FolderChain::openFlags(access));
}

int RunRoot::openFolder(const QByteArray& name) const
{
    if (fd < 0 || name.isEmpty())
        return -1;
    return ::openat(fd, name.constData(), FolderChain::openFlags(FolderChain::Access::Path));
}
