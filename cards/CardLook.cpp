/*
 * Makes the sprites that card prefabs share: flat colours drawn in memory by Solid, and icons
 * obtained through artwork::Sprite. The covers and placeholders are made on first use and then
 * kept for the whole run.
 */
#include "cards/CardLook.h"

#include "engine/Texture.h"
#include "ui/Artwork.h"
#include "ui/Theme.h"

std::shared_ptr<const engine::Sprite> CardLook::Solid(const std::string& name, engine::Color color) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = texture->height = 4;
    texture->name = name;
    // Adding 0.5 rounds to the nearest byte: 0.85 gives 217.25 and so 217, where cutting off
    // 216.75 would give 216. Channels must lie between 0 and 1 to fit a byte.
    auto byte = [](float v) { return static_cast<uint8_t>(v * 255.0f + 0.5f); };
    // The 4 by 4 texture needs 16 pixels of four bytes each, in the order red, green, blue, alpha.
    for (int i = 0; i < 16; ++i) {
        texture->pixels.push_back(byte(color.r));
        texture->pixels.push_back(byte(color.g));
        texture->pixels.push_back(byte(color.b));
        texture->pixels.push_back(byte(color.a));
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    sprite->rect = {0, 0, 4, 4};
    // The pivot is in pixels here, so 2, 2 is the middle of the 4 by 4 rect.
    sprite->pivot = {2, 2};
    sprite->name = name;
    return sprite;
}

std::shared_ptr<const engine::Sprite> CardLook::TradeLockIcon() { return artwork::Sprite("Images/Cards/tradeLock", {96, 96}); }
std::shared_ptr<const engine::Sprite> CardLook::ContestLockIcon() {
    return artwork::Sprite("Images/Cards/contestLock", {96, 96});
}
std::shared_ptr<const engine::Sprite> CardLook::BookmarkMark() { return artwork::Sprite("Images/Common/bookmarkOn", {128, 128}); }
std::shared_ptr<const engine::Sprite> CardLook::BaseCover() {
    // The alpha of 0.35 lets the card show through the cover.
    static auto s = Solid("BaseCover", {0.75f, 0.85f, 0.95f, 0.35f});
    return s;
}
std::shared_ptr<const engine::Sprite> CardLook::InsertCover() {
    static auto s = Solid("InsertCover", {0.95f, 0.85f, 0.45f, 0.35f});
    return s;
}
std::shared_ptr<const engine::Sprite> CardLook::ThemePlaceholder() {
    static auto s = Solid("ThemePlaceholder", theme::kSpecialSurface);
    return s;
}
std::shared_ptr<const engine::Sprite> CardLook::TeamPlaceholder() {
    static auto s = Solid("TeamPlaceholder", {0.8f, 0.8f, 0.8f, 1});
    return s;
}
