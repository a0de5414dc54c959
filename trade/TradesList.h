#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/BaseView.h"
#include "engine/Handle.h"
#include "model/cards/FilterBody.h"
#include "model/trade/TradeListKinds.h"
#include "model/trade/TradeRecords.h"
#include "ui/ISelectCell.h"

namespace engine {
class InputField;
class Object;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine
class LoadMoreTableView;
class TableView;
class TableViewCell;

// One paged list of trades in a tab of the trade screen: all trades, featured
// trades or the user's own, each with three sub-tabs and a search. Pages follow
// the scrolling; the own rows flip between countdown and state every 4 s; a tap
// opens the trade's details, which share the row's trade object.
class TradesList : public BaseView, public ISelectCell {
public:
    using TradeList = std::vector<std::shared_ptr<TradeResponse>>;

    static constexpr const char* kFilterPrefab = "Prefabs/Filters/CommonFiltersPanel";
    // Raised by the panel's own rise, the panel's foot then meets the screen's: its reset and apply buttons
    // stay whole on this layout, and at rest it lies wholly below the screen.
    static constexpr float kFilterY = -1792;
    static constexpr float kFirstFlip = 5;
    static constexpr float kFlipInterval = 4;
    static constexpr float kSlideDuration = 0.2f;
    // Rows ahead of the end at which the next page is asked for.
    static constexpr int kPageLead = 6;
    static constexpr float kPagingVelocity = 10;
    // Slower than this the list is at rest (the scroll view stops below it).
    static constexpr float kRestVelocity = 1;

    engine::Ref<LoadMoreTableView> tableView;
    engine::Ref<engine::Object> noTradesObject;
    engine::Ref<engine::Text> tradeExpiryText;
    engine::Ref<engine::Object> loadingAnimator;
    engine::Ref<engine::RectTransform> subTabSelectionTrans;
    std::vector<engine::Ref<engine::Toggle>> subTabs;
    engine::Ref<engine::InputField> searchInputfield;
    ETradeCellType tradeFilterType = ETradeCellType::All;

    TradeList trades;
    TradeList allTrades;
    TradeList allSubTrades, gotSubTrades, needSubTrades;
    ETradeSubTabType selectedSubTabType = ETradeSubTabType::All;
    int32_t timestamp = 0;
    FilterBody tradeBody;
    std::string searchString;
    // The shared filter panel of the all and featured lists, once it exists.
    engine::Ref<engine::Object> filterHandler;
    float filptime = kFirstFlip;
    bool isflip = false;
    bool isViewLoaded = false;
    bool isDragging = false;
    engine::Ref<engine::RectTransform> tradeScrollRectTransform;
    float startX = 0;

    void Initialize();
    void GetTradesList();
    void OnAPICallTradeList();
    bool OnAPICall(TableView* sender);
    void LoadNextPage(int index);
    void SubTabSelectionAction(int tabIndex);
    int CellCountForTableView(TableView* sender) const;
    void WillShowCellAtIndex(TableView* sender, TableViewCell* cell, int index);
    bool CanSelectCell(TableViewCell* cell) override;
    void OnSelectCell(TableViewCell* cell, const Card* card, bool isCellSelected) override;
    void OnBeginDrag();
    void OnDrag() {}
    void OnEndDrag();
    void TextValueChanged();
    void OnSearchEnter(const std::string& value);
    void DelayedSearch();
    void OnApplyFilter(const FilterBody& body);
    void OnUpdateTradeResponse(const std::shared_ptr<TradeResponse>& tradeDetails);
    // A page asked for and not answered yet.
    bool IsPageInFlight() const { return pageInFlight_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Request(bool firstPage);
    void OnReply(uint64_t generation, bool firstPage, int32_t limit,
                 const std::optional<std::vector<TradeResponse>>& list, ETradeSubTabType subTab);
    TradeList& KeptList(ETradeSubTabType subTab);
    void BindTable(bool on);
    void BuildFilterPanel();
    void ShowLoading(bool on);

    // Moves on with every first page: a reply of an older text, filter or sub-tab is dropped.
    uint64_t generation_ = 0;
    bool pageInFlight_ = false;
    // The last reply was a full page, so another may follow.
    bool morePages_ = false;
};
