#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "model/cards/Card.h"
#include "model/cards/FilterBody.h"
#include "model/trade/TradeRecords.h"
#include "ui/ISelectCell.h"

namespace engine {
class InputField;
class Object;
class Text;
}  // namespace engine
class CommonFilterAndSort;
class SmallCardCell;
class TradeCardsTableView;
class TradeCreateViewController;

// One side's card picker of the compose screen: a paged, searchable,
// filterable grid of the user's own cards (give side), the partner's cards or
// the catalogue cards still needed (want side). It owns the side's selection
// and keeps the lock marks of its cards in step with it.
class CardsTableView : public engine::Behaviour, public ISelectCell {
public:
    static constexpr int MAX_SELECTED_CARDS = 16;
    static constexpr int MAX_PAGE_CARDS = 60;
    static constexpr float kSearchDelay = 0.75f;
    static constexpr float kTutorialDelay = 0.5f;
    // The filter panel rests wholly below the pickers, out of sight, until it is pulled up.
    static constexpr float kFilterY = -1856;
    static constexpr const char* kFilterPrefab = "Prefabs/Filters/CommonFiltersPanel";

    engine::Ref<engine::Object> content;
    engine::Ref<engine::Text> noDataText;
    engine::Ref<TradeCardsTableView> tradeCardsTableView;
    engine::Ref<TradeCreateViewController> tradeCreateViewController;
    // The side's selection; for a new trade the trade screen's preselection list itself.
    std::shared_ptr<std::vector<Card>> SelectedCards;
    std::vector<Card> totalCards;
    ETradeType tradeType = ETradeType::Open;
    std::shared_ptr<BidUserDetails> friend_;
    std::string prefferedTimestamp;
    std::string proposedTimestamp;
    int pageNo = 0;
    bool isPagingOver = false;
    engine::Event<const std::string&> OnUserCrdsUpdated;
    engine::Ref<CommonFilterAndSort> filterHandler;
    engine::Ref<engine::InputField> searchInputfield;
    std::optional<FilterBody> filterBody;
    bool isLeft = false;
    bool isinitialized = false;
    std::string trade_id;
    std::string user_id;
    std::string searchString;

    std::vector<Card>& UserCards() { return _userCards; }
    const std::vector<Card>& UserCards() const { return _userCards; }
    std::vector<Card>& Selection();

    void InitializeTrade(const std::vector<Card>& cards, bool next_page, const std::string& userId);
    void CreateBid(const std::vector<Card>& cards, const std::string& userId);
    void Reload(bool isLeftPanelSelected);
    // Unselects the card; the visible cell that shows it, or none.
    SmallCardCell* RemoveCard(const Card& cardData);
    void CheckLockedMetaCards(std::vector<Card>& cards);
    // The copy a card stands for: its c_id, else its first copy id, else none.
    static std::string CopyIdOf(const Card& card);

    bool OnAPICall();
    bool CanSelectCell(TableViewCell* cell) override;
    void OnSelectCell(TableViewCell* cell, const Card* card, bool isCellSelected) override;
    void TextValueChanged();
    void OnApplyFilter(const FilterBody& body);
    void EnableScroll();
    void Search(const std::string& timestamp);
    // The tutorial's first step over the picker's cells (after the first page).
    void CheckTutorial();
    bool IsRequesting() const { return requesting_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MakeFilterPanel();
    void NextPage(std::optional<FilterBody> query = std::nullopt);
    void Restart();
    FilterBody OwnQuery();
    bool GiveSideInFront() const;
    void AddOwnPage(std::vector<Card> page);
    void AddNeededPage(std::vector<Card> page);
    void SetScroll(bool on);
    void ScrollIntoView(SmallCardCell* cell);
    // Starts a request of this generation; false when one is still out.
    bool BeginRequest();
    // After a page: on to the next one, or paging is over.
    void Paged(bool more);
    std::function<bool()> Current();

    std::vector<Card> _userCards;
    int generation_ = 0;
    bool requesting_ = false;
};
