#pragma once

#include "foundlist.h"
#include "listingcache.h"
#include "runmemory.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CleanReport;
class DeletedLog;
class DryRun;
class RunRoot;

// One clean run: every type on every storage root, types outer and roots inner. A pass is the
// scan of one root for one type, the removal of what it found and the purge of the card's recycle
// folder after it.
//
// While the passes run, each root is the folder opened once at their start (and the card besides,
// for its recycle and system folders), and a run without questions keeps the folder listings of
// its scans for its later passes. Each removal checks that its folder is the one scanned: once per
// folder in a run without questions, anew at every removal in one with questions, whose answers
// may be minutes apart. What stays is told to the report; what was removed or tried goes to the
// log. Outside the passes, a step works on the folders as their paths name them now.
//
// A dry run removes nothing: its removals and purges are made in thought (see DryRun), so that
// each scan sees the tree as the earlier passes would leave it, and each is shown as it is made.
class CleanRun
{
public:
    enum class Mode { Unattended, Asking };
    // Whether the file at path goes: the question of a run with questions.
    using Ask = std::function<bool(const QString& path)>;
    // One pass: the steps that scan, remove and purge.
    using Pass = std::function<void(const QString& root, const QString& type)>;
    // What a dry run shows: a file it would remove, or the recycle folder ("path/" for a folder).
    using Show = std::function<void(const QByteArray& path)>;

    CleanRun(CleanReport* report, DeletedLog* log);
    CleanRun(CleanReport* report, DryRun* dry, const Show& removed);
    ~CleanRun();
    CleanRun(const CleanRun&) = delete;
    CleanRun& operator=(const CleanRun&) = delete;

    // The passes of a run: every type on every root, types outer, each handed to pass.
    void run(const QStringList& types, const QStringList& roots, Mode mode, const Pass& pass);

    // The steps of a pass. The scan of a root leaves out the card's system folder by what it is,
    // and finds nothing in the system folder itself.
    FoundList scan(const QString& root, const QString& type);
    // Every file goes without a question; every entry is logged, whether or not its file could
    // be removed.
    void removeFiles(const FoundList& found);
    // A file goes only after its yes, and is logged then.
    void removeAsked(const FoundList& found, const Ask& ask);
    // The card's recycle folder goes, with everything in it: from the card as the run opened it,
    // on the card's file system alone and never into its system folder.
    void purgeRecycler();
    // The purge itself, from the card's folder (-1 for no system folder): the recycle folder goes
    // and the listings, if any, are told; whether all of it went.
    static bool purgeWithListings(int cardFd, int excluded, ListingCache* listings,
                                  CleanReport* report);

private:
    std::shared_ptr<RunRoot> runRoot(const QString& path) const;
    Descriptor openSystemFolder() const;
    RunMemory* runMemory();
    void removeInThought(const FoundList& found);
    void purgeForReal(int cardFd, int excluded);
    void purgeInThought(int cardFd, int excluded);

    CleanReport* report;
    DeletedLog* log = nullptr;
    DryRun* dry = nullptr;
    Show removed;
    std::optional<RunMemory> memory;             // of the passes in progress, without questions
    int passIndex = 0;                           // the pass in progress
    std::vector<std::shared_ptr<RunRoot>> roots; // as the passes opened them, the card first
};
