#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Handle.h"
#include "model/cards/Card.h"
#include "ui/TableViewCell.h"

namespace engine {
class Button;
class Image;
class Object;
struct Sprite;
}  // namespace engine

// A card slot of a trade's details: one card's thumbnail or an empty slot. It
// reports taps to its screen and shows selection and locks with an overlay and
// lock badges.
class CardCell : public TableViewCell {
public:
    enum class ECardCellType : int32_t { None = 0, UserCardCell = 1, ServerCardCell = 2, InfoCell = 3 };

    static constexpr const char* kPrefab = "Prefabs/Views/TradeCardCell";
    // Whether the card slot cell on an object holds a card: what a drag handle over
    // these slots is given as its holdsCard.
    static bool HoldsCard(engine::Object* cell);
    // Where slot thumbnails are kept, under the temporary cache folder.
    static constexpr const char* kImageFolder = "/Cards";

    engine::Ref<engine::Image> cardImage, overlay, addImage, vipAddimage;
    engine::Ref<engine::Button> cardButton;
    engine::Ref<engine::Object> lockPanel, lockContestPanel;
    std::shared_ptr<const engine::Sprite> placeHolder;
    std::optional<Card> cardData;
    int Index = 0;
    ECardCellType cellType = ECardCellType::None;
    bool isCellSelected = false;
    bool isVIPEnabled = false;
    bool isLocked = false;

    void Load(std::optional<Card> card, int index, ISelectCell* selectCell, ECardCellType type, bool canSetImage);
    void SetView();
    void DownloadImage();
    void SetImage(std::shared_ptr<const engine::Sprite> sprite);
    // Loads the thumbnail again; the sprite given is not used.
    void SetCardImage(std::shared_ptr<const engine::Sprite> sprite);
    void OnSelectedCell();
    void OnDoubleTapAction();
    void OnDeSelectedCell();
    bool IsCellSelected() const { return isCellSelected; }

    void Start() override;

private:
    void ToggleButton();
    void LockCard();
    void ShowImage();

    // Counts binds, so a late thumbnail lands only on the card it was asked for.
    uint64_t bindGeneration_ = 0;
};
