#include "ezxpaths.h"

#include "namebytes.h"
#include "paths.h"

#include <QByteArray>

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace {

QByteArray currentDirectory()
{
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    while (::getcwd(buffer.data(), size_t(buffer.size())) == nullptr) {
        if (errno != ERANGE)
            return QByteArray();
        buffer.resize(buffer.size() * 2);
    }
    buffer.truncate(qsizetype(qstrlen(buffer.constData())));
    // A working folder that was removed cannot be told at all; one outside the process's root
    // may read as "(unreachable)/...".
    return buffer.startsWith('/') ? buffer : QByteArray();
}

// The host folder for "/" as bytes, without a trailing "/"; empty on the phone. False when
// EZX_ROOT names a folder relative to a working folder that can no longer be told (it was
// removed): then no device path leads anywhere.
bool hostRoot(QByteArray* root)
{
    QByteArray value = qgetenv("EZX_ROOT");
    if (!value.isEmpty() && !value.startsWith('/')) {
        const QByteArray base = currentDirectory();
        if (base.isEmpty())
            return false;
        value = base + '/' + value;
    }
    // Shown as it is written tidy: taken from "/", "p" names "/p", not "//p".
    value = Paths::tidy(value);
    while (value.endsWith('/'))
        value.chop(1);
    *root = value;
    return true;
}

QString devicePath(const char* phonePath)
{
    QByteArray root;
    if (!hostRoot(&root))
        return QString();
    root += phonePath;
    return NameBytes::decodeName(std::string_view(root.constData(), size_t(root.size())));
}

} // namespace

QString EzxPaths::root()
{
    QByteArray value;
    hostRoot(&value);
    return NameBytes::decodeName(std::string_view(value.constData(), size_t(value.size())));
}

bool EzxPaths::isResolved()
{
    QByteArray value;
    return hostRoot(&value);
}

QString EzxPaths::sdRoot()
{
    return devicePath("/mmc/mmca1");
}

QString EzxPaths::phoneRoot()
{
    return devicePath("/ezxlocal/download/mystuff");
}

QString EzxPaths::systemFolder()
{
    return devicePath("/mmc/mmca1/.system");
}

QString EzxPaths::recyclerDir()
{
    return devicePath("/mmc/mmca1/RECYCLER");
}

QString EzxPaths::deletedListFile()
{
    return devicePath("/mmc/mmca1/BrisloList.txt");
}
