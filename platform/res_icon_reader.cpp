/*
 * Loads icons from the program's resources on first request and keeps them by name.
 */
#include "res_icon_reader.h"

RES_ICON_Reader::RES_ICON_Reader() = default;

RES_ICON_Reader::~RES_ICON_Reader() = default;

QPixmap RES_ICON_Reader::getIcon(const QString& name, bool /*flag*/)
{
    if (name.isEmpty() || name.contains(u'/'))
        return QPixmap();
    auto found = loaded.constFind(name);
    // A failed load is kept too, as a null picture, and not retried.
    if (found == loaded.constEnd())
        found = loaded.insert(name, QPixmap(resourcePath(name)));
    return *found;
}

QString RES_ICON_Reader::resourcePath(const QString& name)
{
    return QStringLiteral(":/stockicons/") + name;
}
