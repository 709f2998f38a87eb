#include "foundremover.h"

#include "cleanreport.h"
#include "folderidentity.h"
#include "folderwalk.h"
#include "paths.h"
#include "runmemory.h"
#include "runroot.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FoundRemover::FoundRemover(const FoundList& list, RunMemory* memory, Check check,
                           CleanReport* report)
    : list(list)
    , memory(memory)
    , cache(memory ? &memory->listings : nullptr)
    , check(check)
    , report(report)
    , chain(FolderChain::Access::Path, FolderWalk::OpenDepth)
{}

FoundRemover::~FoundRemover()
{
    leaveFolder();
}

void FoundRemover::removeAll()
{
    const std::vector<FoundList::Folder>& folders = list.folders();
    for (std::uint32_t folder = 0; folder < folders.size(); ++folder)
        for (std::uint32_t file = folders[folder].firstFile; file < list.filesEnd(folder); ++file)
            removeFile(folder, file);
    leaveFolder();
}

bool FoundRemover::remove(qsizetype index)
{
    std::uint32_t folder;
    std::uint32_t file;
    if (!list.locate(index, &folder, &file))
        return false;
    const bool removed = removeFile(folder, file);
    if (check == Check::EveryRemoval)
        leaveFolder();
    return removed;
}

bool FoundRemover::removeFile(std::uint32_t folder, std::uint32_t file)
{
    if (current != folder)
        leaveFolder();
    const int fd = openFolder(folder);
    if (fd < 0) {
        tellLeft(list.folderPath(folder) + '/' +
                     QByteArray(list.fileName(file).data(), qsizetype(list.fileName(file).size())),
                 failedError);
        return false;
    }
    if (current != folder) {
        // The run's listing of the folder, if it keeps one, follows the removals.
        const FolderId& id = list.folders()[folder].id;
        stamped = cache && cache->holds(id) && !memory->changeTimes.stayOn(id.dev) &&
                  FolderStamp::ofDescriptor(fd, &before);
        if (stamped)
            cache->beginRemovals(before);
        removedHere = false;
        current = folder;
    }
    const std::string_view name = list.fileName(file);
    if (::unlinkat(fd, name.data(), 0) != 0) {
        tellLeft(list.folderPath(folder) + '/' + QByteArray(name.data(), qsizetype(name.size())),
                 errno);
        return false;
    }
    removedHere = true;
    if (cache)
        cache->fileRemoved(list.folders()[folder].id, name);
    return true;
}

// The folder's removals are over: the listings take its new change time.
void FoundRemover::leaveFolder()
{
    if (current >= 0 && stamped && !chainFolders.empty() && chainFolders.back() == current &&
        cache->holds(list.folders()[std::uint32_t(current)].id)) {
        FolderStamp after;
        const int fd = chain.descriptor(chain.size() - 1);
        if (fd >= 0 && FolderStamp::ofDescriptor(fd, &after)) {
            cache->endRemovals(after);
            if (removedHere && onFat())
                memory->changeTimes.noteRemovals(before, after, ::time(nullptr));
        }
    }
    stamped = false;
    current = -1;
    if (check == Check::EveryRemoval) {
        chain.clear();
        chainFolders.clear();
        failed = -1;
    }
}

// The descriptor of the folder, opened from the top folder down and checked at every step; -1
// when a folder on the way is not the one the scan found there.
int FoundRemover::openFolder(std::uint32_t folder)
{
    const std::vector<FoundList::Folder>& folders = list.folders();
    if (!folders[folder].listed || failed == folder)
        return -1;
    if (current == folder && !chainFolders.empty() && chainFolders.back() == folder)
        return chain.descriptor(chain.size() - 1); // the folder of the removal before
    if (const int fd = heldDescriptor(folder); fd >= 0)
        return fd;
    trail.clear();
    for (std::uint32_t f = folder;; f = folders[f].parent) {
        trail.push_back(f);
        if (f == folders[f].parent)
            break;
    }
    std::reverse(trail.begin(), trail.end());
    size_t keep = 0;
    while (keep < chainFolders.size() && keep < trail.size() && chainFolders[keep] == trail[keep])
        ++keep;
    while (chainFolders.size() > keep) {
        chain.pop();
        chainFolders.pop_back();
    }
    for (size_t level = keep; level < trail.size(); ++level) {
        const FoundList::Folder& f = folders[trail[level]];
        if (!(level == 0 ? pushTop(f)
                         : chain.pushChecked(std::string(list.nameOf(f)), f.id, f.viaLink,
                                             &failedError))) {
            failed = folder;
            return -1;
        }
        chainFolders.push_back(trail[level]);
    }
    const int fd = chain.descriptor(chain.size() - 1);
    if (fd >= 0 && onFat())
        memory->held.hold(list.folderPath(folder).toStdString(), fd);
    return fd;
}

// The top folder, opened as the scan opened it and checked to be the folder it listed.
bool FoundRemover::pushTop(const FoundList::Folder& top)
{
    Descriptor fd = openTop();
    failedError = !fd.isOpen() && errno != ELOOP && errno != ENOTDIR && errno != ESTALE ? errno : 0;
    FolderId now;
    if (!fd.isOpen() || !FolderIdentity::isSame(fd.get(), top.id, nullptr, false, &now))
        return false;
    chain.push(std::move(fd), now, std::string(list.nameOf(top)), false);
    return true;
}

// Whether the run keeps its folders open across its passes: a run with listings, on a card whose
// file system numbers folders anew and so is checked by the chain of names (FAT).
bool FoundRemover::onFat()
{
    if (!cache)
        return false;
    if (fat < 0) {
        const Descriptor fd = openTop();
        fat = fd.isOpen() && !FolderIdentity::keepsNumbers(fd.get());
        if (fat)
            topReal = Paths::realPathOf(fd.get()).toStdString();
    }
    return fat > 0 && !topReal.empty();
}

// The folder from the run's held descriptor of it, where the system still names it where the scan
// found it, below the top as it lies now; -1 where it holds none or the folder has moved.
int FoundRemover::heldDescriptor(std::uint32_t folder)
{
    if (!onFat())
        return -1;
    const QByteArray path = list.folderPath(folder);
    const std::string expected = topReal + path.mid(list.topPath().size()).toStdString();
    const int held = memory->held.find(path.toStdString(), expected);
    Descriptor fd(held < 0 ? -1 : ::fcntl(held, F_DUPFD_CLOEXEC, 0));
    if (!fd.isOpen())
        return -1;
    chain.clear();
    chainFolders.clear();
    const FoundList::Folder& f = list.folders()[folder];
    chain.push(std::move(fd), f.id, std::string(list.nameOf(f)), false);
    chainFolders.push_back(folder);
    return chain.descriptor(0);
}

// The top folder, opened as the scan opened it: from the run's root, or by its path, links
// followed.
Descriptor FoundRemover::openTop() const
{
    if (list.root())
        return list.root()->open(FolderChain::Access::Path);
    return Descriptor(
        ::open(list.topPath().constData(), FolderChain::openFlags(FolderChain::Access::Path)));
}

// A file that stays is reported; one that is gone already is not.
void FoundRemover::tellLeft(const QByteArray& path, int error)
{
    if (!report || error == ENOENT)
        return;
    if (error == 0)
        report->folderChanged(path);
    else
        report->cannotRemove(path, error);
}
