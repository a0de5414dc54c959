/*
 * Shows a list of trades page by page, with sub-tabs, search and a filter. A new start of any kind
 * goes through GetTradesList, which empties the rows and asks for a first page; later pages are
 * asked for by the rows as the table binds them. Request and OnReply share a generation count, an
 * in-flight flag and the timestamp cursor, which keep late replies out and pages in order. The
 * lists hold shared records, so a changed trade shows once its row is bound again.
 */
#include "trade/TradesList.h"

#include <cmath>
#include <utility>

#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "cards/CommonFilterAndSort.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/APIHandler.h"
#include "trade/TradeCell.h"
#include "trade/TradeDetailsViewController.h"
#include "trade/TradeSession.h"
#include "ui/LoadMoreTableView.h"

namespace {
// Trailing blanks stay: "  ab " becomes "ab ", and a text of blanks alone becomes empty.
std::string TrimLeading(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first);
}
}  // namespace

void TradesList::Awake() {
    BaseView::Awake();
    trades.clear();
    allTrades.clear();
    allSubTrades.clear();
    gotSubTrades.clear();
    needSubTrades.clear();
    if (engine::Object* empty = noTradesObject.Get()) empty->SetActive(false);
}

void TradesList::Start() {
    BaseView::Start();
    if (engine::Object* parent = GetObject()->Parent()) {
        tradeScrollRectTransform = engine::RectTransform::Ensure(parent);
        // The sub-tab slide comes back to this x, so it is read before any slide has moved the
        // parent.
        startX = tradeScrollRectTransform->anchoredPosition.x;
    }
    trades.clear();
    Initialize();
    if (tradeFilterType != ETradeCellType::Alerts) BuildFilterPanel();
}

void TradesList::OnEnable() {
    BindTable(true);
    if (tradeFilterType != ETradeCellType::Alerts) {
        const size_t tab = static_cast<size_t>(selectedSubTabType);
        if (tab < subTabs.size())
            if (engine::Toggle* toggle = subTabs[tab].Get()) toggle->SetIsOnWithoutNotify(true);
    }
    // The first enable comes before Start, whose Initialize makes the first request; only later
    // enables reload here.
    if (isViewLoaded) {
        engine::Ref<TradesList> self(this);
        Invoke("GetTradesList", engine::Time::fixedDeltaTime, [self] {
            if (self) self->GetTradesList();
        });
    }
}

void TradesList::OnDisable() { BindTable(false); }

void TradesList::OnDestroy() {
    BindTable(false);
    trades.clear();
    // The panel was put under the list's parent, not under the list, so it does not go away with
    // this object.
    if (engine::Object* panel = filterHandler.Get()) engine::Destroy(panel);
    BaseView::OnDestroy();
}

void TradesList::BindTable(bool on) {
    LoadMoreTableView* table = tableView.Get();
    if (!table) return;
    if (!on) {
        table->cellCountForTableView = nullptr;
        table->willShowCellAtIndex = nullptr;
        table->OnAPICall = nullptr;
        return;
    }
    // The handlers hold handles: a table that outlives the list gets 0 rows and no paging.
    engine::Ref<TradesList> self(this);
    table->cellCountForTableView = [self](TableView* sender) { return self ? self->CellCountForTableView(sender) : 0; };
    table->willShowCellAtIndex = [self](TableView* sender, TableViewCell* cell, int index) {
        if (self) self->WillShowCellAtIndex(sender, cell, index);
    };
    table->OnAPICall = [self](TableView* sender) { return self && self->OnAPICall(sender); };
}

// The shared filter panel sits under the list's parent, its bar showing, and applies through OnApplyFilter.
void TradesList::BuildFilterPanel() {
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(kFilterPrefab) : nullptr;
    engine::Object* parent = GetObject()->Parent();
    if (!prefab || !parent) return;
    engine::Object* panel = engine::Instantiate(prefab, parent);
    if (!panel) return;
    engine::RectTransform::Ensure(panel)->anchoredPosition = {0, kFilterY};
    filterHandler = panel;
    if (auto* filter = panel->GetComponent<CommonFilterAndSort>()) {
        engine::Ref<TradesList> self(this);
        filter->filterApply = [self](const FilterBody& body) {
            if (self) self->OnApplyFilter(body);
        };
        filter->SetType(FilterType::Trade, kFilterY, true, 0, 1, {});
    }
}

void TradesList::ShowLoading(bool on) {
    if (engine::Object* loading = loadingAnimator.Get()) loading->SetActive(on);
}

void TradesList::Initialize() {
    timestamp = 0;
    engine::Ref<TradesList> self(this);
    Invoke("GetTradesList", engine::Time::fixedDeltaTime, [self] {
        if (self) self->GetTradesList();
    });
    isViewLoaded = true;
}

