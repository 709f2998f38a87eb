#pragma once

#include "descriptor.h"
#include "folderid.h"

#include <list>
#include <string>
#include <unordered_map>

// The card folders a clean run holds open from one pass to the next, on a card that numbers its
// folders anew (FAT), where opening a folder again costs a request to the file system for every
// name on its way (FAT through FUSE).
//
// A descriptor leads to its folder wherever the folder goes, and on FAT, which has no links and
// whose folders rename cannot take off their file system, a folder once checked cannot come to
// lie outside the card. So a held folder is used again as long as the system names it at the path
// the run expects (its name in /proc/self/fd): a folder renamed, moved (into the card's system
// folder, say) or removed since is named otherwise, and is opened again step by step instead. The
// number held is bounded (see limitFor); the least recently used one goes first. While a folder is
// held the system keeps it in memory, so it keeps its number on FAT too.
class HeldFolders
{
public:
    HeldFolders();
    HeldFolders(const HeldFolders&) = delete;
    HeldFolders& operator=(const HeldFolders&) = delete;

    // The held descriptor of the folder known by key, when the system names it realPath now, and
    // the folder's identity as it was held; -1 otherwise. The descriptor stays held.
    int find(const std::string& key, const std::string& realPath, FolderId* id = nullptr);
    // Holds a copy of fd, the folder known by key.
    void hold(const std::string& key, int fd);

    // How many folders are held with an open-file limit of that many: all but 4,096 of a large
    // limit, at most 16,384 (a card of a million files has about 11,000 folders), a quarter of a
    // small one.
    static size_t limitFor(size_t openFiles);

private:
    struct Held {
        std::string key;
        Descriptor fd;
        FolderId id;
    };
    void drop(std::list<Held>::iterator it);

    std::list<Held> order; // the most recently used first
    std::unordered_map<std::string, std::list<Held>::iterator> folders;
    size_t limit;
};
