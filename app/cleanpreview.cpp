#include "cleanpreview.h"

#include "cleanreport.h"
#include "dryrun.h"
#include "foundlist.h"
#include "localfs.h"
#include "namematcher.h"
#include "typescanner.h"

CleanPreview::CleanPreview(const QString& excludedDir, const QString& recyclerDir,
                           CleanReport* report)
    : excludedDir(excludedDir)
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

void CleanPreview::run(const QStringList& types, const QStringList& roots, bool removing,
                       const Show& show) const
{
    DryRun dry;
    for (const QString& type : types) {
        for (const QString& root : roots) {
            const FoundList found =
                TypeScanner::scan(root, NameMatcher(type), {nullptr, excludedDir, &dry});
            if (report)
                report->unreadFolders(found);
            const std::vector<FoundList::Folder>& folders = found.folders();
            for (std::uint32_t folder = 0; folder < folders.size(); ++folder) {
                const QByteArray path = found.folderPath(folder) + '/';
                for (std::uint32_t file = folders[folder].firstFile; file < found.filesEnd(folder);
                     ++file) {
                    const std::string_view name = found.fileName(file);
                    if (!removing || dry.remove(folders[folder].id, name))
                        show(path + QByteArray(name.data(), qsizetype(name.size())));
                }
            }
            bool folder = false;
            if (dry.purge(recyclerDir, &folder) && removing)
                show(folder ? recyclerDir + '/' : recyclerDir);
        }
    }
}
