#pragma once

#include "folderchain.h"
#include "folderreader.h"
#include "walkbounds.h"

#include <string>
#include <vector>

// Walks a folder tree depth first, as the purge of a folder does: every folder is entered
// relative to its parent and checked by device and inode, links are never followed, a folder met
// again on its own way down is not entered, and any depth is walked with a bounded number of
// descriptors. With bounds, a folder they keep out (on another file system, the system folder)
// is not entered either. The subclass is told what the walk meets.
class FolderTreeWalk
{
public:
    virtual ~FolderTreeWalk() = default;

protected:
    // Walks the tree of the open folder fd (taken over and closed), whose identity is id.
    void walk(int fd, const FolderId& id, const WalkBounds& bounds = WalkBounds());

    // A folder is entered, before its entries are read.
    virtual void entered(const FolderId& /*id*/) {}
    // An entry of an entered folder, open as fd, that is not a subfolder.
    virtual void entryFound(int /*fd*/, const FolderReader::Entry& /*entry*/) {}
    // A subfolder listed in its parent, open as parentFd, that is not entered: gone, swapped for
    // something else, or a folder already on the way down.
    virtual void notEntered(int /*parentFd*/, const std::string& /*name*/) {}
    // A subfolder that the bounds keep out; what holds it cannot be removed.
    virtual void keptOut(int /*parentFd*/, const std::string& /*name*/) {}
    // A folder below the top has been walked through; its parent is open as parentFd.
    virtual void left(int /*parentFd*/, const std::string& /*name*/) {}

private:
    void enter(int fd, const FolderId& id, const std::string& name);
    void enterNext();
    void leave();

    FolderChain chain;
    WalkBounds bounds;
    std::vector<std::vector<std::string>> subfolders; // parallel to chain: still to walk
    std::vector<char> buffer;
};
