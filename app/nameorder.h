#pragma once

#include "localfs.h"
#include "namematcher.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

// The order of the names of a found list: by their characters with letter case ignored; names
// that differ only in case are ordered by their bytes. ASCII names are ordered straight from their
// bytes, which gives the same order as that of their folded characters.
namespace NameOrder {

inline bool asciiBefore(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = NameMatcher::foldAscii(a[i]);
        const unsigned char y = NameMatcher::foldAscii(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

inline bool before(std::string_view a, std::string_view b)
{
    if (LocalFs::isAscii(a) && LocalFs::isAscii(b))
        return asciiBefore(a, b);
    std::u32string x;
    std::u32string y;
    NameMatcher::foldName(a, x);
    NameMatcher::foldName(b, y);
    return x != y ? x < y : a < b;
}

// Sorts items by the name nameOf(item) gives; the folded characters of a name that is not ASCII
// are worked out once, not at every comparison.
template <typename T, typename NameOf> void sort(std::vector<T>& items, NameOf nameOf)
{
    if (items.size() < 2)
        return;
    const bool ascii = std::all_of(items.begin(), items.end(),
                                   [&](const T& item) { return LocalFs::isAscii(nameOf(item)); });
    if (ascii) {
        std::sort(items.begin(), items.end(),
                  [&](const T& a, const T& b) { return asciiBefore(nameOf(a), nameOf(b)); });
        return;
    }
    std::vector<std::u32string> keys(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        NameMatcher::foldName(nameOf(items[i]), keys[i]);
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return keys[a] != keys[b] ? keys[a] < keys[b] : nameOf(items[a]) < nameOf(items[b]);
    });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

} // namespace NameOrder
