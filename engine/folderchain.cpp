#include "folderchain.h"

#include "folderrecheck.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FolderChain::~FolderChain()
{
    while (!folders.empty())
        pop();
}

int FolderChain::openFlags(Access access)
{
    return (access == Access::Path ? O_PATH : O_RDONLY) | O_DIRECTORY | O_CLOEXEC;
}

int FolderChain::openChild(int parentFd, const std::string& name, bool followLinks, Access access)
{
    return ::openat(parentFd, name.c_str(), openFlags(access) | (followLinks ? 0 : O_NOFOLLOW));
}

namespace {

bool outOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE;
}

} // namespace

int FolderChain::openBelow(size_t level, const std::string& name, bool followLinks, Access access)
{
    const int parentFd = descriptor(level);
    if (parentFd < 0)
        return -1;
    const int fd = openChild(parentFd, name, followLinks, access);
    if (fd >= 0 || !outOfDescriptors(errno) || !releaseAllBut(level))
        return fd;
    return openChild(parentFd, name, followLinks, access);
}

void FolderChain::push(int fd, const Id& id, const std::string& name, bool viaLink)
{
    folders.push_back({fd, id, name, viaLink});
}

void FolderChain::pop()
{
    if (folders.back().fd >= 0)
        ::close(folders.back().fd);
    folders.pop_back();
}

int FolderChain::descriptor(size_t level)
{
    if (folders[level].fd >= 0)
        return folders[level].fd;
    size_t from = level;
    while (folders[from].fd < 0)
        --from; // the top folder is never let go, so this ends
    int fd = folders[from].fd;
    for (size_t d = from + 1; d <= level && fd >= 0; ++d) {
        const int next = openAgain(fd, d, from);
        const int error = errno;
        if (fd != folders[from].fd)
            ::close(fd);
        fd = next;
        errno = error;
        Id now;
        if (fd >= 0 && !FolderRecheck::isSame(fd, folders[d].id, &folders[d - 1].id,
                                              folders[d].viaLink, &now)) {
            ::close(fd);
            fd = -1;
            errno = ESTALE; // another folder stands where the chain's was
        } else if (fd >= 0) {
            folders[d].id = now; // a FAT folder read again has a new number
        }
    }
    folders[level].fd = fd;
    return fd;
}

// The folder at level from its parent's descriptor, for descriptor(); out of descriptors, the
// chain lets go of all it can but the folder keep, which the walk down starts from.
int FolderChain::openAgain(int parentFd, size_t level, size_t keep)
{
    const Folder& f = folders[level];
    const int fd = openChild(parentFd, f.name, f.viaLink, access);
    if (fd >= 0 || !outOfDescriptors(errno) || !releaseAllBut(keep))
        return fd;
    return openChild(parentFd, f.name, f.viaLink, access);
}

bool FolderChain::releaseAllBut(size_t keep)
{
    bool released = false;
    for (size_t level = 1; level < folders.size(); ++level) {
        if (level != keep && folders[level].fd >= 0) {
            ::close(folders[level].fd);
            folders[level].fd = -1;
            released = true;
        }
    }
    return released;
}

void FolderChain::releaseIfDeep(size_t level)
{
    // Levels 0 to 63 stay open whatever the depth.
    if (level >= OpenDepth && folders[level].fd >= 0) {
        ::close(folders[level].fd);
        folders[level].fd = -1;
    }
}

void FolderChain::recoverParent()
{
    // Needs a closed parent and an open top folder; on a mismatch descriptor() can still walk
    // down.
    if (folders.size() < 2 || folders[folders.size() - 2].fd >= 0 || folders.back().fd < 0)
        return;
    Folder& parent = folders[folders.size() - 2];
    const int fd = ::openat(folders.back().fd, "..", openFlags(access));
    Id id;
    if (fd >= 0 && FolderId::ofDescriptor(fd, &id) && id == parent.id)
        parent.fd = fd;
    else if (fd >= 0)
        ::close(fd);
}

bool FolderChain::onChain(const Id& id) const
{
    for (const Folder& f : folders)
        if (f.id == id)
            return true;
    return false;
}
