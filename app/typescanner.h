#pragma once

#include "foundlist.h"

#include <QString>

class DryRun;
class ListingCache;
class NameMatcher;

// The type scan: walks one folder tree and returns its found list.
//
// The found list holds, for every folder visited, one empty entry followed by the full paths of
// the folder's matching files, and after them the found lists of its subfolders. Files and
// subfolders come in name order, letter case ignored (names that differ only in case by their
// bytes). Names beginning with "." are neither listed nor entered.
//
// A file is a regular file, also through a link; a link to a folder is entered unless its target
// already lies on the path of the current descent, lies outside the tree being scanned (a link
// to "/" on the card must not expose the whole system to a clean), or is the excluded folder or
// lies inside it. FIFOs, sockets and devices are never opened. The walk needs no recursion and
// keeps a bounded number of folders open, so any depth is walked; a folder that cannot be read
// adds only its empty entry.
//
// With a cache, folders whose listing it holds are not read again, and those read are kept in
// it as far as the run's later passes need them; the scan is announced to the cache first
// (ListingCache::beginScan). With a dry run, the scan sees the tree as the removals made in
// thought would leave it.
struct ScanOptions {
    ScanOptions(ListingCache* cache = nullptr, const QString& excludedDir = QString(),
                const DryRun* dryRun = nullptr)
        : cache(cache)
        , excludedDir(excludedDir)
        , dryRun(dryRun)
    {}

    ListingCache* cache;
    QString excludedDir; // links into it are not entered
    const DryRun* dryRun;
};

class TypeScanner
{
public:
    static FoundList scan(const QString& dir, const NameMatcher& matcher,
                          const ScanOptions& options = {});
};
