#include "paths.h"

#include "namebytes.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the absolute path "/" + steps is a folder itself, not a link to one.
bool isPlainFolder(const QByteArrayList& steps)
{
    const QByteArray path = '/' + steps.join('/');
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

QByteArray Paths::parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    if (slash == 0)
        return "/";
    return path.left(slash);
}

QByteArray Paths::lastStep(const QByteArray& path)
{
    // Without a slash the search gives -1, so the cut starts at 0 and a bare name comes back
    // whole.
    return path.mid(path.lastIndexOf('/') + 1);
}

QString Paths::folderOf(const QString& path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString Paths::programFolder(const QByteArray& startedAs)
{
    const QByteArray path = startedAs.contains('/') ? startedAs : ownFile();
    return folderOf(NameBytes::decodeName(std::string_view(path.constData(), size_t(path.size()))));
}

// The file the system started, by its real path: the kernel's, else the toolkit's search of the
// program's folder, which looks the name up on PATH as the shell did.
QByteArray Paths::ownFile()
{
    QByteArray target(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", target.data(), size_t(target.size()));
        if (n < 0)
            return QFile::encodeName(QCoreApplication::applicationFilePath());
        if (n < target.size()) {
            target.truncate(n);
            return target;
        }
        target.resize(target.size() * 2);
    }
}

QByteArray Paths::tidy(const QByteArray& path)
{
    if (!path.startsWith('/'))
        return path;
    QByteArrayList kept;
    for (const QByteArray& step : path.split('/')) {
        if (step.isEmpty() || step == ".")
            continue;
        if (step == ".." && (kept.isEmpty() || (kept.last() != ".." && isPlainFolder(kept)))) {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(step);
    }
    return '/' + kept.join('/');
}

QByteArray Paths::realPathOf(const QByteArray& path)
{
    char* real = ::realpath(path.constData(), nullptr);
    if (!real)
        return QByteArray();
    QByteArray out(real);
    std::free(real);
    return out;
}

QByteArray Paths::realPathOf(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    char buffer[PATH_MAX];
    // readlink writes no terminator, hence the explicit length n; a result that fills the buffer
    // may be cut short and is refused.
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    // What is not a path of the file system (a pipe, say) tells no place.
    return n > 0 && size_t(n) < sizeof buffer && buffer[0] == '/' ? QByteArray(buffer, n)
                                                                  : QByteArray();
}

bool Paths::within(const QByteArray& inner, const QByteArray& outer)
{
    if (outer == "/" || inner == outer)
        return true;
    // The slash test keeps "/a/bc" from counting as lying below "/a/b".
    return inner.size() > outer.size() && inner.startsWith(outer) && inner[outer.size()] == '/';
}
