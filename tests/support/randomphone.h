#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// A small random number source of our own, so that a seed always gives the same tree.
class Dice
{
public:
    explicit Dice(quint32 seed)
        : state(seed * 2654435761u + 1u)
    {}
    int below(int n)
    {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % quint32(n));
    }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T& pick(const QList<T>& list)
    {
        return list[below(int(list.size()))];
    }

private:
    quint32 state;
};

// Builds a random phone below root: folders and files with names in several letter cases, names
// that are not UTF-8, hidden ones, folders named like the types, a recycle folder with content,
// FIFOs, and links to files and folders inside the storage, into the recycle folder, up the tree,
// to the other storage, out of the phone and to nowhere, links to files by way of links to their
// folders, and names with backslashes and control characters. The same seed gives the same tree.
class RandomPhone
{
public:
    RandomPhone(const QByteArray& root, const QByteArray& outside, quint32 seed);
    void build();
    // After build, for a user other than root: makes about one folder in five (not a root, not
    // in the recycle folder) search-only, mode 0311, so that it cannot be listed but links still
    // lead through it.
    void makeSomeSearchOnly();

    // Types to clean such a phone with: they match its names in every letter case, by wildcards
    // and classes, its folders named like types, its recycle folder and its links.
    static const QStringList& typeChoice();
    // least + dice.below(spread) types drawn from typeChoice, a type may come more than once.
    static QStringList types(Dice& dice, int least, int spread);

private:
    void grow(const QByteArray& dir, int depth);
    void addLink(int i);
    void addOddNames();
    void addLinkThroughFolderLink(int i);
    void link(const QByteArray& target, const QByteArray& path);

    QByteArray root;
    QByteArray outside;
    Dice dice;
    QList<QByteArray> folders;
    QList<QByteArray> files;
};
