#pragma once

#include "folderid.h"

#include <list>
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
// number kept is bounded (see limitFor); the least recently used one goes first. While a folder is
// kept the system keeps it in memory, so it keeps its number on FAT too.
class KeptFolders
{
public:
    KeptFolders();
    ~KeptFolders();
    KeptFolders(const KeptFolders&) = delete;
    KeptFolders& operator=(const KeptFolders&) = delete;

    // The kept descriptor of the folder known by key, when the system names it realPath now, and
    // the folder's identity as it was kept; -1 otherwise. The descriptor stays the keeper's.
    int find(const std::string& key, const std::string& realPath, FolderId* id = nullptr);
    // Keeps a copy of fd, the folder known by key.
    void keep(const std::string& key, int fd);

    // How many folders are kept with an open-file limit of that many: all but 4,096 of a large
    // limit, at most 16,384 (a card of a million files has about 11,000 folders), a quarter of a
    // small one.
    static size_t limitFor(size_t openFiles);

private:
    struct Kept {
        std::string key;
        int fd;
        FolderId id;
    };
    void drop(std::list<Kept>::iterator it);

    std::list<Kept> order; // the most recently used first
    std::unordered_map<std::string, std::list<Kept>::iterator> folders;
    size_t limit;
};
