// Preloaded into a program (LD_PRELOAD), makes every folder entry it reads come without its type
// (DT_UNKNOWN), as some FUSE and network file systems give them, so that the program must look
// at each entry itself. Where BRISLO_BLANKED_MARK names a file, the first folder read makes it,
// so that a test can tell that the program did read through this.
#include <cstddef>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

void markOnce()
{
    static bool marked = false;
    const char* mark = ::getenv("BRISLO_BLANKED_MARK");
    if (marked || !mark)
        return;
    marked = true;
    const int fd = ::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

extern "C" ssize_t getdents64(int fd, void* buffer, size_t length)
{
    using Read = ssize_t (*)(int, void*, size_t);
    static const Read real = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "getdents64"));
    const ssize_t n = real(fd, buffer, length);
    for (ssize_t at = 0; at < n;) {
        auto* entry = reinterpret_cast<dirent64*>(static_cast<char*>(buffer) + at);
        entry->d_type = DT_UNKNOWN;
        at += entry->d_reclen;
    }
    if (n > 0)
        markOnce();
    return n;
}
