#pragma once

#include <string>

#include "engine/Handle.h"
#include "model/home/HomeRecords.h"
#include "ui/TableViewCell.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

// One page of the latest-inserts carousel: who got special cards, how many and
// where; a tap leads to where such cards come from.
class HomeInsertCell : public TableViewCell {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> cardImage;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> cardsCountText;
    engine::Ref<engine::Text> cardsText;
    engine::Ref<engine::Text> buttonText;
    std::string sourceType;
    std::string collection_Id;
    bool isSelected = false;

    void Load(const HomeInsertCardModel& model);
    void SetView(const std::string& url, const std::string& cardurl, const std::string& nickname);
    void OnSelectCell();
    void ShowPacksPopUp();
};

// A collection picture with a shine while it loads.
class HomeCollectionCell : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Object> shineObject;

    void SetView(const std::string& url);
};
