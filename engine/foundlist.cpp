#include "foundlist.h"

#include "namebytes.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Names, each ending in NUL, in blocks that never move, so that a list of a million names grows
// without copying what it holds. A name is known by its block and its place in it.
class NameStore
{
public:
    // Returns a handle with the block number in the upper 16 bits and the offset in the lower 16:
    // offset 5 in block 2 gives 2 * 65536 + 5 = 131077.
    std::uint32_t add(std::string_view name)
    {
        const size_t need = name.size() + 1;
        // A name is never split: if it does not fit with its NUL, the rest of the block stays
        // unused and a new one begins.
        if (blocks.empty() || used + need > BlockSize) {
            // A block number past 65535 would not fit in the handle, and a name longer than a
            // block could not be stored.
            if (blocks.size() >= MaxBlocks || need > BlockSize)
                throw std::length_error("found list too large");
            blocks.push_back(std::make_unique<char[]>(BlockSize));
            used = 0;
        }
        char* at = blocks.back().get() + used;
        if (!name.empty())
            std::memcpy(at, name.data(), name.size());
        at[name.size()] = '\0';
        const auto handle = std::uint32_t(((blocks.size() - 1) << BlockBits) | used);
        used += need;
        return handle;
    }

    std::string_view view(std::uint32_t handle) const
    {
        const char* at = blocks[handle >> BlockBits].get() + (handle & (BlockSize - 1));
        // The length is not stored, so a name must not contain a NUL itself.
        return {at, std::strlen(at)};
    }

private:
    static constexpr unsigned BlockBits = 16;
    static constexpr size_t BlockSize = size_t(1) << BlockBits;
    static constexpr size_t MaxBlocks = size_t(1) << (32 - BlockBits);

    std::vector<std::unique_ptr<char[]>> blocks;
    size_t used = 0;
};

} // namespace

// A folder's files are the stretch of files from its firstFile up to the next folder's, so both
// arrays must stay in the order they were added.
struct FoundList::Data {
    QByteArray top;
    std::shared_ptr<RunRoot> root;
    std::vector<Folder> folders;
    std::vector<std::uint32_t> files;
    NameStore names;
};

FoundList::FoundList()
    : d(std::make_shared<const Data>())
{}

FoundList::FoundList(std::shared_ptr<const Data> data)
    : d(std::move(data))
{}

qsizetype FoundList::size() const
{
    return qsizetype(d->folders.size() + d->files.size());
}

const std::vector<FoundList::Folder>& FoundList::folders() const
{
    return d->folders;
}

const QByteArray& FoundList::topPath() const
{
    return d->top;
}

const std::shared_ptr<RunRoot>& FoundList::root() const
{
    return d->root;
}

std::string_view FoundList::nameOf(const Folder& folder) const
{
    return d->names.view(folder.name);
}

std::string_view FoundList::fileName(std::uint32_t file) const
{
    return d->names.view(d->files[file]);
}

std::uint32_t FoundList::filesEnd(std::uint32_t folder) const
{
    return folder + 1 < d->folders.size() ? d->folders[folder + 1].firstFile
                                          : std::uint32_t(d->files.size());
}

// Binary search for the last folder whose own entry is at or before index; false means the index
// is that entry, and *file is left unset. With folders of 2, 0 and 3 files, the own entries stand
// at 0, 3 and 4, so index 5 is file 2, the first of the third folder. The list must have a folder
// and index must be within it.
bool FoundList::locate(qsizetype index, std::uint32_t* folder, std::uint32_t* file) const
{
    // The entry of folder f stands at f + firstFile, its files right after it.
    const std::vector<Folder>& all = d->folders;
    std::uint32_t low = 0;
    std::uint32_t high = std::uint32_t(all.size());
    while (high - low > 1) {
        const std::uint32_t mid = low + (high - low) / 2;
        if (qsizetype(mid + all[mid].firstFile) <= index)
            low = mid;
        else
            high = mid;
    }
    *folder = low;
    const qsizetype offset = index - qsizetype(low + all[low].firstFile);
    if (offset == 0)
        return false;
    *file = all[low].firstFile + std::uint32_t(offset - 1);
    return true;
}

QByteArray FoundList::folderPath(std::uint32_t folder) const
{
    return pathIn(*d, folder);
}

