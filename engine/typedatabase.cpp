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

bool TypeDatabase::addTypes(const TypeList& list, const QStringList& types, int* error)
{
    return editTypes(
        list, [&](QStringList& entries) { entries.append(types); }, error);
}

bool TypeDatabase::removeType(const TypeList& list, const QString& type, int* error)
{
    return editTypes(
        list, [&](QStringList& entries) { entries.removeAll(type); }, error);
}

// Changes the list as the file holds it at the moment of the change: the lock keeps every other
// edit, by this Brislo or another, out from the read to the write, so none is lost. A change that
// leaves the list as it is writes nothing.
bool TypeDatabase::editTypes(const TypeList& list, const std::function<void(QStringList&)>& change,
                             int* error)
{
    const QString key = list.key;
    const FolderLock lock(file);
    if (lock.busy()) {
        if (error)
            *error = InUse;
        return false;
    }
    ZConfig database(lock);
    const QStringList before = database.readListEntry(Group, key, Separator);
    QStringList after = before;
    change(after);
    if (after == before || database.writeEntry(Group, key, after, Separator))
        return true;
    if (error)
        *error = database.error();
    return false;
}
