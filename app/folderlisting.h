#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The entries of one folder as the type scan sees them: files, folders and links, each by its
// name's bytes, in the order the file system gives them. Names beginning with "." are left out,
// and so are FIFOs, sockets and devices. A link is kept as a link: what it leads to is looked at
// whenever the listing is used, since that may change while the listing stays the same.
class FolderListing
{
public:
    enum class Kind : unsigned char { File, Folder, Link };
    struct Entry {
        std::uint32_t offset; // of the name in the listing's bytes, each name ending in NUL
        std::uint16_t length;
        Kind kind;
        bool gone = false;       // removed since it was read
        std::int32_t child = -1; // a folder's own listing in a ListingCache, once known
    };

    // Reads the open folder fd with the help of buffer; false when the folder could not be read
    // to its end (what was read is kept).
    bool read(int fd, std::vector<char>& buffer);
    void clear();

    std::vector<Entry>& entries() { return list; }
    const std::vector<Entry>& entries() const { return list; }
    const char* name(const Entry& e) const { return bytes.data() + e.offset; }
    std::string_view nameView(const Entry& e) const { return {name(e), e.length}; }

    // Marks the entry of that name as gone; false when there is none.
    bool remove(std::string_view name);

private:
    std::vector<Entry> list;
    std::string bytes;
};
