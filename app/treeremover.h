#pragma once

#include <QString>

class CleanReport;

// Removes a folder with everything in it, the way "rm -rf" does, without a shell.
//
// Links are never followed: a link inside the folder is removed as a link, and a path that is
// itself a link (or a file) is removed as such. Entries that cannot be removed are passed over,
// and told to the report if there is one, each with the system's reason, as rm tells them: the
// folders that stay only because something in them stayed are not told again.
class TreeRemover
{
public:
    // True when nothing is left at path afterwards (also when there was nothing to begin with).
    static bool remove(const QString& path, CleanReport* report = nullptr);
};
