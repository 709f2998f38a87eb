#include "otheruser.h"

#include "testenvironment.h"

#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace OtherUser {

namespace {

const passwd* nobody()
{
    return ::getpwnam("nobody");
}

} // namespace

QString unavailable()
{
    if (::geteuid() != 0)
        return QStringLiteral("not run as root: this user is not root already");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty() || !nobody())
        return QStringLiteral("setpriv (Debian package util-linux) or the user nobody is missing");
    return QString();
}

uid_t uid()
{
    return nobody()->pw_uid;
}

gid_t gid()
{
    return nobody()->pw_gid;
}

QStringList command()
{
    QStringList command;
    const QString sysroot = qEnvironmentVariable("BRISLO_TEST_SYSROOT");
    if (!sysroot.isEmpty())
        command << QStandardPaths::findExecutable(QStringLiteral("unshare"))
                << QStringLiteral("--mount") << QStringLiteral("--propagation")
                << QStringLiteral("private") << QStringLiteral(BRISLO_SHARE_SYSROOT) << sysroot
                << TestEnvironment::ownFolder() + QStringLiteral("/sysroot-stash");
    command << QStandardPaths::findExecutable(QStringLiteral("setpriv"))
            << "--reuid=" + QString::number(uid()) << "--regid=" + QString::number(gid())
            << QStringLiteral("--clear-groups") << QStringLiteral("--");
    return command;
}

} // namespace OtherUser
