#include "folderlock.h"

#include "localfs.h"

#include <cerrno>
#include <sys/file.h>

FolderLock::FolderLock(const QString& path)
{
    folder = LocalFs::openFolderOf(path, LocalFs::Links::WriteTheTarget, &fileName);
    if (!folder.isOpen())
        return;
    int result;
    do
        result = ::flock(folder.get(), LOCK_EX);
    while (result != 0 && errno == EINTR);
    held = result == 0;
}

// Closing the folder ends the lock.
FolderLock::~FolderLock() = default;
