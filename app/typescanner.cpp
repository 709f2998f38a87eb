#include "typescanner.h"

#include "folderchain.h"
#include "localfs.h"
#include "namematcher.h"

#include <algorithm>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Name {
    std::string bytes;
    bool viaLink = false;
    std::u32string key; // folded, for the order that ignores letter case
};

// What is left to do in one folder of the chain.
struct Pending {
    size_t pathLength;
    std::vector<Name> subfolders;
    size_t next = 0;
};

void sortByName(std::vector<Name>& names)
{
    if (names.size() < 2)
        return;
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

class Walk
{
public:
    explicit Walk(const NameMatcher& matcher)
        : matcher(matcher)
    {}

    QStringList run(const QByteArray& dir);

private:
    void visit(int fd, const FolderChain::Id& id, const std::string& name, bool viaLink);
    void list(int fd, std::vector<Name>& files, std::vector<Name>& subfolders);
    void enterNext();
    bool insideRoot(int fd) const;

    const NameMatcher& matcher;
    QStringList found;
    std::string path;
    FolderChain chain;
    std::vector<Pending> pending; // parallel to chain
    std::string rootReal;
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
    visit(fd, id, std::string(), false);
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

// Lists a folder that has just been entered and appends its part of the found list.
void Walk::visit(int fd, const FolderChain::Id& id, const std::string& name, bool viaLink)
{
    found.append(QString());
    std::vector<Name> files;
    std::vector<Name> subfolders;
    list(fd, files, subfolders);
    sortByName(files);
    const size_t length = path.size();
    for (const Name& file : files) {
        path += '/';
        path += file.bytes;
        found.append(LocalFs::decodeName(path));
        path.resize(length);
    }
    if (subfolders.empty()) {
        ::close(fd);
        return;
    }
    sortByName(subfolders);
    chain.push(fd, id, name, viaLink);
    pending.push_back({length, std::move(subfolders)});
}

void Walk::list(int fd, std::vector<Name>& files, std::vector<Name>& subfolders)
{
    for (;;) {
        const long n = ::getdents64(fd, buffer.data(), buffer.size());
        if (n <= 0)
            return;
        for (long offset = 0; offset < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + offset);
            offset += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.')
                continue;
            unsigned char type = entry->d_type;
            bool viaLink = false;
            if (type == DT_LNK || type == DT_UNKNOWN) {
                // Only links and file systems that give no type need a look at the entry.
                struct stat st {};
                if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                viaLink = S_ISLNK(st.st_mode);
                if (viaLink && ::fstatat(fd, name, &st, 0) != 0)
                    continue; // a dangling link
                type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
            }
            if (type == DT_REG && matcher.matches(name))
                files.push_back({name, viaLink, {}});
            else if (type == DT_DIR)
                subfolders.push_back({name, viaLink, {}});
        }
    }
}

void Walk::enterNext()
{
    const size_t level = chain.size() - 1;
    Pending& here = pending.back();
    const Name sub = here.subfolders[here.next++];
    const int parentFd = chain.descriptor(level);
    if (parentFd < 0) {
        here.next = here.subfolders.size(); // the folder is gone: nothing more to enter
        return;
    }
    const int fd = FolderChain::openChild(parentFd, sub.bytes, sub.viaLink);
    chain.releaseIfDeep(level);
    path.resize(here.pathLength);
    path += '/';
    path += sub.bytes;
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
    visit(fd, id, sub.bytes, sub.viaLink);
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

QStringList TypeScanner::scan(const QString& dir, const NameMatcher& matcher)
{
    return Walk(matcher).run(LocalFs::encodeName(dir));
}
