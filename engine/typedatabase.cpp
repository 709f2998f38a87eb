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

QStringList TypeDatabase::types(const QString& key) const
{
    return ZConfig(file).readListEntry(Group, key, Separator);
}

bool TypeDatabase::addTypes(const QString& key, const QStringList& types, int* error)
{
    return editTypes(
        key, [&](QStringList& list) { list.append(types); }, error);
}

bool TypeDatabase::removeType(const QString& key, const QString& type, int* error)
{
    return editTypes(
        key, [&](QStringList& list) { list.removeAll(type); }, error);
}

// Changes the list of key as the file holds it at the moment of the change: the lock keeps every
// other edit, by this Brislo or another, out from the read to the write, so none is lost. A change
// that leaves the list as it is writes nothing.
bool TypeDatabase::editTypes(const QString& key, const std::function<void(QStringList&)>& change,
                             int* error)
{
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
