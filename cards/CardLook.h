#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {
struct Sprite;
}

// The plain drawn pieces the card prefabs share: a solid sprite by name, so a
// badge icon or cover can be told apart on screen and in a test.
class CardLook {
public:
    static std::shared_ptr<const engine::Sprite> Solid(const std::string& name, engine::Color color);
    // The drawn lock marks of a card held by a trade or bid, or by a contest ("tradeLock", "contestLock").
    static std::shared_ptr<const engine::Sprite> TradeLockIcon();
    static std::shared_ptr<const engine::Sprite> ContestLockIcon();
    // The drawn mark of a bookmarked card.
    static std::shared_ptr<const engine::Sprite> BookmarkMark();
    static std::shared_ptr<const engine::Sprite> BaseCover();
    static std::shared_ptr<const engine::Sprite> InsertCover();
    static std::shared_ptr<const engine::Sprite> TeamPlaceholder();
    // What a group or team picture shows in the special look until it arrives.
    static std::shared_ptr<const engine::Sprite> ThemePlaceholder();
};
