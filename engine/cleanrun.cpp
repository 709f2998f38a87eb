#include "cleanrun.h"

#include "cleanreport.h"
#include "deletedlog.h"
#include "dryrun.h"
#include "ezxpaths.h"
#include "foundremover.h"
#include "namebytes.h"
#include "namematcher.h"
#include "passplan.h"
#include "runroot.h"
#include "treeremover.h"
#include "typescanner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name, in the card's root, of a folder that a path of the card names.
QByteArray cardEntry(const QString& path)
{
    return NameBytes::encodeName(path.mid(EzxPaths::sdRoot().size() + 1));
}

} // namespace

CleanRun::CleanRun(CleanReport* report, DeletedLog* log)
    : report(report)
    , log(log)
{}

CleanRun::CleanRun(CleanReport* report, DryRun* dry, const Show& removed)
    : report(report)
    , dry(dry)
    , removed(removed)
{}

CleanRun::~CleanRun() = default;

// A run without questions reads each folder once; one with questions waits for answers, maybe for
// long, so each of its scans reads the folders afresh. Each root is opened once, now, and the card
// also for its recycle and system folders.
void CleanRun::run(const QStringList& types, const QStringList& roots, Mode mode, const Pass& pass)
{
    const PassPlan plan(types, roots);
    if (mode == Mode::Unattended && !dry)
        listings.emplace(plan);
    this->roots = {std::make_shared<RunRoot>(EzxPaths::sdRoot())};
    for (const QString& root : roots)
        if (root != this->roots.front()->path())
            this->roots.push_back(std::make_shared<RunRoot>(root));
    for (const PassPlan::Pass& step : plan.passes())
        pass(plan.rootOf(step), plan.typeOf(step));
    listings.reset();
    this->roots.clear();
}

FoundList CleanRun::scan(const QString& root, const QString& type)
{
    if (root == EzxPaths::excludedDir() && !root.isEmpty())
        return FoundList();
    if (cache())
        cache()->beginScan(root, type);
    const int excluded = openExcludedDir();
    FoundList found =
        TypeScanner::scan(root, NameMatcher(type),
                          {cache(), EzxPaths::excludedDir(), dry, runRoot(root), excluded, report});
    if (excluded >= 0)
        ::close(excluded);
    return found;
}

void CleanRun::removeFiles(const FoundList& found)
{
    if (dry)
        return removeInThought(found);
    FoundRemover(found, cache(), FoundRemover::Check::OncePerFolder, report).removeAll();
    if (log)
        log->append(found);
}

// A file found again through a link once it is gone in thought is not shown twice, as its second
// removal would find nothing.
void CleanRun::removeInThought(const FoundList& found)
{
    const std::vector<FoundList::Folder>& folders = found.folders();
    for (std::uint32_t folder = 0; folder < folders.size(); ++folder) {
        const QByteArray path = found.folderPath(folder) + '/';
        for (std::uint32_t file = folders[folder].firstFile; file < found.filesEnd(folder);
             ++file) {
            const std::string_view name = found.fileName(file);
            if (dry->remove(folders[folder].id, name) && removed)
                removed(path + QByteArray(name.data(), qsizetype(name.size())));
        }
    }
}

void CleanRun::removeAsked(const FoundList& found, const Ask& ask)
{
    FoundRemover remover(found, cache(), FoundRemover::Check::EveryRemoval, report);
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (ask(found.at(i)) && !dry) {
            remover.remove(i);
            if (log)
                log->append(found, i);
        }
    }
}

void CleanRun::purgeRecycler()
{
    const std::shared_ptr<RunRoot> card = runRoot(EzxPaths::sdRoot());
    const int cardFd = card->open(FolderChain::Access::Path);
    if (cardFd < 0)
        return;
    const int excluded = card->openFolder(cardEntry(EzxPaths::excludedDir()));
    if (dry)
        purgeInThought(cardFd, excluded);
    else
        purgeForReal(cardFd, excluded);
    for (const int fd : {cardFd, excluded})
        if (fd >= 0)
            ::close(fd);
}

void CleanRun::purgeForReal(int cardFd, int excluded)
{
    purgeWithListings(cardFd, excluded, listings ? &*listings : nullptr, report);
}

// The purge removes the recycle folder from the card, and tells the listings what it changed, so
// that the later passes see the card as the purge left it. Whether all of it went.
bool CleanRun::purgeWithListings(int cardFd, int excluded, ListingCache* listings,
                                 CleanReport* report)
{
    const QByteArray recycler = cardEntry(EzxPaths::recyclerDir());
    struct stat st {};
    const bool folder = ::fstatat(cardFd, recycler.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    const bool purged =
        TreeRemover::removeEntry(cardFd, recycler, EzxPaths::recyclerDir(), excluded, report);
    if (listings && folder)
        listings->purged(cardFd, std::string_view(recycler.constData(), size_t(recycler.size())),
                         FolderId::of(st));
    return purged;
}

// The recycle folder is gone in thought after the first purge that finds it.
void CleanRun::purgeInThought(int cardFd, int excluded)
{
    bool folder = false;
    if (dry->purgeEntry(cardFd, cardEntry(EzxPaths::recyclerDir()), excluded, &folder) && removed) {
        const QByteArray path = NameBytes::encodeName(EzxPaths::recyclerDir());
        removed(folder ? path + '/' : path);
    }
}

ListingCache* CleanRun::cache()
{
    return listings ? &*listings : nullptr;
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

// The card's system folder, from the card as the run opened it (O_PATH, for the caller to close);
// -1 where the card has none, and the scans then look for it by its path.
int CleanRun::openExcludedDir() const
{
    return runRoot(EzxPaths::sdRoot())->openFolder(cardEntry(EzxPaths::excludedDir()));
}
