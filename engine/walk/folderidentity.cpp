#include "folderidentity.h"

#include "descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

namespace {

// More folders above one another than any tree holds: going up ends after so many steps even
// where ".." never comes to an end.
constexpr int MaxSteps = 1 << 20;

// statfs's f_type of the file systems that number folders anew when they read them again.
constexpr long MsdosMagic = 0x4d44;     // the kernel's msdos and vfat
constexpr long ExfatMagic = 0x2011BAB0; // the kernel's exFAT
constexpr long FuseMagic = 0x65735546;  // any FUSE file system: its numbers are libfuse's own

// The mount, where the system tells it; else the device alone, and a bind mount of the same file
// system is not set apart.
std::uint64_t fileSystemIn(const struct statx& st)
{
    if (st.stx_mask & STATX_MNT_ID)
        return st.stx_mnt_id;
    return (std::uint64_t(st.stx_dev_major) << 32 | st.stx_dev_minor) | 1ull << 63;
}

} // namespace

FolderIdentity::FolderIdentity(int topFd, int systemFolderFd)
{
    bounded = fileSystemOf(topFd, &fileSystem);
    hasSystemFolder = systemFolderFd >= 0 && FolderId::ofDescriptor(systemFolderFd, &systemFolder);
}

bool FolderIdentity::fileSystemOf(int fd, std::uint64_t* fileSystem)
{
    struct statx st {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MNT_ID, &st) != 0)
        return false;
    *fileSystem = fileSystemIn(st);
    return true;
}

bool FolderIdentity::mayEnter(int fd, const FolderId& id) const
{
    if (hasSystemFolder && id == systemFolder)
        return false;
    if (!bounded)
        return true;
    std::uint64_t here = 0;
    return fileSystemOf(fd, &here) && here == fileSystem;
}

bool FolderIdentity::look(int fd, FolderStamp* stamp, bool* mayEnter) const
{
    struct statx st {};
    const unsigned wanted = STATX_INO | STATX_CTIME | STATX_MNT_ID;
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, wanted, &st) != 0 ||
        (st.stx_mask & (STATX_INO | STATX_CTIME)) != (STATX_INO | STATX_CTIME)) {
        // Where the system cannot tell so much at once, one look for each.
        if (!FolderStamp::ofDescriptor(fd, stamp))
            return false;
        *mayEnter = this->mayEnter(fd, stamp->id);
        return true;
    }
    stamp->id = {makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino};
    stamp->changedSeconds = st.stx_ctime.tv_sec;
    stamp->changedNanoseconds = st.stx_ctime.tv_nsec;
    *mayEnter = !(hasSystemFolder && stamp->id == systemFolder) &&
                (!bounded || fileSystemIn(st) == fileSystem);
    return true;
}

bool FolderIdentity::liesBelow(int fd, const FolderId& top) const
{
    return firstMetGoingUp(fd, &top) == Met::Top;
}

bool FolderIdentity::isInsideSystemFolder(int fd) const
{
    return hasSystemFolder && firstMetGoingUp(fd, nullptr) == Met::SystemFolder;
}

// Goes up from the folder open as fd (itself first) until it meets the top folder, the system
// folder or the root of the file system; a folder that cannot be opened or looked at on the way
// counts as the root, so that what cannot be known is never taken for inside.
FolderIdentity::Met FolderIdentity::firstMetGoingUp(int fd, const FolderId* top) const
{
    Descriptor here(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    FolderId id;
    for (int step = 0; here.isOpen() && step < MaxSteps && FolderId::ofDescriptor(here.get(), &id);
         ++step) {
        if (hasSystemFolder && id == systemFolder)
            return Met::SystemFolder;
        if (top && id == *top)
            return Met::Top;
        Descriptor up(::openat(here.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        FolderId above;
        if (!up.isOpen() || !FolderId::ofDescriptor(up.get(), &above) || above == id)
            break;
        here = std::move(up);
    }
    return Met::Neither;
}

bool FolderIdentity::isSame(int fd, const FolderId& expected, const FolderId* parent, bool viaLink,
                            FolderId* now)
{
    if (!FolderId::ofDescriptor(fd, now))
        return false;
    if (*now == expected)
        return true;
    // A link may have been swapped in where the scan went through one: only its target's
    // identity shows it.
    if (viaLink || now->dev != expected.dev || (parent && parent->dev != now->dev))
        return false;
    return !keepsNumbers(fd);
}

bool FolderIdentity::keepsNumbers(int fd)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return true;
    const long type = long(fs.f_type);
    return type != MsdosMagic && type != ExfatMagic && type != FuseMagic;
}
