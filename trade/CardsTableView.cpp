/*
 * Loads cards page by page for a picker grid and keeps their lock marks in line with the
 * selection. OnAPICall asks for the next page through NextPage or Search. One request may be out
 * at a time, and a reply must pass the check made by Current() before it touches the picker.
 * Accepted pages go into totalCards and _userCards. A new search text or filter ends in Restart,
 * which empties both lists and begins again at page 0. Taps arrive in OnSelectCell, which has the
 * card placed or removed and then renews the marks.
 */
#include "trade/CardsTableView.h"

#include <algorithm>
#include <set>
#include <utility>

#include "app/alerts/AlertViewController.h"
#include "app/screens/UIManager.h"
#include "app/util/SpinnerHold.h"
#include "cards/CommonFilterAndSort.h"
#include "cards/SmallCardCell.h"
#include "trade/TradeTutorialController.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "trade/TradeCardCell.h"
#include "trade/TradeCardsTableView.h"
#include "trade/TradeCreateViewController.h"
#include "trade/TradeSession.h"

namespace {

// Leaves locked_c_ids as it is, so a caller that needs the entries gone removes them itself.
void Unlock(Card& card, const char* under) {
    card.lock_status = false;
    card.lock_undr = under;
}

void Append(std::vector<Card>& to, const std::vector<Card>& page) {
    if (to.empty())
        to = page;
    else
        to.insert(to.end(), page.begin(), page.end());
}

API::APIHandler* Client() { return API::APIHandler::FindOrCreate(); }

// The picker can be destroyed while the routine is suspended, so the handle is tested again after
// each wait.
engine::Routine FirstPageRoutine(engine::Ref<CardsTableView> self) {
    co_await engine::NextFrame();
    if (!self) co_return;
    SpinnerHold spinner = SpinnerHold::Take();
    co_await engine::Wait(CardsTableView::kTutorialDelay);
    if (self) self->CheckTutorial();
}
}  // namespace

// Makes an empty list on first use, so the reference is valid even when no list was handed in.
// Changes made through it reach everyone who shares SelectedCards.
std::vector<Card>& CardsTableView::Selection() {
    if (!SelectedCards) SelectedCards = std::make_shared<std::vector<Card>>();
    return *SelectedCards;
}

// Tells which panel the screen shows now, which can differ from this picker's own side, for
// example when a reply arrives after the user has switched panels. Without a screen the picker's
// own side stands in.
bool CardsTableView::GiveSideInFront() const {
    TradeCreateViewController* screen = tradeCreateViewController.Get();
    return screen ? screen->isLeftPanelSelected : isLeft;
}

void CardsTableView::Start() {
    if (isLeft)
        if (engine::Text* none = noDataText.Get()) none->GetObject()->SetActive(false);
    MakeFilterPanel();
}

void CardsTableView::MakeFilterPanel() {
    if (filterHandler) return;
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(kFilterPrefab) : nullptr;
    TradeCreateViewController* screen = tradeCreateViewController.Get();
    if (!prefab || !screen) return;
    // The panel hangs from the screen and not from this picker, so OnEnable, OnDisable and
    // OnDestroy pass the picker's state on to it by hand.
    engine::Object* layer = screen->filterLayer ? screen->filterLayer.Get() : screen->GetObject();
    engine::Object* panel = engine::Instantiate(prefab, layer);
    auto* filter = panel ? panel->GetComponent<CommonFilterAndSort>() : nullptr;
    if (!filter) return;
    panel->SetName(isLeft ? "LeftFilter" : "RightFilter");
    engine::Ref<CardsTableView> self(this);
    filter->filterApply = [self](const FilterBody& body) {
        if (self) self->OnApplyFilter(body);
    };
    engine::RectTransform::Ensure(panel)->anchoredPosition = {0, kFilterY};
    filter->SetType(isLeft ? FilterType::All : FilterType::TradeNeedCard, kFilterY, true, 0, 1, {});
    filterHandler = filter;
    // OnEnable does nothing while there is no panel, so a panel made after it must take its
    // visibility from the picker's present state.
    panel->SetActive(GetObject()->ActiveInHierarchy());
}

void CardsTableView::OnEnable() {
    if (CommonFilterAndSort* filter = filterHandler.Get()) filter->GetObject()->SetActive(true);
}

void CardsTableView::OnDisable() {
    if (CommonFilterAndSort* filter = filterHandler.Get()) filter->GetObject()->SetActive(false);
}

