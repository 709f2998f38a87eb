#pragma once

#include "foundlist.h"

#include <QString>

#include <memory>

class CleanReport;
class DryRun;
class NameMatcher;
struct RunMemory;
class RunRoot;

// The type scan: walks one folder tree and returns its found list.
class TypeScan
{
public:
    // What a scan is lent by the run it is part of; a scan on its own needs none of it.
    struct Run {
        // The top folder as the run opened it; none: the top is opened by its path.
        std::shared_ptr<RunRoot> root;
        // The card's system folder, open (O_PATH will do), or -1: then looked up by its path.
        int systemFolderFd = -1;
        QString systemFolder;
        // The run's listings and held folders; none for a run with questions.
        RunMemory* memory = nullptr;
        // The removals of a dry run, which the scan sees as made.
        const DryRun* dry = nullptr;
        // Told of every folder that could not be read, at that moment, with the system's reason.
        CleanReport* report = nullptr;
    };

    // The found list of dir for the type of matcher. For every folder visited it holds one empty
    // entry, then the full paths of the folder's matching files, then the found lists of its
    // subfolders. Files and subfolders come in name order, letter case ignored (names that differ
    // only in case by their bytes); names beginning with "." are neither listed nor entered. A
    // file is a regular file, also through a link; FIFOs, sockets and devices are never opened.
    //
    // Every folder is visited once, however many links lead to it: its files are found under the
    // path by which the walk, in name order, came to it first; a link that leads out of the tree,
    // or to a folder visited already, adds nothing. The walk stays on the top's file system and
    // never enters the card's system folder (FolderWalk); a top folder that is the system folder
    // or lies in it gives an empty found list. A folder that cannot be read adds only its empty
    // entry. Where the process is out of descriptors, the walk lets go of the folders it holds
    // open and opens them again as needed.
    //
    // With the run's memory, folders whose listing it holds are not read again, and those read
    // are kept as far as the run's later passes need them. With a dry run, the scan sees the tree
    // as the simulated removals would leave it.
    static FoundList scan(const QString& dir, const NameMatcher& matcher, const Run& run);
    static FoundList scan(const QString& dir, const NameMatcher& matcher);
};
