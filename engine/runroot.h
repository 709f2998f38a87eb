#pragma once

#include "descriptor.h"
#include "folderchain.h"
#include "folderid.h"

#include <QByteArray>
#include <QString>

#include <cerrno>

// A storage root as a clean run holds it: opened once, at the start of the run (a link to where
// a card is mounted is followed), so that every scan, removal and purge of the run works in that
// very folder, whatever its path comes to name meanwhile. The moment the path is found to lead
// elsewhere (the card swapped for a link to another folder, or taken out), the run leaves the
// root alone: from then on it is never opened again.
class RunRoot
{
public:
    explicit RunRoot(const QString& path);
    RunRoot(const RunRoot&) = delete;
    RunRoot& operator=(const RunRoot&) = delete;

    const QString& path() const { return rootPath; }
    // A new descriptor of the root; none when it could not be opened at the start (errno says
    // why, ENOENT where it is not there) or its path no longer leads to it (ELOOP, as for a link
    // in a folder's place).
    Descriptor open(FolderChain::Access access);
    // A folder of the root by name, links followed, open with O_PATH; none when there is none.
    // It works from the root as it was opened, also once the run has left it, since it only
    // tells what a folder is.
    Descriptor openFolder(const QByteArray& name) const;

private:
    QString rootPath;
    QByteArray bytes;
    Descriptor fd;
    int openError = ENOENT; // why fd is none
    FolderId id;
    bool left = false;
};
