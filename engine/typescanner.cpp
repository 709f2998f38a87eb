#include "typescanner.h"

#include "cleanreport.h"
#include "dryrun.h"
#include "folderchain.h"
#include "folderreader.h"
#include "folderrecheck.h"
#include "keptfolders.h"
#include "listingcache.h"
#include "namebytes.h"
#include "namematcher.h"
#include "paths.h"
#include "runroot.h"
#include "walkbounds.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

// A name gathered from one folder: where its bytes lie in the folder's name store, and whether a
// link of that name leads to what it stands for.
struct ListedName {
    std::uint32_t at;
    std::uint32_t length;
    bool viaLink;
};

// A subfolder's name; for a plain subfolder from a listing, the folder it is, once known.
struct ListedSubfolder : ListedName {
    FolderId known = {};
};

// A subfolder still to be entered.
struct Subfolder {
    std::string name;
    bool viaLink;
    FolderId known;
};

// What is left to do in one folder of the chain.
struct Pending {
    std::uint32_t folder; // in the found list
    std::vector<Subfolder> subfolders;
    FolderStamp stamp; // the folder's, as the walk entered it
    size_t next = 0;
};

// A descriptor the scan owns while it runs.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : fd(fd)
    {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

// The excluded folder of a scan, open with O_PATH, or -1 where there is none.
int openExcluded(const ScanOptions& options)
{
    if (options.excludedFd >= 0)
        return ::fcntl(options.excludedFd, F_DUPFD_CLOEXEC, 0);
    if (options.excludedDir.isEmpty())
        return -1;
    return ::open(NameBytes::encodeName(options.excludedDir).constData(),
                  FolderChain::openFlags(FolderChain::Access::Path));
}

// The scan of one tree for one type.
class TypeScan
{
public:
    TypeScan(const NameMatcher& matcher, const ScanOptions& options, const QByteArray& dir)
        : matcher(matcher)
        , cache(options.cache)
        , dry(options.dryRun)
        , report(options.report)
        , found(dir)
        , topPath(dir.toStdString())
    {}

    FoundList run(const QByteArray& dir, const ScanOptions& options);

private:
    void visit(int fd, const FolderStamp& stamp, std::uint32_t parent, std::string_view name,
               bool viaLink, const ListingCache::Listing* listing);
    bool visitKnownLeaf(const Subfolder& sub, std::uint32_t parent);
    int openToRead(int pathFd, const FolderId& id);
    int openKept(size_t level, const std::string& name, FolderChain::Access access,
                 FolderStamp* stamp, bool* stamped);
    void addUnread(std::uint32_t parent, const Subfolder& sub, int error);
    void unread(const std::string& path, int error);
    std::string pathAt(size_t level, std::string_view name = {}) const;
    void readFolder(int fd, const FolderStamp& stamp);
    void takeListing(const ListingCache::Listing& listing, int fd);
    void addLink(int fd, std::string_view name);
    void enterNext();
    bool mayEnter(int fd, const FolderStamp& stamp, bool viaLink) const;

    std::uint32_t gather(std::string_view name);
    std::string_view nameOf(const ListedName& n) const { return {names.data() + n.at, n.length}; }

    const NameMatcher& matcher;
    ListingCache* cache;
    const DryRun* dry;
    CleanReport* report;
    FoundList::Builder found;
    FolderChain chain{FolderChain::Access::Path}; // what is opened again is only worked in
    std::vector<Pending> pending;                 // parallel to chain
    WalkBounds bounds;
    FolderId top;
    std::unordered_set<FolderId, FolderIdHash> visited;
    std::string topPath;  // the tree's path as given
    std::string rootReal; // where the top lies, as the system names it
    bool keeping = false; // folders are kept open for the removals and later passes (FAT)
    std::vector<char> buffer;
    // The folder being visited: its names, its matching files and its subfolders.
    std::string names;
    std::vector<ListedName> files;
    std::vector<ListedSubfolder> subfolders;
};

FoundList TypeScan::run(const QByteArray& dir, const ScanOptions& options)
{
    const int fd = options.root ? options.root->open(FolderChain::Access::Read)
                                : ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    FolderStamp stamp;
    if (fd < 0 || !FolderStamp::ofDescriptor(fd, &stamp)) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        // A root that is not there (a phone without its card), or that the run has left, is
        // no folder that could not be read.
        if (report && error != ENOENT && error != ELOOP)
            report->cannotReadFolder(dir, error);
        found.addFolder(0, std::string_view(), FolderId(), false, false);
        return found.finish();
    }
    // Held open while the scan runs, so that no other folder can take its device and inode.
    const Descriptor excluded(openExcluded(options));
    bounds = WalkBounds(fd, excluded.get());
    if (bounds.isInsideExcluded(fd)) {
        ::close(fd);
        return FoundList();
    }
    top = stamp.id;
    found.setRoot(options.root);
    if (cache && !FolderRecheck::keepsNumbers(fd)) {
        rootReal = Paths::realPathOf(fd).toStdString();
        keeping = !rootReal.empty();
    }
    visit(fd, stamp, 0, std::string_view(), false, cache ? cache->find(stamp) : nullptr);
    while (!pending.empty()) {
        if (pending.back().next < pending.back().subfolders.size()) {
            enterNext();
        } else {
            if (pending.size() > 1 &&
                pending[pending.size() - 2].next < pending[pending.size() - 2].subfolders.size())
                chain.recoverParent();
            chain.pop();
            pending.pop_back();
        }
    }
    return found.finish();
}

