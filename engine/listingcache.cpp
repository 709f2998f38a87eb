#include "listingcache.h"

#include "namebytes.h"
#include "paths.h"

#include <algorithm>
#include <cstring>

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

ListingCache::ListingCache(const QStringList& types, const QStringList& roots)
    : types(types)
    , roots(roots)
{
    for (const QString& root : roots)
        rootsReal.push_back(Paths::realPathOf(NameBytes::encodeName(root)));
    matchers.reserve(size_t(types.size()));
    for (const QString& type : types)
        matchers.emplace_back(type);
    for (int t = 0; t < int(types.size()); ++t)
        for (int r = 0; r < int(roots.size()); ++r)
            passes.push_back({t, r});
}

void ListingCache::beginScan(const QString& dir, const QString& type)
{
    if (size_t(nextPass) < passes.size() && roots[passes[size_t(nextPass)].root] == dir &&
        types[passes[size_t(nextPass)].type] == type) {
        planLater(nextPass++);
        return;
    }
    // Not the pass the run planned: any type may still come anywhere.
    later.clear();
    for (const NameMatcher& matcher : matchers)
        later.push_back(&matcher);
}

// The types of the passes after this one that may come to its folders: those on the same root,
// and those on another root where the two roots overlap (or where either cannot be told).
void ListingCache::planLater(int pass)
{
    later.clear();
    const int root = passes[size_t(pass)].root;
    auto overlaps = [this, root](int other) {
        const QByteArray& a = rootsReal[size_t(root)];
        const QByteArray& b = rootsReal[size_t(other)];
        return other == root || a.isEmpty() || b.isEmpty() || Paths::within(a, b) ||
               Paths::within(b, a);
    };
    for (size_t q = size_t(pass) + 1; q < passes.size(); ++q) {
        if (!overlaps(passes[q].root))
            continue;
        const int type = passes[q].type;
        const bool known = std::any_of(later.begin(), later.end(), [&](const NameMatcher* m) {
            return types[int(m - matchers.data())] == types[type];
        });
        if (!known)
            later.push_back(&matchers[size_t(type)]);
    }
}

bool ListingCache::mattersLater(std::string_view name) const
{
    for (const NameMatcher* matcher : later)
        if (matcher->matches(name))
            return true;
    return false;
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
    const FolderId id = listing.stamp.id;
    listings.insert_or_assign(id, std::move(listing));
}

void ListingCache::prune(const FolderStamp& stamp, const NameMatcher& current)
{
    Listing* listing = listingOf(stamp.id);
    if (!listing || !(listing->stamp == stamp))
        return;
    std::vector<std::uint32_t> keep;
    for (size_t i = 0; i < listing->files.size(); ++i)
        if (!listing->gone[i] && (current.matches(listing->name(listing->files[i])) ||
                                  mattersLater(listing->name(listing->files[i]))))
            keep.push_back(listing->files[i]);
    if (keep.size() == listing->files.size())
        return;
    Listing smaller;
    smaller.stamp = listing->stamp;
    for (std::uint32_t at : listing->subfolders)
        smaller.subfolders.push_back(smaller.add(listing->name(at)));
    smaller.childIds = listing->childIds;
    for (std::uint32_t at : listing->links)
        smaller.links.push_back(smaller.add(listing->name(at)));
    for (std::uint32_t at : keep)
        smaller.files.push_back(smaller.add(listing->name(at)));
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

void ListingCache::endRemovals(const FolderStamp& after)
{
    if (Listing* listing = listingOf(after.id))
        listing->stamp = after;
}
