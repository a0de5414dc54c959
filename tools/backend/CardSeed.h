#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/backend/BackendState.h"

namespace backend {

// The seeded card catalogue (3 albums, 12 collections, 48 groups, 2,160
// catalogue cards over the seeded teams, every position, base and insert
// cards) and the seeded users' copies and wish lists, made the same way on
// every run.
class CardSeed {
public:
    // Fills an empty catalogue, and gives the seeded users that exist their
    // copies; false when there was a catalogue already (or no teams to make
    // one of).
    static bool FillIfEmpty(BackendState& state, int64_t now);
    // Where a catalogue card stands in the catalogue.
    static size_t Index(const std::string& metaId, const CardStore& store);
};

}  // namespace backend
