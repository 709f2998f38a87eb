#include "typescan.h"

#include "cleanreport.h"
#include "descriptor.h"
#include "dryrun.h"
#include "folderreader.h"
#include "folderwalk.h"
#include "namebytes.h"
#include "namematcher.h"
#include "paths.h"
#include "runmemory.h"
#include "runroot.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unordered_set>
#include <vector>

namespace {

using Subfolder = FolderWalk::Subfolder;
using Listing = ListingCache::Listing;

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

// The card's system folder of a scan, open with O_PATH; none where there is none.
Descriptor openSystemFolder(const TypeScan::Run& run)
{
    if (run.systemFolderFd >= 0)
        return Descriptor(::fcntl(run.systemFolderFd, F_DUPFD_CLOEXEC, 0));
    if (run.systemFolder.isEmpty())
        return Descriptor();
    return Descriptor(::open(NameBytes::encodeName(run.systemFolder).constData(),
                             FolderChain::openFlags(FolderChain::Access::Path)));
}

// The scan of one tree for one type, as the walk's visitor: it lists each folder the walk enters
// and puts the found list together. Folders are walked only named (O_PATH) and opened to be read
// where their listing is not at hand.
class Scan : public FolderWalk::Visitor
{
public:
    Scan(const NameMatcher& matcher, const TypeScan::Run& run, const QByteArray& dir)
        : matcher(matcher)
        , memory(run.memory)
        , cache(run.memory ? &run.memory->listings : nullptr)
        , dry(run.dry)
        , report(run.report)
        , found(dir)
    {}

    FoundList run(const QByteArray& dir, const TypeScan::Run& run);

private:
    std::uint32_t visit(int fd, const FolderStamp& stamp, const FolderWalk::Folder* parent,
                        const Subfolder& self, std::vector<Subfolder>& subfolders) override;
    bool isKnown(const FolderWalk::Folder& parent, const Subfolder& sub,
                 FolderStamp* stamp) override;
    Descriptor open(const FolderWalk::Opener& openBelow, const FolderWalk::Folder& parent,
                    const Subfolder& sub, FolderStamp* stamp, bool* stamped) override;
    void lost(const FolderWalk::Folder& folder, int error) override;
    bool wants(const FolderStamp& stamp) override;
    Descriptor prepare(Descriptor fd, const FolderStamp& stamp) override;
    void notEntered(int parentFd, const FolderWalk::Folder& parent, const Subfolder& sub,
                    FolderWalk::Refusal why, int error) override;

    Descriptor openHeld(const FolderWalk::Opener& openBelow, const FolderWalk::Folder& parent,
                        const std::string& name, FolderChain::Access access, FolderStamp* stamp,
                        bool* stamped);
    void unread(const QByteArray& path, int error);
    QByteArray pathOf(const FolderWalk::Folder& folder, const std::string& name) const;
    bool liesInTree(int fd) const;
    void readFolder(int fd, const FolderStamp& stamp, std::uint32_t folder);
    void takeListing(const Listing& listing, int fd);
    void addLink(int fd, std::string_view name);

    std::uint32_t gather(std::string_view name);
    std::string_view nameOf(const ListedName& n) const { return {names.data() + n.at, n.length}; }

