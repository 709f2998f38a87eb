/*
 * Replays the passes of a clean against a DryRun, which remembers what earlier passes would have
 * taken and is handed to each scan. Both public calls share one loop and differ in a single flag:
 * whether a found file is marked gone and the recycler is shown. A pass runs in a fixed order,
 * scan, unread folders, files, purge, because each step changes what the next scan sees. The
 * DryRun and the opened roots last for one call, so two calls do not affect each other.
 */
#include "cleanpreview.h"

#include "cleanreport.h"
#include "dryrun.h"
#include "foundlist.h"
#include "localfs.h"
#include "namematcher.h"
#include "runroot.h"
#include "typescanner.h"

#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

// The card is the recycler's path up to its last '/': "/a/b/bin" gives "/a/b". Without a '/',
// lastIndexOf gives -1, which qMax raises to 0 for an empty card path, since left(-1) would return
// the whole string.
CleanPreview::CleanPreview(const QString& excludedDir, const QString& recyclerDir,
                           CleanReport* report)
    : excludedDir(excludedDir)
    , cardDir(recyclerDir.left(qMax<qsizetype>(recyclerDir.lastIndexOf(u'/'), 0)))
    , recyclerDir(LocalFs::encodeName(recyclerDir))
    , report(report)
{}

void CleanPreview::removals(const QStringList& types, const QStringList& roots,
                            const Show& show) const
{
    run(types, roots, true, show);
}

void CleanPreview::questions(const QStringList& types, const QStringList& roots,
                             const Show& show) const
{
    run(types, roots, false, show);
}

namespace {

QByteArray lastStep(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// Shows the files of a found list, each removed in thought when the pass removes.
void showFiles(const FoundList& found, DryRun& dry, bool removing, const CleanPreview::Show& show)
{
    const std::vector<FoundList::Folder>& folders = found.folders();
    for (std::uint32_t folder = 0; folder < folders.size(); ++folder) {
        const QByteArray path = found.folderPath(folder) + '/';
        for (std::uint32_t file = folders[folder].firstFile; file < found.filesEnd(folder);
             ++file) {
            const std::string_view name = found.fileName(file);
            // Questions leave the file in place, so the DryRun is touched only when removing.
            if (!removing || dry.remove(folders[folder].id, name))
                show(path + QByteArray(name.data(), qsizetype(name.size())));
        }
    }
}

} // namespace

// As a clean does, every root and the card that holds the recycle folder are opened once, at the
// start.
void CleanPreview::run(const QStringList& types, const QStringList& roots, bool removing,
                       const Show& show) const
{
    DryRun dry;
    RunRoot card(cardDir);
    std::vector<std::shared_ptr<RunRoot>> opened;
    for (const QString& root : roots)
        opened.push_back(std::make_shared<RunRoot>(root));
    for (const QString& type : types) {
        for (const std::shared_ptr<RunRoot>& root : opened) {
            // Opened afresh for each pass and shared by its scan and its purge, so it may be
            // closed only after both.
            const int excluded = ::open(LocalFs::encodeName(excludedDir).constData(),
                                        FolderChain::openFlags(FolderChain::Access::Path));
            const FoundList found = TypeScanner::scan(root->path(), NameMatcher(type),
                                                      {nullptr, QString(), &dry, root, excluded});
            if (report)
                report->unreadFolders(found);
            showFiles(found, dry, removing, show);
            const int cardFd = card.open(FolderChain::Access::Path);
            bool folder = false;
            // The purge is made in thought before the flag is tested: in a run of questions too it
            // follows each pass, and later scans must miss the folder.
            if (cardFd >= 0 && dry.purgeEntry(cardFd, lastStep(recyclerDir), excluded, &folder) &&
                removing)
                show(folder ? recyclerDir + '/' : recyclerDir);
            for (const int fd : {cardFd, excluded})
                if (fd >= 0)
                    ::close(fd);
        }
    }
}
