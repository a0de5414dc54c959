#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/cards/Card.h"

namespace engine {
class Image;
class Object;
class Text;
struct Prefab;
struct Sprite;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}

// Battle card pictures: cached under the temporary cache folder's "/TBImages", by the shell's cache name.
namespace BattlePictures {
inline constexpr const char* kFolder = "/TBImages";
void Download(const std::string& url, std::function<void(std::shared_ptr<const engine::Sprite>)> done);
}  // namespace BattlePictures

// One card of the hand, or of a drawn round in the battle summary.
class PackwarUserCardCell : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/PackWar/PackwarUserCardCell";
    static const layout::DeclaredParts& Parts();

    engine::Ref<engine::Object> highlationObject, drawObject;
    engine::Ref<engine::Image> cardImage;
    Card playerCard;

    void Load(const Card& card, bool isSummaryCard);
    void SetView(bool isSummaryCard);
    void UpdateSelectionView(bool shown);
    void OnClick();

private:
    int bind_ = 0;  // the picture asked for last; an older answer is dropped
};

// The local player's hand: one cell per dealt card, removed as cards are played.
class PackwarUserCardsView : public engine::Behaviour {
public:
    static const layout::DeclaredParts& Parts();

    std::shared_ptr<const engine::Prefab> cardCache;
    engine::Ref<engine::Object> cardsContent;
    engine::Ref<engine::Image> userImage;
    engine::Ref<engine::Text> userNameText;
    std::vector<engine::Ref<engine::Object>> userCardObjs;
    std::vector<Card> myCards, tempPlayerCards;

    void SetUserDetails();
    void UpdatePlayerCardsData(const std::vector<Card>& cards);
    void SetPlayerCardsView();
    void HighlightSelectedCard(engine::Object* selected);
    void DestroyCard(const std::string& name);
    void DestroyCards();
    // The cell of a card still in the hand, or null.
    engine::Object* CellOf(const std::string& cardId) const;
};
