#include "typedatabase.h"

#include "folderlock.h"
#include "zconfig.h"

#include <algorithm>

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

std::vector<TypeDatabase::Problem> TypeDatabase::problems() const
{
    using Kind = ZConfig::LineRead::Kind;
    std::vector<Problem> found;
    bool hasGroup = false;
    const std::vector<ZConfig::LineRead> lines = ZConfig(file).linesRead();
    for (size_t i = 0; i < lines.size(); ++i) {
        const ZConfig::LineRead& line = lines[i];
        const int number = int(i) + 1;
        if (line.kind == Kind::Group && line.group == Group) {
            hasGroup = true;
        } else if (line.kind == Kind::Group) {
            if (line.group.compare(Group, Qt::CaseInsensitive) == 0)
                found.push_back({Problem::Kind::GroupCase, number, line.group});
        } else if (line.group != Group) {
            continue; // other groups are other programs' business
        } else if (line.kind == Kind::Other) {
            found.push_back({Problem::Kind::NotAnEntry, number, QString()});
        } else if (line.kind == Kind::Entry && !TypeLists::byKey(line.key)) {
            found.push_back({Problem::Kind::UnknownKey, number, line.key});
        } else if (line.kind == Kind::Entry && !line.dropped.isEmpty()) {
            found.push_back({Problem::Kind::TextDropped, number, line.dropped});
        }
    }
    const bool otherCase = std::any_of(found.begin(), found.end(), [](const Problem& problem) {
        return problem.kind == Problem::Kind::GroupCase;
    });
    if (!hasGroup && !otherCase)
        found.push_back({Problem::Kind::NoGroup, 0, QString()});
    return found;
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
