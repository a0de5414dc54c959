#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Texture.h"

// A one-pixel sprite of one colour, for dots, frames and placeholders.
class SolidSprite {
public:
    static std::shared_ptr<engine::Sprite> Make(const std::string& name, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    static std::shared_ptr<engine::Sprite> Of(const std::string& name, engine::Color color);
};