// The rows are emptied before Reload, so the table drops them at once, and morePages_ stays off
// until a reply shows there may be more. The kept sub-tab lists are left alone, so that
// SubTabSelectionAction can show them while the new page is on its way.
void TradesList::GetTradesList() {
    trades.clear();
    allTrades.clear();
    timestamp = 0;
    morePages_ = false;
    SharedRoot* root = RootAccess::Root();
    ShowLoading(!(root && root->IsLoaderIsRunning()));
    if (engine::Object* empty = noTradesObject.Get()) empty->SetActive(false);
    if (LoadMoreTableView* table = tableView.Get()) table->Reload();
    Request(true);
}

void TradesList::OnAPICallTradeList() {
    // One page at a time: a scroll past the lead while the page is on its way asks for nothing.
    if (pageInFlight_) return;
    Request(false);
}

bool TradesList::OnAPICall(TableView*) {
    OnAPICallTradeList();
    return true;
}

// Only a first page raises the generation; later pages carry that of the list they extend. If a
// next page of generation 4 is under way and a new search raises the count to 5, the late reply no
// longer matches. The limit travels with the reply, as OnReply measures the page against what was
// asked.
void TradesList::Request(bool firstPage) {
    if (firstPage) ++generation_;
    pageInFlight_ = true;
    const uint64_t generation = generation_;
    const int32_t limit = tableView ? tableView->limit : 10;
    engine::Ref<TradesList> self(this);
    auto reply = [self, generation, firstPage, limit](bool, const std::optional<std::vector<TradeResponse>>& list,
                                                      ETradeSubTabType subTab, const std::string&) {
        if (TradesList* view = self.Get()) view->OnReply(generation, firstPage, limit, list, subTab);
    };
    API::APIHandler* client = API::APIHandler::FindOrCreate();
    // This one combination goes to GetMyTrades and carries neither search text nor filter.
    if (tradeFilterType == ETradeCellType::Alerts && selectedSubTabType == ETradeSubTabType::Need) {
        client->GetMyTrades(ETradeSubTabType::Need, timestamp, limit, reply);
        return;
    }
    // The sub-tab and the user's level are written into the body before each such request, over
    // whatever the filter panel put there.
    tradeBody.attributes.filter_card_type = static_cast<int32_t>(selectedSubTabType);
    tradeBody.attributes.level = tradesession::UserLevel();
    client->GetTradesList(tradeFilterType, timestamp, limit, searchString, tradeBody, selectedSubTabType, reply);
}

// Returns a reference to the member, so OnReply can assign through it.
TradesList::TradeList& TradesList::KeptList(ETradeSubTabType subTab) {
    switch (subTab) {
        case ETradeSubTabType::Got: return gotSubTrades;
        case ETradeSubTabType::Need: return needSubTrades;
        case ETradeSubTabType::All: break;
    }
    return allSubTrades;
}

void TradesList::OnReply(uint64_t generation, bool firstPage, int32_t limit,
                         const std::optional<std::vector<TradeResponse>>& list, ETradeSubTabType subTab) {
    // Replies to an older first page (another text, filter or sub-tab) are dropped.
    if (generation != generation_) return;
    // Cleared only after the generation check: a stale reply must not free the flag that belongs
    // to the newer request.
    pageInFlight_ = false;
    // A sub-tab choice takes effect before its delayed request raises the generation; a reply
    // landing in that gap is caught here.
    if (subTab != selectedSubTabType) return;
    ShowLoading(false);
    // A reply without a list counts as an empty page: the cursor stays where it was and morePages_
    // goes off.
    TradeList page;
    if (list)
        for (const TradeResponse& trade : *list) page.push_back(std::make_shared<TradeResponse>(trade));
    LoadMoreTableView* table = tableView.Get();
    // The cursor moves before the rows are bound: a row in view at rest may ask for the next page at once.
    if (!page.empty())
        timestamp = tradeFilterType == ETradeCellType::Alerts ? page.back()->updated_at : page.back()->expires_at;
    // With a limit of 10, a page of ten rows may have a successor and a page of nine has none.
    morePages_ = limit > 0 && static_cast<int>(page.size()) >= limit;
    if (firstPage) {
        // The three lists hold the same record pointers, so a change to a trade through one shows
        // in the others.
        KeptList(subTab) = page;
        trades = page;
        allTrades = page;
        if (table) table->Reload();
    } else {
        trades.insert(trades.end(), page.begin(), page.end());
        if (table) table->RefreshLoadMore();
    }
    if (engine::Object* empty = noTradesObject.Get()) empty->SetActive(trades.empty());
    if (engine::Text* expiry = tradeExpiryText.Get()) expiry->GetObject()->SetActive(!trades.empty());
    if (table) table->DisableLoadMore();
}

