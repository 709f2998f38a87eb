#include "listingcache.h"

#include "namebytes.h"
#include "paths.h"

#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Where a name stands among a listing's names in name order, or past the end when it is not there.
size_t positionOf(const ListingCache::Listing& listing, const std::vector<std::uint32_t>& names,
                  std::string_view name)
{
    const auto it = std::lower_bound(names.begin(), names.end(), name,
                                     [&listing](std::uint32_t at, std::string_view wanted) {
                                         return NameBytes::before(listing.name(at), wanted);
                                     });
    return it != names.end() && listing.name(*it) == name ? size_t(it - names.begin())
                                                          : names.size();
}

} // namespace

std::string_view ListingCache::Listing::name(std::uint32_t at) const
{
    return std::string_view(names.data() + at);
}

std::uint32_t ListingCache::Listing::add(std::string_view name)
{
    const auto at = std::uint32_t(names.size());
    names.append(name);
    names.push_back('\0');
    return at;
}

ListingCache::ListingCache(const PassPlan& plan)
    : plan(plan)
{
    for (const QString& root : plan.roots())
        rootsReal.push_back(Paths::realPathOf(NameBytes::encodeName(root)));
    matchers.reserve(size_t(plan.types().size()));
    for (const QString& type : plan.types())
        matchers.emplace_back(type);
    planUses();
}

// Whether a pass on the other root may come to the root's folders: the same root, or two roots
// that overlap (or where either is not known).
bool ListingCache::overlaps(int root, int other) const
{
    const QByteArray& a = rootsReal[size_t(root)];
    const QByteArray& b = rootsReal[size_t(other)];
    return other == root || a.isEmpty() || b.isEmpty() || Paths::within(a, b) ||
           Paths::within(b, a);
}

// For every root, the run's types (each text once) by the last pass of that type which may come
// to the root's folders, latest first.
void ListingCache::planUses()
{
    const std::vector<PassPlan::Pass>& passes = plan.passes();
    uses.assign(size_t(plan.roots().size()), {});
    for (int root = 0; root < int(plan.roots().size()); ++root) {
        QSet<QString> seen;
        for (int q = int(passes.size()) - 1; q >= 0; --q) {
            const PassPlan::Pass& pass = passes[size_t(q)];
            if (overlaps(root, pass.root) && !seen.contains(plan.typeOf(pass))) {
                seen.insert(plan.typeOf(pass));
                uses[size_t(root)].push_back({q, pass.type});
            }
        }
    }
}

void ListingCache::beginPass(int pass)
{
    currentPass = pass;
    currentRoot = plan.passes()[size_t(pass)].root;
    const std::vector<TypeUse>& list = uses[size_t(currentRoot)];
    laterCount = size_t(
        std::partition_point(list.begin(), list.end(),
                             [this](const TypeUse& use) { return use.lastPass > currentPass; }) -
        list.begin());
}

bool ListingCache::mattersLater(std::string_view name) const
{
    const std::vector<TypeUse>& list = uses[size_t(currentRoot)];
    for (size_t i = 0; i < laterCount; ++i)
        if (matchers[size_t(list[i].matcher)].matches(name))
            return true;
    return false;
}

// The last pass from the current one on that may find a file of this name, or -1 for none.
std::int32_t ListingCache::lastPassOf(std::string_view name) const
{
    for (const TypeUse& use : uses[size_t(currentRoot)]) {
        if (use.lastPass < currentPass)
            break;
        if (matchers[size_t(use.matcher)].matches(name))
            return use.lastPass;
    }
    return -1;
}

const ListingCache::Listing* ListingCache::find(const FolderStamp& stamp) const
{
    const Listing* listing = findKnown(stamp.id);
    return listing && listing->stamp == stamp ? listing : nullptr;
}

const ListingCache::Listing* ListingCache::findKnown(const FolderId& id) const
{
    const auto it = listings.find(id);
    return it == listings.end() ? nullptr : &it->second;
}

void ListingCache::noteChild(const FolderStamp& parent, std::string_view name,
                             const FolderId& child)
{
    Listing* listing = listingOf(parent.id);
    if (!listing || !(listing->stamp == parent))
        return;
    const size_t at = positionOf(*listing, listing->subfolders, name);
    if (at < listing->subfolders.size())
        listing->childIds[at] = child;
}

ListingCache::Listing* ListingCache::listingOf(const FolderId& id)
{
    return const_cast<Listing*>(findKnown(id));
}

void ListingCache::store(Listing&& listing)
{
    listing.lastPass.clear();
    listing.lastPass.reserve(listing.files.size());
    for (std::uint32_t at : listing.files)
        listing.lastPass.push_back(lastPassOf(listing.name(at)));
    const FolderId id = listing.stamp.id;
    listings.insert_or_assign(id, std::move(listing));
}

// Each kept file carries the last pass that may find it, so a visit costs one look at each.
void ListingCache::prune(const FolderStamp& stamp)
{
    Listing* listing = listingOf(stamp.id);
    if (!listing || !(listing->stamp == stamp))
        return;
    std::vector<size_t> keep;
    for (size_t i = 0; i < listing->files.size(); ++i) {
        if (!listing->gone[i] && listing->lastPass[i] >= currentPass)
            keep.push_back(i);
    }
    if (keep.size() == listing->files.size())
        return;
    Listing smaller;
    smaller.stamp = listing->stamp;
    for (std::uint32_t at : listing->subfolders)
        smaller.subfolders.push_back(smaller.add(listing->name(at)));
    smaller.childIds = listing->childIds;
    for (std::uint32_t at : listing->links)
        smaller.links.push_back(smaller.add(listing->name(at)));
    for (size_t i : keep) {
        smaller.files.push_back(smaller.add(listing->name(listing->files[i])));
        smaller.lastPass.push_back(listing->lastPass[i]);
    }
    smaller.gone.assign(smaller.files.size(), false);
    *listing = std::move(smaller);
}

void ListingCache::beginRemovals(const FolderStamp& now)
{
    const auto it = listings.find(now.id);
    if (it != listings.end() && !(it->second.stamp == now))
        listings.erase(it); // changed behind the run's back: read it again when it is needed
}

void ListingCache::fileRemoved(const FolderId& folder, std::string_view name)
{
    Listing* listing = listingOf(folder);
    if (!listing)
        return;
    const size_t at = positionOf(*listing, listing->files, name);
    if (at < listing->files.size())
        listing->gone[at] = true;
}

void ListingCache::purged(int parentFd, std::string_view name, const FolderId& top)
{
    forgetTree(top);
    const std::string entry(name);
    struct stat st {};
    if (::fstatat(parentFd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT ||
        ::fstat(parentFd, &st) != 0)
        return;
    Listing* listing = listingOf(FolderId::of(st));
    if (!listing)
        return;
    const size_t at = positionOf(*listing, listing->subfolders, name);
    if (at == listing->subfolders.size())
        return;
    listing->subfolders.erase(listing->subfolders.begin() + std::ptrdiff_t(at));
    listing->childIds.erase(listing->childIds.begin() + std::ptrdiff_t(at));
}

void ListingCache::forgetTree(const FolderId& top)
{
    std::vector<FolderId> pending{top};
    while (!pending.empty()) {
        const FolderId id = pending.back();
        pending.pop_back();
        const auto it = listings.find(id);
        if (it == listings.end())
            continue;
        for (const FolderId& child : it->second.childIds)
            if (!(child == FolderId()))
                pending.push_back(child);
        listings.erase(it);
    }
}

void ListingCache::endRemovals(const FolderStamp& after)
{
    if (Listing* listing = listingOf(after.id))
        listing->stamp = after;
}
