#pragma once

#include "folderid.h"
#include "namematcher.h"
#include "passplan.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What one clean run remembers of the folders it has listed, so that the scans of its later
// passes walk the tree without reading every folder again.
//
// A run knows all its passes at its start: the cache is made of the run's own PassPlan. So a
// listing keeps only what a later pass can still use: the folder's subfolders and links, and the
// files whose names a later pass's type matches. A card of a million files thus costs memory by
// its folders and its junk, not by its files.
//
// A listing is used only for the very folder it was read of, and only while the folder is
// unchanged where the walk looks at it: a folder with subfolders or links is opened at every visit
// and its listing used while its device, inode and change time are those it was read with; a
// folder without either is taken as its parent's listing names it, which shows that the entry
// is still that folder. So a folder replaced, moved or turned into a link is read again, and so is
// one the walk opens whose entries changed. The run's own removals keep the listings true: they
// drop the removed names and take the folder's new change time, as long as nothing else changed
// the folder meanwhile. The removals never depend on the listings: they check their folders
// themselves (FoundRemover).
//
// The run gives the cache the index of the pass of its plan is scanning, so the cache knows which
// types may still come to each folder.
class ListingCache
{
public:
    // One listed folder.
    struct Listing {
        FolderStamp stamp;
        std::string names;                     // every name below, each ending in NUL
        std::vector<std::uint32_t> subfolders; // plain folders, in name order
        std::vector<FolderId> childIds;        // parallel to subfolders: each one's, once known
        std::vector<std::uint32_t> links;      // links, resolved anew at every visit
        std::vector<std::uint32_t> files;      // files a later pass may find, in name order
        std::vector<bool> gone;                // parallel to files: removed by the run
        std::vector<std::int32_t> lastPass;    // parallel to files: the last pass that may find
                                               // each one (the cache fills it in when stored)

        std::string_view name(std::uint32_t at) const;
        std::uint32_t add(std::string_view name);
    };

    explicit ListingCache(const PassPlan& plan);
    ListingCache(const ListingCache&) = delete;
    ListingCache& operator=(const ListingCache&) = delete;

    // The pass of the plan at that index begins its scan.
    void beginPass(int pass);
    // Whether a later pass may come to the folders the current scan lists.
    bool keepsListings() const { return laterCount > 0; }
    // Whether a later pass may find a file of this name.
    bool mattersLater(std::string_view name) const;

    // The listing of a folder whose stamp is this one now, or none.
    const Listing* find(const FolderStamp& stamp) const;
    // The listing of the folder, as it was last known; for a folder that a parent whose listing
    // is in use names, so that it is the same folder still.
    const Listing* findKnown(const FolderId& id) const;
    bool holds(const FolderId& id) const { return listings.count(id) > 0; }
    // The subfolder of that name in the parent's listing is this folder; nothing when the parent
    // has no listing of that stamp.
    void noteChild(const FolderStamp& parent, std::string_view name, const FolderId& child);
    void store(Listing&& listing);
    // Drops the files that were removed and those that neither the current pass (which may come
    // to the folder again, through a link) nor a later one can find; called at a visit.
    void prune(const FolderStamp& stamp);

    // The run removes files from a folder: before the first, the folder's stamp as it is then;
    // after the last, its new stamp.
    void beginRemovals(const FolderStamp& now);
    void fileRemoved(const FolderId& folder, std::string_view name);
    void endRemovals(const FolderStamp& after);
    // The run purged a subfolder of parent (the recycle folder), which was the folder top when
    // the purge began: the listings of top and of every folder below it are dropped, to be read
    // anew if the folders are still there, and where top is gone the parent's listing no longer
    // names it. Change times cannot tell this where they move too coarsely (tmpfs, within one
    // clock tick) or never (FAT through FUSE).
    void purged(int parentFd, std::string_view name, const FolderId& top);

private:
    // A type of the run and the last pass of it that may come to a root's folders.
    struct TypeUse {
        std::int32_t lastPass;
        int matcher;
    };

    Listing* listingOf(const FolderId& id);
    void forgetTree(const FolderId& top);
    void planUses();
    bool overlaps(int root, int other) const;
    std::int32_t lastPassOf(std::string_view name) const;

    PassPlan plan;
    std::vector<QByteArray> rootsReal; // where each root really lies, to find overlapping roots
    std::vector<NameMatcher> matchers; // one per type of the run
    // Per root, every type of the run once, latest last pass first: a pass finds the types of the
    // passes still to come as a prefix of its root's list.
    std::vector<std::vector<TypeUse>> uses;
    std::int32_t currentPass = -1; // the current pass
    int currentRoot = 0;
    size_t laterCount = 0; // of uses[currentRoot]: those of a pass after the current one
    std::unordered_map<FolderId, Listing, FolderIdHash> listings;
};
