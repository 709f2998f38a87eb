#include "cleanreport.h"

#include "descriptor.h"
#include "ezxpaths.h"
#include "namebytes.h"
#include "shownpath.h"
#include "typedatabase.h"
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

// What the warning of a mistake in the type database says: %1 is the database, %2 the text
// from the file, %3 its line.
const char* warningOf(TypeDatabase::Problem::Kind kind)
{
    using Kind = TypeDatabase::Problem::Kind;
    switch (kind) {
    case Kind::NoGroup:
        return QT_TRANSLATE_NOOP(
            "CleanReport",
            "warning: type database '%1' has no group [DATABASE]: its lists are empty");
    case Kind::GroupCase:
        return QT_TRANSLATE_NOOP("CleanReport", "warning: type database '%1', line %3: the group "
                                                "[%2] is not [DATABASE]: letter case counts");
    case Kind::UnknownKey:
        return QT_TRANSLATE_NOOP(
            "CleanReport", "warning: type database '%1', line %3: '%2' is neither ASK nor DELETE");
    case Kind::NotAnEntry:
        return QT_TRANSLATE_NOOP("CleanReport", "warning: type database '%1', line %3: neither a "
                                                "group, a comment nor KEY = types");
    case Kind::TextDropped:
        return QT_TRANSLATE_NOOP("CleanReport", "warning: type database '%1', line %3: '%2' after "
                                                "the closing quote is left out");
    }
    return "";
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
    counts.fill(0);
    toldCount = 0;
    kept.clear();
    toldInRunPaths.clear();
}

void CleanReport::cannotRemove(const QByteArray& path, int error)
{
    if (error == ENOENT || !firstInRun(path))
        return;
    tell(Trouble::File, QCoreApplication::translate("CleanReport", "cannot remove '%1': %2"), path,
         reasonOf(error));
}

void CleanReport::folderChanged(const QByteArray& path)
{
    if (!firstInRun(path))
        return;
    tell(Trouble::File,
         QCoreApplication::translate("CleanReport",
                                     "cannot remove '%1': its folder is no longer the one scanned"),
         path, QByteArray());
}

void CleanReport::cannotReadFolder(const QByteArray& path, int error)
{
    if (!firstInRun('/' + path))
        return;
    tell(Trouble::Folder, QCoreApplication::translate("CleanReport", "cannot read folder '%1': %2"),
         path, reasonOf(error));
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
        const Descriptor fd(
            ::open(bytes.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (!fd.isOpen())
            error = errno;
    }
    if (error != 0) {
        tell(Trouble::Database,
             QCoreApplication::translate("CleanReport", "cannot read type database '%1': %2"),
             bytes, reason.isEmpty() ? reasonOf(error) : reason);
        return false;
    }
    for (const TypeDatabase::Problem& problem : TypeDatabase(path).problems())
        warn(bytes, problem.line,
             QCoreApplication::translate("CleanReport", warningOf(problem.kind)), problem.text);
    return true;
}

// A phone folder that is not there is told, as a clean would find nothing in it; the card is
// no such folder, since a phone often has none.
bool CleanReport::checkPhone(const QStringList& roots)
{
    const QByteArray value = qgetenv("EZX_ROOT");
    if (!value.isEmpty() && !EzxPaths::isResolved()) {
        tell(Trouble::Phone,
             QCoreApplication::translate(
                 "CleanReport", "EZX_ROOT '%1' is relative to a working folder that is gone"),
             value, QByteArray());
        return false;
    }
    const QByteArray root = NameBytes::encodeName(EzxPaths::root());
    struct stat st {};
    if (!root.isEmpty()) {
        const int error = ::stat(root.constData(), &st) != 0 ? errno
                          : S_ISDIR(st.st_mode)              ? 0
                                                             : ENOTDIR;
        if (error != 0) {
            tell(Trouble::Phone,
                 QCoreApplication::translate("CleanReport", "EZX_ROOT '%1' is not a folder: %2"),
                 root, reasonOf(error));
            return false;
        }
    }
    const QString phone = EzxPaths::phoneRoot();
    if (roots.contains(phone) && ::stat(NameBytes::encodeName(phone).constData(), &st) != 0 &&
        errno == ENOENT)
        tell(Trouble::Storage,
             QCoreApplication::translate("CleanReport", "cannot find phone storage '%1': %2"),
             NameBytes::encodeName(phone), reasonOf(ENOENT));
    return true;
}

bool CleanReport::firstInRun(const QByteArray& path)
{
    return toldInRunPaths.insert(path).second;
}

// A warning names the line of the database; the text from the file is shown as a path is.
void CleanReport::warn(const QByteArray& database, int line, const QString& format,
                       const QString& text)
{
    QString numbered = format;
    numbered.replace(QLatin1String("%3"), QString::number(line));
    tell(Trouble::Warning, numbered, database, ShownPath::of(NameBytes::encodeName(text)));
}

void CleanReport::tell(Trouble trouble, const QString& format, const QByteArray& path,
                       const QByteArray& reason)
{
    anyFailure = true;
    ++counts[size_t(trouble)];
    ++toldCount;
    const QByteArray text = fill(format.toLocal8Bit(), ShownPath::of(path), reason);
    if (kept.size() < KeptLines)
        kept.push_back({trouble, NameBytes::decodeName(
                                     std::string_view(text.constData(), size_t(text.size())))});
    if (sink)
        sink(program + ": " + text + '\n');
}
