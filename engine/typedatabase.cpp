#include "typedatabase.h"

#include "folderlock.h"
#include "zconfig.h"

TypeDatabase::TypeDatabase(const QString& path)
    : file(path)
{}

TypeDatabase TypeDatabase::besideProgram(const QString& programDir)
{
    return TypeDatabase(programDir + FileName);
}

QStringList TypeDatabase::types(const TypeList& list) const
{
    return ZConfig(file).readListEntry(Group, list.key, Separator);
}

bool TypeDatabase::addType(const TypeList& list, const QString& type)
{
    return editTypes(list, [&](QStringList& types) { types.append(type); });
}

bool TypeDatabase::removeType(const TypeList& list, const QString& type)
{
    return editTypes(list, [&](QStringList& types) { types.removeAll(type); });
}

// Changes the list as the file holds it at the moment of the change: the lock keeps every
// other edit, by this Brislo or another, out from the read to the write, so none is lost. A change
// that leaves the list as it is writes nothing.
bool TypeDatabase::editTypes(const TypeList& list, const std::function<void(QStringList&)>& change)
{
    const QString key = list.key;
    const FolderLock lock(file);
    ZConfig database(lock);
    const QStringList before = database.readListEntry(Group, key, Separator);
    QStringList after = before;
    change(after);
    return after == before || database.writeEntry(Group, key, after, Separator);
}