// The callback is cleared before the panel is destroyed, so the panel cannot call back into a
// picker that is going away.
void CardsTableView::OnDestroy() {
    if (CommonFilterAndSort* filter = filterHandler.Get()) {
        filter->filterApply = nullptr;
        engine::Destroy(filter->GetObject());
    }
    OnUserCrdsUpdated.RemoveAll();
}

// Takes a first page that was fetched elsewhere. The next request therefore asks for page 1 when
// more cards follow, and paging ends at once when none do.
void CardsTableView::InitializeTrade(const std::vector<Card>& cards, bool next_page, const std::string& userId) {
    if (TradeCreateViewController* screen = tradeCreateViewController.Get()) screen->EnableCheckMark();
    if (next_page) {
        pageNo = 1;
    } else {
        pageNo = 0;
        isPagingOver = true;
    }
    std::vector<Card> list = cards;
    // Marks are set before the list is copied, so _userCards and totalCards start out with the
    // same ones.
    CheckLockedMetaCards(list);
    _userCards = list;
    totalCards = std::move(list);
    user_id = userId;
    StartRoutine(FirstPageRoutine(engine::Ref<CardsTableView>(this)));
}

void CardsTableView::CreateBid(const std::vector<Card>& cards, const std::string& userId) {
    // Only a full page suggests that more cards follow: 60 cards move on to the next page, 59 end
    // the paging.
    if (static_cast<int>(cards.size()) < MAX_PAGE_CARDS)
        isPagingOver = true;
    else
        ++pageNo;
    _userCards = cards;
    totalCards = cards;
    user_id = userId;
}

// Works out the lock marks from the selection, matching by cmId. Every selected entry with the
// same cmId adds its locked copies, each c_id once: two entries with locks {a, b} and {b, c} give
// the card {a, b, c}. An unselected card without lock entries is left untouched, so clearing its
// mark is up to RemoveCard.
void CardsTableView::CheckLockedMetaCards(std::vector<Card>& cards) {
    const bool giveSide = GiveSideInFront();
    const std::vector<Card>& selection = Selection();
    for (Card& card : cards) {
        if (giveSide) card.haveIt = true;
        std::vector<LockCardId> entries;
        bool selected = false;
        for (const Card& chosen : selection) {
            if (chosen.cmId != card.cmId) continue;
            selected = true;
            for (const LockCardId& lock : chosen.locked_c_ids)
                if (std::none_of(entries.begin(), entries.end(), [&](const LockCardId& e) { return e.c_id == lock.c_id; }))
                    entries.push_back(lock);
        }
        // The gathered entries replace the card's earlier ones instead of joining them, so
        // repeated calls give the same result.
        if (selected) {
            card.lock_status = true;
            card.lock_undr = "trade";
            card.locked_c_ids = std::move(entries);
        } else if (!trade_id.empty() && !card.locked_c_ids.empty()) {
            // Only locks made by this trade are dropped once the card is no longer selected. A
            // card that another trade also locks keeps that entry and stays locked.
            std::erase_if(card.locked_c_ids, [&](const LockCardId& lock) { return lock.src_id == trade_id; });
            if (card.locked_c_ids.empty()) Unlock(card, "none");
        }
    }
}

// The page number falls back to 0 at the end, so it is isPagingOver, not the number, that keeps
// OnAPICall from asking again.
void CardsTableView::Paged(bool more) {
    pageNo = more ? pageNo + 1 : 0;
    isPagingOver = !more;
}

std::string CardsTableView::CopyIdOf(const Card& card) {
    if (!card.c_id.empty()) return card.c_id;
    return card.c_ids.empty() ? std::string() : card.c_ids.front();
}

bool CardsTableView::BeginRequest() {
    if (requesting_) return false;
    requesting_ = true;
    return true;
}

// Makes the check a reply calls before it uses the picker. It compares the generation at sending
// with the present one: a request sent in generation 4 is refused once Restart has moved to 5. A
// true result also frees the request slot, and the caller may then use the handle without testing
// it. A refused reply leaves requesting_ alone, because the flag may by then belong to a newer
// request.
std::function<bool()> CardsTableView::Current() {
    engine::Ref<CardsTableView> self(this);
    const int generation = generation_;
    return [self, generation] {
        if (!self || self->generation_ != generation) return false;
        self->requesting_ = false;
        return true;
    };
}

