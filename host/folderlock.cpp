#include "folderlock.h"

#include "localfs.h"

FolderLock::FolderLock(const QString& path, int waitMs)
{
    folder = LocalFs::openFolderOf(path, LocalFs::Links::WriteTheTarget, &fileName);
    if (!folder.isOpen())
        return;
    const LocalFs::Lock lock = LocalFs::lockFolder(folder.get(), waitMs);
    held = lock == LocalFs::Lock::Held;
    inUse = lock == LocalFs::Lock::Busy;
}

// Closing the folder ends the lock.
FolderLock::~FolderLock() = default;
