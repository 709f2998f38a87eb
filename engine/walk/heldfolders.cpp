#include "heldfolders.h"

#include "paths.h"

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <sys/resource.h>

namespace {

// The open-file limit, raised to what the system allows this process: the held folders need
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

HeldFolders::HeldFolders()
    : limit(limitFor(openFileLimit()))
{}

size_t HeldFolders::limitFor(size_t openFiles)
{
    constexpr size_t Most = 16384;
    constexpr size_t ForTheWalks = 4096; // what the walks may need at most, with room to spare
    if (openFiles >= 2 * ForTheWalks)
        return std::min(Most, openFiles - ForTheWalks);
    return openFiles / 4;
}

int HeldFolders::find(const std::string& key, const std::string& realPath, FolderId* id)
{
    const auto it = folders.find(key);
    if (it == folders.end())
        return -1;
    if (realPath.empty() || Paths::realPathOf(it->second->fd.get()).toStdString() != realPath) {
        drop(it->second);
        return -1;
    }
    order.splice(order.begin(), order, it->second);
    if (id)
        *id = order.front().id;
    return order.front().fd.get();
}

void HeldFolders::hold(const std::string& key, int fd)
{
    if (limit == 0 || folders.count(key))
        return;
    FolderId id;
    if (!FolderId::ofDescriptor(fd, &id))
        return;
    Descriptor copy(::openat(fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC)); // its own, only named
    if (!copy.isOpen())
        return;
    if (folders.size() >= limit)
        drop(std::prev(order.end()));
    order.push_front({key, std::move(copy), id});
    folders.emplace(key, order.begin());
}

void HeldFolders::drop(std::list<Held>::iterator it)
{
    folders.erase(it->key);
    order.erase(it);
}
