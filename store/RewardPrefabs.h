#pragma once

#include "engine/Math.h"

namespace engine {
class Button;
class Object;
class Resources;
}  // namespace engine

// The daily bonus pop-up "Prefabs/DailyBonus/DailyBonusPopUp" and the free-coins
// panel "Prefabs/Store/TapJoyPanel".
void RegisterRewardPrefabs(engine::Resources& resources);

// A button in a surface colour with its localized, upper-cased label in the matching ink.
engine::Button* RewardButton(const char* name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size,
                             engine::Color surface, engine::Color ink, const char* key);
