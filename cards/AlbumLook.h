#pragma once

#include <string>

// The album's look while a collection is open: the root object's theme and VIP frames.
namespace albumlook {
// Whether the open collection has the special look.
bool IsSpecialLook();
// Sets the look; an empty theme is the regular one ("1").
void SetLook(const std::string& theme);
bool VipOn();
}  // namespace albumlook
