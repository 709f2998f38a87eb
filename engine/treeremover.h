#pragma once

#include <QByteArray>
#include <QString>

class CleanReport;

// Removes a folder with everything in it, the way "rm -rf" does, without a shell.
//
// Links are never followed: a link inside the folder is removed as a link, and a path that is
// itself a link (or a file) is removed as such. The removal stays on the file system of the
// folder that holds what it removes, as "rm -rf --one-file-system" does: a folder mounted below
// (a bind mount too) is left, with the folders that hold it. Entries that cannot be removed are
// passed over, and reported if there is a report, each with the system's reason, as rm reports
// them: the folders that stay only because something in them stayed are not reported again.
class TreeRemover
{
public:
    // True when nothing is left at path afterwards (also when there was nothing to begin with).
    static bool remove(const QString& path, CleanReport* report = nullptr);
    // The same for the entry name of the open folder parentFd (an O_PATH descriptor will do),
    // reported under path; besides, the card's system folder, open as systemFolderFd
    // (-1: none), is never entered nor removed, whatever name it has.
    static bool removeEntry(int parentFd, const QByteArray& name, const QString& path,
                            int systemFolderFd = -1, CleanReport* report = nullptr);
};
