#include "dryrun.h"

#include "foldertreewalk.h"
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
    const int parentFd =
        ::open(Paths::parentOf(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return false;
    const bool purged = purgeEntry(parentFd, Paths::lastStep(path), -1, wasFolder);
    ::close(parentFd);
    return purged;
}

bool DryRun::purgeEntry(int parentFd, const QByteArray& name, int excludedFd, bool* wasFolder)
{
    struct stat st {};
    FolderId parent;
    if (name.isEmpty() || !FolderId::ofDescriptor(parentFd, &parent) ||
        ::fstatat(parentFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        isGone(parent, std::string_view(name.constData(), size_t(name.size()))))
        return false;
    *wasFolder = S_ISDIR(st.st_mode);
    if (*wasFolder) {
        const int fd =
            ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        FolderId id;
        if (fd < 0 || !FolderId::ofDescriptor(fd, &id) || isGoneFolder(id)) {
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        if (!forgetTree(fd, id, parentFd, excludedFd))
            return false;
    }
    return remove(parent, std::string_view(name.constData(), size_t(name.size())));
}

namespace {

// Notes what the purge of a tree would remove: every folder of it, but for what the bounds keep
// out and the folders that hold that, which stay with only their other entries gone.
class GoneTree : public FolderTreeWalk
{
public:
    GoneTree(std::unordered_set<FolderId, FolderIdHash>& folders,
             std::unordered_set<std::pair<FolderId, std::string>, DryRun::EntryHash>& entries)
        : folders(folders)
        , entries(entries)
    {}
    // Whether the whole tree would go.
    bool run(int fd, const FolderId& id, const WalkBounds& bounds)
    {
        walk(fd, id, bounds);
        const bool gone = finish();
        if (gone)
            folders.insert(id);
        return gone;
    }

private:
    struct Open {
        FolderId id;
        std::vector<std::string> names; // its entries that go, where it stays
        bool keeps = false;             // something below it stays
    };

    void entered(const FolderId& id) override { open.push_back({id, {}, false}); }
    void entryFound(int /*fd*/, const FolderReader::Entry& entry) override
    {
        open.back().names.emplace_back(entry.name);
    }
    void keptOut(int /*parentFd*/, const std::string& /*name*/) override { keepAll(); }
    // A subfolder that cannot be opened stays, as the purge cannot empty it.
    void notEntered(int /*parentFd*/, const std::string& /*name*/) override { keepAll(); }
    void keepAll()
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
};

} // namespace

// Takes over fd, the folder id: notes as gone what its purge would remove, links not followed, as
// the purge does not follow them. True when the whole tree would go.
bool DryRun::forgetTree(int fd, const FolderId& id, int parentFd, int excludedFd)
{
    const WalkBounds bounds(parentFd, excludedFd);
    if (!bounds.mayEnter(fd, id)) {
        ::close(fd);
        return false;
    }
    return GoneTree(goneFolders, goneEntries).run(fd, id, bounds);
}

bool DryRun::leadsNowhere(int folderFd, std::string_view name) const
{
    int hops = 0;
    int target = -1;
    const bool leads = follow(folderFd, name, hops, &target);
    if (target >= 0)
        ::close(target);
    return !leads;
}

// Follows path from the open folder dirFd (left open) as the system would once the removals are
// made: false where it meets a removed entry, a purged folder or nothing at all. Where it leads to
// a folder, *folder gets a descriptor of it for the caller to close; else -1.
bool DryRun::follow(int dirFd, std::string_view path, int& hops, int* folder) const
{
    *folder = -1;
    int current = path.starts_with('/') ? ::open("/", LookFlags)
                                        : ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    size_t at = 0;
    while (current >= 0) {
        while (at < path.size() && path[at] == '/')
            ++at;
        if (at == path.size()) {
            *folder = current; // the path ends at a folder
            return true;
        }
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string step(path.substr(at, end - at));
        at = end;
        const bool last = path.find_first_not_of('/', at) == std::string_view::npos;
        if (step == ".")
            continue;
        int next = -1;
        FolderId here;
        struct stat st {};
        if (step == "..") {
            next = ::openat(current, "..", LookFlags);
        } else if (FolderId::ofDescriptor(current, &here) && !isGone(here, step) &&
                   ::fstatat(current, step.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(st.st_mode)) {
                char target[4096];
                const ssize_t n = ::readlinkat(current, step.c_str(), target, sizeof target);
                const bool leads =
                    n > 0 && size_t(n) < sizeof target && ++hops <= MaxLinkHops &&
                    follow(current, std::string_view(target, size_t(n)), hops, &next);
                ::close(current);
                if (!leads || last) {
                    *folder = next;
                    return leads;
                }
                current = next; // where the link leads must be a folder for the path to go on
                continue;
            }
            if (!S_ISDIR(st.st_mode)) {
                ::close(current);
                return last; // a file ends the path; in its middle it leads nowhere
            }
            next = ::openat(current, step.c_str(), LookFlags | O_NOFOLLOW);
        }
        ::close(current);
        FolderId id;
        if (next >= 0 && (!FolderId::ofDescriptor(next, &id) || isGoneFolder(id))) {
            ::close(next);
            next = -1;
        }
        current = next;
    }
    return false;
}
