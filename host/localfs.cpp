#include "localfs.h"

#include "descriptor.h"
#include "folderreader.h"
#include "namebytes.h"
#include "paths.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool writeAll(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The file a link leads to, through any number of links (as far as the system follows them); the
// path itself when it is no link.
QByteArray followLinks(QByteArray path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n >= target.size())
            return path;
        target.truncate(n);
        path = target.startsWith('/') ? target : Paths::parentOf(path) + '/' + target;
    }
    return path;
}

// A temporary file of a write to base is named ".<base>.brislo-" and six letters or digits.
QByteArray tempPrefix(const QByteArray& base)
{
    return '.' + base + ".brislo-";
}

constexpr int TempLetters = 6;

bool isTempOf(std::string_view name, const QByteArray& prefix)
{
    if (name.size() != size_t(prefix.size()) + TempLetters ||
        name.compare(0, size_t(prefix.size()), prefix.constData()) != 0)
        return false;
    for (size_t i = size_t(prefix.size()); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Removes what writes to base that were killed midway left behind. Only called while the folder
// is locked: every write holds the lock while its temporary file exists, so any found now is left
// over.
void removeLeftovers(int dirFd, const QByteArray& base)
{
    const QByteArray prefix = tempPrefix(base);
    std::vector<char> buffer;
    std::vector<std::string> leftovers;
    FolderReader reader(dirFd, buffer);
    FolderReader::Entry entry;
    while (reader.next(&entry))
        if (entry.kind == FolderReader::Kind::File && isTempOf(entry.name, prefix))
            leftovers.emplace_back(entry.name);
    for (const std::string& name : leftovers)
        ::unlinkat(dirFd, name.c_str(), 0);
}

// Takes the folder's lock within about a second; false when it cannot.
bool lockFolder(int dirFd)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (::flock(dirFd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        ::usleep(20000);
    }
    return false;
}

// Creates a new temporary file for base in the folder, open for writing.
int createTemp(int dirFd, const QByteArray& base, QByteArray* name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char noise[TempLetters];
        if (::getrandom(noise, sizeof noise, 0) != ssize_t(sizeof noise))
            return -1;
        *name = tempPrefix(base);
        for (unsigned char n : noise)
            name->append(letters[n % (sizeof letters - 1)]);
        const int fd =
            ::openat(dirFd, name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes data to the file base in the open folder through a temporary file; the caller closes
// the folder. Where the caller holds the folder's lock already, it is not asked for again.
bool writeInFolder(int dirFd, const QByteArray& base, const QByteArray& data, bool locked)
{
    // Writes to the same file take turns; where the file system cannot lock, or another write
    // holds the lock for too long, nothing is cleared, since another write's temporary file could
    // not be told from a leftover.
    if (locked || lockFolder(dirFd))
        removeLeftovers(dirFd, base);
    QByteArray temp;
    Descriptor fd(createTemp(dirFd, base, &temp));
    if (!fd.isOpen())
        return false;
    struct stat old {};
    if (::fstatat(dirFd, base.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd.get(), old.st_mode & 07777);
    else
        ::fchmod(fd.get(), 0666 & ~currentUmask());
    bool ok = writeAll(fd.get(), data) && ::fsync(fd.get()) == 0;
    ok = fd.close() && ok;
    ok = ok && ::renameat(dirFd, temp.constData(), dirFd, base.constData()) == 0;
    if (!ok)
        ::unlinkat(dirFd, temp.constData(), 0);
    else
        ::fsync(dirFd); // make the rename itself durable: a removed card must not bring the old
                        // file back
    return ok;
}

// Reads the regular file name in the folder dirFd (AT_FDCWD: name is a path), links followed.
LocalFs::ReadStatus readFileAt(int dirFd, const char* name, qint64 maxBytes, QByteArray* data)
{
    using ReadStatus = LocalFs::ReadStatus;
    data->clear();
    // Only a regular file is opened: a FIFO or a device in its place is not waited on.
    struct stat st {};
    if (::fstatat(dirFd, name, &st, 0) != 0)
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    if (!S_ISREG(st.st_mode) || st.st_size > maxBytes)
        return ReadStatus::Unreadable;
    const Descriptor fd(::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.isOpen())
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    bool ok = ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes;
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || data->size() + n > maxBytes)
            ok = false;
        else if (n == 0)
            break;
        else
            data->append(buffer, n);
    }
    if (!ok)
        data->clear();
    return ok ? ReadStatus::Read : ReadStatus::Unreadable;
}

} // namespace

Descriptor LocalFs::openFolderOf(const QString& path, Links links, QByteArray* name)
{
    QByteArray target = NameBytes::encodeName(path);
    name->clear();
    if (target.isEmpty() || target.contains('\0'))
        return Descriptor();
    if (links == Links::WriteTheTarget)
        target = followLinks(target);
    const QByteArray base = Paths::lastStep(target);
    if (base.isEmpty())
        return Descriptor();
    Descriptor folder(
        ::open(Paths::parentOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen())
        *name = base;
    return folder;
}

bool LocalFs::writeFileAtomically(const QString& path, const QByteArray& data, Links links)
{
    QByteArray base;
    const Descriptor folder = openFolderOf(path, links, &base);
    // Closing the folder afterwards also ends the write's lock.
    return folder.isOpen() && writeInFolder(folder.get(), base, data, false);
}

bool LocalFs::writeFileIn(int folderFd, const QByteArray& name, const QByteArray& data,
                          bool lockHeld)
{
    return folderFd >= 0 && writeInFolder(folderFd, name, data, lockHeld);
}

LocalFs::ReadStatus LocalFs::readFile(const QString& path, qint64 maxBytes, QByteArray* data)
{
    const QByteArray bytes = NameBytes::encodeName(path);
    if (bytes.isEmpty()) {
        data->clear();
        return ReadStatus::Missing;
    }
    return readFileAt(AT_FDCWD, bytes.constData(), maxBytes, data);
}

LocalFs::ReadStatus LocalFs::readFileIn(int folderFd, const QByteArray& name, qint64 maxBytes,
                                        QByteArray* data)
{
    if (folderFd < 0) {
        data->clear();
        return ReadStatus::Missing;
    }
    return readFileAt(folderFd, name.constData(), maxBytes, data);
}
