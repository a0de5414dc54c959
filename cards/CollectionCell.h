#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "model/cards/CollectionRecords.h"
#include "model/cards/FilterBody.h"
#include "ui/TableViewCell.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace engine
class SceneHandler;

// A collection of the album grid, or one of the pseudo lists (bookmarks, wish list,
// all cards) ahead of them; a tap opens its groups or its cards.
class CollectionCell : public TableViewCell {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::Object> shineObject;
    std::vector<engine::Ref<engine::Image>> frameImages;
    engine::Ref<engine::Image> iconImage;
    std::shared_ptr<const engine::Sprite> regFrameSprite, vipFrameSprite;
    engine::Ref<engine::Text> collectionNameText;
    // The cards of it the user owns of its total ("12 / 120"); not shown on the pseudo lists.
    engine::Ref<engine::Object> countBadge;
    engine::Ref<engine::Text> countText;
    static std::string CountText(const Collection& item);
    int32_t index = 0;
    Collection item;
    std::string collectionName, imageURL, id;
    engine::Ref<SceneHandler> _sceneHandler;
    FilterBody filterBody;

    void Load(const Collection& item, int32_t index, SceneHandler* handler);
    void TapAction();
    void Start() override;
};
