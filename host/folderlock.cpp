#include "folderlock.h"

#include "localfs.h"

#include <unistd.h>

FolderLock::FolderLock(const QString& path, int waitMs)
{
    folderFd = LocalFs::openFolderOf(path, LocalFs::Links::WriteTheTarget, &fileName);
    if (folderFd < 0)
        return;
    const LocalFs::Lock lock = LocalFs::lockFolder(folderFd, waitMs);
    held = lock == LocalFs::Lock::Held;
    inUse = lock == LocalFs::Lock::Busy;
}

FolderLock::~FolderLock()
{
    if (folderFd >= 0)
        ::close(folderFd); // which also ends the lock
}
