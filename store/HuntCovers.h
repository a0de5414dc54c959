#pragma once

#include <functional>

#include "model/hunt/HuntRecords.h"

// The card hunt's cover counters, which a cover bought in the store moves. The
// hunt sits above the store and fills this while its controller exists; left
// empty, there is no hunt to tell and a purchase tells nothing.
struct HuntCovers {
    // The sleeves and hard covers the hunt holds now.
    std::function<CoversDetails()> covers;
    // Stores the counts and, while the hunt's screen is up, shows them.
    std::function<void(const CoversDetails&)> setCovers;

    bool Present() const { return static_cast<bool>(setCovers); }
    // The current engine's entries (a detached set without an engine).
    static HuntCovers& Current();
};
