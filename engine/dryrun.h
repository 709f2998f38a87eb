#pragma once

#include "descriptor.h"
#include "folderid.h"

#include <QByteArray>

#include <string>
#include <string_view>
#include <unordered_set>

// The removals of a clean, simulated: the entries it would remove and the folders its
// recycler purges would take, so that a type scan can see the tree as the clean would leave it
// while nothing on disk changes.
//
// An entry is known by the folder that holds it (device and inode) and its name, as a removal
// knows it. A link is followed step by step against what would be gone, the way the system would
// follow it after the removals: a link to a removed file, or through a purged folder, leads
// nowhere.
class DryRun
{
public:
    // Takes the entry as removed; false when it is gone already.
    bool remove(const FolderId& folder, std::string_view name);
    // Takes the folder tree at path as purged, as the recycler purge would remove it: a folder
    // with everything in it, a link or a file as such. False when nothing is there (any more).
    bool purge(const QByteArray& path, bool* wasFolder);
    // The same for the entry name of the open folder parentFd, kept to its file system and out
    // of the card's system folder, open as systemFolderFd (-1: none), as TreeRemover::removeEntry
    // is: what they keep out stays, with the folders that hold it, and only those folders' other
    // entries go. False when the entry itself would stay.
    bool purgeEntry(int parentFd, const QByteArray& name, int systemFolderFd, bool* wasFolder);

    bool isGone(const FolderId& folder, std::string_view name) const;
    bool isGoneFolder(const FolderId& id) const;
    // Whether the link of that name in the open folder leads nowhere after the removals.
    bool leadsNowhere(int folderFd, std::string_view name) const;

    struct EntryHash {
        size_t operator()(const std::pair<FolderId, std::string>& entry) const;
    };

private:
    bool follow(int dirFd, std::string_view path, int& hops, Descriptor* folder) const;
    bool forgetTree(Descriptor fd, const FolderStamp& stamp, int parentFd, int systemFolderFd);

    std::unordered_set<std::pair<FolderId, std::string>, EntryHash> goneEntries;
    std::unordered_set<FolderId, FolderIdHash> goneFolders;
};
