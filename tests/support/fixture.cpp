#include "fixture.h"

#include "namebytes.h"

#include <QCryptographicHash>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace Fixture {

namespace {

// The message takes its reason from errno, so the call being checked must be the last one made
// before this.
void require(bool ok, const char* what, const QByteArray& path)
{
    if (!ok)
        QFAIL(qPrintable(QStringLiteral("%1 failed for %2: %3")
                             .arg(QLatin1String(what), QString::fromLocal8Bit(path),
                                  QString::fromLocal8Bit(strerror(errno)))));
}

// Calls visit with every entry below root + relative (its path relative to root, beginning with
// "/", and what lstat tells of it), a folder before what it holds.
void walkTree(const QByteArray& root, const QByteArray& relative,
              const std::function<void(const QByteArray&, const struct stat&)>& visit)
{
    DIR* dir = ::opendir((root + relative).constData());
    if (!dir)
        return;
    while (dirent* entry = ::readdir(dir)) {
        const QByteArray name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const QByteArray rel = relative + '/' + name;
        struct stat st {};
        ::lstat((root + rel).constData(), &st);
        visit(rel, st);
        if (S_ISDIR(st.st_mode))
            walkTree(root, rel, visit);
    }
    ::closedir(dir);
}

// One line of a snapshot: the entry's path and what it is, with what a file holds or where a
// link leads.
QString snapshotLine(const QByteArray& full, const QByteArray& rel, const struct stat& st)
{
    QString line = NameBytes::decodeName(rel.toStdString()) + u' ';
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(full.constData(), target, sizeof target);
        line += "link " +
                NameBytes::decodeName(std::string_view(target, size_t(std::max<ssize_t>(n, 0))));
    } else if (S_ISREG(st.st_mode)) {
        line +=
            "file " + QCryptographicHash::hash(contentOf(full), QCryptographicHash::Sha1).toHex();
    } else if (S_ISDIR(st.st_mode)) {
        line += "folder";
    } else {
        line += QStringLiteral("special %1").arg(st.st_mode & S_IFMT);
    }
    return line;
}

} // namespace

QByteArray bytes(const QString& path)
{
    return NameBytes::encodeName(path);
}

void makeFolder(const QByteArray& path)
{
    // Stops at each "/" and at the end: "/a/b" makes "/a", then "/a/b". Starting at 1 skips the
    // leading slash. stat() follows links, so a link to a folder serves as a parent.
    for (qsizetype i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        const QByteArray prefix = path.left(i);
        struct stat st {};
        if (::stat(prefix.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        require(::mkdir(prefix.constData(), 0755) == 0, "mkdir", prefix);
    }
}

void makeFile(const QByteArray& path, const QByteArray& content)
{
    makeFolder(path.left(path.lastIndexOf('/')));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    require(fd >= 0, "open", path);
    // The content goes out in a single write, and a short write counts as a failure.
    require(::write(fd, content.constData(), size_t(content.size())) == content.size(), "write",
            path);
    ::close(fd);
}

void makeLink(const QByteArray& target, const QByteArray& path)
{
    makeFolder(path.left(path.lastIndexOf('/')));
    require(::symlink(target.constData(), path.constData()) == 0, "symlink", path);
}

void makeFifo(const QByteArray& path)
{
    makeFolder(path.left(path.lastIndexOf('/')));
    require(::mkfifo(path.constData(), 0644) == 0, "mkfifo", path);
}

void makeDeepChain(const QByteArray& base, const QByteArray& folder, int depth,
                   const QByteArrayList& files)
{
    makeFolder(base);
    int fd = ::open(base.constData(), O_RDONLY | O_DIRECTORY);
    require(fd >= 0, "open", base);
    // fd is the deepest folder reached so far. The next one is opened before fd is closed, so no
    // more than two are open at a time, however deep the chain. After a failure fd is -1, which
    // ends this loop and skips the files and the last close.
    for (int level = 1; fd >= 0 && level <= depth; ++level) {
        const bool made = ::mkdirat(fd, folder.constData(), 0755) == 0;
        const int next = made ? ::openat(fd, folder.constData(), O_RDONLY | O_DIRECTORY) : -1;
        if (next < 0)
            require(false, made ? "openat" : "mkdirat",
                    base + "/.../" + folder + " at level " + QByteArray::number(level));
        ::close(fd);
        fd = next;
    }
    for (qsizetype i = 0; fd >= 0 && i < files.size(); ++i) {
        const int file = ::openat(fd, files[i].constData(), O_WRONLY | O_CREAT, 0644);
        require(file >= 0, "openat", files[i] + " at the bottom of the chain");
        if (file >= 0)
            ::close(file);
    }
    if (fd >= 0)
        ::close(fd);
}

bool exists(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

QByteArray contentOf(const QByteArray& path)
{
    // A file that cannot be opened gives the same empty result as an empty file, and the test goes
    // on.
    QByteArray out;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    ::close(fd);
    return out;
}

void giveTree(const QByteArray& path, uid_t user, gid_t group)
{
    QVERIFY2(::lchown(path.constData(), user, group) == 0, path.constData());
    // Fails for a plain file, whose owner is already changed by then.
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name = entry->d_name;
        // Following "." would never end, and ".." would lead out of the tree.
        if (name == "." || name == "..")
            continue;
        if (entry->d_type == DT_DIR)
            giveTree(path + '/' + name, user, group);
        else
            QVERIFY2(::lchown((path + '/' + name).constData(), user, group) == 0, name.constData());
    }
    ::closedir(dir);
}

QStringList snapshot(const QByteArray& root)
{
    QStringList out;
    walkTree(root, QByteArray(), [&](const QByteArray& rel, const struct stat& st) {
        out.append(snapshotLine(root + rel, rel, st));
    });
    out.sort();
    return out;
}

QStringList listTree(const QByteArray& root)
{
    QStringList out;
    walkTree(root, QByteArray(), [&](const QByteArray& rel, const struct stat& st) {
        const QString shown = NameBytes::decodeName(rel.mid(1).toStdString());
        out.append(S_ISDIR(st.st_mode) ? shown + u'/' : shown);
    });
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace Fixture
