#pragma once

#include "foundlist.h"
#include "removals.h"
#include "runmemory.h"
#include "typelists.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CleanReport;
class DeletedLog;
class RunRoot;

// One clean run: every type of a list on every storage root, types outer and roots inner. A pass
// is the scan of one root for one type, the removal of what it found and the purge of the card's
// recycle folder after it.
//
// While the passes run, each root is the folder opened once at their start (and the card besides,
// for its recycle and system folders), and a run whose files go without a question remembers the
// folders of its scans for its later passes (RunMemory). Each removal checks that its folder is
// the one scanned: once per folder without questions, anew at every removal with them, whose
// answers may be minutes apart. Outside the passes, a step works on the folders as their paths
// name them now.
//
// A run's removals are made for real or, for a preview, simulated (Removals): that is chosen once,
// when the run is made, and the passes are the same either way.
class CleanRun
{
public:
    using Ask = Removals::Ask;
    // What a dry run shows: a file it would remove, or the recycle folder ("path/" for a folder).
    using Show = std::function<void(const QByteArray& path)>;

    // The steps of one pass: the scan, then the deletion pass of the list's action, which ends
    // with the purge. A caller whose steps are methods of its own (the window's) overrides them.
    class Steps
    {
    public:
        explicit Steps(CleanRun& run, Ask ask = {});
        virtual ~Steps() = default;
        virtual FoundList scan(const QString& root, const QString& type);
        // Every file goes without a question.
        virtual void removeAll(const FoundList& found);
        // A file goes only after ask says yes.
        virtual void removeAsked(const FoundList& found);

    protected:
        CleanRun& run;
        Ask ask;
    };

    // A run that removes: what stays is reported, what was removed or tried goes to
    // the log.
    CleanRun(CleanReport* report, DeletedLog* log);
    // A dry run, which removes nothing and shows each removal it simulates.
    CleanRun(CleanReport* report, const Show& removed);
    ~CleanRun();
    CleanRun(const CleanRun&) = delete;
    CleanRun& operator=(const CleanRun&) = delete;

    // The passes of a run: every type on every root, types outer, each made of the steps.
    void run(const QStringList& types, const QStringList& roots, TypeList::Action action,
             Steps& steps);

    // The steps a pass is made of. The scan of a root leaves out the card's system folder by what
    // it is, and finds nothing in the system folder itself.
    FoundList scan(const QString& root, const QString& type);
    void removeFiles(const FoundList& found);
    void removeAsked(const FoundList& found, const Ask& ask);
    void purgeRecycler();

private:
    std::shared_ptr<RunRoot> runRoot(const QString& path) const;
    Descriptor openSystemFolder() const;
    RunMemory* runMemory();

    CleanReport* report;
    std::unique_ptr<Removals> removals;
    std::optional<RunMemory> memory;             // of the passes in progress, without questions
    int pass = 0;                                // the pass in progress, in the run's plan
    std::vector<std::shared_ptr<RunRoot>> roots; // as the passes opened them, the card first
};