void TradesList::LoadNextPage(int index) {
    LoadMoreTableView* table = tableView.Get();
    if (!table || index == 0) return;
    const int limit = table->limit;
    engine::ScrollRect* scroll = table->ScrollViewRect();
    if (!scroll) return;
    const int n = static_cast<int>(trades.size());
    // Rows in view at rest are bound once: on a list tall enough to show the end of its pages no fling
    // would bind a row again, so a row near the end shown at rest asks for the next page.
    if (std::fabs(scroll->Velocity().y) < kRestVelocity) {
        // With 10 rows and, say, a lead of 3, rows 7 to 9 ask for the next page and row 6 does
        // not.
        if (!morePages_ || pageInFlight_ || index < n - kPageLead) return;
        table->ClearCache();
        OnAPICallTradeList();
        return;
    }
    // A page of kPageLead rows or fewer leaves no step to page by.
    if (limit <= kPageLead) return;
    // The signed speed is compared here, while the rest test takes its absolute value, so the
    // direction of a fling matters.
    if (scroll->Velocity().y <= kPagingVelocity) return;
    // With a limit of 10 and, say, a lead of 3, the step is 7. With ten rows loaded, row 7 gives q
    // = 1, and 10 lies within 7 to 10, so the next page is asked for. With twenty rows, row 7
    // still gives 10, which is below 17 and ignored, while row 14 gives 20 and asks.
    const int step = limit - kPageLead;
    if (index % step != 0) return;
    const int q = index / step;
    if (q * limit < n - kPageLead || q * limit > n) return;
    table->ClearCache();
    OnAPICallTradeList();
}

void TradesList::SubTabSelectionAction(int tabIndex) {
    tradesession::PlaySound(ESoundEffect::button_tap);
    if (tabIndex < 0 || tabIndex > static_cast<int>(ETradeSubTabType::Need)) return;
    const auto chosen = static_cast<ETradeSubTabType>(tabIndex);
    if (chosen == selectedSubTabType) return;
    // This must change before Initialize, whose delayed request reads it.
    selectedSubTabType = chosen;
    Initialize();

    engine::RectTransform* indicator = subTabSelectionTrans.Get();
    engine::RectTransform* toggleRect = nullptr;
    if (static_cast<size_t>(tabIndex) < subTabs.size())
        if (engine::Toggle* toggle = subTabs[static_cast<size_t>(tabIndex)].Get())
            toggleRect = engine::RectTransform::Ensure(toggle->GetObject());
    float m = -1;
    // The direction is taken before the tween moves the indicator. With the indicator at 200, the
    // chosen toggle at 0 and a width of 600, m is 1: the list leaves towards -600, is put at 600
    // and comes back to startX.
    if (indicator && toggleRect) {
        m = indicator->anchoredPosition.x > toggleRect->anchoredPosition.x ? 1.0f : -1.0f;
        engine::Tweens::AnchorPosX(indicator, toggleRect->anchoredPosition.x, kSlideDuration);
    }
    engine::RectTransform* parent = tradeScrollRectTransform.Get();
    if (!parent) {
        trades = KeptList(chosen);
        if (LoadMoreTableView* table = tableView.Get()) table->Reload();
        return;
    }
    const float w = parent->GetRect().width;
    engine::Ref<TradesList> self(this);
    engine::Ref<engine::RectTransform> slide(parent);
    // The rows are exchanged once the list has slid aside, with the table transparent during the
    // reload. Both handles are checked first, because the screen may be gone by then, and the kept
    // list is used only if no other sub-tab was chosen during the slide.
    engine::Tweens::AnchorPosX(parent, -w * m, kSlideDuration)->OnComplete([self, slide, w, m, chosen] {
        TradesList* view = self.Get();
        engine::RectTransform* rect = slide.Get();
        if (!view || !rect) return;
        LoadMoreTableView* table = view->tableView.Get();
        engine::CanvasGroup* group = table ? table->GetObject()->GetComponent<engine::CanvasGroup>() : nullptr;
        if (group) group->alpha = 0;
        // The first page of the chosen sub-tab may already be on show.
        if (view->selectedSubTabType == chosen && view->trades.empty()) view->trades = view->KeptList(chosen);
        if (table) table->Reload();
        if (group) group->alpha = 1;
        rect->anchoredPosition.x = w * m;
        const float startX = view->startX;
        engine::Tweens::AnchorPosX(rect, w * m, 0.01f)->OnComplete([slide, startX] {
            if (engine::RectTransform* r = slide.Get()) engine::Tweens::AnchorPosX(r, startX, kSlideDuration);
        });
    });
}

