#pragma once

#include "folderid.h"

#include <string>
#include <vector>

// The chain of open folders from the top of a walk down to the folder being worked on.
//
// Folders are opened relative to their parent, so the walk never depends on the length of a
// path. Only the upper OpenDepth folders keep their descriptor while their subfolders are walked;
// a deeper folder is opened again from its nearest open ancestor when it is needed, checked to be
// the same folder (by device and inode, or on FAT by the chain: FolderRecheck). So any depth of
// nesting is walked with a bounded number of descriptors.
//
// A chain opens its folders to be read, or, with Access::Path, only to be named: such a folder
// can be looked at and worked in relative to its descriptor (removals, opening its subfolders)
// but not listed, and opening it costs the file system nothing but the lookup.
class FolderChain
{
public:
    using Id = FolderId;
    enum class Access { Read, Path };

    static constexpr size_t OpenDepth = 64;

    explicit FolderChain(Access access = Access::Read)
        : access(access)
    {}
    ~FolderChain();
    FolderChain(const FolderChain&) = delete;
    FolderChain& operator=(const FolderChain&) = delete;

    // Opens a folder of parentFd by name; followLinks decides whether a link may lead there.
    static int openChild(int parentFd, const std::string& name, bool followLinks,
                         Access access = Access::Read);
    static int openFlags(Access access);

    // Takes over fd, the open folder reached from the current top by name; -1 for a folder that
    // is opened only when its descriptor is asked for.
    void push(int fd, const Id& id, const std::string& name, bool viaLink);
    void pop();
    size_t size() const { return folders.size(); }
    const std::string& nameAt(size_t level) const { return folders[level].name; }
    const Id& idAt(size_t level) const { return folders[level].id; }

    // Opens a folder of the folder at level by name, as openChild does. Where the process has no
    // descriptor left (a low limit on open files), the chain first lets go of every folder that
    // it can open again, all but the top and level, and tries once more: such a limit costs the
    // walk time, not a folder.
    int openBelow(size_t level, const std::string& name, bool followLinks, Access access);

    // The descriptor of the folder at level, opened again when it was let go; -1 if it cannot be,
    // with errno ESTALE where the folder there is no longer the one of the chain.
    int descriptor(size_t level);
    // Lets a deep folder's descriptor go once a subfolder of it has been opened.
    void releaseIfDeep(size_t level);
    // Before the top folder is left: opens its parent again through "..", if the parent's
    // descriptor was let go and ".." is that very folder, which saves the walk down from above.
    void recoverParent();

    bool onChain(const Id& id) const;

private:
    int openAgain(int parentFd, size_t level, size_t keep);
    bool releaseAllBut(size_t keep);

    struct Folder {
        int fd;
        Id id;
        std::string name;
        bool viaLink;
    };
    Access access;
    std::vector<Folder> folders;
};
