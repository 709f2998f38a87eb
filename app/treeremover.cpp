#include "treeremover.h"

#include "cleanreport.h"
#include "foldertreewalk.h"
#include "localfs.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where an open folder really lies, or empty when that cannot be told.
QByteArray realPathOf(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    return n > 0 && size_t(n) < sizeof buffer ? QByteArray(buffer, n) : QByteArray();
}

// One removal of a folder tree: folders are emptied one after the other, then removed from their
// parent on the way back up.
class TreeRemoval : public FolderTreeWalk
{
public:
    explicit TreeRemoval(CleanReport* report)
        : report(report)
    {}
    bool run(int parentFd, const QByteArray& name, const QByteArray& path, int excludedFd);

private:
    void entryFound(int fd, const FolderReader::Entry& entry) override
    {
        if (::unlinkat(fd, entry.name.data(), 0) != 0)
            tell(fd, entry.name, errno);
    }
    void notEntered(int parentFd, const std::string& name) override;
    // Another file system mounted below, left as rm --one-file-system leaves it.
    void keptOut(int parentFd, const std::string& name) override { tell(parentFd, name, EXDEV); }
    void left(int parentFd, const std::string& name) override
    {
        if (::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) != 0)
            tellFolderLeft(parentFd, name, errno);
    }

    void tell(int fd, std::string_view name, int error);
    void tellFolderLeft(int parentFd, std::string_view name, int error);
    void tellPath(const QByteArray& path, int error);

    CleanReport* report;
    QByteArray top;     // the path removed, as the caller named it
    QByteArray topReal; // where it really lies
    int told = 0;
};

// A subfolder that was not entered: it may have been swapped for a file or a link, be empty but
// closed to the walk, or be closed with something in it, which rm would tell by the reason it
// could not be opened.
void TreeRemoval::notEntered(int parentFd, const std::string& name)
{
    if (::unlinkat(parentFd, name.c_str(), 0) == 0 || errno == ENOENT)
        return;
    if (errno != EISDIR && errno != EPERM) {
        tell(parentFd, name, errno);
        return;
    }
    if (::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT)
        return;
    int error = errno;
    if (error == ENOTEMPTY || error == EEXIST) {
        const int fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (fd < 0)
            error = errno;
        else
            ::close(fd);
    }
    tell(parentFd, name, error);
}

// A folder that holds what could not be removed stays; that was told already.
void TreeRemoval::tellFolderLeft(int parentFd, std::string_view name, int error)
{
    if ((error == ENOTEMPTY || error == EEXIST) && told > 0)
        return;
    tell(parentFd, name, error);
}

// The entry's path as the caller would name it: below the path it gave.
void TreeRemoval::tell(int fd, std::string_view name, int error)
{
    if (!report || error == ENOENT)
        return;
    QByteArray folder = realPathOf(fd);
    if (!topReal.isEmpty() && (folder == topReal || folder.startsWith(topReal + '/')))
        folder = top + folder.mid(topReal.size());
    tellPath(folder + '/' + QByteArray(name.data(), qsizetype(name.size())), error);
}

void TreeRemoval::tellPath(const QByteArray& path, int error)
{
    if (!report || error == ENOENT)
        return;
    ++told;
    report->cannotRemove(path, error);
}

bool TreeRemoval::run(int parentFd, const QByteArray& name, const QByteArray& path, int excludedFd)
{
    top = path;
    struct stat st {};
    if (::fstatat(parentFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return true;
        tellPath(path, errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (::unlinkat(parentFd, name.constData(), 0) == 0)
            return true;
        tellPath(path, errno);
        return false;
    }
    const int fd =
        ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    FolderChain::Id id;
    if (fd < 0 || !FolderId::ofDescriptor(fd, &id)) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        if (::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0)
            return true; // an empty folder closed to the walk
        tellPath(path, error);
        return false;
    }
    const WalkBounds bounds(parentFd, excludedFd);
    if (!bounds.mayEnter(fd, id)) { // another file system, or the system folder: left alone
        ::close(fd);
        tellPath(path, EXDEV);
        return false;
    }
    topReal = realPathOf(fd);
    walk(fd, id, bounds);
    if (::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0)
        return true;
    if ((errno != ENOTEMPTY && errno != EEXIST) || told == 0)
        tellPath(path, errno);
    return false;
}

} // namespace

bool TreeRemover::remove(const QString& path, CleanReport* report)
{
    QByteArray bytes = LocalFs::encodeName(path);
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    const qsizetype slash = bytes.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : bytes.left(qMax<qsizetype>(slash, 1));
    const QByteArray name = bytes.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    const int parentFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) {
        if (errno == ENOENT)
            return true;
        if (report)
            report->cannotRemove(LocalFs::encodeName(path), errno);
        return false;
    }
    const bool removed = TreeRemoval(report).run(parentFd, name, LocalFs::encodeName(path), -1);
    ::close(parentFd);
    return removed;
}

bool TreeRemover::removeEntry(int parentFd, const QByteArray& name, const QString& path,
                              int excludedFd, CleanReport* report)
{
    if (parentFd < 0 || name.isEmpty())
        return false;
    return TreeRemoval(report).run(parentFd, name, LocalFs::encodeName(path), excludedFd);
}
