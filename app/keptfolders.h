#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// Descriptors of card folders that a clean run keeps from one pass to the next, where opening a
// folder again costs a request to the file system for every name on its way (FAT through FUSE).
//
// A descriptor leads to its folder wherever the folder goes, and on FAT, which has no links and
// whose folders rename cannot take off their file system, a folder once checked cannot come to
// lie outside the card. So a kept folder is used again as long as the system names it at the path
// the run expects (its name in /proc/self/fd): a folder renamed, moved (into the card's system
// folder, say) or removed since is named otherwise, and is opened again step by step instead. The
// number kept is bounded; the least recently used one goes first.
class KeptFolders
{
public:
    KeptFolders();
    ~KeptFolders();
    KeptFolders(const KeptFolders&) = delete;
    KeptFolders& operator=(const KeptFolders&) = delete;

    // The kept descriptor of the folder known by key, when the system names it realPath now; -1
    // otherwise. It stays the keeper's.
    int find(const std::string& key, const std::string& realPath);
    // Keeps a copy of fd, the folder known by key.
    void keep(const std::string& key, int fd);

    // The path by which the system names the open file, or empty.
    static std::string realPathOf(int fd);

private:
    struct Kept {
        int fd;
        std::uint64_t used;
    };
    void dropOldest();

    std::unordered_map<std::string, Kept> folders;
    std::uint64_t clock = 0;
    size_t limit;
};
