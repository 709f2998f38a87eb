#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

// The phone's stock icons, by file name ("FMMS_Personal_Folder_S.gif"). They are compiled into
// the program, so they are there whatever folder the program runs in.
//
// A reader keeps each picture it has loaded, so a list that asks for the same icon for every
// row loads it once; make one for a batch of work and let it go afterwards. The flag of getIcon
// is part of the phone's call form: each stock icon comes in one form here, so it changes
// nothing.
class RES_ICON_Reader
{
public:
    RES_ICON_Reader();
    ~RES_ICON_Reader();

    // The stock icon of that name, or a null picture when there is no such icon.
    QPixmap getIcon(const QString& name, bool flag = false);

    // Where the stock icon of that name is kept.
    static QString resourcePath(const QString& name);

private:
    QHash<QString, QPixmap> loaded;
};
