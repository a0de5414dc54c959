#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {
class Object;
}

namespace tradeprefabs {
// A child anchored to the top edge of its parent, y measured down from it.
engine::Object* TopBox(const std::string& name, engine::Object* parent, float x, float y, engine::Vector2 size);
// The trade details sub-screen with its header, card slots, bid rows and answers.
void BuildTradeDetailsPanel(engine::Object& root);
// One card slot.
void BuildCardCell(engine::Object& root);
// One bid row.
void BuildOfferCell(engine::Object& root);
}  // namespace tradeprefabs
