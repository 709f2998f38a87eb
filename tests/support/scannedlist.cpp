#include "scannedlist.h"

#include "namebytes.h"

#include <QHash>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {

std::string bytesOf(const QString& text)
{
    return NameBytes::encodeName(text).toStdString();
}

FolderId idAt(const std::string& path)
{
    struct stat st {};
    // lstat does not follow a link, so a link to a folder gets the empty id, just like a missing
    // path.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return FolderId();
    return FolderId::of(st);
}

} // namespace

FoundList ScannedList::of(const QString& top, const QList<Folder>& folders)
{
    const std::string topBytes = bytesOf(top);
    FoundList::Builder builder(QByteArray::fromStdString(topBytes));
    QHash<QString, std::uint32_t> added;
    for (const Folder& folder : folders) {
        const qsizetype slash = folder.path.lastIndexOf(u'/');
        const QString parent = slash < 0 ? QString() : folder.path.left(slash);
        const QString name = slash < 0 ? folder.path : folder.path.mid(slash + 1);
        if (!folder.path.isEmpty() && !added.contains(parent)) {
            std::fprintf(stderr, "ScannedList: folder '%s' comes before its parent\n",
                         qPrintable(folder.path));
            std::abort();
        }
        const std::string path =
            folder.path.isEmpty() ? topBytes : topBytes + '/' + bytesOf(folder.path);
        const std::uint32_t index = builder.addFolder(added.value(parent), bytesOf(name),
                                                      idAt(path), FoundList::Builder::Way::Plain);
        added.insert(folder.path, index);
        for (const QString& file : folder.files)
            builder.addFile(bytesOf(file));
    }
    return builder.finish();
}
