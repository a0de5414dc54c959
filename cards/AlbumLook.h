#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"

namespace engine {
struct Sprite;
}

// What the album browser asks of the root object: the look while a collection is
// open (theme and VIP frames), the group and team levels' shared toggle, and team
// names and icons. Without a root object each is a plain default.
namespace albumlook {
// Whether the open collection has the special look.
bool IsSpecialLook();
// Sets the look; an empty theme is the regular one ("1").
void SetLook(const std::string& theme);
bool VipOn();

// The 5-second toggle between percentage and owned-of-total the progress cells follow.
engine::EventSubscription OnGroupToggle(std::function<void(bool)> listener);
void RaiseGroupToggle(bool value);

std::string TeamName(int32_t teamId);
void TeamIcon(int32_t teamId, std::function<void(std::shared_ptr<engine::Sprite>)> done);
}  // namespace albumlook
