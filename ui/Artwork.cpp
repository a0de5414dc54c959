#include "ui/Artwork.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace artwork {

std::shared_ptr<engine::Sprite> Sprite(const std::string& path, engine::Vector2 size) {
    // A copy, so a screen that renames or re-pivots its sprite leaves the shared one alone.
    if (engine::Engine* eng = engine::Engine::Current())
        if (auto loaded = eng->GetResources().Load<engine::Sprite>(path)) return std::make_shared<engine::Sprite>(*loaded);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = path.substr(path.find_last_of('/') + 1);
    sprite->rect = {0, 0, size.x, size.y};
    sprite->pivot = {size.x / 2, size.y / 2};
    return sprite;
}

}  // namespace artwork
