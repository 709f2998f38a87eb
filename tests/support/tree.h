#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QTemporaryDir>

// A folder tree of its own in a temporary folder, for the tests of the file browser and the file
// dialogs. An entry is "name/" for a folder, "name" for a file, "name -> target" for a link and
// "name|" for a fifo; names are bytes, "a/b" makes b in a. Paths are canonical (the temporary
// folder's links resolved), as the browser shows them. The whole tree goes with the object, also
// entries whose names are not UTF-8.
class Tree
{
public:
    explicit Tree(const QByteArrayList& entries = {});
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    void add(const QByteArrayList& entries) const;

    // The path of an entry (the root for none), as bytes and as the program holds it.
    QByteArray bytes(const QByteArray& relative = {}) const;
    QString path(const QByteArray& relative = {}) const;
    QString path(const QString& relative) const;
    QString path(const char* relative) const { return path(QByteArray(relative)); }

private:
    QTemporaryDir dir;
    QByteArray root;
};
