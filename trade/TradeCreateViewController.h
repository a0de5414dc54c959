#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "model/cards/Card.h"
#include "model/trade/TradeRecords.h"

namespace engine {
class Object;
class RectTransform;
class Text;
struct Prefab;
struct Sprite;
}  // namespace engine
class CardsTableView;
class OpenTradeCentralAnimationHandler;
class TableViewCell;
class TradeCardCell;
class TradeViewController;

// The compose screen of a new open or direct trade, or of a bid on a trade:
// the give and want pickers, the strip of up to 16 chosen cards of the side in
// front, the centre icon, and the button that goes on to the listing duration
// (a new trade) or sends the bid.
class TradeCreateViewController : public VeltraBase {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/OpenTradePanel";
    static constexpr const char* kDurationPrefab = "Prefabs/Views/TradeDurationPanel";
    static constexpr int kSlotsPerRow = 4;
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kStripScrollSpeed = 5;

    engine::Ref<engine::Object> maxCardsTextBg;
    std::shared_ptr<const engine::Prefab> tradeCellCache;
    engine::Ref<engine::Text> preferredCardsBadge;
    engine::Ref<engine::Text> proposedCardsBadge;
    engine::Ref<engine::Text> proposedCardsText;
    engine::Ref<engine::Object> preferredCardsButton;
    engine::Ref<engine::RectTransform> selectCardsTableViewContent;
    engine::Ref<OpenTradeCentralAnimationHandler> tradeCentralAnimationHandler;
    std::shared_ptr<const engine::Sprite> cardPlaceHolder;
    engine::Ref<engine::Object> allCardsTableView;
    // Where the pickers' filter panels are placed (the screen itself when unset).
    engine::Ref<engine::Object> filterLayer;
    std::shared_ptr<BidUserDetails> friend_;
    std::shared_ptr<TradeResponse> offerTrade;
    int noOfSelectionCards = 16;
    std::vector<engine::Ref<TradeCardCell>> selectedCardCells;
    ETradeType tradeType = ETradeType::Open;
    engine::Ref<CardsTableView> bottomCardsTableViewLeft;
    engine::Ref<CardsTableView> bottomCardsTableViewRight;
    bool isLeftPanelSelected = true;
    engine::Ref<TradeViewController> tradeViewController;
    std::string trade_id;

    void Initialize(std::shared_ptr<BidUserDetails> partner, ETradeType type);
    void Initialize(std::shared_ptr<TradeResponse> trade, std::shared_ptr<BidUserDetails> bid, ETradeType type);
    void OnTradeCreateButtonAction() { OnTradeCreateAction(nullptr); }
    void OnTradeCreateAction(std::function<void(bool)> action);
    void OnLeftPanelClickAction(bool on);
    void OnRightPanelClickAction(bool on);
    void PlaceCards(TableViewCell* cell, const Card& item);
    void RemoveCard(TradeCardCell* cardCell, const Card& removeCard);
    void EnableCheckMark();
    void EnableCentralIconAnimation();
    void OnScrollViewValueChanged();
    void ReloadSelectedCardCells(const std::vector<Card>& cards);
    // Adds the card to a selection with its lock entries (two copies of one card share theirs).
    static void AddCard(std::vector<Card>& selection, Card card, const std::string& tradeId);

    const std::vector<Card>& GiveSelection() const;
    const std::vector<Card>& WantSelection() const;
    bool IsSending() const { return sending_; }

    void Start() override;
    void OnDestroy() override;
    void ViewDidLoad(const std::any&) override {}
    void ViewDidReload(const std::any&) override {}

private:
    void EnsureSlots();
    CardsTableView* FrontPicker() const;
    void LoadOwnFirstPage();
    void LoadPartnerFirstPage();
    void ShowPicker(bool left);
    void BringToFront(bool left);
    void FetchThumbnail(const Card& card, std::function<void(std::shared_ptr<const engine::Sprite>)> done);
    void MoveCard(engine::Object* from, engine::Object* to, std::shared_ptr<const engine::Sprite> sprite,
                  bool adjustUpperScrollView, int toCellIndex, std::function<void()> action);
    engine::Routine ScrollStrip(float target);
    void SendBid();
    void ComposeNewTrade();

    engine::RoutineHandle stripScroll_;
    bool sending_ = false;
};
