#include "typelists.h"

#include <QtGlobal>

const std::vector<TypeList>& TypeLists::all()
{
    static const std::vector<TypeList> lists{
        {QLatin1String("ASK"), TypeList::Action::AskFirst, 1,
         //: The type database's list of the types asked about (its key ASK in av_db.cfg)
         QT_TRANSLATE_NOOP("ZGui", " ASK"), false},
        {QLatin1String("DELETE"), TypeList::Action::Remove, 0,
         //: The type database's list of the types removed without a question (its key DELETE)
         QT_TRANSLATE_NOOP("ZGui", " DELETE"), true},
    };
    return lists;
}

const TypeList& TypeLists::ask()
{
    return all()[0];
}

const TypeList& TypeLists::remove()
{
    return all()[1];
}

const TypeList* TypeLists::byKey(QStringView key)
{
    for (const TypeList& list : all())
        if (list.key == key)
            return &list;
    return nullptr;
}

const TypeList* TypeLists::forMode(int mode)
{
    for (const TypeList& list : all())
        if (list.mode == mode)
            return &list;
    return nullptr;
}

const TypeList& TypeLists::unattended()
{
    for (const TypeList& list : all())
        if (list.unattended)
            return list;
    return remove();
}