// Starts from the filter in force and overwrites three attributes, so whatever a filter panel put
// in those is ignored.
FilterBody CardsTableView::OwnQuery() {
    FilterBody body = filterBody ? *filterBody : FilterBody{};
    body.attributes.level = tradesession::UserLevel();
    body.attributes.is_L_N = false;
    body.attributes.from_trade = true;
    return body;
}

// With a search text both sides go through Search. Without one, the own cards and the want side of
// a direct trade page through NextPage, and other trades use Search for the want side. The result
// is true even when no request is sent.
bool CardsTableView::OnAPICall() {
    if (isPagingOver || requesting_) return true;
    if (!searchString.empty())
        Search(isLeft ? proposedTimestamp : prefferedTimestamp);
    else if (isLeft || tradeType == ETradeType::Direct)
        NextPage();
    else
        Search(prefferedTimestamp);
    return true;
}

// Fetches one page of the user's own cards or of the partner's, depending on the side. A query
// passed in replaces the default one, which is how Search sends its keyword along this path.
void CardsTableView::NextPage(std::optional<FilterBody> query) {
    if (!BeginRequest()) return;
    SpinnerHold spinner = SpinnerHold::Take();
    auto current = Current();
    engine::Ref<CardsTableView> self(this);
    auto take = [self, current, spinner](bool ok, std::vector<Card> page, bool next, bool own) {
        // The spinner is released ahead of the check, so a dropped reply does not leave it
        // turning.
        spinner.Release();
        if (!current()) return;
        CardsTableView* picker = self.Get();
        // A failed request counts as an empty last page: paging stops and the cards already listed
        // stay.
        if (!ok) page.clear();
        picker->Paged(ok && next);
        Append(picker->totalCards, page);
        // The whole list is marked again, not just the new page, because the selection may have
        // changed while the request was out. _userCards is then rebuilt from the marked list.
        picker->CheckLockedMetaCards(picker->totalCards);
        picker->_userCards = picker->totalCards;
        if (own) {
            // An empty page has no last card to read, so the earlier timestamp is kept.
            if (!page.empty()) picker->proposedTimestamp = page.back().cDt;
            picker->Reload(true);
        } else if (!picker->GiveSideInFront()) {
            picker->Reload(false);
        }
    };
    if (isLeft) {
        Client()->GetAllUserCardMetas(query ? *query : OwnQuery(), pageNo,
                                      [take](bool ok, const std::string&, const std::vector<Card>& cards, bool next) {
                                          take(ok, cards, next, true);
                                      });
        return;
    }
    const std::string partner = friend_ ? friend_->user_info.user_id : std::string();
    user_id = partner;
    Client()->GetFriendAllCards(query ? *query : FilterBody{}, partner, pageNo,
                                [take](bool ok, const std::vector<Card>& cards, const std::string&, bool next) {
                                    take(ok, cards, next, false);
                                });
}

void CardsTableView::Search(const std::string& timestamp) {
    // The timestamp is not sent to the server; only the value "0" matters here and marks a fresh
    // list. Which cards come back depends on pageNo and the query.
    const bool fresh = timestamp == "0";
    if (fresh) (isLeft ? proposedTimestamp : prefferedTimestamp).clear();
    FilterBody query = OwnQuery();
    query.attributes.keyword = searchString;
    // The query is kept, keyword included, so later calls to OwnQuery build on it.
    filterBody = query;
    // Without a chosen collection nothing is requested here. After a restart the list is empty, so
    // Reload shows its text in place of cards.
    if (!isLeft && tradeType != ETradeType::Direct && query.attributes.collections.empty()) {
        requesting_ = false;
        Reload(false);
        return;
    }
    if (!isLeft) {
        // The partner's cards page on through the same path as without a search.
        user_id = friend_ ? friend_->user_info.user_id : std::string();
        NextPage(query);
        return;
    }
    if (!BeginRequest()) return;
    SpinnerHold spinner = SpinnerHold::Take();
    auto current = Current();
    engine::Ref<CardsTableView> self(this);
    if (isLeft) {
        Client()->GetAllUserCardMetas(query, pageNo, [self, current, fresh, spinner](bool ok, const std::string&,
                                                                             const std::vector<Card>& cards, bool next) mutable {
            spinner.Release();
            if (!current()) return;
            CardsTableView* picker = self.Get();
            picker->Paged(ok && next);
            // On a fresh search the shown list is cleared again just before the page is added, so
            // the page replaces the list instead of extending it.
            if (fresh) picker->_userCards.clear();
            // A failure still passes on an empty page, so that Reload runs and the empty-list text
            // can appear.
            picker->AddOwnPage(ok ? cards : std::vector<Card>{});
        });
        return;
    }
    Client()->GetNeedCards(std::to_string(pageNo), std::to_string(MAX_PAGE_CARDS), query,
                           [self, current, spinner](bool ok, const std::vector<Card>& cards) mutable {
                               spinner.Release();
                               if (!current()) return;
                               CardsTableView* picker = self.Get();
                               if (!ok || static_cast<int>(cards.size()) < MAX_PAGE_CARDS) {
                                   picker->isPagingOver = true;
                                   picker->pageNo = 0;
                               } else {
                                   ++picker->pageNo;
                               }
                               if (engine::Text* none = picker->noDataText.Get()) none->GetObject()->SetActive(false);
                               picker->AddNeededPage(ok ? cards : std::vector<Card>{});
                           });
}

