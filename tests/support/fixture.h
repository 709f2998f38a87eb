#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// Small folder trees for the tests. Paths are bytes, so that names that are not UTF-8 can be
// made; every function fails the running test when the file system refuses.
namespace Fixture {

QByteArray bytes(const QString& path);
void makeFolder(const QByteArray& path);
void makeFile(const QByteArray& path, const QByteArray& content = QByteArray());
void makeLink(const QByteArray& target, const QByteArray& path);
void makeFifo(const QByteArray& path);
// Makes depth nested folders base/folder/folder/... (and base when it is missing), and the files
// named in the deepest one. It works through descriptors, since the chain's path may grow beyond
// what the system accepts.
void makeDeepChain(const QByteArray& base, const QByteArray& folder, int depth,
                   const QByteArrayList& files);
bool exists(const QByteArray& path); // without following a link
// Every entry of the tree at path, links as links, becomes the user's.
void giveTree(const QByteArray& path, uid_t user, gid_t group);
QByteArray contentOf(const QByteArray& path);

// Every entry below root as "relative/path" (folders end in "/"), sorted; links not followed.
QStringList listTree(const QByteArray& root);
// Every entry below root with its kind and what it holds: a file's content by its hash, a link's
// target; sorted. Two snapshots are equal when the tree is byte for byte the same.
QStringList snapshot(const QByteArray& root);

} // namespace Fixture
