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

// The two covers of the card hunt: a sleeve (base) or a hard cover (insert).
enum class CoverType : int32_t { baseCover = 0, insertCover = 1, none = 2 };

// What a store item is, as the store's tabs and the VIP items tell them apart.
enum class StoreItemType : int32_t { Coins = 0, Boxes = 1, Packs = 2, VIP = 3 };
