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
