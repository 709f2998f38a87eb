#include "treeremover.h"

#include "foldertreewalk.h"
#include "localfs.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One removal of a folder tree: folders are emptied one after the other, then removed from their
// parent on the way back up.
class TreeRemoval : public FolderTreeWalk
{
public:
    bool run(int parentFd, const QByteArray& name, int excludedFd);

private:
    void entryFound(int fd, const FolderReader::Entry& entry) override
    {
        ::unlinkat(fd, entry.name.data(), 0);
    }
    void notEntered(int parentFd, const std::string& name) override
    {
        ::unlinkat(parentFd, name.c_str(), 0); // it may have been swapped for a file or link
    }
    void left(int parentFd, const std::string& name) override
    {
        ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
    }
};

bool TreeRemoval::run(int parentFd, const QByteArray& name, int excludedFd)
{
    struct stat st {};
    if (::fstatat(parentFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return ::unlinkat(parentFd, name.constData(), 0) == 0;
    const int fd =
        ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    FolderChain::Id id;
    const WalkBounds bounds(parentFd, excludedFd);
    if (fd < 0 || !FolderId::ofDescriptor(fd, &id) || !bounds.mayEnter(fd, id)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    walk(fd, id, bounds);
    return ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0;
}

} // namespace

bool TreeRemover::remove(const QString& path)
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
    if (parentFd < 0)
        return errno == ENOENT;
    const bool removed = TreeRemoval().run(parentFd, name, -1);
    ::close(parentFd);
    return removed;
}

bool TreeRemover::removeEntry(int parentFd, const QByteArray& name, int excludedFd)
{
    if (parentFd < 0 || name.isEmpty())
        return false;
    return TreeRemoval().run(parentFd, name, excludedFd);
}
