#pragma once

#include "typelists.h"

#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <functional>

// The type database "av_db.cfg" beside the program: its type lists (TypeLists), each under its key
// in the group DATABASE. It keeps nothing in memory: every read opens the file as it is now, and
// every edit reads and writes the list under the folder's lock.
class TypeDatabase
{
public:
    static constexpr QLatin1String FileName{"av_db.cfg"};
    static constexpr QLatin1String Group{"DATABASE"};
    static constexpr QChar Separator{u';'};

    explicit TypeDatabase(const QString& path);
    // The database beside a program in programDir (ending in "/").
    static TypeDatabase besideProgram(const QString& programDir);

    const QString& path() const { return file; }
    // The list as the file holds it now.
    QStringList types(const TypeList& list) const;
    // Appends a type to the list; false when the database could not be written.
    bool addType(const TypeList& list, const QString& type);
    // Removes every entry equal to type from the list; false when the database could not be
    // written.
    bool removeType(const TypeList& list, const QString& type);

private:
    bool editTypes(const TypeList& list, const std::function<void(QStringList&)>& change);

    QString file;
};
