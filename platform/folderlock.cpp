#include "folderlock.h"

#include "localfs.h"

#include <cerrno>
#include <sys/file.h>
#include <unistd.h>

FolderLock::FolderLock(const QString& path)
{
    folderFd = LocalFs::openFolderOf(path, LocalFs::Links::WriteTheTarget, &fileName);
    if (folderFd < 0)
        return;
    int result;
    do
        result = ::flock(folderFd, LOCK_EX);
    while (result != 0 && errno == EINTR);
    held = result == 0;
}

FolderLock::~FolderLock()
{
    if (folderFd >= 0)
        ::close(folderFd); // which also ends the lock
}
