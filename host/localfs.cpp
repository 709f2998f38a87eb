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

// A write outside an edit waits about a second for the lock.
constexpr int WriteWaitMs = 1000;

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

// Whether the user may write the file base of the folder, as a write in place would need: a
// file that is not there, or no regular file (it is replaced), may be.
int mayWrite(int dirFd, const QByteArray& base, const struct stat& old, bool exists)
{
    if (!exists || !S_ISREG(old.st_mode) ||
        ::faccessat(dirFd, base.constData(), W_OK, AT_EACCESS) == 0)
        return 0;
    return errno;
}

// The system's error of the call that just failed; a write that wrote nothing has none.
int lastError()
{
    return errno ? errno : EIO;
}

// Writes data to the file base in the open folder through a temporary file; the caller closes
// the folder. Where the caller holds the folder's lock already, it is not asked for again.
// Returns 0, or the system's error of the step that failed.
int writeInFolder(int dirFd, const QByteArray& base, const QByteArray& data, bool locked)
{
    // Writes to the same file take turns; where the file system cannot lock, or another write
    // holds the lock for too long, nothing is cleared, since another write's temporary file could
    // not be told from a leftover.
    if (locked || LocalFs::lockFolder(dirFd, WriteWaitMs) == LocalFs::Lock::Held)
        removeLeftovers(dirFd, base);
    struct stat old {};
    const bool exists = ::fstatat(dirFd, base.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (const int refused = mayWrite(dirFd, base, old, exists))
        return refused;
    QByteArray temp;
    errno = 0;
    Descriptor fd(createTemp(dirFd, base, &temp));
    if (!fd.isOpen())
        return lastError();
    ::fchmod(fd.get(),
             exists && S_ISREG(old.st_mode) ? old.st_mode & 07777 : 0666 & ~currentUmask());
    errno = 0;
    int error = writeAll(fd.get(), data) && ::fsync(fd.get()) == 0 ? 0 : lastError();
    if (!fd.close() && error == 0)
        error = lastError();
    if (error == 0 && ::renameat(dirFd, temp.constData(), dirFd, base.constData()) != 0)
        error = lastError();
    if (error != 0)
        ::unlinkat(dirFd, temp.constData(), 0);
    else
        ::fsync(dirFd); // make the rename itself durable: a removed card must not bring the old
                        // file back
    return error;
}

// Whether a write succeeded (no reason); where the caller asked, why not.
bool succeeded(int* error, int reason)
{
    if (error)
        *error = reason;
    return reason == 0;
}

// Why a file of that kind and size is not read: a folder, another kind than a regular file, too
// large; 0 when it is read.
int kindError(const struct stat& st, qint64 maxBytes)
{
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    return st.st_size > maxBytes ? EFBIG : 0;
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
    if (const int refused = kindError(st, maxBytes)) {
        errno = refused;
        return ReadStatus::Unreadable;
    }
    const Descriptor fd(::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.isOpen())
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    int error = ::fstat(fd.get(), &st) == 0 ? kindError(st, maxBytes) : errno;
    char buffer[65536];
    while (error == 0) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        else if (data->size() + n > maxBytes)
            error = EFBIG;
        else if (n == 0)
            break;
        else
            data->append(buffer, n);
    }
    if (error == 0)
        return ReadStatus::Read;
    data->clear();
    errno = error;
    return ReadStatus::Unreadable;
}

} // namespace

Descriptor LocalFs::openFolderOf(const QString& path, Links links, QByteArray* name)
{
    QByteArray target = NameBytes::encodeName(path);
    name->clear();
    if (target.isEmpty() || target.contains('\0')) {
        errno = target.isEmpty() ? ENOENT : EINVAL;
        return Descriptor();
    }
    if (links == Links::WriteTheTarget)
        target = followLinks(target);
    const QByteArray base = Paths::lastStep(target);
    if (base.isEmpty()) {
        errno = EISDIR;
        return Descriptor();
    }
    Descriptor folder(
        ::open(Paths::parentOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen())
        *name = base;
    return folder;
}

bool LocalFs::writeFileAtomically(const QString& path, const QByteArray& data, Links links,
                                  int* error)
{
    QByteArray base;
    // Closing the folder afterwards also ends the write's lock.
    const Descriptor folder = openFolderOf(path, links, &base);
    if (!folder.isOpen())
        return succeeded(error, errno);
    return succeeded(error, writeInFolder(folder.get(), base, data, false));
}

bool LocalFs::writeFileIn(int folderFd, const QByteArray& name, const QByteArray& data,
                          bool lockHeld, int* error)
{
    return succeeded(error, folderFd >= 0 ? writeInFolder(folderFd, name, data, lockHeld) : ENOENT);
}

// Polls, so that the wait has an end; an edit holds the lock only for a read and a write.
LocalFs::Lock LocalFs::lockFolder(int folderFd, int waitMs)
{
    constexpr int StepMs = 20;
    for (int waited = 0;; waited += StepMs) {
        if (::flock(folderFd, LOCK_EX | LOCK_NB) == 0)
            return Lock::Held;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Lock::Unsupported;
        if (waited >= waitMs)
            return Lock::Busy;
        ::usleep(StepMs * 1000);
    }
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
