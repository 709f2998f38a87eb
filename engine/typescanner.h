#pragma once

#include "foundlist.h"

#include <QString>

#include <memory>

class CleanReport;
class DryRun;
class ListingCache;
class NameMatcher;
class RunRoot;

// The type scan: walks one folder tree and returns its found list.
//
// The found list holds, for every folder visited, one empty entry followed by the full paths of
// the folder's matching files, and after them the found lists of its subfolders. Files and
// subfolders come in name order, letter case ignored (names that differ only in case by their
// bytes). Names beginning with "." are neither listed nor entered.
//
// Every folder is visited once at most, known by its device and inode, however many links lead
// to it: where the walk comes to a folder it has visited already (through a link, or as a plain
// subfolder that a link led to before), that entry adds nothing to the found list, as a link out
// of the tree adds nothing. So a folder's files are found once, under the path by which the walk,
// in name order, came to the folder first, and a tree costs one walk of its folders whatever its
// links.
//
// A file is a regular file, also through a link; a link to a folder is entered unless its target
// lies outside the tree being scanned (a link to "/" on the card must not expose the whole system
// to a clean). The walk stays on the file system of its top folder, and the excluded folder, known
// by its device and inode, is never entered: not through a link, not into it, not as a bind
// mount, and a top folder that is it or lies in it gives an empty found list. FIFOs, sockets and
// devices are never opened. The walk needs no recursion and keeps a bounded number of folders
// open, so any depth is walked; a folder that cannot be read adds only its empty entry, and is
// told to the report, if any, at that moment with the system's reason. Where the process is out
// of descriptors, the walk lets go of the folders it holds open and opens them again as needed.
//
// With a cache, folders whose listing it holds are not read again, and those read are kept in
// it as far as the run's later passes need them; the scan is announced to the cache first
// (ListingCache::beginScan). With a dry run, the scan sees the tree as the removals made in
// thought would leave it. With a run's root, the top folder is that root as the run opened it,
// and the found list keeps it for the removals.
struct ScanOptions {
    ScanOptions(ListingCache* cache = nullptr, const QString& excludedDir = QString(),
                const DryRun* dryRun = nullptr, std::shared_ptr<RunRoot> root = nullptr,
                int excludedFd = -1, CleanReport* report = nullptr)
        : cache(cache)
        , excludedDir(excludedDir)
        , dryRun(dryRun)
        , root(std::move(root))
        , excludedFd(excludedFd)
        , report(report)
    {}

    ListingCache* cache;
    QString excludedDir; // the excluded folder by its path, where excludedFd is -1
    const DryRun* dryRun;
    std::shared_ptr<RunRoot> root;
    int excludedFd;      // the excluded folder, open (O_PATH will do), or -1
    CleanReport* report; // told of every folder that could not be read
};

class TypeScanner
{
public:
    static FoundList scan(const QString& dir, const NameMatcher& matcher,
                          const ScanOptions& options = {});
};
