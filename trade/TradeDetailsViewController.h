#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"
#include "model/trade/TradeRecords.h"
#include "ui/ISelectCell.h"
#include "ui/TableViewCell.h"

namespace engine {
class Animator;
class Object;
struct Prefab;
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine
class CardCell;
class OfferCell;
class SocialShare;
class TradeCell;

// The sub-screen of one trade: its header cell, the offered and wanted cards in
// sixteen slots, the bids as rows of which the owner picks one to accept or
// reject, the bidder's withdrawal, and the cards a completed trade brought in.
class TradeDetailsViewController : public VeltraBase, public ISelectCell {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/TradeDetailsPanel";
    static constexpr const char* kComposePrefab = "Prefabs/Views/OpenTradePanel";
    static constexpr const char* kBigCardPrefab = "Prefabs/Album/AlbumCardPanel";

    // Hands the composer pushed from the header its trade, bidder and kind;
    // the composer fills it when it registers. Empty: the composer opens as it is.
    using ComposerStart =
        std::function<void(engine::Object* screen, std::shared_ptr<TradeResponse> trade, const BidUserDetails& bidder,
                           ETradeType type)>;
    static ComposerStart& composerStart();

    // Templates.
    std::shared_ptr<const engine::Prefab> tradeCellCache, cardCellCache, offerCellCache;
    // Panels and places.
    engine::Ref<engine::Object> tradeRunningPanel, acceptPanel, middleAnimSet, noCardsObject, withdrawButton;
    engine::Ref<engine::RectTransform> tradeCellPosition, panelTrans, newCardContent, tradeCellsContent,
        offersScrollContent, offerCardsScrollContent;
    engine::Ref<engine::ScrollRect> tradeCellsScrollRef, offersScrollRef, offerCardsScrollRef;
    engine::Ref<engine::ToggleGroup> toggleGroup;
    // Layout references.
    engine::Ref<engine::RectTransform> tradeCellsWithOffer, tradeCellsWithoutOffer, tradeCellsWithOfferWithMsg,
        tradecCellWithMsg, tradeCellWithoutMsg;
    engine::Ref<engine::Text> offeredCardsBadge, proposedCardBadge, newCardsText, offeredCardsButtonTitle,
        proposedCardsButtonTitle;
    engine::Ref<engine::Toggle> proposedCardButton;
    engine::Ref<engine::Animator> animator;
    engine::Ref<SocialShare> share;

    // The trade of the row or widget that opened the screen: one object, so a
    // status written here shows there too.
    std::shared_ptr<TradeResponse> tradeData;
    std::shared_ptr<TradeResponse> tradeDetails;
    engine::Ref<TableViewCell> tradeCell;  // the header
    int noOfSelectionCards = 16;
    std::vector<engine::Ref<CardCell>> selectedCardCells;
    bool isMyTrade = false;
    bool isTradeMsgAvailble = false;
    std::optional<BidUserDetails> offeredUser;  // the chosen bid

    void Initialize(std::shared_ptr<TradeResponse> data);
    void Initialize(const TradeResponse& data) { Initialize(std::make_shared<TradeResponse>(data)); }

    void OnSelectCell(TableViewCell* selectedCell, const Card* card, bool isCellSelected) override;
    // Registered users only; guests get the sign-up prompt.
    bool CanSelectCell(TableViewCell* selectedCell) override;

    void OnAcceptAction();
    void OnRejectAction();
    void OnRejectTradeAction();
    void OnLeftPanelClickAction(engine::Toggle* toggle);
    void OnRightPanelClickAction(engine::Toggle* toggle);

    // Built by the prefab: the header made from its template.
    void InitializeView();
    // A request of the accept, reject or withdraw buttons waits for its answer.
    bool IsAnswering() const { return answering_; }
    // The bid rows shown now.
    std::vector<OfferCell*> OfferCells() const;
    std::vector<CardCell*> ReceivedCards() const;
    std::vector<CardCell*> BidCards() const;

    void OnEnable() override;

private:
    TradeCell* Header() const;
    void LoadHeader(const std::shared_ptr<TradeResponse>& trade);
    void OnDetails(bool success, const TradeResponse& trade);
    void SetView();
    ETradeState EffectiveState() const;
    void SetAcceptPanel(bool show);
    bool AcceptPanelRule() const;
    void SetOfferedCards();
    void SetPreferedCards();
    void DrawSlots(const std::vector<Card>& cards);
    void SetButtonTitles();
    void SetOfferCells();
    void SetOffersPanel(const BidUserDetails* bid);
    void EnableOfferPanelView(bool on);
    void SetTradingCardsScrollViewSize();
    void SetPanelSizeAndPosition();
    void FadeOutTradeMessage();
    void NewCardsUpdate(const std::vector<Card>& cards);
    void ShowReceived(bool on);
    bool CanShowAcceptAnimation(const BidUserDetails& bid) const;
    void ShowAcceptAniamtion(bool show);
    void ShowOfferCell(OfferCell* only);
    void OnHeaderTapped();
    void OpenCard(const Card& card);
    void Confirm(const std::string& textKey, std::function<void()> onYes);
    void FireResponse(const char* event, const char* action);
    void ClearChildren(engine::RectTransform* parent);
    CardCell* MakeCardCell(engine::RectTransform* parent);
    const std::string& Me() const;

    bool answering_ = false;
    std::string userId_;
};
