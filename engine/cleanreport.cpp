#include "cleanreport.h"

#include "foundlist.h"
#include "namebytes.h"
#include "shownpath.h"
#include "zconfig.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray reasonOf(int error)
{
    return QByteArray(std::strerror(error));
}

// The format's "%1" and "%2" replaced by the path and the reason, in one pass, so that a name
// holding "%2" stays as it is.
QByteArray fill(const QByteArray& format, const QByteArray& path, const QByteArray& reason)
{
    QByteArray out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() &&
            (format[i + 1] == '1' || format[i + 1] == '2')) {
            out += format[++i] == '1' ? path : reason;
            continue;
        }
        out += format[i];
    }
    return out;
}

} // namespace

CleanReport::CleanReport(const QByteArray& program, Sink sink)
    : program(program)
    , sink(std::move(sink))
{}

CleanReport::Sink CleanReport::toDescriptor(int fd)
{
    return [fd](const QByteArray& line) {
        const char* data = line.constData();
        size_t left = size_t(line.size());
        while (left > 0) {
            const ssize_t n = ::write(fd, data, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            data += n;
            left -= size_t(n);
        }
    };
}

void CleanReport::beginRun()
{
    leftInRun = 0;
    toldInRun.clear();
}

void CleanReport::cannotRemove(const QByteArray& path, int error)
{
    if (error == ENOENT || !firstInRun(path))
        return;
    ++leftInRun;
    tell(QCoreApplication::translate("CleanReport", "cannot remove '%1': %2"), path,
         reasonOf(error));
}

void CleanReport::folderChanged(const QByteArray& path)
{
    if (!firstInRun(path))
        return;
    ++leftInRun;
    tell(QCoreApplication::translate("CleanReport",
                                     "cannot remove '%1': its folder is no longer the one scanned"),
         path, QByteArray());
}

void CleanReport::cannotReadFolder(const QByteArray& path, int error)
{
    if (!firstInRun('/' + path))
        return;
    tell(QCoreApplication::translate("CleanReport", "cannot read folder '%1': %2"), path,
         reasonOf(error));
}

// The scan does not keep why a folder could not be read: it is asked of the folder once more. A
// folder that is gone by now (or readable again) is not told.
void CleanReport::unreadFolders(const FoundList& found)
{
    const std::vector<FoundList::Folder>& folders = found.folders();
    for (std::uint32_t folder = 0; folder < folders.size(); ++folder) {
        if (folders[folder].listed)
            continue;
        const QByteArray path = found.folderPath(folder);
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        else if (errno != ENOENT)
            cannotReadFolder(path, errno);
    }
}

// Only a regular file is opened, to learn whether it may be read: a FIFO or a device in its place
// is not, as the store does not open one either.
bool CleanReport::checkDatabase(const QString& path)
{
    const QByteArray bytes = NameBytes::encodeName(path);
    struct stat st {};
    int error = ::stat(bytes.constData(), &st) == 0 ? 0 : errno;
    QByteArray reason;
    if (error == 0 && S_ISDIR(st.st_mode)) {
        error = EISDIR;
    } else if (error == 0 && !S_ISREG(st.st_mode)) {
        error = EINVAL;
        reason = QCoreApplication::translate("CleanReport", "not a regular file").toLocal8Bit();
    } else if (error == 0 && st.st_size > ZConfig::MaxFileSize) {
        error = EFBIG;
    } else if (error == 0) {
        const int fd = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            error = errno;
        else
            ::close(fd);
    }
    if (error == 0)
        return true;
    tell(QCoreApplication::translate("CleanReport", "cannot read type database '%1': %2"), bytes,
         reason.isEmpty() ? reasonOf(error) : reason);
    return false;
}

bool CleanReport::firstInRun(const QByteArray& path)
{
    return toldInRun.insert(path).second;
}

void CleanReport::tell(const QString& format, const QByteArray& path, const QByteArray& reason)
{
    anyFailure = true;
    if (sink)
        sink(program + ": " + fill(format.toLocal8Bit(), ShownPath::of(path), reason) + '\n');
}
