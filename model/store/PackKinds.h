#pragma once

#include <cstdint>

// Kinds of packs of the store pop-up and of purchases.
enum class EPackType : int32_t {
    Regular = 0,
    BattlePacks = 1,
    ContestPacks = 2,
    OnboardingPacks = 3,
    CardHunterPacks = 4,
    BoxPacks = 5,
};
