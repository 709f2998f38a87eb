#pragma once

#include <QLatin1String>
#include <QStringView>

#include <vector>

// One list of the type database, and what a clean does with the files of its types.
struct TypeList {
    enum class Action {
        Remove,   // every file found goes, without a question
        AskFirst, // a file goes only after the user's "Yes" for it
    };

    QLatin1String key;    // its key in the database's group: "ASK", "DELETE"
    Action action;        // what a pass does with the files its scan found
    int mode;             // the item of the window's Mode selector that cleans with it
    const char* menuText; // its row in the type menus, as QT_TRANSLATE_NOOP("ZGui", ...)
    bool unattended;      // the list the unattended clean takes
};

// The type database's lists, in the order the database, the menus and the preview name them.
// A list of its own is one row here and the commands of the window that edit it.
class TypeLists
{
public:
    static const std::vector<TypeList>& all();
    static const TypeList& ask();
    static const TypeList& remove();
    // The list of that key in the database; none for another key.
    static const TypeList* byKey(QStringView key);
    // The list a clean in the mode of that index takes; none for another index.
    static const TypeList* forMode(int mode);
    // The list of the unattended clean.
    static const TypeList& unattended();
};
