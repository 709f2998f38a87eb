/*
 * Keeps folder listings in numbered records, with byId leading from a folder's device and inode to
 * its current record. A removal is done in the file system first; then forgetEntry takes the one
 * name out of its parent's listing, and forgetFolderAndBelow drops the listings of a folder and
 * its cached subfolders. Records are marked invalid but not erased, so numbers handed out earlier
 * do not shift, and holds() tells whether one still has its listing.
 */
#include "listingcache.h"

#include "localfs.h"
#include "treeremover.h"

#include <cerrno>
#include <sys/stat.h>

int ListingCache::find(const FolderChain::Id& id) const
{
    const auto it = byId.find(id);
    return it == byId.end() ? -1 : it->second;
}

int ListingCache::store(const FolderChain::Id& id, const FolderChain::Id& parent,
                        FolderListing&& listing)
{
    const int old = find(id);
    if (old >= 0)
        forget(size_t(old));
    // push_back can move the records, so a reference taken earlier from listing() or idOf() must
    // not be used after a store.
    records.push_back({id, parent, true, std::move(listing)});
    const int record = int(records.size()) - 1;
    byId[id] = record;
    return record;
}

bool ListingCache::holds(int record) const
{
    return record >= 0 && size_t(record) < records.size() && records[size_t(record)].valid;
}

bool ListingCache::removeFile(const QString& path)
{
    if (!LocalFs::removeFile(path))
        return false;
    forgetEntry(LocalFs::encodeName(path));
    return true;
}

bool ListingCache::removeTree(const QString& path)
{
    const QByteArray bytes = LocalFs::encodeName(path);
    // The id has to be read before the removal, as a folder that is gone can no longer be asked
    // for its device and inode.
    struct stat before {};
    const bool existed = ::lstat(bytes.constData(), &before) == 0;
    const bool removed = TreeRemover::remove(path);
    if (!existed)
        return removed;
    if (S_ISDIR(before.st_mode))
        forgetFolderAndBelow({before.st_dev, before.st_ino});
    // After a partial removal the folder still stands, so its name stays in the parent's listing,
    // though the listings below it were dropped.
    struct stat after {};
    if (::lstat(bytes.constData(), &after) != 0 && errno == ENOENT)
        forgetEntry(bytes);
    return removed;
}

// The entry at path has been removed: the folder that held it is the one its folder part leads
// to now, since nothing but the name itself changed.
void ListingCache::forgetEntry(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = path.mid(slash + 1);
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : path.left(slash);
    struct stat st {};
    if (name.isEmpty() || ::stat(folder.constData(), &st) != 0) {
        forgetAll(); // which folder changed cannot be told
        return;
    }
    const int record = find({st.st_dev, st.st_ino});
    if (record >= 0)
        records[size_t(record)].listing.remove(std::string_view(name.constData(), name.size()));
}

// Drops the listings of a removed folder and of every folder below it; what could not be removed
// is then read again when a scan comes there.
void ListingCache::forgetFolderAndBelow(const FolderChain::Id& top)
{
    enum State : unsigned char { Unknown, Below, Elsewhere };
    std::vector<State> state(records.size(), Unknown);
    std::vector<size_t> trail;
    for (size_t i = 0; i < records.size(); ++i) {
        size_t at = i;
        State found = Elsewhere;
        // Climbs from a record through its parents until it meets top, a record already judged, or
        // a parent that is not cached. With A/B/C cached and A as top, a climb from C puts C and B
        // on the trail, stops at A and marks all three Below. The step bound ends a loop of
        // parents.
        for (size_t steps = 0; steps <= records.size() && records[at].valid && state[at] == Unknown;
             ++steps) {
            if (records[at].id == top) {
                found = Below;
                break;
            }
            trail.push_back(at);
            const int up = find(records[at].parent);
            if (up < 0 || size_t(up) == at)
                break;
            at = size_t(up);
        }
        if (state[at] != Unknown)
            found = state[at];
        if (records[at].valid && records[at].id == top)
            state[at] = Below;
        for (size_t t : trail)
            state[t] = found;
        trail.clear();
    }
    for (size_t i = 0; i < records.size(); ++i)
        if (state[i] == Below)
            forget(i);
}

void ListingCache::forget(size_t record)
{
    Record& r = records[record];
    if (!r.valid)
        return;
    r.valid = false;
    r.listing = FolderListing();
    const auto it = byId.find(r.id);
    if (it != byId.end() && size_t(it->second) == record)
        byId.erase(it);
}

void ListingCache::forgetAll()
{
    for (size_t i = 0; i < records.size(); ++i)
        forget(i);
}
