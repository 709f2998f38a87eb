#include "foldertreewalk.h"

#include <unistd.h>

void FolderTreeWalk::walk(int fd, const FolderId& id, const WalkBounds& walkBounds)
{
    bounds = walkBounds;
    enter(fd, id, std::string());
    while (chain.size() > 1 || !subfolders.back().empty()) {
        if (subfolders.back().empty())
            leave();
        else
            enterNext();
    }
    chain.pop();
    subfolders.pop_back();
}

// Notes the folder's subfolders and hands on its other entries.
void FolderTreeWalk::enter(int fd, const FolderId& id, const std::string& name)
{
    entered(id);
    std::vector<std::string> folders;
    FolderReader reader(fd, buffer);
    FolderReader::Entry entry;
    while (reader.next(&entry)) {
        if (entry.name == "." || entry.name == "..")
            continue;
        if (entry.kind == FolderReader::Kind::Folder)
            folders.emplace_back(entry.name);
        else
            entryFound(fd, entry);
    }
    chain.push(fd, id, name, false);
    subfolders.push_back(std::move(folders));
}

void FolderTreeWalk::enterNext()
{
    const size_t level = chain.size() - 1;
    const std::string name = subfolders.back().back();
    subfolders.back().pop_back();
    const int parentFd = chain.descriptor(level);
    if (parentFd < 0) {
        subfolders.back().clear(); // the folder is no longer where it was
        return;
    }
    const int fd = chain.openBelow(level, name, false, FolderChain::Access::Read);
    FolderId id;
    if (fd < 0 || !FolderId::ofDescriptor(fd, &id) || chain.onChain(id)) {
        if (fd >= 0)
            ::close(fd);
        notEntered(parentFd, name);
        return;
    }
    if (!bounds.mayEnter(fd, id)) {
        ::close(fd);
        keptOut(parentFd, name);
        return;
    }
    chain.releaseIfDeep(level);
    enter(fd, id, name);
}

void FolderTreeWalk::leave()
{
    const std::string name = chain.nameAt(chain.size() - 1);
    chain.recoverParent();
    chain.pop();
    subfolders.pop_back();
    const int parentFd = chain.descriptor(chain.size() - 1);
    if (parentFd >= 0)
        left(parentFd, name);
}
