/*
 * Builds a folder tree from short text entries and removes it again. The constructor settles the
 * canonical root before it adds the first entry, since bytes() puts that root before each name;
 * path() then turns those bytes into the form the program holds.
 */
#include "tree.h"

#include "fixture.h"
#include "namebytes.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <ftw.h>

namespace {

// The walk hands over a folder's content before the folder, so remove() meets folders already
// emptied; -1 stops the walk.
int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return ::remove(path) == 0 ? 0 : -1;
}

} // namespace

Tree::Tree(const QByteArrayList& entries)
    : dir(QDir::tempPath() + QStringLiteral("/brislo-tree-XXXXXX"))
{
    char* resolved = ::realpath(QFile::encodeName(dir.path()).constData(), nullptr);
    root = resolved;
    std::free(resolved);
    add(entries);
}

// The toolkit's own removal cannot name entries that are not UTF-8.
Tree::~Tree()
{
    ::nftw(root.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void Tree::add(const QByteArrayList& entries) const
{
    for (const QByteArray& entry : entries) {
        // Links are told first, so "a -> b/" is a link to "b/" and not a folder.
        if (const qsizetype arrow = entry.indexOf(" -> "); arrow > 0)
            Fixture::makeLink(entry.mid(arrow + 4), bytes(entry.left(arrow)));
        else if (entry.endsWith('/'))
            Fixture::makeFolder(bytes(entry.chopped(1)));
        else if (entry.endsWith('|'))
            Fixture::makeFifo(bytes(entry.chopped(1)));
        else
            Fixture::makeFile(bytes(entry));
    }
}

QByteArray Tree::bytes(const QByteArray& relative) const
{
    return relative.isEmpty() ? root : root + '/' + relative;
}

QString Tree::path(const QByteArray& relative) const
{
    return NameBytes::decodeName(bytes(relative).toStdString());
}

QString Tree::path(const QString& relative) const
{
    return path(NameBytes::encodeName(relative));
}
