#pragma once

#include "folderid.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RunRoot;

// The found list of a type scan: for every folder visited one empty entry, followed by the full
// paths of the folder's matching files.
//
// A card can hold a million junk files, so the list is not kept as strings: every folder is kept
// once, with its name and the folder it lies in, and every file as its name's bytes in the
// folder's part of the list. Paths are put together only where they are handed on (a question's
// prompt, the deleted-files list). Each folder also keeps what the scan found it to be (device
// and inode, and whether a link led there), so that a removal can make sure it acts in the very
// folder that was listed.
//
// Copies share the same entries; a found list never changes once the scan has made it.
class FoundList
{
public:
    struct Folder {
        std::uint32_t parent;    // the folder it lies in; the top folder names itself
        std::uint32_t name;      // in the name store
        std::uint32_t firstFile; // its files are files()[firstFile, next folder's firstFile)
        FolderId id;             // as the scan found it, when listed
        bool listed;             // opened and known by id; an unreadable folder is not
        bool viaLink;            // entered through a link of that name
    };

    FoundList();

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // The entry as a path: empty for a folder's entry.
    QString at(qsizetype index) const;
    QByteArray bytesAt(qsizetype index) const;
    QStringList toStringList() const;
    // Appends the entries [begin, end) to out, each followed by a line feed.
    void appendLines(QByteArray& out, qsizetype begin, qsizetype end) const;

    bool sharesEntriesWith(const FoundList& other) const { return d == other.d; }

    // The scan's view: folders in list order, each with its files.
    const std::vector<Folder>& folders() const;
    const QByteArray& topPath() const;
    // The run's root the scan was made of, so that removals work in that very folder; none for a
    // scan that opened its top folder by its path.
    const std::shared_ptr<RunRoot>& root() const;
    std::string_view nameOf(const Folder& folder) const;
    std::string_view fileName(std::uint32_t file) const;
    std::uint32_t filesEnd(std::uint32_t folder) const;
    // The entry of a file: its folder and the file's number; false for a folder's own entry.
    bool locate(qsizetype index, std::uint32_t* folder, std::uint32_t* file) const;
    QByteArray folderPath(std::uint32_t folder) const;

    class Builder;

private:
    struct Data;
    explicit FoundList(std::shared_ptr<const Data> data);
    static QByteArray pathIn(const Data& data, std::uint32_t folder);
    template <typename Visit> void forEachEntry(qsizetype begin, qsizetype end, Visit visit) const;

    std::shared_ptr<const Data> d;
};

// Puts a found list together, folder by folder in the order of the scan.
class FoundList::Builder
{
public:
    explicit Builder(const QByteArray& topPath);
    ~Builder();
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    enum class Way { Plain, ThroughLink };
    // A folder the scan listed, known as id, in parent (the top folder names no parent), reached
    // by name or through a link of that name.
    std::uint32_t addFolder(std::uint32_t parent, std::string_view name, const FolderId& id,
                            Way way);
    // A folder that could not be listed: it adds its empty entry and nothing to remove.
    std::uint32_t addUnreadFolder(std::uint32_t parent, std::string_view name);
    void addFile(std::string_view name);
    // The path of a folder added so far.
    QByteArray pathOf(std::uint32_t folder) const;
    void setRoot(std::shared_ptr<RunRoot> root);
    FoundList finish();

private:
    std::unique_ptr<Data> d;
};
