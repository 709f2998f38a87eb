#include "folderwalk.h"

#include "folderreader.h"

#include <cerrno>

FolderWalk::FolderWalk(const FolderIdentity& identity, Access access, Leaving leaving)
    : identity(identity)
    , leaving(leaving)
    , chain(access, OpenDepth)
{}

void FolderWalk::walk(Descriptor fd, const FolderStamp& stamp, Visitor& visitor)
{
    top = stamp.id;
    enter(std::move(fd), stamp, Subfolder(), visitor);
    while (!levels.empty()) {
        if (levels.back().next < levels.back().subfolders.size())
            enterNext(visitor);
        else
            leave(visitor);
    }
}

// Hands the folder to the visitor. A folder without subfolders is left at once, where nobody
// waits to hear of it.
void FolderWalk::enter(Descriptor fd, const FolderStamp& stamp, const Subfolder& self,
                       Visitor& visitor)
{
    const Folder* parent = levels.empty() ? nullptr : &levels.back().folder;
    const int folderFd = fd.get();
    chain.push(std::move(fd), stamp.id, self.name, self.viaLink);
    Level level{{stamp, 0}, {}, 0};
    level.folder.mark = visitor.visit(folderFd, stamp, parent, self, level.subfolders);
    if (level.subfolders.empty() && leaving == Leaving::Quietly) {
        chain.pop();
        return;
    }
    levels.push_back(std::move(level));
}

void FolderWalk::enterNext(Visitor& visitor)
{
    const size_t at = chain.size() - 1;
    Level& here = levels.back();
    const Subfolder sub = here.subfolders[here.next++];
    const Folder parent = here.folder;
    FolderStamp stamp;
    if (visitor.isKnown(parent, sub, &stamp)) {
        enter(Descriptor(), stamp, sub, visitor);
        return;
    }
    const int parentFd = chain.descriptor(at);
    if (parentFd < 0) {
        here.next = here.subfolders.size();
        visitor.lost(parent, errno);
        return;
    }
    bool stamped = false;
    const Opener openBelow = [this, at](const std::string& name, bool followLinks, Access access) {
        return chain.openBelow(at, name, followLinks, access);
    };
    Descriptor fd = visitor.open(openBelow, parent, sub, &stamp, &stamped);
    bool within = stamped;
    if (!fd.isOpen() || (!stamped && !identity.look(fd.get(), &stamp, &within))) {
        const int error = errno;
        fd.reset();
        visitor.notEntered(parentFd, parent, sub, Refusal::Unopened, error);
        return;
    }
    if (const std::optional<Refusal> why = refusal(fd.get(), stamp, within, sub, visitor)) {
        fd.reset();
        visitor.notEntered(parentFd, parent, sub, *why, 0);
        return;
    }
    fd = visitor.prepare(std::move(fd), stamp);
    if (!fd.isOpen()) {
        visitor.notEntered(parentFd, parent, sub, Refusal::Unopened, errno);
        return;
    }
    chain.releaseIfDeep(at);
    enter(std::move(fd), stamp, sub, visitor);
}

// Why the walk does not go into the subfolder open as fd, if it does not.
std::optional<FolderWalk::Refusal> FolderWalk::refusal(int fd, const FolderStamp& stamp,
                                                       bool within, const Subfolder& sub,
                                                       Visitor& visitor) const
{
    if (chain.onChain(stamp.id))
        return Refusal::OnTheWay;
    if (!within)
        return Refusal::Elsewhere;
    if (!visitor.wants(stamp))
        return Refusal::NotWanted;
    if (sub.viaLink && !identity.liesBelow(fd, top))
        return Refusal::OutsideTheTop;
    return std::nullopt;
}

void FolderWalk::leave(Visitor& visitor)
{
    const std::string name = chain.nameAt(chain.size() - 1);
    if (leaving == Leaving::TellTheParent || parentHasMore())
        chain.recoverParent();
    chain.pop();
    levels.pop_back();
    if (leaving == Leaving::TellTheParent && !chain.empty()) {
        const int parentFd = chain.descriptor(chain.size() - 1);
        if (parentFd >= 0)
            visitor.left(parentFd, name);
    }
}

bool FolderWalk::parentHasMore() const
{
    return levels.size() > 1 &&
           levels[levels.size() - 2].next < levels[levels.size() - 2].subfolders.size();
}

void FolderWalk::listPlainly(int fd, std::vector<char>& buffer, std::vector<Subfolder>& subfolders,
                             const std::function<void(std::string_view name)>& other)
{
    FolderReader reader(fd, buffer);
    FolderReader::Entry entry;
    while (reader.next(&entry)) {
        if (entry.name == "." || entry.name == "..")
            continue;
        if (entry.kind == FolderReader::Kind::Folder)
            subfolders.push_back({std::string(entry.name)});
        else
            other(entry.name);
    }
}
