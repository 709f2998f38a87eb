#pragma once

#include "foundlist.h"

#include <QList>
#include <QString>
#include <QStringList>

// A found list as a type scan makes it, of folders and files named by the test: for handing a
// deletion pass files that need not exist, or far more of them than a tree on disk would hold.
//
// Each folder is given by its path relative to the top ("" is the top itself) with the names of its
// files, in list order; a folder's parent comes before it. A folder is known by what is at its path
// when the list is made, as the scan would have found it; one that is not there is taken as a
// folder that was listed and has gone since.
namespace ScannedList {

struct Folder {
    QString path;
    QStringList files;
};

FoundList of(const QString& top, const QList<Folder>& folders);

} // namespace ScannedList