// Lists a folder that has just been entered and appends its part of the found list: from its
// listing in the cache, or read through fd. A folder whose listing holds no link is not opened
// (fd is -1) when nothing below it needs it.
void TypeScan::visit(int fd, const FolderStamp& stamp, std::uint32_t parent, std::string_view name,
                     bool viaLink, const ListingCache::Listing* listing)
{
    const std::uint32_t folder = found.addFolder(parent, name, stamp.id, true, viaLink);
    visited.insert(stamp.id);
    chain.push(fd, stamp.id, std::string(name), viaLink);
    names.clear();
    files.clear();
    subfolders.clear();
    if (listing)
        takeListing(*listing, fd);
    else
        readFolder(fd, stamp);
    // A listing without links holds its names in order already.
    const bool ordered = listing && listing->links.empty();
    auto byName = [this](const ListedName& n) { return nameOf(n); };
    if (!ordered)
        NameBytes::sort(files, byName);
    for (const ListedName& file : files)
        found.addFile(nameOf(file));
    if (listing)
        cache->prune(stamp, matcher); // what no pass can find any more is not kept
    if (subfolders.empty()) {
        chain.pop();
        return;
    }
    if (!ordered)
        NameBytes::sort(subfolders, byName);
    Pending next{folder, {}, stamp};
    next.subfolders.reserve(subfolders.size());
    for (const ListedSubfolder& sub : subfolders)
        next.subfolders.push_back({std::string(nameOf(sub)), sub.viaLink, sub.known});
    pending.push_back(std::move(next));
}

std::uint32_t TypeScan::gather(std::string_view name)
{
    const auto at = std::uint32_t(names.size());
    names.append(name);
    return at;
}

// Reads the folder from the file system; keeps in the cache what the run's later passes need.
void TypeScan::readFolder(int fd, const FolderStamp& stamp)
{
    const bool keep = cache && cache->keepsListings();
    ListingCache::Listing listing;
    listing.stamp = stamp;
    FolderReader reader(fd, buffer);
    FolderReader::Entry entry;
    while (reader.next(&entry)) {
        if (entry.name[0] == '.' || (dry && dry->isGone(stamp.id, entry.name)))
            continue;
        switch (entry.kind) {
        case FolderReader::Kind::File: {
            const bool matches = matcher.matches(entry.name);
            if (matches)
                files.push_back({gather(entry.name), std::uint32_t(entry.name.size()), false});
            // This scan itself may come here again, through a link.
            if (keep && (matches || cache->mattersLater(entry.name)))
                listing.files.push_back(listing.add(entry.name));
            break;
        }
        case FolderReader::Kind::Folder:
            subfolders.push_back({{gather(entry.name), std::uint32_t(entry.name.size()), false}});
            if (keep)
                listing.subfolders.push_back(listing.add(entry.name));
            break;
        case FolderReader::Kind::Link:
            addLink(fd, entry.name);
            if (keep)
                listing.links.push_back(listing.add(entry.name));
            break;
        case FolderReader::Kind::Other:
            break;
        }
    }
    if (reader.failed())
        unread(pathAt(chain.size() - 1), reader.reason());
    if (!keep || reader.failed())
        return;
    auto byName = [&listing](std::uint32_t at) { return listing.name(at); };
    NameBytes::sort(listing.files, byName);
    NameBytes::sort(listing.subfolders, byName);
    listing.gone.assign(listing.files.size(), false);
    listing.childIds.assign(listing.subfolders.size(), FolderId());
    cache->store(std::move(listing));
}

