// Preloaded into a program (LD_PRELOAD), swaps one folder of the phone for something else at one
// chosen system call, so that a test can try every moment between a look and an act of a clean.
// It works on the system's calls alone, whatever the program's own structure.
//
// The calls it watches, by kind: "list" (getdents64: the folder just listed), "open" (openat,
// open: what is about to be opened), "look" (fstatat, stat, statx: what is about to be looked
// at) and "remove" (unlinkat: the folder the removal works in). A call counts when what it
// concerns is a folder or a link strictly below BRISLO_SWAP_WITHIN (the phone's real path).
//
//   BRISLO_SWAP_TRACE    a file that gets one line for every call that counts: "kind path"
//   BRISLO_SWAP_KIND     the kind of call to swap at...
//   BRISLO_SWAP_AT       ...and the number of that call, from 1 (1 if not set)...
//   BRISLO_SWAP_PATH     ...among the calls of that kind that concern this path (all if not set)
//   BRISLO_SWAP_ACTION   "link": moved into BRISLO_SWAP_AWAY and a link to BRISLO_SWAP_LINK_TO put
//                        in its place; "move": moved there; "empty": moved there and an empty
//                        folder put in its place
//   BRISLO_SWAP_DONE     a file that gets the path swapped, once swapped
//
// Two more settings make the system look like another: BRISLO_NO_MOUNT_IDS (statx tells no
// mount's id, as under qemu) and BRISLO_RENUMBERING, a folder whose file system, below it, tells
// the type of a FUSE file system, which numbers its folders anew when it reads them again.
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <initializer_list>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

constexpr long FuseMagic = 0x65735546;

using OpenAt = int (*)(int, const char*, int, ...);

const char* setting(const char* name)
{
    const char* value = ::getenv(name);
    return value && *value ? value : nullptr;
}

// The path of an open descriptor; empty where it names no folder of the file system.
std::string pathOf(int fd)
{
    if (fd == AT_FDCWD) {
        char cwd[PATH_MAX];
        return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string();
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(link, buffer, sizeof buffer);
    if (n <= 0 || size_t(n) >= sizeof buffer || buffer[0] != '/')
        return std::string();
    return std::string(buffer, size_t(n));
}

// The path that name names from the folder dirFd, with "." and ".." taken away by their words.
std::string pathAt(int dirFd, const char* name)
{
    if (!name)
        return std::string();
    const std::string joined = name[0] == '/' ? std::string(name) : pathOf(dirFd) + '/' + name;
    if (joined.empty() || joined[0] != '/')
        return std::string();
    std::string out;
    size_t at = 0;
    while (at < joined.size()) {
        const size_t end = std::min(joined.find('/', at), joined.size());
        const std::string step = joined.substr(at, end - at);
        at = end + 1;
        if (step.empty() || step == ".")
            continue;
        if (step == "..")
            out.erase(out.empty() ? 0 : out.rfind('/'));
        else
            out += '/' + step;
    }
    return out.empty() ? std::string("/") : out;
}

class Swapper
{
public:
    Swapper()
        : noMountIds(setting("BRISLO_NO_MOUNT_IDS"))
        , renumbering(setting("BRISLO_RENUMBERING"))
        , within(setting("BRISLO_SWAP_WITHIN"))
        , trace(setting("BRISLO_SWAP_TRACE"))
        , kind(setting("BRISLO_SWAP_KIND"))
        , path(setting("BRISLO_SWAP_PATH"))
        , action(setting("BRISLO_SWAP_ACTION"))
        , away(setting("BRISLO_SWAP_AWAY"))
        , linkTo(setting("BRISLO_SWAP_LINK_TO"))
        , done(setting("BRISLO_SWAP_DONE"))
        , at(setting("BRISLO_SWAP_AT") ? std::atol(setting("BRISLO_SWAP_AT")) : 1)
    {}

    // A call of this kind concerning the folder or link at target is about to be made (or, for a
    // listing, has been made).
    void meet(const char* callKind, const std::string& target)
    {
        if (!within || target.empty() || !isBelow(target))
            return;
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !(S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode)))
            return;
        const std::lock_guard<std::mutex> hold(lock);
        note(callKind, target);
        if (swapped || !kind || std::strcmp(kind, callKind) != 0)
            return;
        if ((!path || target == path) && ++met == at)
            swap(target);
    }

    bool isBelow(const std::string& target) const { return below(target, within); }
    static bool below(const std::string& target, const char* folder)
    {
        const size_t n = std::strlen(folder);
        return target.size() > n + 1 && target.compare(0, n, folder) == 0 && target[n] == '/';
    }

    const bool noMountIds;
    const char* const renumbering;

