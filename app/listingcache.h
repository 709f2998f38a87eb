#pragma once

#include "folderchain.h"
#include "folderlisting.h"

#include <QString>

#include <unordered_map>
#include <vector>

// The folder listings of one clean run, so that the scan of each further type and storage root
// walks the tree without reading every folder again.
//
// A folder is known by its device and inode, so a folder reached through a link shares the
// listing of its real place. The listings follow what the run itself changes: removeFile and
// removeTree do what LocalFs::removeFile and TreeRemover::remove do and then drop what went from
// the listings. Everything else is assumed to stay as it is while the run lasts, so a cache lives
// for one run and no longer. Links are resolved again on every scan, since a removal elsewhere
// can leave them dangling.
class ListingCache
{
public:
    ListingCache() = default;
    ListingCache(const ListingCache&) = delete;
    ListingCache& operator=(const ListingCache&) = delete;

    bool removeFile(const QString& path);
    bool removeTree(const QString& path);

    // For the type scan: listings by number; a number stays the same folder's for the whole run.
    int find(const FolderChain::Id& id) const;
    int store(const FolderChain::Id& id, const FolderChain::Id& parent, FolderListing&& listing);
    bool holds(int record) const;
    const FolderChain::Id& idOf(int record) const { return records[size_t(record)].id; }
    FolderListing& listing(int record) { return records[size_t(record)].listing; }

private:
    struct Record {
        FolderChain::Id id;
        FolderChain::Id parent;
        bool valid = true;
        FolderListing listing;
    };
    struct IdHash {
        size_t operator()(const FolderChain::Id& id) const
        {
            return std::hash<unsigned long long>()(id.ino * 0x9E3779B97F4A7C15ull ^ id.dev);
        }
    };

    void forgetEntry(const QByteArray& path);
    void forgetFolderAndBelow(const FolderChain::Id& top);
    void forget(size_t record);
    void forgetAll();

    std::vector<Record> records;
    std::unordered_map<FolderChain::Id, int, IdHash> byId;
};
