#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string_view>

class FolderLock;

// The host file system seen byte for byte.
//
// File names on a memory card are bytes; a card written by another device may hold names that
// are not UTF-8. Every path the program handles passes through decodeName and encodeName, which
// map such bytes to the code points U+DC80..U+DCFF and back, so a name is found, removed, logged
// and written out exactly as the file system gave it.
class LocalFs
{
public:
    static QString decodeName(std::string_view bytes);
    static QByteArray encodeName(QStringView name);

    // One character of name bytes at bytes[i], and i moved past it: the code point of a valid
    // UTF-8 sequence, or U+DC80..U+DCFF for a byte that does not start one.
    static char32_t decodeCharacter(std::string_view bytes, size_t& i);
    static bool isAscii(std::string_view bytes);

    // What a write does where path is a link: replace the link by a plain file (for a file in a
    // folder that others may write, where a link must never lead a write elsewhere), or write
    // the file the link leads to, so that the link stays (a file the user keeps elsewhere).
    enum class Links { ReplaceTheLink, WriteTheTarget };

    // Writes data to path through a temporary file in the same folder that is renamed over the
    // old file only when every write, the flush to disk and the close succeeded. On failure the
    // old file is left exactly as it was. Writes to one file take turns, and each clears the
    // temporary files that earlier writes killed midway left behind.
    static bool writeFileAtomically(const QString& path, const QByteArray& data,
                                    Links links = Links::ReplaceTheLink);
    // The same write within an edit: into the locked folder, under the file's name there.
    static bool writeFileAtomically(const FolderLock& edit, const QByteArray& data);

    // Opens the folder that holds path (where path is a link and links says WriteTheTarget: the
    // folder of the file it leads to) and gives the file's name in it; -1 when it cannot.
    static int openFolderOf(const QString& path, Links links, QByteArray* name);

    enum class ReadStatus { Read, Missing, Unreadable };

    // Reads a whole regular file of at most maxBytes, links followed. Unreadable covers a
    // folder, a FIFO or a device in the file's place (none is opened), a file that is too large
    // and a failed read; data is then left empty.
    static ReadStatus readFile(const QString& path, qint64 maxBytes, QByteArray* data);
    // The same read within an edit: the file of that name in the locked folder.
    static ReadStatus readFile(const FolderLock& edit, qint64 maxBytes, QByteArray* data);
};
