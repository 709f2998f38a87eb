#include "realremovals.h"

#include "deletedlog.h"
#include "ezxpaths.h"
#include "foundlist.h"
#include "foundremover.h"
#include "namebytes.h"
#include "runmemory.h"
#include "treeremover.h"

#include <fcntl.h>
#include <sys/stat.h>

RealRemovals::RealRemovals(CleanReport* report, DeletedLog* log)
    : report(report)
    , log(log)
{}

void RealRemovals::removeAll(const FoundList& found, RunMemory* memory)
{
    FoundRemover(found, memory, FoundRemover::Check::OncePerFolder, report).removeAll();
    if (log)
        log->append(found);
}

void RealRemovals::removeAsked(const FoundList& found, const Ask& ask)
{
    FoundRemover remover(found, nullptr, FoundRemover::Check::EveryRemoval, report);
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (ask(found.at(i))) {
            remover.remove(i);
            if (log)
                log->append(found, i);
        }
    }
}

bool RealRemovals::purgeRecycler(int cardFd, int systemFolderFd, RunMemory* memory)
{
    const QString path = EzxPaths::recyclerDir();
    const QByteArray recycler = NameBytes::encodeName(path.mid(EzxPaths::sdRoot().size() + 1));
    struct stat st {};
    const bool folder = ::fstatat(cardFd, recycler.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    const bool purged = TreeRemover::removeEntry(cardFd, recycler, path, systemFolderFd, report);
    if (memory && folder)
        memory->listings.purged(cardFd,
                                std::string_view(recycler.constData(), size_t(recycler.size())),
                                FolderId::of(st));
    return purged;
}
