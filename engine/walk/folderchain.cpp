#include "folderchain.h"

#include "folderidentity.h"

#include <cerrno>
#include <fcntl.h>

FolderChain::FolderChain(Access access, size_t openDepth)
    : access(access)
    , openDepth(openDepth)
{}

int FolderChain::openFlags(Access access)
{
    return (access == Access::Path ? O_PATH : O_RDONLY) | O_DIRECTORY | O_CLOEXEC;
}

Descriptor FolderChain::openChild(int parentFd, const std::string& name, bool followLinks,
                                  Access access)
{
    return Descriptor(
        ::openat(parentFd, name.c_str(), openFlags(access) | (followLinks ? 0 : O_NOFOLLOW)));
}

namespace {

bool outOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE;
}

} // namespace

Descriptor FolderChain::openBelow(size_t level, const std::string& name, bool followLinks,
                                  Access access)
{
    const int parentFd = descriptor(level);
    if (parentFd < 0)
        return Descriptor();
    Descriptor fd = openChild(parentFd, name, followLinks, access);
    if (fd.isOpen() || !outOfDescriptors(errno) || !releaseAllBut(level))
        return fd;
    return openChild(parentFd, name, followLinks, access);
}

// Out of descriptors, the chain lets go of every folder it can open again, all but the top and
// keep; whether it let go of any.
bool FolderChain::releaseAllBut(size_t keep)
{
    bool released = false;
    for (size_t level = 1; level < folders.size(); ++level) {
        if (level != keep && folders[level].fd.isOpen()) {
            folders[level].fd.reset();
            released = true;
        }
    }
    return released;
}

void FolderChain::push(Descriptor fd, const FolderId& id, const std::string& name, bool viaLink)
{
    folders.push_back({std::move(fd), id, name, viaLink});
}

void FolderChain::pop()
{
    folders.pop_back();
}

void FolderChain::clear()
{
    folders.clear();
}

bool FolderChain::onChain(const FolderId& id) const
{
    for (const Folder& f : folders)
        if (f.id == id)
            return true;
    return false;
}

// The folder at level opened from its parent, open as parentFd, and checked to be the one it was;
// none where it is not (errno ESTALE). Out of descriptors, the chain lets go of all it can but the
// folder keep, which the way down starts from.
Descriptor FolderChain::openChecked(int parentFd, size_t level, size_t keep, FolderId* now)
{
    const Folder& folder = folders[level];
    Descriptor fd = openChild(parentFd, folder.name, folder.viaLink, access);
    if (!fd.isOpen() && outOfDescriptors(errno) && releaseAllBut(keep))
        fd = openChild(parentFd, folder.name, folder.viaLink, access);
    if (fd.isOpen() &&
        !FolderIdentity::isSame(fd.get(), folder.id, &folders[level - 1].id, folder.viaLink, now)) {
        errno = ESTALE; // another folder stands where the chain's was
        return Descriptor();
    }
    return fd;
}

bool FolderChain::pushChecked(const std::string& name, const FolderId& expected, bool viaLink,
                              int* error)
{
    Descriptor fd = openBelow(folders.size() - 1, name, viaLink, access);
    // A folder that is gone took its files with it; a link or a file in its place, as another
    // folder there, is no longer the folder scanned.
    *error = !fd.isOpen() && errno != ELOOP && errno != ENOTDIR && errno != ESTALE ? errno : 0;
    FolderId now;
    if (!fd.isOpen() ||
        !FolderIdentity::isSame(fd.get(), expected, &folders.back().id, viaLink, &now))
        return false;
    // A FAT folder read again has a new number.
    folders.push_back({std::move(fd), now, name, viaLink});
    releaseIfDeep(folders.size() - 2);
    return true;
}

int FolderChain::descriptor(size_t level)
{
    if (folders[level].fd.isOpen())
        return folders[level].fd.get();
    size_t from = level;
    while (!folders[from].fd.isOpen())
        --from; // the top folder is never let go, so this ends
    Descriptor opened;
    int fd = folders[from].fd.get();
    for (size_t d = from + 1; d <= level && fd >= 0; ++d) {
        FolderId now;
        opened = openChecked(fd, d, from, &now);
        fd = opened.get();
        if (fd >= 0)
            folders[d].id = now; // a FAT folder read again has a new number
    }
    folders[level].fd = std::move(opened);
    return folders[level].fd.get();
}

void FolderChain::releaseIfDeep(size_t level)
{
    if (level >= openDepth)
        folders[level].fd.reset();
}

void FolderChain::recoverParent()
{
    if (folders.size() < 2 || folders[folders.size() - 2].fd.isOpen() ||
        !folders.back().fd.isOpen())
        return;
    Folder& parent = folders[folders.size() - 2];
    Descriptor fd(::openat(folders.back().fd.get(), "..", openFlags(access)));
    FolderId id;
    if (fd.isOpen() && FolderId::ofDescriptor(fd.get(), &id) && id == parent.id)
        parent.fd = std::move(fd);
}
