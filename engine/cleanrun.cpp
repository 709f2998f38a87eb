#include "cleanrun.h"

#include "cleanreport.h"
#include "deletedlog.h"
#include "ezxpaths.h"
#include "foundremover.h"
#include "namebytes.h"
#include "namematcher.h"
#include "runroot.h"
#include "treeremover.h"
#include "typescanner.h"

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

CleanRun::~CleanRun() = default;

// A run without questions reads each folder once; one with questions waits for answers, maybe for
// long, so each of its scans reads the folders afresh. Each root is opened once, now, and the card
// also for its recycle and system folders.
void CleanRun::run(const QStringList& types, const QStringList& roots, Mode mode, const Pass& pass)
{
    if (mode == Mode::Unattended)
        listings.emplace(types, roots);
    this->roots = {std::make_shared<RunRoot>(EzxPaths::sdRoot())};
    for (const QString& root : roots)
        if (root != this->roots.front()->path())
            this->roots.push_back(std::make_shared<RunRoot>(root));
    for (const QString& type : types)
        for (const QString& root : roots)
            pass(root, type);
    listings.reset();
    this->roots.clear();
}

FoundList CleanRun::scan(const QString& root, const QString& type)
{
    if (root == EzxPaths::excludedDir() && !root.isEmpty())
        return FoundList();
    ListingCache* cache = listings ? &*listings : nullptr;
    if (cache)
        cache->beginScan(root, type);
    const int excluded = openExcludedDir();
    FoundList found =
        TypeScanner::scan(root, NameMatcher(type),
                          {cache, EzxPaths::excludedDir(), nullptr, runRoot(root), excluded});
    if (excluded >= 0)
        ::close(excluded);
    if (report)
        report->unreadFolders(found);
    return found;
}

void CleanRun::removeAll(const FoundList& found)
{
    FoundRemover(found, listings ? &*listings : nullptr, FoundRemover::Check::OncePerFolder, report)
        .removeAll();
    if (log)
        log->append(found);
}

void CleanRun::removeAsked(const FoundList& found, const Ask& ask)
{
    FoundRemover remover(found, listings ? &*listings : nullptr, FoundRemover::Check::EveryRemoval,
                         report);
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (ask(found.at(i))) {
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
    TreeRemover::removeEntry(cardFd, cardEntry(EzxPaths::recyclerDir()), EzxPaths::recyclerDir(),
                             excluded, report);
    for (const int fd : {cardFd, excluded})
        if (fd >= 0)
            ::close(fd);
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
