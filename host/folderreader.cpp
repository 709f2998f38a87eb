#include "folderreader.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr size_t BufferSize = 64 * 1024;

FolderReader::Kind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return FolderReader::Kind::File;
    if (S_ISDIR(mode))
        return FolderReader::Kind::Folder;
    if (S_ISLNK(mode))
        return FolderReader::Kind::Link;
    return FolderReader::Kind::Other;
}

} // namespace

FolderReader::FolderReader(int fd, std::vector<char>& buffer)
    : fd(fd)
    , buffer(buffer)
{
    // The buffer is never shrunk. Readers that share it must not take turns within a batch, since
    // one's fill overwrites the other's unread records.
    if (buffer.size() < BufferSize)
        buffer.resize(BufferSize);
}

bool FolderReader::fill()
{
    for (;;) {
        const long n = ::getdents64(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            done = true;
            return false;
        }
        filled = n;
        offset = 0;
        return true;
    }
}

bool FolderReader::next(Entry* entry)
{
    if (done || (offset >= filled && !fill()))
        return false;
    const auto* d = reinterpret_cast<const dirent64*>(buffer.data() + offset);
    offset += d->d_reclen;
    entry->name = std::string_view(d->d_name, std::strlen(d->d_name));
    switch (d->d_type) {
    case DT_REG:
        entry->kind = Kind::File;
        break;
    case DT_DIR:
        entry->kind = Kind::Folder;
        break;
    case DT_LNK:
        entry->kind = Kind::Link;
        break;
    case DT_UNKNOWN: {
        struct stat st {};
        // An entry that cannot be looked at, perhaps removed meanwhile, counts as Other and the
        // read goes on.
        entry->kind = ::fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
                          ? kindOfMode(st.st_mode)
                          : Kind::Other;
        break;
    }
    default:
        entry->kind = Kind::Other;
    }
    return true;
}
