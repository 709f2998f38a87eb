#pragma once

#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <functional>

// The type database "av_db.cfg" beside the program: its two type lists, ASK and DELETE, in the
// group DATABASE. It keeps nothing in memory: every read opens the file as it is now, and every
// edit reads and writes the list under the folder's lock.
class TypeDatabase
{
public:
    static constexpr QLatin1String FileName{"av_db.cfg"};
    static constexpr QLatin1String Group{"DATABASE"};
    static constexpr QLatin1String AskKey{"ASK"};
    static constexpr QLatin1String DeleteKey{"DELETE"};
    static constexpr QChar Separator{u';'};

    explicit TypeDatabase(const QString& path);
    // The database beside a program in programDir (ending in "/").
    static TypeDatabase besideProgram(const QString& programDir);

    const QString& path() const { return file; }
    // The list of key as the file holds it now.
    QStringList types(const QString& key) const;
    // Appends a type to the list of key; false when the database could not be written.
    bool addType(const QString& key, const QString& type);
    // Removes every entry equal to type from the list of key; false when the database could not
    // be written.
    bool removeType(const QString& key, const QString& type);

private:
    bool editTypes(const QString& key, const std::function<void(QStringList&)>& change);

    QString file;
};
