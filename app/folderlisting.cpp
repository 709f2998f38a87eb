/*
 * Reads an open folder with getdents64 into two flat stores: a string holding the names back to
 * back, and a list of entries that point into it by offset. A removal only sets a flag on the
 * entry, so offsets and positions in the list stay valid until the next read or clear.
 */
#include "folderlisting.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kind of an entry whose type the file system did not give, from a look at the entry itself.
bool kindOf(int fd, const char* name, FolderListing::Kind* kind)
{
    // Without AT_SYMLINK_NOFOLLOW a link would be reported as what it leads to. An entry that
    // vanished since it was listed fails here, and the caller skips it.
    struct stat st {};
    if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISREG(st.st_mode))
        *kind = FolderListing::Kind::File;
    else if (S_ISDIR(st.st_mode))
        *kind = FolderListing::Kind::Folder;
    else if (S_ISLNK(st.st_mode))
        *kind = FolderListing::Kind::Link;
    else
        return false;
    return true;
}

} // namespace

void FolderListing::clear()
{
    list.clear();
    bytes.clear();
}

bool FolderListing::read(int fd, std::vector<char>& buffer)
{
    clear();
    for (;;) {
        const long n = ::getdents64(fd, buffer.data(), buffer.size());
        if (n == 0)
            return true;
        if (n < 0)
            return false;
        for (long offset = 0; offset < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + offset);
            // Records vary in length, and the step is taken before any continue, so a skipped
            // entry cannot stall the loop.
            offset += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.')
                continue;
            Kind kind;
            switch (entry->d_type) {
            case DT_REG:
                kind = Kind::File;
                break;
            case DT_DIR:
                kind = Kind::Folder;
                break;
            case DT_LNK:
                kind = Kind::Link;
                break;
            case DT_UNKNOWN:
                if (kindOf(fd, name, &kind))
                    break;
                continue;
            default:
                continue;
            }
            const size_t length = std::strlen(name);
            // The offset is the size before the name is added: "ab" then "c" get offsets 0 and 3,
            // as each name is stored with its NUL.
            list.push_back({std::uint32_t(bytes.size()), std::uint16_t(length), kind});
            bytes.append(name, length + 1);
        }
    }
}

bool FolderListing::remove(std::string_view name)
{
    for (Entry& e : list) {
        // Entries already gone are passed over, so a second removal of the same name returns
        // false.
        if (!e.gone && e.length == name.size() && nameView(e) == name) {
            e.gone = true;
            return true;
        }
    }
    return false;
}
