#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// The paths of the host system, as bytes: the parts of a path and where a folder really lies.
class Paths
{
public:
    // The folder part of a path: "." for a bare name, "/" for an entry of the root.
    static QByteArray parentOf(const QByteArray& path);
    // The last step of a path: what follows its last "/".
    static QByteArray lastStep(const QByteArray& path);
    // The folder of a file's path, ending in "/"; empty for a bare name.
    static QString folderOf(const QString& path);
    // The program's folder, ending in "/", where its type database and pictures lie; startedAs is
    // the path it was started by (element 0 of its arguments). It is the folder of that path
    // when the path holds a "/", so that a program started through a link in a folder of links
    // (the launcher's program folder of a user) takes that folder. A bare name is one the shell
    // found on PATH, never a file of the working folder: its folder is that of the program's own
    // file, as the system started it. One rule for brislo and brislo-preview.
    static QString programFolder(const QByteArray& startedAs);

    // An absolute path written tidy, naming what it named: without "//", "." steps and a ".."
    // that follows a folder which is no link (a ".." after a link leads to the parent of where
    // the link leads, so it stays). A relative path is given back as it is.
    static QByteArray tidy(const QByteArray& path);

    // Where the folder at path, or the one open as fd, really lies; empty when that cannot be
    // told.
    static QByteArray realPathOf(const QByteArray& path);
    static QByteArray realPathOf(int fd);
    // Whether the real path inner is outer or lies below it; every path lies within "/".
    static bool within(const QByteArray& inner, const QByteArray& outer);

private:
    static QByteArray ownFile();
};
