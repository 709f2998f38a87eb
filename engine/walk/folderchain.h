#pragma once

#include "descriptor.h"
#include "folderid.h"

#include <string>
#include <vector>

// The open folders from the top of a walk down to the folder being worked in, each opened by name
// from the one above it, so that nothing depends on the length of a path.
//
// Only the upper folders, as many as the chain was given, keep their descriptor while the walk is
// below them; a deeper one is opened again from the nearest open folder above when it is needed,
// and checked at every step to be the folder it was (FolderIdentity::isSame). So any depth is
// walked with a bounded number of descriptors.
//
// The folders are opened to be read or, with Access::Path, only to be named: such a folder can be
// looked at and worked in relative to its descriptor (removals, opening its subfolders) but not
// listed, and opening it costs the file system nothing but the lookup.
class FolderChain
{
public:
    enum class Access { Read, Path };

    FolderChain(Access access, size_t openDepth);
    FolderChain(const FolderChain&) = delete;
    FolderChain& operator=(const FolderChain&) = delete;

    // Opens a folder of parentFd by name; followLinks decides whether a link may lead there.
    static Descriptor openChild(int parentFd, const std::string& name, bool followLinks,
                                Access access);
    static int openFlags(Access access);

    // Opens a folder of the folder at level by name, as openChild does. Where the process has no
    // descriptor left (a low limit on open files), the chain first lets go of every folder that
    // it can open again, all but the top and level, and tries once more: such a limit costs the
    // walk time, not a folder.
    Descriptor openBelow(size_t level, const std::string& name, bool followLinks, Access access);

    // Takes over fd, the open folder reached from the folder last pushed by name; none for a
    // folder that is opened only when its descriptor is asked for.
    void push(Descriptor fd, const FolderId& id, const std::string& name, bool viaLink);
    // Opens the subfolder name of the folder last pushed, checks that it is the folder known as
    // expected and pushes it. False, with nothing pushed, where it is not; *error is then the
    // system's error, or 0 when something else stands in its place (a link, a file, another
    // folder).
    bool pushChecked(const std::string& name, const FolderId& expected, bool viaLink, int* error);
    void pop();
    void clear();
    size_t size() const { return folders.size(); }
    bool empty() const { return folders.empty(); }
    const std::string& nameAt(size_t level) const { return folders[level].name; }
    const FolderId& idAt(size_t level) const { return folders[level].id; }
    bool onChain(const FolderId& id) const;

    // The descriptor of the folder at level, opened again when it was let go; -1 if it cannot be,
    // with errno ESTALE where the folder there is no longer the one of the chain.
    int descriptor(size_t level);
    // Lets the folder's descriptor go if it lies deeper than the chain keeps open, once a
    // subfolder of it is open.
    void releaseIfDeep(size_t level);
    // Before the last folder is left: opens its parent again through "..", if the parent's
    // descriptor was let go and ".." is that very folder, which saves the way down from above.
    void recoverParent();

private:
    struct Folder {
        Descriptor fd;
        FolderId id;
        std::string name;
        bool viaLink;
    };
    Descriptor openChecked(int parentFd, size_t level, size_t keep, FolderId* now);
    bool releaseAllBut(size_t keep);

    Access access;
    size_t openDepth;
    std::vector<Folder> folders;
};
