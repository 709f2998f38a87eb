#pragma once

#include "folderid.h"

#include <cstdint>

// What a folder is, as a walk and the removals after it must know it.
//
// A folder is known by its device and inode on every file system that keeps them while the folder
// exists. FAT does not: the kernel's vfat and exFAT and the FUSE file systems (fusefat among them)
// number a folder anew whenever they read it again, which they do once the system has dropped it
// from its cache. There a folder is known by the way to it: opened by name from its parent, which
// was known the same way, without following a link, on the parent's own file system.
//
// A walk from a top folder stays on the top's file system (a folder mounted below it, a bind mount
// too, is not entered, as "find -xdev" does) and never enters the card's system folder, which is
// known by its device and inode, so that no link, bind mount or second name leads into it. A
// folder that a link leads to must besides lie below the top: going up from it through ".." must
// come to the top before the system folder or the root of the file system. Going up needs only
// the right to search the folders on the way.
class FolderIdentity
{
public:
    // Every folder may be entered.
    FolderIdentity() = default;
    // For a walk from the open folder top; systemFolderFd is the card's system folder, open (an
    // O_PATH descriptor will do), or -1 where there is none.
    FolderIdentity(int topFd, int systemFolderFd);

    // Whether the walk may enter the folder open as fd, known as id: on the top's file system and
    // not the system folder.
    bool mayEnter(int fd, const FolderId& id) const;
    // Looks at the folder open as fd once, for its stamp and for what mayEnter tells; false when
    // it cannot be looked at.
    bool look(int fd, FolderStamp* stamp, bool* mayEnter) const;
    // Whether the folder open as fd lies below the folder top and outside the system folder, as a
    // folder that a link leads to must.
    bool liesBelow(int fd, const FolderId& top) const;
    // Whether the folder open as fd is the system folder or lies inside it.
    bool isInsideSystemFolder(int fd) const;

    // Whether the folder open as fd, opened by name from its parent (known as parent now) and
    // through a link only when viaLink, is the folder known as expected; *now gets its identity as
    // it is now. A top folder has no parent: pass none, and only its device is checked.
    static bool isSame(int fd, const FolderId& expected, const FolderId* parent, bool viaLink,
                       FolderId* now);
    // Whether the file system of the open folder keeps a folder's inode number while it exists.
    static bool keepsNumbers(int fd);
    // The file system of the folder open as fd: its mount, where the system tells it, else its
    // device. False when the folder cannot be looked at.
    static bool fileSystemOf(int fd, std::uint64_t* fileSystem);

private:
    enum class Met { Top, SystemFolder, Neither };
    Met firstMetGoingUp(int fd, const FolderId* top) const;

    bool bounded = false;
    std::uint64_t fileSystem = 0;
    bool hasSystemFolder = false;
    FolderId systemFolder;
};
