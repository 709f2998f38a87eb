#pragma once

#include "changetimes.h"
#include "heldfolders.h"
#include "listingcache.h"
#include "passplan.h"

// What a run without questions remembers from one pass to the next: the listings of its folders,
// the card folders it holds open on FAT, and what it learned of the card's change times.
struct RunMemory {
    explicit RunMemory(const PassPlan& plan)
        : listings(plan)
    {}

    ListingCache listings;
    HeldFolders held;
    ChangeTimes changeTimes;
};
