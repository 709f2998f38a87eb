#include "folderrecheck.h"

#include <sys/vfs.h>

namespace {

// statfs's f_type of the file systems that number folders anew when they read them again.
constexpr long MsdosMagic = 0x4d44;     // the kernel's msdos and vfat
constexpr long ExfatMagic = 0x2011BAB0; // the kernel's exFAT
constexpr long FuseMagic = 0x65735546;  // any FUSE file system: its numbers are libfuse's own

} // namespace

bool FolderRecheck::isSame(int fd, const FolderId& expected, const FolderId* parent, bool viaLink,
                           FolderId* now)
{
    if (!FolderId::ofDescriptor(fd, now))
        return false;
    if (*now == expected)
        return true;
    // A link may have been swapped in where the scan went through one: only its target's
    // identity tells it.
    if (viaLink || now->dev != expected.dev || (parent && parent->dev != now->dev))
        return false;
    return !keepsNumbers(fd);
}

bool FolderRecheck::keepsNumbers(int fd)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return true;
    const long type = long(fs.f_type);
    return type != MsdosMagic && type != ExfatMagic && type != FuseMagic;
}
