/*
 * Keeps a bounded set of open folders by key, so that a folder can be taken up again without a new
 * open. Each use stamps an entry from one rising counter, and a full set gives up the entry with
 * the lowest stamp.
 */
#include "keptfolders.h"

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A quarter of the descriptors the process may open, at most 512: the walks need theirs.
size_t keepLimit()
{
    // A limit of 1024 gives 256 and 4096 gives 512; below 4 the result is 0, which turns keeping
    // off.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 512;
    return std::min<size_t>(512, size_t(limit.rlim_cur / 4));
}

} // namespace

KeptFolders::KeptFolders()
    : limit(keepLimit())
{}

KeptFolders::~KeptFolders()
{
    for (const auto& [key, kept] : folders)
        ::close(kept.fd);
}

int KeptFolders::find(const std::string& key, const std::string& realPath)
{
    const auto it = folders.find(key);
    if (it == folders.end())
        return -1;
    // realPathOf gives an empty string on failure, so an empty realPath must be refused, or the
    // two would match.
    if (realPath.empty() || realPathOf(it->second.fd) != realPath) {
        ::close(it->second.fd);
        folders.erase(it);
        return -1;
    }
    it->second.used = ++clock;
    // The descriptor stays owned here: the caller must not close it, and a later keep may.
    return it->second.fd;
}

void KeptFolders::keep(const std::string& key, int fd)
{
    if (limit == 0 || folders.count(key))
        return;
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return;
    // Dropping waits until the duplicate exists, so a failed one costs no kept folder. As limit is
    // not 0, a full set has an entry to drop.
    if (folders.size() >= limit)
        dropOldest();
    folders.emplace(key, Kept{copy, ++clock});
}

void KeptFolders::dropOldest()
{
    const auto oldest =
        std::min_element(folders.begin(), folders.end(), [](const auto& a, const auto& b) {
            return a.second.used < b.second.used;
        });
    ::close(oldest->second.fd);
    folders.erase(oldest);
}

std::string KeptFolders::realPathOf(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string buffer(PATH_MAX, '\0');
    const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
    // A result that fills the buffer may be cut short, so it is refused.
    if (n <= 0 || size_t(n) >= buffer.size() || buffer[0] != '/')
        return std::string();
    buffer.resize(size_t(n));
    return buffer;
}
