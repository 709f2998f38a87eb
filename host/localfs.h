#pragma once

#include "descriptor.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string_view>

// The host file system's files, read and written whole: names are bytes (see NameBytes).
class LocalFs
{
public:
    // What a write does where path is a link: replace the link by a plain file (for a file in a
    // folder that others may write, where a link must never lead a write elsewhere), or write
    // the file the link leads to, so that the link stays (a file the user keeps elsewhere).
    enum class Links { ReplaceTheLink, WriteTheTarget };

    // Writes data to path through a temporary file in the same folder that is renamed over the
    // old file only when every write, the flush to disk and the close succeeded. On failure the
    // old file is left exactly as it was, and error (where given) tells the system's reason. A
    // file that the user may not write (mode 0444, say) is not written either, as writing it in
    // place would fail: the new file would replace it all the same. Writes to one file take
    // turns, and each clears the temporary files that earlier writes killed midway left behind.
    static bool writeFileAtomically(const QString& path, const QByteArray& data,
                                    Links links = Links::ReplaceTheLink, int* error = nullptr);
    // The same write into the open folder, under the file's name there; lockHeld where the caller
    // holds the folder's lock already (an edit, see FolderLock).
    static bool writeFileIn(int folderFd, const QByteArray& name, const QByteArray& data,
                            bool lockHeld, int* error = nullptr);

    // Opens the folder that holds path (where path is a link and links says WriteTheTarget: the
    // folder of the file it leads to) and gives the file's name in it; -1, with errno telling
    // why, when it cannot.
    static Descriptor openFolderOf(const QString& path, Links links, QByteArray* name);

    enum class Lock { Held, Busy, Unsupported };
    // Takes the lock of the open folder, waiting up to waitMs while another holds it: Busy when
    // it is still held then, Unsupported where the file system keeps no locks.
    static Lock lockFolder(int folderFd, int waitMs);

    enum class ReadStatus { Read, Missing, Unreadable };

    // Reads a whole regular file of at most maxBytes, links followed. Unreadable covers a
    // folder, a FIFO or a device in the file's place (none is opened), a file that is too large
    // and a failed read; data is then left empty, and errno tells why (EISDIR, EINVAL for
    // another kind of file, EFBIG, or the system's error).
    static ReadStatus readFile(const QString& path, qint64 maxBytes, QByteArray* data);
    // The same read of the file of that name in the open folder.
    static ReadStatus readFileIn(int folderFd, const QByteArray& name, qint64 maxBytes,
                                 QByteArray* data);
};
