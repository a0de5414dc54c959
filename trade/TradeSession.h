#pragma once

#include <cstdint>
#include <string>

#include "app/sound/ESoundEffect.h"

namespace engine {
class Object;
}

// What the trade screens read of the running app: the signed-in user, the
// server clock, sounds and localized texts. Each works without a root object or
// a backend client (no user, no clock, no sound).
namespace tradesession {

// The signed-in user's id; empty before the record is loaded.
std::string UserId();
int32_t UserLevel();
int32_t UserCardCount();
// Server seconds now, or 0 before the backend client's clock was first set.
int32_t ServerNow();
// The last server time received (not advanced by the local clock).
int32_t LastServerTime();
void PlaySound(ESoundEffect effect);
// The localized text of key, upper-cased.
std::string Upper(const std::string& key);
std::string Text(const std::string& key);
// Where the busy spinner goes: the current main screen's top canvas.
engine::Object* SpinnerParent();
// Starts or stops the busy spinner there.

}  // namespace tradesession
