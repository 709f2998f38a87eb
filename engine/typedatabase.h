#pragma once

#include "typelists.h"

#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <functional>
#include <vector>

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

    // What the lists leave out of the file as it is now, and its writer may not know: one each.
    struct Problem {
        enum class Kind {
            NoGroup,     // the file has no group DATABASE
            GroupCase,   // a group of that name in other letter case, which is another group
            UnknownKey,  // a key of DATABASE that is no list's (neither ASK nor DELETE)
            NotAnEntry,  // a line of DATABASE that is neither a group, a comment nor KEY = types
            TextDropped, // text after the closing quote of a list's value
        } kind;
        int line;     // from 1; 0 for the file as a whole
        QString text; // the group's name, the key or the text dropped
    };

    const QString& path() const { return file; }
    // The list as the file holds it now.
    QStringList types(const TypeList& list) const;
    std::vector<Problem> problems() const;
    // The edits: false when the database could not be written, with error (where given) telling
    // the system's reason, InUse when another program held the database for longer than an
    // edit waits (nothing is changed then).
    static constexpr int InUse = EWOULDBLOCK;
    // Appends types to the end of the list, in their order.
    bool addTypes(const TypeList& list, const QStringList& types, int* error = nullptr);
    bool addType(const TypeList& list, const QString& type, int* error = nullptr)
    {
        return addTypes(list, {type}, error);
    }
    // Removes every entry equal to type from the list.
    bool removeType(const TypeList& list, const QString& type, int* error = nullptr);

private:
    bool editTypes(const TypeList& list, const std::function<void(QStringList&)>& change,
                   int* error);

    QString file;
};
