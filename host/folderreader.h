#pragma once

#include <string_view>
#include <vector>

// Reads the entries of an open folder straight from the kernel, names as bytes.
//
// Each entry comes with its kind as the file system gives it; where the file system gives none,
// the entry itself is looked at (a link is not followed). The reader works relative to the
// folder's descriptor only, so it never depends on a path, and it does not own the descriptor.
class FolderReader
{
public:
    enum class Kind : unsigned char { File, Folder, Link, Other };
    struct Entry {
        std::string_view name; // valid until the next call of next()
        Kind kind;
    };

    // The buffer is shared by the readers of one walk; it is sized on first use.
    FolderReader(int fd, std::vector<char>& buffer);

    // The next entry, "." and ".." included; false at the end or on a read error.
    bool next(Entry* entry);
    // True when the folder could not be read to its end, and the system's reason why.
    bool failed() const { return error != 0; }
    int reason() const { return error; }

private:
    bool fill();

    int fd;
    std::vector<char>& buffer;
    long filled = 0;
    long offset = 0;
    int error = 0;
    bool done = false;
};
