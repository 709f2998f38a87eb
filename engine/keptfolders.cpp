#include "keptfolders.h"

#include "paths.h"

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The open-file limit, raised to what the system allows this process: the kept folders need
// many where a card has thousands of folders, and the walks need theirs besides.
size_t openFileLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? SIZE_MAX : size_t(limit.rlim_cur);
}

} // namespace

KeptFolders::KeptFolders()
    : limit(limitFor(openFileLimit()))
{}

KeptFolders::~KeptFolders()
{
    for (const Kept& kept : order)
        ::close(kept.fd);
}

size_t KeptFolders::limitFor(size_t openFiles)
{
    constexpr size_t Most = 16384;
    constexpr size_t ForTheWalks = 4096; // what the walks may need at most, with room to spare
    if (openFiles >= 2 * ForTheWalks)
        return std::min(Most, openFiles - ForTheWalks);
    return openFiles / 4;
}

int KeptFolders::find(const std::string& key, const std::string& realPath, FolderId* id)
{
    const auto it = folders.find(key);
    if (it == folders.end())
        return -1;
    if (realPath.empty() || Paths::realPathOf(it->second->fd).toStdString() != realPath) {
        drop(it->second);
        return -1;
    }
    order.splice(order.begin(), order, it->second);
    if (id)
        *id = order.front().id;
    return order.front().fd;
}

void KeptFolders::keep(const std::string& key, int fd)
{
    if (limit == 0 || folders.count(key))
        return;
    FolderId id;
    if (!FolderId::ofDescriptor(fd, &id))
        return;
    const int copy = ::openat(fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC); // its own, only named
    if (copy < 0)
        return;
    if (folders.size() >= limit)
        drop(std::prev(order.end()));
    order.push_front({key, copy, id});
    folders.emplace(key, order.begin());
}

void KeptFolders::drop(std::list<Kept>::iterator it)
{
    ::close(it->fd);
    folders.erase(it->key);
    order.erase(it);
}
