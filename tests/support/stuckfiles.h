#pragma once

#include <QByteArray>
#include <QByteArrayList>

// Files that not even root can remove: immutable, as "chattr +i" makes them. They are made
// removable again when the object goes, so that the test's folders can be cleared.
class StuckFiles
{
public:
    StuckFiles() = default;
    ~StuckFiles();
    StuckFiles(const StuckFiles&) = delete;
    StuckFiles& operator=(const StuckFiles&) = delete;

    // Makes the file (and its folders) and sets it immutable; false where the user or the file
    // system cannot (not root, a file system without the flag).
    bool make(const QByteArray& path);

private:
    QByteArrayList paths;
};
