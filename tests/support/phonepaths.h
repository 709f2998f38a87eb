#pragma once

#include <QByteArray>
#include <QString>

// The storage roots of the running test's phone (below its EZX_ROOT): a path on the memory card
// or in the phone storage, as the program holds it (a string) and as the file system names it
// (bytes, so that names that are not UTF-8 can be given). An empty relative path names the root.
namespace PhonePaths {

QString sd(const QString& relative = QString());
QString phone(const QString& relative = QString());
QByteArray sdBytes(const QByteArray& relative = QByteArray());
QByteArray phoneBytes(const QByteArray& relative = QByteArray());

} // namespace PhonePaths
