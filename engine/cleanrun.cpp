#include "cleanrun.h"

#include "cleanreport.h"
#include "dryremovals.h"
#include "ezxpaths.h"
#include "namebytes.h"
#include "namematcher.h"
#include "passplan.h"
#include "realremovals.h"
#include "runroot.h"
#include "typescan.h"

namespace {

// The name, in the card's root, of a folder that a path of the card names.
QByteArray cardEntry(const QString& path)
{
    return NameBytes::encodeName(path.mid(EzxPaths::sdRoot().size() + 1));
}

} // namespace

CleanRun::Steps::Steps(CleanRun& run, Ask ask)
    : run(run)
    , ask(std::move(ask))
{}

FoundList CleanRun::Steps::scan(const QString& root, const QString& type)
{
    return run.scan(root, type);
}

void CleanRun::Steps::removeAll(const FoundList& found)
{
    run.removeFiles(found);
    run.purgeRecycler();
}

void CleanRun::Steps::removeAsked(const FoundList& found)
{
    run.removeAsked(found, ask);
    run.purgeRecycler();
}

CleanRun::CleanRun(CleanReport* report, DeletedLog* log)
    : report(report)
    , removals(std::make_unique<RealRemovals>(report, log))
{}

CleanRun::CleanRun(CleanReport* report, const Show& removed)
    : report(report)
    , removals(std::make_unique<DryRemovals>(removed))
{}

CleanRun::~CleanRun() = default;

// A run without questions reads each folder once; one with questions waits for answers, maybe for
// long, so each of its scans reads the folders afresh. Each root is opened once, now, and the card
// also for its recycle and system folders.
void CleanRun::run(const QStringList& types, const QStringList& roots, TypeList::Action action,
                   Steps& steps)
{
    const PassPlan plan(types, roots);
    if (action == TypeList::Action::Remove && removals->remembers())
        memory.emplace(plan);
    this->roots = {std::make_shared<RunRoot>(EzxPaths::sdRoot())};
    for (const QString& root : roots)
        if (root != this->roots.front()->path())
            this->roots.push_back(std::make_shared<RunRoot>(root));
    for (pass = 0; pass < int(plan.passes().size()); ++pass) {
        const PassPlan::Pass& step = plan.passes()[size_t(pass)];
        const FoundList found = steps.scan(plan.rootOf(step), plan.typeOf(step));
        if (action == TypeList::Action::Remove)
            steps.removeAll(found);
        else
            steps.removeAsked(found);
    }
    memory.reset();
    this->roots.clear();
}

FoundList CleanRun::scan(const QString& root, const QString& type)
{
    if (root == EzxPaths::systemFolder() && !root.isEmpty())
        return FoundList();
    if (memory)
        memory->listings.beginPass(pass);
    const Descriptor systemFolder = openSystemFolder();
    FoundList found = TypeScan::scan(root, NameMatcher(type),
                                     {runRoot(root), systemFolder.get(), EzxPaths::systemFolder(),
                                      runMemory(), removals->madeInThought(), report});
    return found;
}

void CleanRun::removeFiles(const FoundList& found)
{
    removals->removeAll(found, runMemory());
}

void CleanRun::removeAsked(const FoundList& found, const Ask& ask)
{
    removals->removeAsked(found, ask);
}

void CleanRun::purgeRecycler()
{
    const std::shared_ptr<RunRoot> card = runRoot(EzxPaths::sdRoot());
    const Descriptor cardFd = card->open(FolderChain::Access::Path);
    if (!cardFd.isOpen())
        return;
    const Descriptor systemFolder = card->openFolder(cardEntry(EzxPaths::systemFolder()));
    removals->purgeRecycler(cardFd.get(), systemFolder.get(), runMemory());
}

RunMemory* CleanRun::runMemory()
{
    return memory ? &*memory : nullptr;
}

// The root of the passes in progress at that path; outside them, and for another folder, the
// folder at that path opened now.
std::shared_ptr<RunRoot> CleanRun::runRoot(const QString& path) const
{
    for (const std::shared_ptr<RunRoot>& root : roots)
        if (root->path() == path)
            return root;
    return std::make_shared<RunRoot>(path);
}

// The card's system folder, from the card as the run opened it (O_PATH); none where the card has
// none, and the scans then look for it by its path.
Descriptor CleanRun::openSystemFolder() const
{
    return runRoot(EzxPaths::sdRoot())->openFolder(cardEntry(EzxPaths::systemFolder()));
}
