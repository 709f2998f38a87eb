#include "ezxpaths.h"

#include "localfs.h"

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
    return buffer;
}

} // namespace

QString EzxPaths::root()
{
    QByteArray value = qgetenv("EZX_ROOT");
    if (value.isEmpty())
        return QString();
    if (!value.startsWith('/'))
        value = currentDirectory() + '/' + value;
    while (value.endsWith('/'))
        value.chop(1);
    return LocalFs::decodeName(std::string_view(value.constData(), size_t(value.size())));
}

QString EzxPaths::sdRoot()
{
    return root() + QStringLiteral("/mmc/mmca1");
}

QString EzxPaths::phoneRoot()
{
    return root() + QStringLiteral("/ezxlocal/download/mystuff");
}

QString EzxPaths::excludedDir()
{
    return sdRoot() + QStringLiteral("/.system");
}

QString EzxPaths::recyclerDir()
{
    return sdRoot() + QStringLiteral("/RECYCLER");
}

QString EzxPaths::deletedListFile()
{
    return sdRoot() + QStringLiteral("/BrisloList.txt");
}
