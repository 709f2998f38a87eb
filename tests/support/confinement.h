#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Programs of a test started where nothing but the test's own folders can be written
// (confine.sh): in a mount namespace of their own with every other mount read-only, so that a
// clean whose safety checks went wrong can remove nothing of the machine, not another's file
// below the temporary folder, not a device.
namespace Confinement {

// A folder bound onto another inside the confinement: (from, onto).
using Binds = QList<std::pair<QByteArray, QByteArray>>;

// Why programs cannot be confined here (no unshare, no right to make a mount namespace); empty
// where they can. Found out once.
QString unavailable();

// The command and its arguments that start what follows them confined: the folders writable
// may be written, and the binds are made once all else is read-only.
QStringList command(const QStringList& writable, const Binds& binds = {});

} // namespace Confinement
