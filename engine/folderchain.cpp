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
        const int next = openChild(fd, folders[d].name, folders[d].viaLink, access);
        if (fd != folders[from].fd)
            ::close(fd);
        fd = next;
        Id now;
        if (fd >= 0 && !FolderRecheck::isSame(fd, folders[d].id, &folders[d - 1].id,
                                              folders[d].viaLink, &now)) {
            ::close(fd);
            fd = -1;
            errno = ELOOP; // another folder in its place, told as a link in its place is
        } else if (fd >= 0) {
            folders[d].id = now; // a FAT folder read again has a new number
        }
    }
    folders[level].fd = fd;
    return fd;
}

void FolderChain::releaseIfDeep(size_t level)
{
    if (level >= OpenDepth && folders[level].fd >= 0) {
        ::close(folders[level].fd);
        folders[level].fd = -1;
    }
}

void FolderChain::recoverParent()
{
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
