#include "treeremover.h"

#include "cleanreport.h"
#include "descriptor.h"
#include "folderwalk.h"
#include "namebytes.h"
#include "paths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One removal of a folder tree: folders are emptied one after the other, then removed from their
// parent on the way back up.
class TreeRemoval : public FolderWalk::Visitor
{
public:
    explicit TreeRemoval(CleanReport* report)
        : report(report)
    {}
    bool run(int parentFd, const QByteArray& name, const QByteArray& path, int systemFolderFd);

private:
    // Removes the folder's entries but its subfolders, which the walk goes into.
    std::uint32_t visit(int fd, const FolderStamp& /*stamp*/, const FolderWalk::Folder* /*parent*/,
                        const FolderWalk::Subfolder& /*self*/,
                        std::vector<FolderWalk::Subfolder>& subfolders) override
    {
        FolderWalk::listPlainly(fd, buffer, subfolders, [this, fd](std::string_view name) {
            const std::string entry(name);
            if (::unlinkat(fd, entry.c_str(), 0) != 0)
                tell(fd, name, errno);
        });
        // The last listed first, as rm goes.
        std::reverse(subfolders.begin(), subfolders.end());
        return 0;
    }
    void notEntered(int parentFd, const FolderWalk::Folder& /*parent*/,
                    const FolderWalk::Subfolder& sub, FolderWalk::Refusal why,
                    int /*error*/) override
    {
        // Another file system mounted below, or the card's system folder, is left as
        // rm --one-file-system leaves a mount.
        if (why == FolderWalk::Refusal::Elsewhere)
            tell(parentFd, sub.name, EXDEV);
        else
            removeUnentered(parentFd, sub.name);
    }
    void left(int parentFd, const std::string& name) override
    {
        if (::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) != 0)
            tellFolderLeft(parentFd, name, errno);
    }

    void removeUnentered(int parentFd, const std::string& name);
    void tell(int fd, std::string_view name, int error);
    void tellFolderLeft(int parentFd, std::string_view name, int error);
    void tellPath(const QByteArray& path, int error);

    CleanReport* report;
    QByteArray top;     // the path removed, as the caller named it
    QByteArray topReal; // where it really lies
    int told = 0;
    std::vector<char> buffer;
};

// A subfolder that was not entered: it may have been swapped for a file or a link, be empty but
// closed to the walk, or be closed with something in it, which rm would report by the reason it
// could not be opened.
void TreeRemoval::removeUnentered(int parentFd, const std::string& name)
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
        const Descriptor fd(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
        if (!fd.isOpen())
            error = errno;
    }
    tell(parentFd, name, error);
}

// A folder that holds what could not be removed stays; that was reported already.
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
    QByteArray folder = Paths::realPathOf(fd);
    if (!topReal.isEmpty() && topReal != "/" && Paths::within(folder, topReal))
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

bool TreeRemoval::run(int parentFd, const QByteArray& name, const QByteArray& path,
                      int systemFolderFd)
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
    Descriptor fd(
        ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    FolderStamp stamp;
    if (!fd.isOpen() || !FolderStamp::ofDescriptor(fd.get(), &stamp)) {
        const int error = errno;
        fd.reset();
        if (::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0)
            return true; // an empty folder closed to the walk
        tellPath(path, error);
        return false;
    }
    const FolderIdentity identity(parentFd, systemFolderFd);
    if (!identity.mayEnter(fd.get(), stamp.id)) { // another file system, or the system folder
        tellPath(path, EXDEV);
        return false;
    }
    topReal = Paths::realPathOf(fd.get());
    FolderWalk(identity, FolderWalk::Access::Read, FolderWalk::Leaving::TellTheParent)
        .walk(std::move(fd), stamp, *this);
    if (::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0)
        return true;
    if ((errno != ENOTEMPTY && errno != EEXIST) || told == 0)
        tellPath(path, errno);
    return false;
}

} // namespace

bool TreeRemover::remove(const QString& path, CleanReport* report)
{
    QByteArray bytes = NameBytes::encodeName(path);
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    const QByteArray folder = Paths::parentOf(bytes);
    const QByteArray name = Paths::lastStep(bytes);
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    const Descriptor parent(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!parent.isOpen()) {
        if (errno == ENOENT)
            return true;
        if (report)
            report->cannotRemove(NameBytes::encodeName(path), errno);
        return false;
    }
    return TreeRemoval(report).run(parent.get(), name, NameBytes::encodeName(path), -1);
}

bool TreeRemover::removeEntry(int parentFd, const QByteArray& name, const QString& path,
                              int systemFolderFd, CleanReport* report)
{
    if (parentFd < 0 || name.isEmpty())
        return false;
    return TreeRemoval(report).run(parentFd, name, NameBytes::encodeName(path), systemFolderFd);
}
