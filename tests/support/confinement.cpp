#include "confinement.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace Confinement {

namespace {

// unshare and its options: as root a mount namespace of its own; for another user also a user
// namespace of its own in which that user is root, whose rights confine.sh drops again before
// the command starts.
QStringList namespaces()
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return {};
    QStringList command{unshare};
    if (::geteuid() != 0)
        command << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    command << QStringLiteral("--mount") << QStringLiteral("--propagation")
            << QStringLiteral("private") << QStringLiteral(BRISLO_CONFINE);
    return command;
}

} // namespace

QStringList command(const QStringList& writable, const Binds& binds)
{
    QStringList command = namespaces();
    for (const QString& folder : writable)
        command << QStringLiteral("--writable") << folder;
    for (const auto& [from, onto] : binds)
        command << QStringLiteral("--bind") << QString::fromLocal8Bit(from)
                << QString::fromLocal8Bit(onto);
    if (::geteuid() != 0)
        command << QStringLiteral("--drop-capabilities");
    command << QStringLiteral("--");
    return command;
}

QString unavailable()
{
    static const QString why = [] {
        if (namespaces().isEmpty())
            return QStringLiteral("unshare (Debian package util-linux) is missing: the cleans "
                                  "cannot be kept to the test's own folders");
        QTemporaryDir folder;
        QStringList probe = command({folder.path()}) << QStringLiteral("/bin/true");
        QProcess process;
        process.start(probe.takeFirst(), probe);
        if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
            process.exitCode() == 0)
            return QString();
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return QStringLiteral("the cleans cannot be kept to the test's own folders here (a "
                              "mount namespace with the rest read-only): ") +
               (said.isEmpty() ? QStringLiteral("unshare failed") : said);
    }();
    return why;
}

} // namespace Confinement
