#pragma once

#include <QChar>
#include <QLatin1String>

// The type database "av_db.cfg" beside the program: the group and keys of its two type lists.
struct TypeDatabase {
    static constexpr QLatin1String FileName{"av_db.cfg"};
    static constexpr QLatin1String Group{"DATABASE"};
    static constexpr QLatin1String AskKey{"ASK"};
    static constexpr QLatin1String DeleteKey{"DELETE"};
    static constexpr QChar Separator{u';'};
};
