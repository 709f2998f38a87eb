#pragma once

#include "localfs.h"

#include <QString>
#include <QStringList>

#include <vector>

class FolderLock;

// The phone's configuration store: an INI text file that a user can also edit by hand.
//
//   [DATABASE]
//   ASK = autorun.inf;*.scr
//   DELETE = *.tmp;Thumbs.db
//
// The text is UTF-8, or UTF-16 after its byte-order mark; CR LF, CR and LF each end a line, so a
// file from any system reads the same, and a rewrite (always UTF-8 with LF) keeps the meaning of
// every line it does not change. Blanks around "=" are not part of a value. A value that begins or
// ends with a blank, or holds a double quote, a backslash or a line break, is written between
// double quotes with backslash escapes. Lines beginning with "#" or ";" are comments. Groups, keys,
// comments and lines the store does not understand are kept as they are when the file is rewritten.
//
// Every write replaces the whole file atomically and reports whether it succeeded; a file that
// could not be read (a folder, FIFO or device in its place, too large, a read error) is never
// overwritten. Where the file is a link, the file it leads to is rewritten and the link stays.
class ZConfig
{
public:
    // With writeThrough (the normal use) every writeEntry goes to the file at once; otherwise the
    // changes are written by flush() or when the object is destroyed.
    explicit ZConfig(const QString& path, bool writeThrough = true);
    // The store of an edit: the file is read, and every writeEntry written at once, through a
    // lock that the caller holds until the edit is done, so that each write changes the file
    // exactly as this object read it.
    explicit ZConfig(const FolderLock& lock);
    ~ZConfig();

    ZConfig(const ZConfig&) = delete;
    ZConfig& operator=(const ZConfig&) = delete;

    // The value split at every separator, empty pieces dropped; empty if file, group or key is
    // missing. Where a key stands more than once in its group, the last one counts.
    QStringList readListEntry(const QString& group, const QString& key, QChar separator) const;
    QString readEntry(const QString& group, const QString& key) const;
    // The groups that hold entries, and the keys of a group, in the order they first appear.
    QStringList groupList() const;
    QStringList keyList(const QString& group) const;

    // What a line of the file holds, as the store reads it, for a reader that checks the file.
    struct LineRead {
        enum class Kind { Blank, Comment, Group, Entry, Other } kind;
        QString group;   // a group header's name, or the group the line lies in
        QString key;     // an entry's key
        QString dropped; // an entry's text after the closing quote of its value, left out of it
    };
    // The lines as they were read from the file, the first line first.
    std::vector<LineRead> linesRead() const;

    // Replaces the key's value; the group and the key are created when missing.
    bool writeEntry(const QString& group, const QString& key, const QStringList& list,
                    QChar separator);
    bool writeEntry(const QString& group, const QString& key, const QString& value);

    bool flush();
    // Why the last write failed, as the system's error number: the file's own reason when it
    // could not be read, EFBIG for a text too large to be read back.
    int error() const { return failure; }

    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

private:
    struct Line {
        QString text;  // the line as it stands in the file
        QString group; // the group it belongs to
        QString key;   // for an entry: its key; empty for every other line
    };

    void load(LocalFs::ReadStatus status, const QByteArray& data);
    void parse(const QString& text);
    int findEntry(const QString& group, const QString& key) const;
    int insertionPoint(const QString& group) const;
    QByteArray serialize() const;

    QString filePath;
    const FolderLock* edit = nullptr;
    bool writeThrough;
    bool readable = true;
    int failure = 0;
    bool dirty = false;
    std::vector<Line> lines;
};
