#pragma once

#include "folderid.h"

// Whether a folder opened again by name is the one the run met there before.
//
// Most file systems keep a folder's device and inode for as long as it exists, so those tell it.
// FAT has no inode numbers of its own: the kernel's vfat and exFAT and the FUSE file systems
// (fusefat among them) number a folder anew each time they read it again, which they do whenever
// the system has dropped it from its cache. There a folder is told by the chain itself: it was
// opened by its name from its parent, which was checked the same way, without following a link,
// on the parent's very file system. Such a chain leads from the top only through real subfolders,
// never out of the tree and never through a link that was swapped in.
class FolderRecheck
{
public:
    // The folder open as fd, opened by name from its parent (known as parent now) and following a
    // link only when viaLink, is the folder known as expected; *now gets its identity as it is
    // now. For a top folder, which has no parent, pass none: only its device is checked then.
    static bool isSame(int fd, const FolderId& expected, const FolderId* parent, bool viaLink,
                       FolderId* now);
    // Whether the file system of the open folder keeps a folder's inode number while it exists.
    static bool keepsNumbers(int fd);
};