// totalCards takes the page as it came, while _userCards takes it with ownership and lock marks.
// The first Append must therefore come before the marking.
void CardsTableView::AddOwnPage(std::vector<Card> page) {
    Append(totalCards, page);
    for (Card& card : page) card.haveIt = true;
    CheckLockedMetaCards(page);
    Append(_userCards, page);
    if (!page.empty()) proposedTimestamp = page.back().cDt;
    Reload(true);
}

void CardsTableView::AddNeededPage(std::vector<Card> page) {
    std::set<std::string> seen;
    std::erase_if(page, [&](const Card& card) { return !seen.insert(card.cmId).second; });
    totalCards.insert(totalCards.end(), page.begin(), page.end());
    std::vector<Card> shown;
    for (Card& card : page) {
        bool chosen = false;
        for (Card& selected : Selection())
            if (selected.cmId == card.cmId) {
                chosen = true;
                selected.lock_status = true;
                selected.lock_undr = "trade";
            }
        if (chosen) {
            card.lock_status = true;
            card.lock_undr = "trade";
        }
        if (!card.lock_status || chosen) shown.push_back(card);
    }
    if (!shown.empty()) prefferedTimestamp = shown.back().cDt;
    _userCards.insert(_userCards.end(), shown.begin(), shown.end());
    Reload(false);
}

// The page number and lists are reset before Search, because the request reads pageNo as it is
// sent.
void CardsTableView::Restart() {
    pageNo = 0;
    isPagingOver = false;
    totalCards.clear();
    _userCards.clear();
    // Replies to the list before the restart are dropped; the new first page always goes.
    ++generation_;
    requesting_ = false;
    Search("0");
}

void CardsTableView::TextValueChanged() {
    std::string text = searchInputfield ? searchInputfield->GetText() : std::string();
    // Only leading blanks go: " ab " becomes "ab ". For a text of blanks alone find_first_not_of
    // returns npos, and erase then empties the string.
    text.erase(0, text.find_first_not_of(" \t"));
    searchString = text;
    // Each keystroke cancels the waiting search and sets a new one. Keys at 0 s and 0.5 s thus
    // lead to a single search at 1.25 s.
    CancelInvoke("Search");
    engine::Ref<CardsTableView> self(this);
    Invoke("Search", kSearchDelay, [self] {
        if (self) self->Restart();
    });
}

// The current search text survives a new filter, since Search writes searchString over the keyword
// of the stored body.
void CardsTableView::OnApplyFilter(const FilterBody& body) {
    filterBody = body;
    Restart();
}

// The argument chooses the empty-list text and whether the first-call rule below applies; the
// cards shown are _userCards in either case.
void CardsTableView::Reload(bool isLeftPanelSelected) {
    if (engine::Text* none = noDataText.Get()) {
        none->GetObject()->SetActive(_userCards.empty());
        const char* key = isLeftPanelSelected ? "NocardstocreateTrade"
                                              : (friend_ ? "UserdoesnotOwnCards" : "FilterToSetCollections");
        none->text = tradesession::Text(key);
    }
    // The first reload for the want side updates the text but leaves the grid alone; later ones
    // refresh it.
    if (!isLeftPanelSelected && !isinitialized) {
        isinitialized = true;
        return;
    }
    if (TradeCardsTableView* grid = tradeCardsTableView.Get()) grid->Refresh(false, true);
}

