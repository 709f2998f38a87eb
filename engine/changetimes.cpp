#include "changetimes.h"

// A change time that stayed as it was through removals, while it lies far from the moment they
// happened, is one the file system never moves: a file system that moves it sets it to about now.
void ChangeTimes::noteRemovals(const FolderStamp& before, const FolderStamp& after, time_t now)
{
    constexpr time_t Far = 60;
    if (before == after && (after.changedSeconds < now - Far || after.changedSeconds > now + Far))
        still.insert(after.id.dev);
}
