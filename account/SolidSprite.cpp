/*
 * Builds sprites from a single pixel, either from four bytes or from a float colour converted to
 * bytes.
 */
#include "account/SolidSprite.h"

std::shared_ptr<engine::Sprite> SolidSprite::Make(const std::string& name, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = texture->height = 1;
    texture->pixels = {r, g, b, a};
    texture->name = name;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    sprite->name = name;
    sprite->rect = {0, 0, 1, 1};
    return sprite;
}

std::shared_ptr<engine::Sprite> SolidSprite::Of(const std::string& name, engine::Color color) {
    // Clamps to 0..1 before scaling, since an out-of-range float must not reach the cast. Adding
    // 0.5 rounds to nearest: 0.5 gives 128.
    auto byte = [](float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    return Make(name, byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}
