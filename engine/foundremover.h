#pragma once

#include "folderchain.h"
#include "foundlist.h"

#include <cstdint>
#include <vector>

class CleanReport;
class ListingCache;
struct RunMemory;

// Removes the files of a found list, each in the very folder the scan listed.
//
// A folder is opened step by step from the top folder of the scan, each step without following a
// link (but where the scan itself went through one) and checked to be the folder the scan found
// there: by device and inode, or on FAT, whose folders get new numbers when the system reads them
// again, by the way of names itself (FolderIdentity); the file is then removed relative to that
// folder, and a link in its place is removed as a link. Where the folder at that path is no longer
// the one scanned (replaced, moved, turned into a link to elsewhere), nothing is removed there. So
// a card folder that another user swaps for a link while a clean runs never sends a removal out of
// the card.
//
// With OncePerFolder the folders opened stay open for the next removals of the pass; with
// EveryRemoval each removal opens its folder afresh, for removals that may be minutes apart. On
// FAT a run with memory also holds the folders it removed files from open for its later passes
// (HeldFolders), and takes no change times where removals do not move them.
//
// With a report, every file that stays is reported to it: one that could not be removed, with the
// system's reason, and one whose folder is no longer the one scanned. A file already gone is not.
class FoundRemover
{
public:
    enum class Check { OncePerFolder, EveryRemoval };

    FoundRemover(const FoundList& list, RunMemory* memory, Check check,
                 CleanReport* report = nullptr);
    ~FoundRemover();
    FoundRemover(const FoundRemover&) = delete;
    FoundRemover& operator=(const FoundRemover&) = delete;

    // Removes the file of the entry; false for a folder's entry or when nothing was removed.
    bool remove(qsizetype index);
    // Removes every file of the list, in order.
    void removeAll();

private:
    bool removeFile(std::uint32_t folder, std::uint32_t file);
    int openFolder(std::uint32_t folder);
    bool pushTop(const FoundList::Folder& top);
    Descriptor openTop() const;
    bool onFat();
    int heldDescriptor(std::uint32_t folder);
    void leaveFolder();
    void tellLeft(const QByteArray& path, int error);

    const FoundList& list;
    RunMemory* memory;
    ListingCache* cache;
    Check check;
    CleanReport* report;
    FolderChain chain;
    std::vector<std::uint32_t> chainFolders; // the found list's folder at each level of chain
    std::vector<std::uint32_t> trail;
    std::int64_t current = -1; // the folder removals happen in now, for the listings
    std::int64_t failed = -1;  // a folder found not to be the scanned one in this pass
    FolderStamp before;        // the current folder's, before its removals
    bool stamped = false;      // before was taken
    bool removedHere = false;  // a file of the current folder was removed
    int fat = -1;              // whether the card is FAT, once looked at
    std::string topReal;       // where the top folder lies, as the system names it
    int failedError = 0;       // why: the system's error, or 0 for another folder in its place
};
