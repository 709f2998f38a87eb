#include "treeremover.h"

#include "folderchain.h"
#include "folderreader.h"
#include "localfs.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One removal of a folder tree: folders are entered relative to their parent and emptied one
// after the other, then removed from their parent on the way back up.
class TreeRemoval
{
public:
    bool run(const QByteArray& path);

private:
    void enter(int fd, const FolderChain::Id& id, const std::string& name);
    void enterNext();
    void leave();

    FolderChain chain;
    std::vector<std::vector<std::string>> subfolders; // parallel to chain: still to remove
    std::vector<char> buffer;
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
    enter(fd, id, std::string());
    while (chain.size() > 1 || (chain.size() == 1 && !subfolders.back().empty())) {
        if (subfolders.back().empty())
            leave();
        else
            enterNext();
    }
    chain.pop();
    return ::rmdir(path.constData()) == 0;
}

// Removes every entry of the folder that is not a folder, and notes its subfolders.
void TreeRemoval::enter(int fd, const FolderChain::Id& id, const std::string& name)
{
    std::vector<std::string> folders;
    FolderReader reader(fd, buffer);
    FolderReader::Entry entry;
    while (reader.next(&entry)) {
        if (entry.name == "." || entry.name == "..")
            continue;
        if (entry.kind == FolderReader::Kind::Folder)
            folders.emplace_back(entry.name);
        else
            ::unlinkat(fd, entry.name.data(), 0);
    }
    chain.push(fd, id, name, false);
    subfolders.push_back(std::move(folders));
}

void TreeRemoval::enterNext()
{
    const size_t level = chain.size() - 1;
    const std::string name = subfolders.back().back();
    subfolders.back().pop_back();
    const int parentFd = chain.descriptor(level);
    if (parentFd < 0) {
        subfolders.back().clear();
        return;
    }
    const int fd = FolderChain::openChild(parentFd, name, false);
    FolderChain::Id id;
    if (fd < 0 || !FolderId::ofDescriptor(fd, &id) || chain.onChain(id)) {
        if (fd >= 0)
            ::close(fd);
        ::unlinkat(parentFd, name.c_str(), 0); // it may have been swapped for a file or link
        return;
    }
    chain.releaseIfDeep(level);
    enter(fd, id, name);
}

// The top folder is empty now (or holds what could not be removed): remove it from its parent.
void TreeRemoval::leave()
{
    const std::string name = chain.nameAt(chain.size() - 1);
    chain.recoverParent();
    chain.pop();
    subfolders.pop_back();
    const int parentFd = chain.descriptor(chain.size() - 1);
    if (parentFd >= 0)
        ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
}

} // namespace

bool TreeRemover::remove(const QString& path)
{
    return TreeRemoval().run(LocalFs::encodeName(path));
}
