#include "dryremovals.h"

#include "ezxpaths.h"
#include "foundlist.h"
#include "namebytes.h"

DryRemovals::DryRemovals(const Show& removed)
    : removed(removed)
{}

void DryRemovals::removeAll(const FoundList& found, RunMemory* /*memory*/)
{
    const std::vector<FoundList::Folder>& folders = found.folders();
    for (std::uint32_t folder = 0; folder < folders.size(); ++folder) {
        const QByteArray path = found.folderPath(folder);
        for (std::uint32_t file = folders[folder].firstFile; file < found.filesEnd(folder); ++file)
            remove(found, folder, file, path);
    }
}

void DryRemovals::removeAsked(const FoundList& found, const Ask& ask)
{
    for (qsizetype i = 0; i < found.size(); ++i) {
        std::uint32_t folder;
        std::uint32_t file;
        if (ask(found.at(i)) && found.locate(i, &folder, &file))
            remove(found, folder, file, found.folderPath(folder));
    }
}

void DryRemovals::remove(const FoundList& found, std::uint32_t folder, std::uint32_t file,
                         const QByteArray& folderPath)
{
    const std::string_view name = found.fileName(file);
    if (dry.remove(found.folders()[folder].id, name) && removed)
        removed(folderPath + '/' + QByteArray(name.data(), qsizetype(name.size())));
}

bool DryRemovals::purgeRecycler(int cardFd, int systemFolderFd, RunMemory* /*memory*/)
{
    const QByteArray path = NameBytes::encodeName(EzxPaths::recyclerDir());
    const QByteArray entry = path.mid(NameBytes::encodeName(EzxPaths::sdRoot()).size() + 1);
    bool folder = false;
    const bool purged = dry.purgeEntry(cardFd, entry, systemFolderFd, &folder);
    if (purged && removed)
        removed(folder ? path + '/' : path);
    return purged;
}
