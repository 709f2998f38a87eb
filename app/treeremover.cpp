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
    bool run(const QByteArray& path);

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

bool TreeRemoval::run(const QByteArray& path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.constData()) == 0;
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    FolderChain::Id id;
    if (fd < 0 || !FolderId::ofDescriptor(fd, &id)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    walk(fd, id);
    return ::rmdir(path.constData()) == 0;
}

} // namespace

bool TreeRemover::remove(const QString& path)
{
    return TreeRemoval().run(LocalFs::encodeName(path));
}
