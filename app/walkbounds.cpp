#include "walkbounds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// More folders above one another than any tree holds; going up ends after so many steps even
// where ".." never comes to an end.
constexpr int MaxSteps = 1 << 20;

// The mount, where the system tells it; else the device alone, and a bind mount of the same file
// system is not told apart.
std::uint64_t fileSystemIn(const struct statx& st)
{
    if (st.stx_mask & STATX_MNT_ID)
        return st.stx_mnt_id;
    return (std::uint64_t(st.stx_dev_major) << 32 | st.stx_dev_minor) | 1ull << 63;
}

} // namespace

WalkBounds::WalkBounds(int topFd, int excludedFd)
{
    bounded = fileSystemOf(topFd, &fileSystem);
    excludes = excludedFd >= 0 && FolderId::ofDescriptor(excludedFd, &excluded);
}

bool WalkBounds::fileSystemOf(int fd, std::uint64_t* fileSystem)
{
    struct statx st {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MNT_ID, &st) != 0)
        return false;
    *fileSystem = fileSystemIn(st);
    return true;
}

bool WalkBounds::mayEnter(int fd, const FolderId& id) const
{
    if (excludes && id == excluded)
        return false;
    if (!bounded)
        return true;
    std::uint64_t here = 0;
    return fileSystemOf(fd, &here) && here == fileSystem;
}

bool WalkBounds::look(int fd, FolderStamp* stamp, bool* mayEnter) const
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
    *mayEnter =
        !(excludes && stamp->id == excluded) && (!bounded || fileSystemIn(st) == fileSystem);
    return true;
}

bool WalkBounds::mayEnterThroughLink(int fd, const FolderId& top) const
{
    return firstMetGoingUp(fd, &top) == Met::Top;
}

bool WalkBounds::isInsideExcluded(int fd) const
{
    return excludes && firstMetGoingUp(fd, nullptr) == Met::Excluded;
}

// Goes up from the folder open as fd (itself first) until it meets the top folder, the system
// folder or the root of the file system; a folder that cannot be opened or looked at on the way
// counts as the root, so that what cannot be told is never taken for inside.
WalkBounds::Met WalkBounds::firstMetGoingUp(int fd, const FolderId* top) const
{
    int here = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    FolderId id;
    Met met = Met::Neither;
    for (int step = 0; here >= 0 && step < MaxSteps && FolderId::ofDescriptor(here, &id); ++step) {
        if (excludes && id == excluded) {
            met = Met::Excluded;
            break;
        }
        if (top && id == *top) {
            met = Met::Top;
            break;
        }
        const int up = ::openat(here, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        FolderId above;
        const bool atRoot = up < 0 || !FolderId::ofDescriptor(up, &above) || above == id;
        ::close(here);
        here = up;
        if (atRoot)
            break;
    }
    if (here >= 0)
        ::close(here);
    return met;
}