QByteArray FoundList::pathIn(const Data& data, std::uint32_t folder)
{
    std::vector<std::uint32_t> trail;
    for (std::uint32_t f = folder; f != data.folders[f].parent; f = data.folders[f].parent)
        trail.push_back(f);
    QByteArray path = data.top;
    for (auto it = trail.rbegin(); it != trail.rend(); ++it) {
        const std::string_view name = data.names.view(data.folders[*it].name);
        path += '/';
        path.append(name.data(), qsizetype(name.size()));
    }
    return path;
}

QByteArray FoundList::bytesAt(qsizetype index) const
{
    std::uint32_t folder;
    std::uint32_t file;
    if (!locate(index, &folder, &file))
        return QByteArray();
    const std::string_view name = fileName(file);
    return folderPath(folder) + '/' + QByteArray(name.data(), qsizetype(name.size()));
}

QString FoundList::at(qsizetype index) const
{
    const QByteArray path = bytesAt(index);
    return NameBytes::decodeName(std::string_view(path.constData(), size_t(path.size())));
}

// Calls visit(folderPath, name) for every entry in [begin, end) of a scanned list, in order: with
// an empty name for a folder's own entry. A folder's path is put together once for all its files.
template <typename Visit>
void FoundList::forEachEntry(qsizetype begin, qsizetype end, Visit visit) const
{
    // Also keeps an empty list away from locate(), which reads the first folder.
    if (begin >= end)
        return;
    std::uint32_t folder;
    std::uint32_t file;
    locate(begin, &folder, &file);
    // Counting restarts at the folder's own entry, so entries of this folder before begin are
    // counted but not visited.
    qsizetype index = qsizetype(folder + d->folders[folder].firstFile);
    for (; index < end && folder < d->folders.size(); ++folder) {
        const QByteArray path = folderPath(folder);
        if (index++ >= begin)
            visit(path, std::string_view());
        for (std::uint32_t f = d->folders[folder].firstFile; f < filesEnd(folder) && index < end;
             ++f) {
            if (index++ >= begin)
                visit(path, fileName(f));
        }
    }
}

void FoundList::appendLines(QByteArray& out, qsizetype begin, qsizetype end) const
{
    forEachEntry(begin, end, [&out](const QByteArray& path, std::string_view name) {
        if (!name.empty()) {
            out += path;
            out += '/';
            out.append(name.data(), qsizetype(name.size()));
        }
        out += '\n';
    });
}

QStringList FoundList::toStringList() const
{
    QStringList out;
    out.reserve(size());
    std::string path;
    forEachEntry(0, size(), [&](const QByteArray& folder, std::string_view name) {
        if (name.empty()) {
            out.append(QString());
            return;
        }
        path.assign(folder.constData(), size_t(folder.size()));
        path += '/';
        path += name;
        out.append(NameBytes::decodeName(path));
    });
    return out;
}

FoundList::Builder::Builder(const QByteArray& topPath)
    : d(std::make_unique<Data>())
{
    d->top = topPath;
}

FoundList::Builder::~Builder() = default;

std::uint32_t FoundList::Builder::addFolder(std::uint32_t parent, std::string_view name,
                                            const FolderId& id, Way way)
{
    const auto index = std::uint32_t(d->folders.size());
    d->folders.push_back({index == 0 ? 0 : parent, d->names.add(name),
                          std::uint32_t(d->files.size()), id, true, way == Way::ThroughLink});
    return index;
}

std::uint32_t FoundList::Builder::addUnreadFolder(std::uint32_t parent, std::string_view name)
{
    const auto index = std::uint32_t(d->folders.size());
    d->folders.push_back({index == 0 ? 0 : parent, d->names.add(name),
                          std::uint32_t(d->files.size()), FolderId(), false, false});
    return index;
}

QByteArray FoundList::Builder::pathOf(std::uint32_t folder) const
{
    return FoundList::pathIn(*d, folder);
}

void FoundList::Builder::addFile(std::string_view name)
{
    d->files.push_back(d->names.add(name));
}

void FoundList::Builder::setRoot(std::shared_ptr<RunRoot> root)
{
    d->root = std::move(root);
}

FoundList FoundList::Builder::finish()
{
    // Gives the data away, so the builder cannot be used afterwards.
    return FoundList(std::shared_ptr<const Data>(std::move(d)));
}
