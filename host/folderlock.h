#pragma once

#include "localfs.h"

#include <QByteArray>
#include <QString>

// One edit of a file, read and written while no other edit of it by any Brislo can come between:
// the folder that holds the file is opened and locked, and the file is read and written through
// it (read, write), until the object is destroyed.
//
// The lock is the folder's and not the file's own: every write replaces the file by renaming a
// new one over it, so a lock on the old file would go with it. Where the file is a link, the file
// it leads to is the one edited, and its folder is the one locked; the link is followed once, so
// the read and the write reach the same file. Writes to the file outside an edit take turns with
// it as they take turns with each other.
class FolderLock
{
public:
    // An edit waits a few seconds while another holds the lock: an edit of Brislo's holds it only
    // for a read and a write, never while someone answers a question, so a lock held for longer
    // is another program's, and the edit is not made (busy).
    static constexpr int WaitMs = 5000;

    explicit FolderLock(const QString& path, int waitMs = WaitMs);
    ~FolderLock();

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // The file, read and written as LocalFs reads and writes files, in the locked folder. Where
    // the folder cannot be opened the file reads as missing and cannot be written.
    LocalFs::ReadStatus read(qint64 maxBytes, QByteArray* data) const
    {
        return LocalFs::readFileIn(folder.get(), fileName, maxBytes, data);
    }
    bool write(const QByteArray& data, int* error = nullptr) const
    {
        return LocalFs::writeFileIn(folder.get(), fileName, data, held, error);
    }
    // Whether another held the lock for longer than the edit waits: then nothing is to be done.
    bool busy() const { return inUse; }

private:
    Descriptor folder;   // the open folder, if it could be opened
    QByteArray fileName; // the file's name in it
    // False where the file system keeps no locks: the edit then goes on unguarded, as writes did
    // before there were edits.
    bool held = false;
    bool inUse = false;
};