    const NameMatcher& matcher;
    RunMemory* memory;
    ListingCache* cache;
    const DryRun* dry;
    CleanReport* report;
    FoundList::Builder found;
    FolderIdentity identity;
    FolderId top;
    std::unordered_set<FolderId, FolderIdHash> visited;
    std::string topPath;  // the tree's path as given
    std::string rootReal; // where the top lies, as the system names it
    QByteArray topReal;   // where the top and the system folder lie, as the system names them
    QByteArray systemFolderReal;
    bool holding = false;   // folders are held open for the removals and later passes (FAT)
    bool onlyNamed = false; // the subfolder being opened is opened only to be named
    std::vector<char> buffer;
    // The folder being visited: its names, its matching files and its subfolders.
    std::string names;
    std::vector<ListedName> files;
    std::vector<ListedSubfolder> subfolders;
};

FoundList Scan::run(const QByteArray& dir, const TypeScan::Run& run)
{
    Descriptor fd = run.root
                        ? run.root->open(FolderChain::Access::Read)
                        : Descriptor(::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    FolderStamp stamp;
    if (!fd.isOpen() || !FolderStamp::ofDescriptor(fd.get(), &stamp)) {
        // A root that is not there (a phone without its card), or that the run has left, is no
        // folder that could not be read.
        if (report && errno != ENOENT && errno != ELOOP)
            report->cannotReadFolder(dir, errno);
        found.addUnreadFolder(0, std::string_view());
        return found.finish();
    }
    // Held open while the scan runs, so that no other folder can take its device and inode.
    const Descriptor systemFolder = openSystemFolder(run);
    identity = FolderIdentity(fd.get(), systemFolder.get());
    if (identity.isInsideSystemFolder(fd.get()))
        return FoundList();
    top = stamp.id;
    topReal = Paths::realPathOf(fd.get());
    if (systemFolder.isOpen())
        systemFolderReal = Paths::realPathOf(systemFolder.get());
    found.setRoot(run.root);
    if (memory && !FolderIdentity::keepsNumbers(fd.get())) {
        rootReal = Paths::realPathOf(fd.get()).toStdString();
        topPath = dir.toStdString();
        holding = !rootReal.empty();
    }
    FolderWalk(identity, FolderChain::Access::Path, FolderWalk::Leaving::Quietly)
        .walk(std::move(fd), stamp, *this);
    return found.finish();
}

// Lists a folder the walk has entered and appends its part of the found list: from its listing in
// the cache, or read through fd. A folder taken as known is not open (fd is -1).
std::uint32_t Scan::visit(int fd, const FolderStamp& stamp, const FolderWalk::Folder* parent,
                          const Subfolder& self, std::vector<Subfolder>& next)
{
    const std::uint32_t folder = found.addFolder(parent ? parent->mark : 0, self.name, stamp.id,
                                                 self.viaLink ? FoundList::Builder::Way::ThroughLink
                                                              : FoundList::Builder::Way::Plain);
    visited.insert(stamp.id);
    if (parent && cache && !self.viaLink && fd >= 0)
        cache->noteChild(parent->stamp, self.name, stamp.id);
    const Listing* listing = !cache   ? nullptr
                             : fd < 0 ? cache->findKnown(self.known)
                                      : cache->find(stamp);
    names.clear();
    files.clear();
    subfolders.clear();
    if (listing)
        takeListing(*listing, fd);
    else
        readFolder(fd, stamp, folder);
    // A listing without links holds its names in order already.
    const bool ordered = listing && listing->links.empty();
    auto byName = [this](const ListedName& n) { return nameOf(n); };
    if (!ordered)
        NameBytes::sort(files, byName);
    for (const ListedName& file : files)
        found.addFile(nameOf(file));
    if (listing)
        cache->prune(stamp); // what no pass can find any more is not kept
    if (!ordered)
        NameBytes::sort(subfolders, byName);
    next.reserve(subfolders.size());
    for (const ListedSubfolder& sub : subfolders)
        next.push_back({std::string(nameOf(sub)), sub.viaLink, sub.known});
    return folder;
}

std::uint32_t Scan::gather(std::string_view name)
{
    const auto at = std::uint32_t(names.size());
    names.append(name);
    return at;
}

// Reads the folder from the file system; keeps in the cache what the run's later passes need.
void Scan::readFolder(int fd, const FolderStamp& stamp, std::uint32_t folder)
{
    const bool keep = cache && cache->keepsListings();
    Listing listing;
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
        unread(found.pathOf(folder), reader.reason());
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
void Scan::takeListing(const Listing& listing, int fd)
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
void Scan::addLink(int fd, std::string_view name)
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

// A subfolder that its parent's listing in use names, with a listing of neither subfolders nor
// links, is taken from the cache without a look at the file system: the parent's listing is
// unchanged, so the entry is still that folder.
bool Scan::isKnown(const FolderWalk::Folder& /*parent*/, const Subfolder& sub, FolderStamp* stamp)
{
    if (!cache || sub.viaLink)
        return false;
    const Listing* listing = cache->findKnown(sub.known);
    if (!listing || !listing->subfolders.empty() || !listing->links.empty() ||
        visited.count(sub.known) || (dry && dry->isGoneFolder(sub.known)))
        return false;
    *stamp = listing->stamp;
    return true;
}

// A folder the cache holds is only named, not opened to be read, unless it has changed.
Descriptor Scan::open(const FolderWalk::Opener& openBelow, const FolderWalk::Folder& parent,
                      const Subfolder& sub, FolderStamp* stamp, bool* stamped)
{
    onlyNamed = cache && !sub.viaLink && cache->holds(sub.known);
    const FolderChain::Access access =
        onlyNamed ? FolderChain::Access::Path : FolderChain::Access::Read;
    if (holding && !sub.viaLink)
        return openHeld(openBelow, parent, sub.name, access, stamp, stamped);
    return openBelow(sub.name, sub.viaLink, access);
}

// A folder within the walk's bounds is entered once.
bool Scan::wants(const FolderStamp& stamp)
{
    return !visited.count(stamp.id) && !(dry && dry->isGoneFolder(stamp.id));
}

// A folder only named so far, opened again to be read where the cache has no listing of it; none
// where that fails or it is no longer the same.
Descriptor Scan::prepare(Descriptor fd, const FolderStamp& stamp)
{
    if (!onlyNamed || cache->find(stamp))
        return fd;
    Descriptor readable(::openat(fd.get(), ".", FolderChain::openFlags(FolderChain::Access::Read)));
    FolderId now;
    if (readable.isOpen() &&
        (!FolderId::ofDescriptor(readable.get(), &now) || !(now == stamp.id))) {
        errno = ESTALE; // another folder stands where the walk found this one
        return Descriptor();
    }
    return readable;
}

// A subfolder that cannot be read still counts as visited: its empty entry stands in the list,
// once, as any folder's, and it is told. Through a link, so far as the folder can be named: a link
// that leads out of the tree, or to a folder visited already, adds nothing; where the process
// itself ran short of descriptors or memory, that is told.
void Scan::notEntered(int parentFd, const FolderWalk::Folder& parent, const Subfolder& sub,
                      FolderWalk::Refusal why, int error)
{
    if (why != FolderWalk::Refusal::Unopened)
        return;
    const QByteArray path = pathOf(parent, sub.name);
    if (sub.viaLink && (error == EMFILE || error == ENFILE || error == ENOMEM))
        return unread(path, error);
    const Descriptor named =
        FolderChain::openChild(parentFd, sub.name, sub.viaLink, FolderChain::Access::Path);
    FolderStamp stamp;
    bool within = false;
    const bool known = named.isOpen() && identity.look(named.get(), &stamp, &within);
    if (sub.viaLink && !(known && within && wants(stamp) && liesInTree(named.get())))
        return;
    if (known)
        visited.insert(stamp.id);
    unread(path, error);
    found.addUnreadFolder(parent.mark, sub.name);
}

// The folder the walk is in cannot be opened again: what is left of it is not looked at.
void Scan::lost(const FolderWalk::Folder& folder, int error)
{
    unread(found.pathOf(folder.mark), error);
}

// A folder the walk could not read is told at once, with the system's reason of that moment (a
// folder closed for want of descriptors may open well afterwards). One that is gone since its
// parent was listed, or stands swapped for a file, a link or another folder, is not.
void Scan::unread(const QByteArray& path, int error)
{
    if (report && error != ENOENT && error != ENOTDIR && error != ELOOP && error != ESTALE)
        report->cannotReadFolder(path, error);
}

// The path of an entry of a folder of the walk, as the found list names it.
QByteArray Scan::pathOf(const FolderWalk::Folder& folder, const std::string& name) const
{
    return found.pathOf(folder.mark) + '/' + QByteArray(name.data(), qsizetype(name.size()));
}

// Whether the folder open as fd, which a link leads to, lies in the tree and outside the system
// folder. A folder that may not be searched cannot be gone up from: there its real path shows it.
bool Scan::liesInTree(int fd) const
{
    if (identity.liesBelow(fd, top))
        return true;
    const QByteArray real = Paths::realPathOf(fd);
    return !real.isEmpty() && !topReal.isEmpty() && Paths::within(real, topReal) &&
           !(!systemFolderReal.isEmpty() && Paths::within(real, systemFolderReal));
}

// On FAT, a folder from the run's held descriptor of it while it lies where the walk expects it,
// else opened by name and held for the removals and the later passes (see HeldFolders). Where the
// card's change times do not move, a held folder's stamp is its listing's.
Descriptor Scan::openHeld(const FolderWalk::Opener& openBelow, const FolderWalk::Folder& parent,
                          const std::string& name, FolderChain::Access access, FolderStamp* stamp,
                          bool* stamped)
{
    const std::string key = found.pathOf(parent.mark).toStdString() + '/' + name;
    FolderId id;
    const int known = memory->held.find(key, rootReal + key.substr(topPath.size()), &id);
    if (known >= 0 && access == FolderChain::Access::Read)
        return Descriptor(::openat(known, ".", FolderChain::openFlags(access)));
    if (known >= 0) {
        const Listing* listing = cache->findKnown(id);
        *stamped = listing && memory->changeTimes.stayOn(id.dev);
        if (*stamped)
            *stamp = listing->stamp;
        return Descriptor(::fcntl(known, F_DUPFD_CLOEXEC, 0));
    }
    Descriptor fd = openBelow(name, false, access);
    if (fd.isOpen())
        memory->held.hold(key, fd.get());
    return fd;
}

} // namespace

FoundList TypeScan::scan(const QString& dir, const NameMatcher& matcher, const Run& run)
{
    const QByteArray bytes = NameBytes::encodeName(dir);
    return Scan(matcher, run, bytes).run(bytes, run);
}

FoundList TypeScan::scan(const QString& dir, const NameMatcher& matcher)
{
    return scan(dir, matcher, Run());
}
