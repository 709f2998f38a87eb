#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>

// A folder as the file system knows it: its device and inode, whatever path leads to it.
struct FolderId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FolderId&) const = default;

    static FolderId of(const struct stat& st) { return {st.st_dev, st.st_ino}; }
    // The folder open as fd; false when it cannot be looked at.
    static bool ofDescriptor(int fd, FolderId* id)
    {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            return false;
        *id = of(st);
        return true;
    }
};

struct FolderIdHash {
    size_t operator()(const FolderId& id) const
    {
        return std::hash<unsigned long long>()(id.ino * 0x9E3779B97F4A7C15ull ^ id.dev);
    }
};

// A folder and the moment its entries last changed: a folder whose stamp is the same as when it
// was listed still holds the entries it held then.
struct FolderStamp {
    FolderId id;
    time_t changedSeconds = 0;
    long changedNanoseconds = 0;
    bool operator==(const FolderStamp&) const = default;

    static FolderStamp of(const struct stat& st)
    {
        return {FolderId::of(st), st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
    }
    static bool ofDescriptor(int fd, FolderStamp* stamp)
    {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            return false;
        *stamp = of(st);
        return true;
    }
};