private:
    void note(const char* callKind, const std::string& target)
    {
        if (!trace)
            return;
        const int fd = int(::syscall(SYS_openat, AT_FDCWD, trace,
                                     O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
        if (fd < 0)
            return;
        const std::string line = std::string(callKind) + ' ' + target + '\n';
        if (::write(fd, line.data(), line.size()) < 0)
            std::perror("folderswapper: trace");
        ::close(fd);
    }

    void swap(const std::string& target)
    {
        swapped = true;
        if (!action || !away)
            return;
        const std::string moved = std::string(away) + target.substr(target.rfind('/'));
        if (::rename(target.c_str(), moved.c_str()) != 0)
            return;
        if (std::strcmp(action, "link") == 0 && linkTo)
            (void)::symlink(linkTo, target.c_str());
        else if (std::strcmp(action, "empty") == 0)
            (void)::mkdir(target.c_str(), 0755);
        if (done) {
            const int fd = int(::syscall(SYS_openat, AT_FDCWD, done,
                                         O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
            if (fd >= 0 && ::write(fd, target.data(), target.size()) < 0)
                std::perror("folderswapper: done");
            if (fd >= 0)
                ::close(fd);
        }
    }

    const char* within;
    const char* trace;
    const char* kind;
    const char* path;
    const char* action;
    const char* away;
    const char* linkTo;
    const char* done;
    const long at;
    std::mutex lock;
    long met = 0;
    bool swapped = false;
};

Swapper& swapper()
{
    static Swapper instance;
    return instance;
}

// The next definition of a call of the C library, under the first of its names that it has: the
// headers give a call another name on some systems (openat is openat64 where files may be large,
// fstatat is __fstatat64_time64 where times have 64 bits besides), and the program calls it by
// that name, which is the name the definitions below take there as well.
template <typename Function> Function real(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (void* found = ::dlsym(RTLD_NEXT, name))
            return reinterpret_cast<Function>(found);
    return nullptr;
}

// The mode argument of an open that may create.
mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int))
                                                                 : 0;
}

int openAt(int dirFd, const char* name, int flags, mode_t mode)
{
    const int saved = errno;
    swapper().meet("open", pathAt(dirFd, name));
    errno = saved;
    static const OpenAt next = real<OpenAt>({"openat64", "openat"});
    return next(dirFd, name, flags, mode);
}

void look(int dirFd, const char* name, int flags)
{
    const int saved = errno;
    const bool self = (flags & AT_EMPTY_PATH) && name && !*name;
    swapper().meet("look", self ? pathOf(dirFd) : pathAt(dirFd, name));
    errno = saved;
}

} // namespace

extern "C" {

ssize_t getdents64(int fd, void* buffer, size_t length)
{
    using Read = ssize_t (*)(int, void*, size_t);
    static const Read next = real<Read>({"getdents64"});
    const ssize_t n = next(fd, buffer, length);
    if (n > 0) {
        const int saved = errno;
        swapper().meet("list", pathOf(fd));
        errno = saved;
    }
    return n;
}

int openat(int dirFd, const char* name, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAt(dirFd, name, flags, mode);
}

int open(const char* name, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAt(AT_FDCWD, name, flags, mode);
}

int fstatat(int dirFd, const char* name, struct stat* buffer, int flags)
{
    using Look = int (*)(int, const char*, struct stat*, int);
    static const Look next = real<Look>({"__fstatat64_time64", "fstatat64", "fstatat"});
    look(dirFd, name, flags);
    return next(dirFd, name, buffer, flags);
}

int stat(const char* name, struct stat* buffer)
{
    using Look = int (*)(const char*, struct stat*);
    static const Look next = real<Look>({"__stat64_time64", "stat64", "stat"});
    look(AT_FDCWD, name, 0);
    return next(name, buffer);
}

int statx(int dirFd, const char* name, int flags, unsigned int mask, struct statx* buffer)
{
    using Look = int (*)(int, const char*, int, unsigned int, struct statx*);
    static const Look next = real<Look>({"statx"});
    look(dirFd, name, flags);
    const int result = next(dirFd, name, flags, mask, buffer);
    if (result == 0 && swapper().noMountIds) {
        buffer->stx_mask &= ~unsigned(STATX_MNT_ID);
        buffer->stx_mnt_id = 0;
    }
    return result;
}

int unlinkat(int dirFd, const char* name, int flags)
{
    using Remove = int (*)(int, const char*, int);
    static const Remove next = real<Remove>({"unlinkat"});
    const int saved = errno;
    swapper().meet("remove", pathOf(dirFd));
    errno = saved;
    return next(dirFd, name, flags);
}

// The type of the phone's file system, where it is to look like a FUSE file system.
int fstatfs(int fd, struct statfs* buffer)
{
    using Tell = int (*)(int, struct statfs*);
    static const Tell next = real<Tell>({"fstatfs64", "fstatfs"});
    const int result = next(fd, buffer);
    if (result == 0 && swapper().renumbering) {
        const int saved = errno;
        const std::string path = pathOf(fd);
        if (!path.empty() && Swapper::below(path + "/.", swapper().renumbering))
            buffer->f_type = decltype(buffer->f_type)(FuseMagic);
        errno = saved;
    }
    return result;
}

} // extern "C"