// Counts the entries of the selection: with 15 another card may be chosen, with 16 the user gets
// an alert and the tap is refused.
bool CardsTableView::CanSelectCell(TableViewCell*) {
    if (static_cast<int>(Selection().size()) < MAX_SELECTED_CARDS) return true;
    if (UIManager* ui = UIManager::Instance(); ui && ui->alertViewController)
        ui->alertViewController->CreateAlert(
            tradesession::Text("MaximumCardsTitle"),
            tradesession::Text("YouHaveSelected") + " " + std::to_string(MAX_SELECTED_CARDS) + " " +
                tradesession::Text("Cards") + ".",
            AlertType::Information, {tradesession::Upper("Ok")}, [](bool) {});
    return false;
}

// isCellSelected is the state before the tap, so false places the card and true takes it out
// again.
void CardsTableView::OnSelectCell(TableViewCell* cell, const Card* card, bool isCellSelected) {
    if (!dynamic_cast<SmallCardCell*>(cell) || !card) return;
    TradeCreateViewController* screen = tradeCreateViewController.Get();
    if (!screen) return;
    // A copy is used because placing or removing changes the lists and cells the pointer may refer
    // to.
    const Card chosen = *card;
    if (!isCellSelected) {
        screen->PlaceCards(cell, chosen);
    } else {
        TradeCardCell* match = nullptr;
        for (auto& ref : screen->selectedCardCells) {
            TradeCardCell* slot = ref.Get();
            if (!slot || !slot->cardData) continue;
            const Card& held = *slot->cardData;
            // A slot whose card names a copy must match that very copy; a slot without a copy id
            // matches any card with the same cmId.
            if (!held.c_id.empty() ? held.c_id == chosen.c_id : held.cmId == chosen.cmId) {
                match = slot;
                break;
            }
        }
        // A card found in a slot is removed through the screen. One that no slot holds is removed
        // here directly.
        if (match)
            screen->RemoveCard(match, chosen);
        else
            RemoveCard(chosen);
    }
    // Cells bound later read the marks of the changed selection.
    CheckLockedMetaCards(_userCards);
    if (TradeCardsTableView* grid = tradeCardsTableView.Get()) grid->RefreshData();
    screen->EnableCheckMark();
}

// Works in three steps: it takes the copy out of the selection, clears the marks in _userCards,
// then looks for the visible cell. The first two are done even when there is no content to search.
SmallCardCell* CardsTableView::RemoveCard(const Card& cardData) {
    Card removed = cardData;
    Unlock(removed, "");
    const std::string copyId = CopyIdOf(removed);
    std::vector<Card>& selection = Selection();
    for (auto it = selection.begin(); it != selection.end();) {
        if (it->cmId != removed.cmId) {
            ++it;
            continue;
        }
        // An entry without a copy id stands for the card as a whole and goes too. Other copies
        // with the same cmId stay but lose this copy's lock: with a and b selected, removing a
        // erases its entry and drops lock a from b's.
        if (it->c_id.empty() || it->c_id == copyId) {
            it = selection.erase(it);
            continue;
        }
        auto lock = std::find_if(it->locked_c_ids.begin(), it->locked_c_ids.end(),
                                 [&](const LockCardId& l) { return l.c_id == copyId; });
        if (lock != it->locked_c_ids.end()) it->locked_c_ids.erase(lock);
        ++it;
    }
    for (Card& listed : _userCards) {
        if (!listed.lock_status) continue;
        // A card with several copies stays locked while other copies are: locks {a, b} less a
        // leave {b}. A card with a single copy is unlocked by cmId alone.
        if (listed.CardCount() > 1) {
            auto lock = std::find_if(listed.locked_c_ids.begin(), listed.locked_c_ids.end(),
                                     [&](const LockCardId& l) { return l.c_id == copyId; });
            if (lock != listed.locked_c_ids.end()) listed.locked_c_ids.erase(lock);
            if (listed.locked_c_ids.empty()) Unlock(listed, "");
        } else if (listed.cmId == removed.cmId) {
            Unlock(listed, "");
        }
    }
    engine::Object* parent = content.Get();
    if (!parent) return nullptr;
    for (size_t i = parent->ChildCount(); i-- > 0;) {
        engine::Object* child = parent->GetChild(i);
        // Children that are switched off, or whose first child is, show no card at present and
        // cannot be the answer.
        if (!child->ActiveSelf() || child->ChildCount() == 0 || !child->GetChild(0)->ActiveSelf()) continue;
        auto* cell = child->GetComponent<SmallCardCell>();
        if (!cell || !cell->HasItem()) continue;
        const Card& shown = cell->Item();
        // A cell that stands for several copies, or names none, is matched by cmId; otherwise the
        // copy id must agree.
        const bool byMeta = shown.CardCount() > 1 || shown.c_id.empty();
        if (byMeta ? shown.cmId == removed.cmId : shown.c_id == removed.c_id) return cell;
    }
    return nullptr;
}