// Takes the folder's entries from the cache: its kept files, its subfolders, and its links,
// whose targets are looked at anew since they may have changed while the listing did not.
void TypeScan::takeListing(const ListingCache::Listing& listing, int fd)
{
    for (size_t i = 0; i < listing.files.size(); ++i) {
        const std::string_view name = listing.name(listing.files[i]);
        if (!listing.gone[i] && matcher.matches(name))
            files.push_back({gather(name), std::uint32_t(name.size()), false});
    }
    for (size_t i = 0; i < listing.subfolders.size(); ++i) {
        const std::string_view name = listing.name(listing.subfolders[i]);
        subfolders.push_back(
            {{gather(name), std::uint32_t(name.size()), false}, listing.childIds[i]});
    }
    for (std::uint32_t at : listing.links)
        addLink(fd, listing.name(at));
}

// A link is a file or a folder by what it leads to now; a dangling link is neither.
void TypeScan::addLink(int fd, std::string_view name)
{
    struct stat st {};
    const std::string bytes(name);
    if (::fstatat(fd, bytes.c_str(), &st, 0) != 0 || (dry && dry->leadsNowhere(fd, name)))
        return;
    if (S_ISREG(st.st_mode) && matcher.matches(name))
        files.push_back({gather(name), std::uint32_t(name.size()), true});
    else if (S_ISDIR(st.st_mode))
        subfolders.push_back({{gather(name), std::uint32_t(name.size()), true}});
}

void TypeScan::enterNext()
{
    const size_t level = chain.size() - 1;
    Pending& here = pending.back();
    const Subfolder sub = here.subfolders[here.next++];
    const std::uint32_t parent = here.folder;
    if (cache && !sub.viaLink && visitKnownLeaf(sub, parent))
        return;
    if (chain.descriptor(level) < 0) {
        // The folder cannot be opened again: what is left of it is not looked at.
        unread(pathAt(level), errno);
        here.next = here.subfolders.size();
        return;
    }
    // A folder the cache holds is only named, not opened to be read, unless it has changed.
    const bool known = cache && !sub.viaLink && cache->holds(sub.known);
    const FolderChain::Access access =
        known ? FolderChain::Access::Path : FolderChain::Access::Read;
    FolderStamp stamp;
    bool stamped = false;
    int fd = keeping && !sub.viaLink ? openKept(level, sub.name, access, &stamp, &stamped)
                                     : chain.openBelow(level, sub.name, sub.viaLink, access);
    int error = errno;
    chain.releaseIfDeep(level);
    // A kept folder with a listing lay within the walk's bounds when it was entered, and held open
    // it is still that folder on that file system; where it lies now its kept place has told.
    bool within = stamped;
    const bool opened = fd >= 0 && (stamped || bounds.look(fd, &stamp, &within));
    if (fd >= 0 && !opened)
        error = errno;
    if (!opened || !within || !mayEnter(fd, stamp, sub.viaLink)) {
        if (fd >= 0)
            ::close(fd);
        if (!opened)
            addUnread(parent, sub, error);
        return;
    }
    const ListingCache::Listing* listing = cache ? cache->find(stamp) : nullptr;
    if (!listing && access == FolderChain::Access::Path) {
        fd = openToRead(fd, stamp.id);
        if (fd < 0)
            return addUnread(parent, sub, errno);
    }
    if (cache && !sub.viaLink)
        cache->noteChild(here.stamp, sub.name, stamp.id);
    visit(fd, stamp, parent, sub.name, sub.viaLink, listing);
}

