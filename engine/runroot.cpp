#include "runroot.h"

#include "namebytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

RunRoot::RunRoot(const QString& path)
    : rootPath(path)
    , bytes(NameBytes::encodeName(path))
{
    if (bytes.isEmpty())
        return;
    fd.reset(::open(bytes.constData(), FolderChain::openFlags(FolderChain::Access::Path)));
    if (fd.isOpen() && !FolderId::ofDescriptor(fd.get(), &id))
        fd.reset();
    if (!fd.isOpen())
        openError = errno;
}

Descriptor RunRoot::open(FolderChain::Access access)
{
    if (!fd.isOpen() || left) {
        errno = !fd.isOpen() ? openError : ELOOP;
        return Descriptor();
    }
    struct stat st {};
    if (::stat(bytes.constData(), &st) != 0 || !(FolderId::of(st) == id)) {
        left = true;
        errno = ELOOP; // as where a link stands in a folder's place
        return Descriptor();
    }
    return Descriptor(::openat(fd.get(), ".", FolderChain::openFlags(access)));
}

Descriptor RunRoot::openFolder(const QByteArray& name) const
{
    if (!fd.isOpen() || name.isEmpty())
        return Descriptor();
    return Descriptor(
        ::openat(fd.get(), name.constData(), FolderChain::openFlags(FolderChain::Access::Path)));
}
