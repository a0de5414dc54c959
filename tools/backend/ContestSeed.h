#pragma once

#include <cstdint>

#include "tools/backend/BackendState.h"

namespace backend {

// The contests a fresh state offers: every entry mode on both the VIP and the
// regular list, a passcode contest (its passcode printed in its description),
// a full one, VIP-only ones and a completed season the demo user played. Their
// times are kept relative to an anchor, so a kept state stays current.
class ContestSeed {
public:
    // Fills the contests when the state has none; true when it did.
    static bool FillIfEmpty(BackendState& state, int64_t now);
};

}  // namespace backend
