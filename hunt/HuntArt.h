#pragma once

#include <memory>

#include "engine/Texture.h"
#include "engine/physics/AnimationCurve.h"

// What the hunt's map draws besides the map picture, made in code: the player's
// arrow, the venue pin, and the day's light and sky by hour.
namespace HuntArt {
std::shared_ptr<const engine::Sprite> PlayerArrow();
std::shared_ptr<const engine::Sprite> VenuePin();
std::shared_ptr<const engine::Sprite> InstantCard();
std::shared_ptr<const engine::Sprite> Ring();
std::shared_ptr<const engine::Texture> RoomBackdrop();
engine::AnimationCurve LightByHour();
engine::AnimationCurve SkyByHour();
}  // namespace HuntArt
