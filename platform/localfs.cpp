#include "localfs.h"

#include "folderlock.h"
#include "folderreader.h"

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

constexpr char16_t EscapeBase = 0xDC00;

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when the byte there does not start one.
int validSequenceLength(std::string_view s, size_t i)
{
    const auto c0 = static_cast<unsigned char>(s[i]);
    if (c0 < 0x80)
        return 1;
    const size_t left = s.size() - i;
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    if (c0 >= 0xC2 && c0 <= 0xDF)
        return left >= 2 && isContinuation(at(1)) ? 2 : 0;
    if (c0 >= 0xE0 && c0 <= 0xEF) {
        if (left < 3 || !isContinuation(at(1)) || !isContinuation(at(2)))
            return 0;
        if (c0 == 0xE0 && at(1) < 0xA0)
            return 0; // overlong
        if (c0 == 0xED && at(1) >= 0xA0)
            return 0; // UTF-16 surrogate
        return 3;
    }
    if (c0 >= 0xF0 && c0 <= 0xF4) {
        if (left < 4 || !isContinuation(at(1)) || !isContinuation(at(2)) || !isContinuation(at(3)))
            return 0;
        if (c0 == 0xF0 && at(1) < 0x90)
            return 0; // overlong
        if (c0 == 0xF4 && at(1) >= 0x90)
            return 0; // above U+10FFFF
        return 4;
    }
    return 0;
}

void appendUtf8(QByteArray& out, char32_t cp)
{
    if (cp < 0x80) {
        out.append(char(cp));
    } else if (cp < 0x800) {
        out.append(char(0xC0 | (cp >> 6)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.append(char(0xE0 | (cp >> 12)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else {
        out.append(char(0xF0 | (cp >> 18)));
        out.append(char(0x80 | ((cp >> 12) & 0x3F)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    }
}

QByteArray directoryOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    if (slash == 0)
        return "/";
    return path.left(slash);
}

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

} // namespace

char32_t LocalFs::decodeCharacter(std::string_view bytes, size_t& i)
{
    const auto b = [&](size_t k) { return char32_t(static_cast<unsigned char>(bytes[i + k])); };
    char32_t c;
    const int length = validSequenceLength(bytes, i);
    switch (length) {
    case 1:
        c = b(0);
        break;
    case 2:
        c = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        break;
    case 3:
        c = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        break;
    case 4:
        c = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        break;
    default:
        c = EscapeBase + b(0);
    }
    i += size_t(length > 0 ? length : 1);
    return c;
}

bool LocalFs::isAscii(std::string_view bytes)
{
    unsigned char any = 0;
    for (char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

QString LocalFs::decodeName(std::string_view bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    // Decoded by hand: the toolkit's decoder would drop a leading U+FEFF as a byte-order mark.
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (size_t i = 0; i < bytes.size();) {
        const char32_t c = decodeCharacter(bytes, i);
        if (c >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        } else {
            out.append(QChar(char16_t(c)));
        }
    }
    return out;
}

QByteArray LocalFs::encodeName(QStringView name)
{
    QByteArray out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (u < 0x80) {
            out.append(char(u));
        } else if (QChar::isHighSurrogate(u) && i + 1 < name.size() &&
                   QChar::isLowSurrogate(name[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(u, name[i + 1].unicode()));
            ++i;
        } else if (u >= EscapeBase + 0x80 && u <= EscapeBase + 0xFF) {
            out.append(char(u - EscapeBase));
        } else if (QChar::isSurrogate(u)) {
            appendUtf8(out, QChar::ReplacementCharacter);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

namespace {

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
        path = target.startsWith('/') ? target : directoryOf(path) + '/' + target;
    }
    return path;
}

QByteArray baseNameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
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
    const int fd = createTemp(dirFd, base, &temp);
    if (fd < 0)
        return false;
    struct stat old {};
    if (::fstatat(dirFd, base.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    else
        ::fchmod(fd, 0666 & ~currentUmask());
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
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
    const int fd = ::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes;
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || data->size() + n > maxBytes)
            ok = false;
        else if (n == 0)
            break;
        else
            data->append(buffer, n);
    }
    ::close(fd);
    if (!ok)
        data->clear();
    return ok ? ReadStatus::Read : ReadStatus::Unreadable;
}

} // namespace

int LocalFs::openFolderOf(const QString& path, Links links, QByteArray* name)
{
    QByteArray target = encodeName(path);
    name->clear();
    if (target.isEmpty() || target.contains('\0'))
        return -1;
    if (links == Links::WriteTheTarget)
        target = followLinks(target);
    const QByteArray base = baseNameOf(target);
    if (base.isEmpty())
        return -1;
    const int dirFd = ::open(directoryOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0)
        *name = base;
    return dirFd;
}

bool LocalFs::writeFileAtomically(const QString& path, const QByteArray& data, Links links)
{
    QByteArray base;
    const int dirFd = openFolderOf(path, links, &base);
    if (dirFd < 0)
        return false;
    const bool ok = writeInFolder(dirFd, base, data, false);
    ::close(dirFd); // which also ends the lock
    return ok;
}

bool LocalFs::writeFileAtomically(const FolderLock& edit, const QByteArray& data)
{
    return edit.folder() >= 0 && writeInFolder(edit.folder(), edit.name(), data, edit.isHeld());
}

LocalFs::ReadStatus LocalFs::readFile(const QString& path, qint64 maxBytes, QByteArray* data)
{
    const QByteArray bytes = encodeName(path);
    if (bytes.isEmpty()) {
        data->clear();
        return ReadStatus::Missing;
    }
    return readFileAt(AT_FDCWD, bytes.constData(), maxBytes, data);
}

LocalFs::ReadStatus LocalFs::readFile(const FolderLock& edit, qint64 maxBytes, QByteArray* data)
{
    if (edit.folder() < 0) {
        data->clear();
        return ReadStatus::Missing;
    }
    return readFileAt(edit.folder(), edit.name().constData(), maxBytes, data);
}
