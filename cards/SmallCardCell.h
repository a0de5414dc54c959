#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "model/cards/Card.h"
#include "ui/TableViewCell.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Animator;
class Button;
class Image;
class Object;
class RectTransform;
struct Sprite;
}  // namespace engine
class TableView;

// The grid cell of one card: its front or back, the copies, new, lock and
// bookmark badges and, while a trade is composed, the trade toggle. A tap opens
// the card's big view, or the copies view when the record stands for several.
class SmallCardCell : public TableViewCell {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Album/SmallCardCell";
    static constexpr float kHuntScale = 0.64f;

    engine::Ref<engine::Image> playerFrontIcon;
    engine::Ref<engine::Image> playerFrontOldTableViewIcon;
    engine::Ref<engine::Image> playerBackIcon;
    engine::Ref<engine::Object> overlayPanel;
    engine::Ref<engine::Object> specialFrame;
    engine::Ref<engine::Object> frameObject;
    engine::Ref<engine::Object> newPanel;
    engine::Ref<engine::Object> countPanel;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Image> lockPanel;
    engine::Ref<engine::Object> go_BookMarkImage;
    engine::Ref<engine::Text> playerText;
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Text> positionNameText;
    engine::Ref<engine::Text> powerRankingText;
    engine::Ref<engine::Text> multiplierText;
    engine::Ref<engine::Image> teamLogo;
    std::shared_ptr<const engine::Sprite> teamPlaceHolder;
    engine::Ref<engine::Animator> animatorComponent;
    engine::Ref<engine::Object> shineObject;
    engine::Ref<engine::Button> tradeButton;
    engine::Ref<engine::Object> selectedInTrade;
    engine::Ref<engine::Object> tradeActive;
    engine::Ref<engine::Object> tradeInActive;
    engine::Ref<engine::Image> coverImage;
    std::shared_ptr<const engine::Sprite> baseCoverSprite;
    std::shared_ptr<const engine::Sprite> insertCoverSprite;
    engine::Ref<engine::RectTransform> playerFrontTrans;
    engine::Ref<engine::RectTransform> playerBackTrans;
    std::shared_ptr<const engine::Sprite> tradeLockIcon;
    std::shared_ptr<const engine::Sprite> contestLockIcon;

    int32_t index = 0;
    bool bottomPanelHide = false;
    bool isInTrade = false;
    bool isInCardHunter = false;
    std::string user_id;
    std::string trade_id;
    std::string imageUrl;

    const Card& Item() const { return _CardItem; }
    Card& Item() { return _CardItem; }
    bool HasItem() const { return hasItem_; }

    void LoadNew(const Card& item, int32_t index, bool bottomPanelHide, TableView* tableView, bool isInTrade,
                 ISelectCell* controller, const std::string& user_id, const std::string& trade_id);
    void TapAction();
    void OnTradeButtonAction();
    void ToggleButton(bool selection);
    bool CanSelectCell();
    void OnSelectCell(const Card& item);
    void ShowBigcard();
    void SetLockIcon();
    static bool IsDuplicateCardsBookmarked(const Card& item);
    // The copies worth listing from a copies reply, prepared as the copies view
    // shows them; onlyFree drops copies locked by anything but this trade.
    static std::vector<Card> PrepareCopies(const Card& bound, std::vector<Card> copies, bool onlyFree,
                                           const std::string& trade_id);
    // Locked as the cell shows it: any copy for a grouped record, the flag for one copy.
    static bool IsLocked(const Card& item);

    void OnDisable() override;

private:
    void FetchCopies(bool fromToggle);
    void OpenCopiesView(const std::vector<Card>& copies);
    void OpenBigCard(bool bottomPanelHideArg, bool isInTradeArg, bool withSpinner);
    void PlaySelectSound();

    Card _CardItem;
    bool hasItem_ = false;
    int bind_ = 0;  // counts binds; a logo asked for an earlier bind is dropped
};
