#pragma once

#include "folderid.h"

#include <cstdint>

// Where a walk from a top folder may go: it stays on the file system the top lies on (a folder
// mounted below it, a bind mount too, is not entered, as "find -xdev" does), and it never enters
// the card's system folder, which is known by what it is (its device and inode), not by a path,
// so that no link, bind mount or second name leads a walk into it.
//
// A folder that a link leads to must besides lie below the top: going up from it through ".."
// must come to the top before the system folder or the root of the file system. Going up needs
// only the right to search the folders on the way, so a folder that may be searched but not read
// is told as well as any.
class WalkBounds
{
public:
    // No bounds: every folder may be entered.
    WalkBounds() = default;
    // The bounds of a walk from the open folder top; excludedFd is the system folder, open (an
    // O_PATH descriptor will do), or -1 where there is none.
    WalkBounds(int topFd, int excludedFd);

    // Whether the walk may enter the folder open as fd, whose identity is id, from its parent.
    bool mayEnter(int fd, const FolderId& id) const;
    // Looks at the folder open as fd once for its stamp and for what mayEnter tells; false when
    // it cannot be looked at.
    bool look(int fd, FolderStamp* stamp, bool* mayEnter) const;
    // Whether a link may lead the walk into the folder open as fd: it lies below the folder top
    // and not inside the system folder.
    bool mayEnterThroughLink(int fd, const FolderId& top) const;
    // Whether the folder open as fd is the system folder or lies inside it.
    bool isInsideExcluded(int fd) const;

    // What tells the file system of the folder open as fd: its mount, where the system can tell
    // it, else its device. False when the folder cannot be looked at.
    static bool fileSystemOf(int fd, std::uint64_t* fileSystem);

private:
    enum class Met { Top, Excluded, Neither };
    Met firstMetGoingUp(int fd, const FolderId* top) const;

    bool bounded = false;
    std::uint64_t fileSystem = 0;
    bool excludes = false;
    FolderId excluded;
};
