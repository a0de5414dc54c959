#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/trade/TradeListKinds.h"
#include "model/trade/TradeRecords.h"
#include "ui/TableViewCell.h"

namespace engine {
class Animator;
class Button;
class Image;
class Object;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine

// One trade: a row of the all, featured or own-trades list, the home widget's
// trade, or the header of a trade's details. It shows the kind, the owner, the
// offered cards and bids, a countdown or the state, the need or got sticker and
// the buttons of the user's role; the details header also deletes the user's
// trade or bid. The trade object is shared with the list and the details
// screen, so a status written here shows there too.
class TradeCell : public TableViewCell {
public:
    // The picture of an owner who has none.
    static std::shared_ptr<const engine::Sprite> DefaultAvatar();

    using ETradeCellType = ::ETradeCellType;
    using ETradeSubTabType = ::ETradeSubTabType;

    static constexpr const char* kPrefab = "Prefabs/Views/TradeCell";
    // Below this many seconds a row no longer counts down.
    static constexpr int32_t kCountdownFloor = 900;
    static constexpr float kFlipDuration = 0.5f;
    // Applied to the four header texts.
    static constexpr engine::Color non_FeaturedColor{247.0f / 255, 232.0f / 255, 149.0f / 255, 1};
    static constexpr engine::Color featuredColor{22.0f / 255, 28.0f / 255, 47.0f / 255, 1};

    engine::Ref<engine::Text> tradeText, tradeTypeText, noOfCards, noOfCardsText, userName, cardsCount, level,
        bidTimerLeft, timerLeft, noOfBids, bidsText, bigState, tradeMessage;
    engine::Ref<engine::Image> tickMark, playerImage, userImage, playerInfoBg, bidStatePanel;
    engine::Ref<engine::Object> tradeCountText, regSidePanel, regUserBG, regTopBG, featuredUserBG, featuredSidePanel,
        featuredBottomBG, featuredTopBG, needObject, gotObject, tradeMessageObject, timerOnlyPanel, bidsTimerPanel,
        bidStatePanelObject, deleteTrade, glowObject, shineObject;
    engine::Ref<engine::Animator> animator;
    // The current set, switched between the featured and the regular one.
    engine::Ref<engine::Button> searchButton, cancelButton, arrowButton, shareButton;
    engine::Ref<engine::Button> featuredSearchButton, featuredCancelButton, featuredArrowButton, featuredShareButton;
    engine::Ref<engine::Button> normalSearchButton, normalCancelButton, normalArrowButton, normalShareButton;
    engine::Color myTradeColor, otherTradesColor;
    engine::Color successbidStateColor, nobidStateColor, withbidStateColor, pendingbidStateColor, failedbidStateColor,
        expiredbidStateColor;
    engine::Color successTextColor, pendingTextColor, failedTextColor, expiredTextColor, noBidTextColor,
        awaitingTextColor;
    engine::Ref<engine::RectTransform> tradeMessageTrans, tradeCellwithMsgRef;

    int index = 0;
    std::shared_ptr<TradeResponse> tradeModel;
    bool isMyTrade = false;
    bool isFeatured = false;
    bool isMyBidAvailable = false;
    ETradeCellType tradeCellType = ETradeCellType::All;
    int hours = 0, minutes = 0, seconds = 0;

    // The kind's name in analytics events.
    static const char* TradeTypeName(ETradeType type);
    void Load(std::shared_ptr<TradeResponse> item, int index, ISelectCell* selectDelegate, ETradeCellType tradeCellType);
    void SetBidPanelFlipAnimation(bool value);
    void OnSelectCell();
    void OnCancelAction();
    void OnArrowAction();
    void DeleteTrade();
    bool CanCancelTrade() const;
    void ImmediateActionOnTradeAccept();
    void CountDown();
    std::string GetStateString();
    // A delete sent from this header and not answered yet.
    bool IsDeleting() const { return deleting_; }

    void OnDestroy() override;

private:
    void ResetView();
    void SetFeaturedLook();
    void SetBasicView();
    void LoadThumbnail();
    void SetBottomPanel();
    void StartCountDown();
    void StopCountDown();
    void SetStatePanelColor();
    void SetRightPanel();
    // The trade's state, or the state of the user's own bid on it.
    ETradeState EffectiveState() const;
    void ShowTime();
    void SendDelete(bool ownTrade);
    void OnDeleteAnswered(bool ownTrade, bool success);

    std::string userId_;
    // Counts binds, so a late picture lands only on the trade it was asked for.
    uint64_t bindGeneration_ = 0;
    bool deleting_ = false;
};