// On FAT, a folder from the run's kept descriptor of it while it lies where the walk expects it,
// else opened by name and kept for the removals and the later passes (see KeptFolders). Where the
// card's change times do not move, a kept folder's stamp is its listing's.
int TypeScan::openKept(size_t level, const std::string& name, FolderChain::Access access,
                       FolderStamp* stamp, bool* stamped)
{
    std::string relative;
    for (size_t level = 1; level < chain.size(); ++level)
        relative += '/' + chain.nameAt(level);
    relative += '/' + name;
    const std::string key = topPath + relative;
    KeptFolders& kept = cache->keptFolders();
    FolderId id;
    const int known = kept.find(key, rootReal + relative, &id);
    if (known >= 0 && access == FolderChain::Access::Read)
        return ::openat(known, ".", FolderChain::openFlags(access));
    if (known >= 0) {
        const ListingCache::Listing* listing = cache->findKnown(id);
        *stamped = listing && cache->stampsStay(id.dev);
        if (*stamped)
            *stamp = listing->stamp;
        return ::fcntl(known, F_DUPFD_CLOEXEC, 0);
    }
    const int fd = chain.openBelow(level, name, false, access);
    if (fd >= 0)
        kept.keep(key, fd);
    return fd;
}

// A subfolder that could not be opened: a plain one still counts as visited, with only its empty
// entry, and is told. A link that leads nowhere the walk can open adds nothing, as a link out of
// the tree adds nothing; it is told only where the process itself ran short.
void TypeScan::addUnread(std::uint32_t parent, const Subfolder& sub, int error)
{
    if (sub.viaLink) {
        if (error == EMFILE || error == ENFILE || error == ENOMEM)
            unread(pathAt(chain.size() - 1, sub.name), error);
        return;
    }
    unread(pathAt(chain.size() - 1, sub.name), error);
    found.addFolder(parent, sub.name, FolderId(), false, false);
}

// A folder the walk could not read is told at once, with the system's reason of that moment (a
// folder closed for want of descriptors may open well afterwards). One that is gone since its
// parent was listed, or stands swapped for a file, a link or another folder, is not.
void TypeScan::unread(const std::string& path, int error)
{
    if (report && error != ENOENT && error != ENOTDIR && error != ELOOP && error != ESTALE)
        report->cannotReadFolder(QByteArray::fromStdString(path), error);
}

// The path of the folder at level of the chain, or of its entry name, as the found list names it.
std::string TypeScan::pathAt(size_t level, std::string_view name) const
{
    std::string path = topPath;
    for (size_t step = 1; step <= level; ++step)
        path += '/' + chain.nameAt(step);
    if (!name.empty()) {
        path += '/';
        path += name;
    }
    return path;
}

// A folder only named so far, opened again to be read; -1 where it is no longer the same.
int TypeScan::openToRead(int pathFd, const FolderId& id)
{
    const int fd = ::openat(pathFd, ".", FolderChain::openFlags(FolderChain::Access::Read));
    const int error = errno;
    ::close(pathFd);
    errno = error;
    FolderId now;
    if (fd >= 0 && (!FolderId::ofDescriptor(fd, &now) || !(now == id))) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

// A subfolder that its parent's listing in use names, with a listing of neither subfolders nor
// links, is taken from the cache without a look at the file system: the parent's listing vouches
// that the entry is still that folder.
bool TypeScan::visitKnownLeaf(const Subfolder& sub, std::uint32_t parent)
{
    const ListingCache::Listing* listing = cache->findKnown(sub.known);
    if (!listing || !listing->subfolders.empty() || !listing->links.empty() ||
        visited.count(sub.known) || (dry && dry->isGoneFolder(sub.known)))
        return false;
    visit(-1, listing->stamp, parent, sub.name, false, listing);
    return true;
}

// A folder within the bounds is entered once; a link leads into the walk only where it stays
// inside the tree being scanned and out of the excluded folder.
bool TypeScan::mayEnter(int fd, const FolderStamp& stamp, bool viaLink) const
{
    if (visited.count(stamp.id) || (dry && dry->isGoneFolder(stamp.id)))
        return false;
    return !viaLink || bounds.mayEnterThroughLink(fd, top);
}

} // namespace

FoundList TypeScanner::scan(const QString& dir, const NameMatcher& matcher,
                            const ScanOptions& options)
{
    const QByteArray bytes = NameBytes::encodeName(dir);
    return TypeScan(matcher, options, bytes).run(bytes, options);
}
