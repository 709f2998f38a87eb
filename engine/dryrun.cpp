#include "dryrun.h"

#include "descriptor.h"
#include "folderwalk.h"
#include "paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaxLinkHops = 40; // as the system follows them
// A link is followed as the system follows it: through folders that may only be searched, as the
// clean's own lookups go through them.
constexpr int LookFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

} // namespace

size_t DryRun::EntryHash::operator()(const std::pair<FolderId, std::string>& entry) const
{
    return FolderIdHash()(entry.first) ^ (std::hash<std::string>()(entry.second) * 31);
}

bool DryRun::remove(const FolderId& folder, std::string_view name)
{
    if (isGoneFolder(folder))
        return false;
    return goneEntries.emplace(folder, std::string(name)).second;
}

bool DryRun::isGone(const FolderId& folder, std::string_view name) const
{
    return goneEntries.count({folder, std::string(name)}) > 0;
}

bool DryRun::isGoneFolder(const FolderId& id) const
{
    return goneFolders.count(id) > 0;
}

bool DryRun::purge(const QByteArray& path, bool* wasFolder)
{
    if (path.isEmpty())
        return false;
    const Descriptor parent(
        ::open(Paths::parentOf(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return parent.isOpen() && purgeEntry(parent.get(), Paths::lastStep(path), -1, wasFolder);
}

bool DryRun::purgeEntry(int parentFd, const QByteArray& name, int systemFolderFd, bool* wasFolder)
{
    struct stat st {};
    FolderId parent;
    if (name.isEmpty() || !FolderId::ofDescriptor(parentFd, &parent) ||
        ::fstatat(parentFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        isGone(parent, std::string_view(name.constData(), size_t(name.size()))))
        return false;
    *wasFolder = S_ISDIR(st.st_mode);
    if (*wasFolder) {
        Descriptor fd(
            ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        FolderStamp stamp;
        if (!fd.isOpen() || !FolderStamp::ofDescriptor(fd.get(), &stamp) ||
            isGoneFolder(stamp.id) || !forgetTree(std::move(fd), stamp, parentFd, systemFolderFd))
            return false;
    }
    return remove(parent, std::string_view(name.constData(), size_t(name.size())));
}

namespace {

// Notes what the purge of a tree would remove: every folder of it, but for what the walk keeps
// out and the folders that hold that, which stay with only their other entries gone.
class GoneTree : public FolderWalk::Visitor
{
public:
    GoneTree(std::unordered_set<FolderId, FolderIdHash>& folders,
             std::unordered_set<std::pair<FolderId, std::string>, DryRun::EntryHash>& entries)
        : folders(folders)
        , entries(entries)
    {}
    // Whether the whole tree would go.
    bool run(Descriptor fd, const FolderStamp& stamp, const FolderIdentity& identity)
    {
        FolderWalk(identity, FolderWalk::Access::Read, FolderWalk::Leaving::TellTheParent)
            .walk(std::move(fd), stamp, *this);
        const bool gone = finish();
        if (gone)
            folders.insert(stamp.id);
        return gone;
    }

private:
    struct Open {
        FolderId id;
        std::vector<std::string> names; // its entries that go, where it stays
        bool keeps = false;             // something below it stays
    };

    std::uint32_t visit(int fd, const FolderStamp& stamp, const FolderWalk::Folder* /*parent*/,
                        const FolderWalk::Subfolder& /*self*/,
                        std::vector<FolderWalk::Subfolder>& subfolders) override
    {
        open.push_back({stamp.id, {}, false});
        FolderWalk::listPlainly(fd, buffer, subfolders, [this](std::string_view name) {
            open.back().names.emplace_back(name);
        });
        return 0;
    }
    // A subfolder that the walk keeps out or cannot open stays, as the purge cannot empty it.
    void notEntered(int /*parentFd*/, const FolderWalk::Folder& /*parent*/,
                    const FolderWalk::Subfolder& /*sub*/, FolderWalk::Refusal /*why*/,
                    int /*error*/) override
    {
        for (Open& folder : open)
            folder.keeps = true;
    }
    void left(int /*parentFd*/, const std::string& name) override
    {
        const FolderId id = open.back().id;
        if (finish()) {
            folders.insert(id);
            open.back().names.push_back(name);
        }
    }
    // The folder walked last is done with: true when it goes as a whole, else its entries that go
    // are noted one by one.
    bool finish()
    {
        Open folder = std::move(open.back());
        open.pop_back();
        if (!folder.keeps)
            return true;
        for (std::string& name : folder.names)
            entries.emplace(folder.id, std::move(name));
        return false;
    }

    std::unordered_set<FolderId, FolderIdHash>& folders;
    std::unordered_set<std::pair<FolderId, std::string>, DryRun::EntryHash>& entries;
    std::vector<Open> open;
    std::vector<char> buffer;
};

} // namespace

// Takes over fd, the folder of that stamp: notes as gone what its purge would remove, links not
// followed, as the purge does not follow them. True when the whole tree would go.
bool DryRun::forgetTree(Descriptor fd, const FolderStamp& stamp, int parentFd, int systemFolderFd)
{
    const FolderIdentity identity(parentFd, systemFolderFd);
    if (!identity.mayEnter(fd.get(), stamp.id))
        return false;
    return GoneTree(goneFolders, goneEntries).run(std::move(fd), stamp, identity);
}

bool DryRun::leadsNowhere(int folderFd, std::string_view name) const
{
    int hops = 0;
    Descriptor target;
    return !follow(folderFd, name, hops, &target);
}

// Follows path from the open folder dirFd as the system would once the removals are made: false
// where it meets a removed entry, a purged folder or nothing at all. Where it leads to a folder,
// *folder gets a descriptor of it.
bool DryRun::follow(int dirFd, std::string_view path, int& hops, Descriptor* folder) const
{
    folder->reset();
    Descriptor current(path.starts_with('/') ? ::open("/", LookFlags)
                                             : ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0));
    size_t at = 0;
    while (current.isOpen()) {
        while (at < path.size() && path[at] == '/')
            ++at;
        if (at == path.size()) {
            *folder = std::move(current); // the path ends at a folder
            return true;
        }
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string step(path.substr(at, end - at));
        at = end;
        const bool last = path.find_first_not_of('/', at) == std::string_view::npos;
        if (step == ".")
            continue;
        Descriptor next;
        FolderId here;
        struct stat st {};
        if (step == "..") {
            next.reset(::openat(current.get(), "..", LookFlags));
        } else if (FolderId::ofDescriptor(current.get(), &here) && !isGone(here, step) &&
                   ::fstatat(current.get(), step.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(st.st_mode)) {
                char target[4096];
                const ssize_t n = ::readlinkat(current.get(), step.c_str(), target, sizeof target);
                const bool leads =
                    n > 0 && size_t(n) < sizeof target && ++hops <= MaxLinkHops &&
                    follow(current.get(), std::string_view(target, size_t(n)), hops, &next);
                if (!leads || last) {
                    *folder = std::move(next);
                    return leads;
                }
                current = std::move(next); // where the link leads must be a folder to go on
                continue;
            }
            if (!S_ISDIR(st.st_mode))
                return last; // a file ends the path; in its middle it leads nowhere
            next.reset(::openat(current.get(), step.c_str(), LookFlags | O_NOFOLLOW));
        }
        FolderId id;
        if (next.isOpen() && (!FolderId::ofDescriptor(next.get(), &id) || isGoneFolder(id)))
            next.reset();
        current = std::move(next);
    }
    return false;
}