int TradesList::CellCountForTableView(TableView*) const { return static_cast<int>(trades.size()); }

void TradesList::WillShowCellAtIndex(TableView*, TableViewCell* cell, int index) {
    if (trades.empty() || index < 0 || index >= static_cast<int>(trades.size())) return;
    const std::shared_ptr<TradeResponse>& trade = trades[static_cast<size_t>(index)];
    // A record without a time is stamped once with the last server time; the stamp stays in the
    // shared record when its row is bound again.
    if (trade->timestamp == 0) trade->timestamp = tradesession::LastServerTime();
    LoadNextPage(index);
    if (auto* row = dynamic_cast<TradeCell*>(cell)) {
        row->Load(trade, index, this, tradeFilterType);
        // A row coming into view takes the current flip side, so it stays in step with the rows
        // Update turns.
        row->SetBidPanelFlipAnimation(isflip);
    }
}

// No row can be selected while the list is dragged; Update keeps the flag in step with the scroll
// view.
bool TradesList::CanSelectCell(TableViewCell*) { return !isDragging; }

void TradesList::OnSelectCell(TableViewCell* cell, const Card*, bool) {
    auto* row = dynamic_cast<TradeCell*>(cell);
    if (!row || !row->tradeModel) return;
    SharedRoot* root = RootAccess::Root();
    engine::Object* screen = root ? root->CreateSubView(TradeDetailsViewController::kPrefab, 0, std::nullopt, true) : nullptr;
    if (auto* details = screen ? screen->GetComponent<TradeDetailsViewController>() : nullptr)
        details->Initialize(row->tradeModel);
}

void TradesList::OnBeginDrag() { isDragging = true; }
void TradesList::OnEndDrag() { isDragging = false; }

void TradesList::TextValueChanged() {
    if (engine::InputField* field = searchInputfield.Get()) OnSearchEnter(field->GetText());
}

// A changed text starts a new first page, so replies for the earlier text are dropped by their
// generation.
void TradesList::OnSearchEnter(const std::string& value) {
    searchString = TrimLeading(value);
    timestamp = 0;
    GetTradesList();
}

void TradesList::DelayedSearch() {
    timestamp = 0;
    GetTradesList();
}

void TradesList::OnApplyFilter(const FilterBody& body) {
    tradeBody = body;
    timestamp = 0;
    GetTradesList();
}

// Brings the bid state of a changed trade into the listed record with the same _id and stops at
// the first match. If both are the same record there is nothing to copy, but the row still binds
// again. The position i can stand for the row index because trades begins with the same first
// page.
void TradesList::OnUpdateTradeResponse(const std::shared_ptr<TradeResponse>& tradeDetails) {
    if (!tradeDetails || allTrades.empty()) return;
    for (size_t i = 0; i < allTrades.size(); ++i) {
        TradeResponse& listed = *allTrades[i];
        if (listed._id != tradeDetails->_id) continue;
        if (allTrades[i] != tradeDetails) {
            listed.placed_bid = tradeDetails->IsMyBidAvailable(tradesession::UserId());
            listed.bids_count = static_cast<int32_t>(tradeDetails->bids.size());
            listed.status = tradeDetails->status;
        }
        // The visible row of that trade binds again.
        if (LoadMoreTableView* table = tableView.Get())
            if (engine::ScrollRect* scroll = table->ScrollViewRect(); scroll && scroll->content)
                for (size_t c = 0; c < scroll->content->GetObject()->ChildCount(); ++c)
                    if (auto* row = scroll->content->GetObject()->GetChild(c)->GetComponent<TradeCell>();
                        row && row->GetObject()->ActiveSelf() && row->index == static_cast<int>(i))
                        row->Load(allTrades[i], static_cast<int>(i), this, tradeFilterType);
        return;
    }
}

void TradesList::Update() {
    LoadMoreTableView* table = tableView.Get();
    if (engine::ScrollRect* scroll = table ? table->ScrollViewRect() : nullptr) {
        if (scroll->IsDragging() && !isDragging) OnBeginDrag();
        if (!scroll->IsDragging() && isDragging) OnEndDrag();
    }
    filptime -= engine::Time::deltaTime;
    if (filptime > 0) return;
    isflip = !isflip;
    // Inactive rows are turned too, so that all of them share one side.
    if (engine::ScrollRect* scroll = table ? table->ScrollViewRect() : nullptr; scroll && scroll->content)
        for (size_t c = 0; c < scroll->content->GetObject()->ChildCount(); ++c)
            if (auto* row = scroll->content->GetObject()->GetChild(c)->GetComponent<TradeCell>())
                row->SetBidPanelFlipAnimation(isflip);
    filptime = kFlipInterval;
}
