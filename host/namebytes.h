#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

// The names of the file system as the program sees them: bytes, decoded, case-folded and in order.
//
// File names on a memory card are bytes; a card written by another device may hold names that
// are not UTF-8. Every path the program handles passes through decodeName and encodeName, which
// map such bytes to the code points U+DC80..U+DCFF and back, so a name is found, removed, logged
// and written out exactly as the file system gave it. Names are matched with letter case ignored,
// by their folded characters; a found list is in name order, by the same folded characters.
class NameBytes
{
public:
    static QString decodeName(std::string_view bytes);
    static QByteArray encodeName(QStringView name);

    // One character of name bytes at bytes[i], and i moved past it: the code point of a valid
    // UTF-8 sequence, or U+DC80..U+DCFF for a byte that does not start one.
    static char32_t decodeCharacter(std::string_view bytes, size_t& i);
    static bool isAscii(std::string_view bytes);

    // Decodes name bytes into case-folded code points (invalid bytes as U+DC80..U+DCFF).
    static void foldName(std::string_view name, std::u32string& out);
    static char32_t fold(char32_t c);
    static unsigned char foldAscii(char c)
    {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 'A' && u <= 'Z') ? u + ('a' - 'A') : u;
    }

    // The order of the names of a found list: by their characters with letter case ignored; names
    // that differ only in case are ordered by their bytes. ASCII names are ordered straight from
    // their bytes, which gives the same order as that of their folded characters.
    static bool asciiBefore(std::string_view a, std::string_view b)
    {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            const unsigned char x = foldAscii(a[i]);
            const unsigned char y = foldAscii(b[i]);
            if (x != y)
                return x < y;
        }
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    }

    static bool before(std::string_view a, std::string_view b)
    {
        if (isAscii(a) && isAscii(b))
            return asciiBefore(a, b);
        std::u32string x;
        std::u32string y;
        foldName(a, x);
        foldName(b, y);
        return x != y ? x < y : a < b;
    }

    // Sorts items by the name nameOf(item) gives; the folded characters of a name that is not ASCII
    // are worked out once, not at every comparison, and take four bytes a character.
    template <typename T, typename NameOf> static void sort(std::vector<T>& items, NameOf nameOf)
    {
        if (items.size() < 2)
            return;
        const bool ascii = std::all_of(items.begin(), items.end(),
                                       [&](const T& item) { return isAscii(nameOf(item)); });
        if (ascii) {
            std::sort(items.begin(), items.end(),
                      [&](const T& a, const T& b) { return asciiBefore(nameOf(a), nameOf(b)); });
            return;
        }
        std::u32string folded;
        std::u32string one;
        std::vector<SortKey> keys(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string_view name = nameOf(items[i]);
            if (isAscii(name)) {
                keys[i] = {SortKey::FromBytes, std::uint32_t(name.size())};
                continue;
            }
            foldName(name, one);
            keys[i] = {std::uint32_t(folded.size()), std::uint32_t(one.size())};
            folded += one;
        }
        std::vector<std::uint32_t> order(items.size());
        std::iota(order.begin(), order.end(), std::uint32_t(0));
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return keyBefore(keys[a], nameOf(items[a]), keys[b], nameOf(items[b]), folded);
        });
        std::vector<T> sorted;
        sorted.reserve(items.size());
        for (std::uint32_t i : order)
            sorted.push_back(std::move(items[i]));
        items = std::move(sorted);
    }

private:
    // The folded characters of a name while a list is sorted: an ASCII name's come from its bytes
    // as they are compared, another name's were worked out once into a buffer shared by the list.
    struct SortKey {
        static constexpr std::uint32_t FromBytes = UINT32_MAX;
        std::uint32_t at;     // in the shared buffer, or FromBytes
        std::uint32_t length; // characters
    };

    static char32_t keyCharacter(const SortKey& key, std::string_view name,
                                 const std::u32string& folded, size_t i)
    {
        return key.at == SortKey::FromBytes ? char32_t(foldAscii(name[i])) : folded[key.at + i];
    }

    static bool keyBefore(const SortKey& a, std::string_view aName, const SortKey& b,
                          std::string_view bName, const std::u32string& folded)
    {
        if (a.at == SortKey::FromBytes && b.at == SortKey::FromBytes)
            return asciiBefore(aName, bName);
        const size_t n = std::min(a.length, b.length);
        for (size_t i = 0; i < n; ++i) {
            const char32_t x = keyCharacter(a, aName, folded, i);
            const char32_t y = keyCharacter(b, bName, folded, i);
            if (x != y)
                return x < y;
        }
        return a.length != b.length ? a.length < b.length : aName < bName;
    }
};