void CardsTableView::SetScroll(bool on) {
    TradeCardsTableView* grid = tradeCardsTableView.Get();
    if (engine::ScrollRect* scroll = grid ? grid->scrollRect.Get() : nullptr) scroll->vertical = on;
}

void CardsTableView::EnableScroll() { SetScroll(true); }

// The grid's content hangs from its top, its offset the distance scrolled: the cell's whole
// rectangle is brought inside the view, so the pointed-at card is not cut by the picker's foot.
void CardsTableView::ScrollIntoView(SmallCardCell* cell) {
    TradeCardsTableView* grid = tradeCardsTableView.Get();
    engine::ScrollRect* scroll = grid ? grid->scrollRect.Get() : nullptr;
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    engine::RectTransform* view = scroll ? scroll->ViewRect() : nullptr;
    auto* rect = cell ? engine::RectTransform::Of(cell->GetObject()) : nullptr;
    // The sums below hold only for a cell placed directly in the scrolled content, since its
    // position is read relative to that parent.
    if (!content || !view || !rect || rect->ParentRect() != content) return;
    const float extent = view->GetRect().Size().y;
    const float top = -rect->anchoredPosition.y;  // cells hang from their top-left corner
    const float bottom = top + rect->Size().y;
    float start = content->anchoredPosition.y;
    // With a view 600 high at offset 0, a cell from 700 to 900 moves the offset to 300. The top is
    // tested after the bottom, so a cell taller than the view shows its upper edge.
    if (bottom > start + extent) start = bottom - extent;
    if (top < start) start = top;
    // Content shorter than the view would make the upper limit negative, hence the inner max,
    // which pins the offset to 0.
    start = std::clamp(start, 0.0f, std::max(0.0f, content->Size().y - extent));
    if (start == content->anchoredPosition.y) return;
    // Any movement still running is stopped first, or it would carry the content away from the new
    // offset.
    scroll->StopMovement();
    content->anchoredPosition.y = start;
    grid->UpdateVisible();
}

// Needs listed cards and an empty selection. Listeners receive the first card's thumbnail even
// when the tutorial step itself is not shown.
void CardsTableView::CheckTutorial() {
    if (_userCards.empty() || !Selection().empty()) return;
    OnUserCrdsUpdated.Raise(_userCards.front().thmb_img);
    TradeTutorialController* tutorial = TradeTutorialController::Instance();
    const char* step = TradeTutorialSeam::Name(TradeTutorialController::State::CardSelect);
    if (!tutorial || !tutorial->CanShowTutorial(step)) return;
    std::vector<SmallCardCell*> cells;
    if (engine::Object* parent = content.Get())
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            engine::Object* child = parent->GetChild(i);
            if (!child->ActiveSelf()) continue;
            if (auto* cell = child->GetComponent<SmallCardCell>()) cells.push_back(cell);
        }
    if (cells.empty()) return;
    // The order of the children need not follow the order of the cards, so the cells are sorted by
    // index before one is picked by position.
    std::sort(cells.begin(), cells.end(), [](SmallCardCell* a, SmallCardCell* b) { return a->index < b->index; });
    const size_t n = cells.size();
    // Picks the first cell of the last group of three: 7 cells give 6, 6 give 3, 1 gives 0. The
    // list is not empty here, so n - 1 cannot wrap.
    SmallCardCell* target = cells[3 * ((n - 1) / 3)];
    ScrollIntoView(target);
    engine::Ref<CardsTableView> self(this);
    // The kept action reads the picker through a handle: once the picker is gone it does nothing.
    tutorial->ShowTutorial(TradeTutorialController::State::CardSelect, target->GetObject(), [self] {
        if (self) self->EnableScroll();
    });
    // Scrolling stays off so the highlighted cell keeps its place, until the action handed to the
    // tutorial turns it on again. ScrollIntoView has already run by then.
    SetScroll(false);
}
