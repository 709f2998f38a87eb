#pragma once

#include "folderid.h"

#include <ctime>
#include <unordered_set>

// What a run learns of the devices whose folders keep their change time when the run removes files
// from them (fusefat does): a folder's stamp tells nothing there, and the run's own record of what
// it removed keeps its listings true instead.
class ChangeTimes
{
public:
    bool stayOn(dev_t dev) const { return still.count(dev) > 0; }
    // A folder's stamps before and after the run removed files from it, at the moment now.
    void noteRemovals(const FolderStamp& before, const FolderStamp& after, time_t now);

private:
    std::unordered_set<dev_t> still;
};
