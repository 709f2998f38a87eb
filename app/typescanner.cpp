#include "typescanner.h"

#include "folderchain.h"
#include "folderlisting.h"
#include "listingcache.h"
#include "localfs.h"
#include "namematcher.h"

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Name {
    Name(const char* bytes, bool viaLink, int child = -1, size_t entry = 0)
        : bytes(bytes)
        , viaLink(viaLink)
        , child(child)
        , entry(entry)
    {}

    std::string bytes;
    bool viaLink = false;
    int child = -1;     // plain folders: the folder's listing in the cache, when known
    size_t entry = 0;   // plain folders: the entry in the parent's listing
    std::u32string key; // folded, for the order that ignores letter case
};

// What is left to do in one folder of the chain.
struct Pending {
    size_t pathLength;
    std::vector<Name> subfolders;
    int record; // the folder's listing in the cache, or -1
    size_t next = 0;
};

// The order of names that ignores letter case, for ASCII names straight from their bytes: the
// same order as that of their folded characters.
bool asciiBefore(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = NameMatcher::foldAscii(a[i]);
        const unsigned char y = NameMatcher::foldAscii(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

void sortByName(std::vector<Name>& names)
{
    if (names.size() < 2)
        return;
    if (std::all_of(names.begin(), names.end(),
                    [](const Name& n) { return LocalFs::isAscii(n.bytes); })) {
        std::sort(names.begin(), names.end(),
                  [](const Name& a, const Name& b) { return asciiBefore(a.bytes, b.bytes); });
        return;
    }
    for (Name& n : names)
        NameMatcher::foldName(n.bytes, n.key);
    std::sort(names.begin(), names.end(), [](const Name& a, const Name& b) {
        return a.key != b.key ? a.key < b.key : a.bytes < b.bytes;
    });
}

// The real location of an open folder, or empty when it cannot be told.
std::string realPathOf(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string buffer(PATH_MAX, '\0');
    const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (n <= 0 || size_t(n) >= buffer.size() || buffer[0] != '/')
        return std::string();
    buffer.resize(size_t(n));
    return buffer;
}

// The folder that holds an open folder, for a folder whose way in says nothing about it.
FolderChain::Id parentOf(int fd)
{
    struct stat st {};
    if (::fstatat(fd, "..", &st, 0) != 0)
        return {};
    return {st.st_dev, st.st_ino};
}

class Walk
{
public:
    Walk(const NameMatcher& matcher, ListingCache* cache)
        : matcher(matcher)
        , cache(cache)
    {}

    QStringList run(const QByteArray& dir);

private:
    void visit(int fd, const FolderChain::Id& id, const std::string& name, bool viaLink,
               int parentRecord, size_t parentEntry);
    const FolderListing* listingOf(const FolderChain::Id& id, bool viaLink, int parentRecord,
                                   size_t parentEntry, int* record);
    void collect(const FolderListing& listing, int record, std::vector<Name>& files,
                 std::vector<Name>& subfolders);
    void enterNext();
    bool insideRoot(int fd) const;

    const NameMatcher& matcher;
    ListingCache* cache;
    QStringList found;
    std::string path;
    FolderChain chain;
    std::vector<Pending> pending; // parallel to chain
    std::string rootReal;
    FolderListing scratch;
    std::vector<Name> matched; // the files of the folder being visited
    std::vector<char> buffer = std::vector<char>(64 * 1024);
};

QStringList Walk::run(const QByteArray& dir)
{
    path.assign(dir.constData(), size_t(dir.size()));
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    FolderChain::Id id;
    if (fd < 0 || !FolderChain::idOf(fd, &id)) {
        if (fd >= 0)
            ::close(fd);
        found.append(QString());
        return found;
    }
    rootReal = realPathOf(fd);
    visit(fd, id, std::string(), false, -1, 0);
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
    return found;
}

// Lists a folder that has just been entered and appends its part of the found list. The folder
// is open as fd, or, with -1, known from the cache and opened only if something needs it.
void Walk::visit(int fd, const FolderChain::Id& id, const std::string& name, bool viaLink,
                 int parentRecord, size_t parentEntry)
{
    found.append(QString());
    chain.push(fd, id, name, viaLink);
    int record = -1;
    const FolderListing* listing = listingOf(id, viaLink, parentRecord, parentEntry, &record);
    std::vector<Name>& files = matched;
    files.clear();
    std::vector<Name> subfolders;
    if (listing)
        collect(*listing, record, files, subfolders);
    sortByName(files);
    const size_t length = path.size();
    for (const Name& file : files) {
        path += '/';
        path += file.bytes;
        found.append(LocalFs::decodeName(path));
        path.resize(length);
    }
    if (subfolders.empty()) {
        chain.pop();
        return;
    }
    sortByName(subfolders);
    pending.push_back({length, std::move(subfolders), record});
}

// The listing of the folder on top of the chain: from the cache when it holds it, else read.
const FolderListing* Walk::listingOf(const FolderChain::Id& id, bool viaLink, int parentRecord,
                                     size_t parentEntry, int* record)
{
    const size_t level = chain.size() - 1;
    if (cache)
        *record = cache->find(id);
    if (*record < 0) {
        const int fd = chain.descriptor(level);
        if (fd < 0)
            return nullptr;
        if (!scratch.read(fd, buffer) || !cache)
            return &scratch;
        const FolderChain::Id parent = level > 0 && !viaLink ? chain.idAt(level - 1) : parentOf(fd);
        *record = cache->store(id, parent, std::move(scratch));
    }
    if (!viaLink && cache->holds(parentRecord))
        cache->listing(parentRecord).entries()[parentEntry].child = *record;
    return &cache->listing(*record);
}

void Walk::collect(const FolderListing& listing, int record, std::vector<Name>& files,
                   std::vector<Name>& subfolders)
{
    const std::vector<FolderListing::Entry>& entries = listing.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const FolderListing::Entry& e = entries[i];
        if (e.gone)
            continue;
        FolderListing::Kind kind = e.kind;
        if (kind == FolderListing::Kind::Link) {
            // Where a link leads is looked at on every visit: a removal may have changed it.
            const int fd = chain.descriptor(chain.size() - 1);
            struct stat st {};
            if (fd < 0 || ::fstatat(fd, listing.name(e), &st, 0) != 0)
                continue; // a dangling link
            if (S_ISREG(st.st_mode) && matcher.matches(listing.nameView(e)))
                files.emplace_back(listing.name(e), true);
            else if (S_ISDIR(st.st_mode))
                subfolders.emplace_back(listing.name(e), true);
        } else if (kind == FolderListing::Kind::File) {
            if (matcher.matches(listing.nameView(e)))
                files.emplace_back(listing.name(e), false);
        } else {
            subfolders.emplace_back(listing.name(e), false, record >= 0 ? e.child : -1, i);
        }
    }
}

void Walk::enterNext()
{
    const size_t level = chain.size() - 1;
    Pending& here = pending.back();
    const Name sub = here.subfolders[here.next++];
    const int parentRecord = here.record;
    path.resize(here.pathLength);
    path += '/';
    path += sub.bytes;
    if (cache && !sub.viaLink && cache->holds(sub.child)) {
        // A folder the run has listed before, still there since the run has not removed it.
        const FolderChain::Id id = cache->idOf(sub.child);
        if (chain.onChain(id))
            return;
        chain.releaseIfDeep(level);
        visit(-1, id, sub.bytes, false, parentRecord, sub.entry);
        return;
    }
    const int parentFd = chain.descriptor(level);
    if (parentFd < 0) {
        pending.back().next = pending.back().subfolders.size(); // the folder is gone
        return;
    }
    const int fd = FolderChain::openChild(parentFd, sub.bytes, sub.viaLink);
    chain.releaseIfDeep(level);
    FolderChain::Id id;
    const bool opened = fd >= 0 && FolderChain::idOf(fd, &id);
    const bool allowed = opened && !chain.onChain(id) && (!sub.viaLink || insideRoot(fd));
    if (!allowed) {
        if (fd >= 0)
            ::close(fd);
        if (!sub.viaLink && !opened)
            found.append(QString()); // a folder that cannot be read still counts as visited
        return;
    }
    visit(fd, id, sub.bytes, sub.viaLink, parentRecord, sub.entry);
}

bool Walk::insideRoot(int fd) const
{
    if (rootReal.empty())
        return false;
    const std::string real = realPathOf(fd);
    if (rootReal == "/")
        return !real.empty();
    return real.size() > rootReal.size() && real.compare(0, rootReal.size(), rootReal) == 0 &&
           real[rootReal.size()] == '/';
}

} // namespace

QStringList TypeScanner::scan(const QString& dir, const NameMatcher& matcher, ListingCache* cache)
{
    return Walk(matcher, cache).run(LocalFs::encodeName(dir));
}
