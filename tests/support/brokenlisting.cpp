// Preloaded into a program (LD_PRELOAD), makes the listing of every folder named as
// BRISLO_BROKEN_FOLDER says fail partway, as a failing card does: the first read of such a folder
// gives a few of its entries, the next one fails with EIO.
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>

namespace {

bool isBroken(int fd)
{
    const char* broken = ::getenv("BRISLO_BROKEN_FOLDER");
    if (!broken || !*broken)
        return false;
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    if (n <= 0)
        return false;
    path[n] = '\0';
    const size_t length = std::strlen(broken);
    return size_t(n) > length && path[size_t(n) - length - 1] == '/' &&
           std::strcmp(path + n - length, broken) == 0;
}

} // namespace

extern "C" ssize_t getdents64(int fd, void* buffer, size_t length)
{
    using Read = ssize_t (*)(int, void*, size_t);
    static const Read real = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "getdents64"));
    if (!isBroken(fd))
        return real(fd, buffer, length);
    // A folder read from its start gives what fits in a small buffer; read on, it fails.
    if (::lseek(fd, 0, SEEK_CUR) != 0) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, length < 256 ? length : 256);
}
