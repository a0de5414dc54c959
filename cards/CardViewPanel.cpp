/*
 * Shows card lists in a panel, either as three tabs for all, owned and needed cards or as one
 * bookmark list. CardViewPanel::SetData fetches the wishlist, BuildTabs merges it with the
 * catalogue and the user's cards, and each list view receives its share. A list view keeps the
 * shown cards in items, which its GridExample reads on Refresh and BindCardCell puts into recycled
 * cells. Searches, filters and bookmark or wish events change items first and call Rebuild
 * afterwards; without that call the grid keeps its old contents.
 */
#include "cards/CardViewPanel.h"

#include <algorithm>

#include "app/analytics/AnalyticsManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ThemeUIHandler.h"
#include "app/screens/TopPanel.h"
#include "app/util/SpinnerHold.h"
#include "app/vip/VIPManager.h"
#include "cards/AlbumLists.h"
#include "cards/BookmarkView.h"
#include "cards/CommonFilterAndSort.h"
#include "cards/SmallCardCell.h"
#include "cards/ViewBits.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/APIHandler.h"
#include "ui/RemoteImageBehaviour.h"

namespace {
bool IsSpecialLook() {
    SharedRoot* root = RootAccess::Root();
    return root && root->themeType == EThemeType::special;
}
}  // namespace

// Stores the cell and picture components in the holder, so that binding a card while scrolling
// needs no search through the object tree.
void MyCellViewsHolder::CollectViews() {
    engine::RectTransform* rect = root.Get();
    if (!rect) return;
    cell = rect->GetObject()->GetComponent<SmallCardCell>();
    image = rect->GetObject()->GetComponentInChildren<RemoteImageBehaviour>(true);
}

void BindCardCell(GridAdapter<MyCellViewsHolder>& grid, MyCellViewsHolder& holder, const Card& card,
                  const std::vector<Card>&) {
    SmallCardCell* cell = holder.cell.Get();
    if (!cell) return;
    const int index = holder.ItemIndex;
    // The shine covers the wait for the thumbnail and goes off in the load callback below.
    cardviews::SetActive(cell->shineObject, true);
    cell->imageUrl = card.thmb_img;
    cell->LoadNew(card, index, false, nullptr, false, nullptr, ShellRoot::UserId(), "");
    RemoteImageBehaviour* image = holder.image.Get();
    if (!image) return;
    // Holders are reused while scrolling. If a picture was requested for item 4 and the holder has
    // moved on to item 16, the late answer must not switch off the shine of item 16, so the
    // callback brings the original index along for the check.
    auto weak = grid.HolderRef(&holder);
    // typed is a raw pointer and may be used only after self has shown that the grid still exists.
    // Both refer to the same grid.
    engine::Ref<GridAdapterBase> self(&grid);
    auto* typed = &grid;
    // The two results are ignored, so the shine ends on any answer that still belongs to this
    // cell, whether or not a picture came.
    image->Load(card.thmb_img, true, [self, typed, weak, index](bool, bool) {
        if (!self || !typed->IsRequestStillValid(weak, index)) return;
        if (auto h = weak.lock())
            if (SmallCardCell* c = h->cell.Get()) cardviews::SetActive(c->shineObject, false);
    });
}

// ---- list views ----

void CardListView::Listen() {
    SharedRoot* root = RootAccess::Root();
    // SetData may run many times on the same view; an existing subscription ends the call here, so
    // an event is not handled twice.
    if (!root || bookmarkSub_.IsValid()) return;
    engine::Ref<CardListView> self(this);
    bookmarkSub_ = root->BookMarkAction.Add([self](bool on, const Card& card) {
        if (self) self->BookMarkAction(on, card);
    });
    wishSub_ = root->WishListAction.Add([self](bool on, const Card& card) {
        if (self) self->WishListAction(on, card);
    });
}

// The subscriptions belong to the shared root and the filter panel sits under another object, so
// both can outlive this view and have to be detached.
void CardListView::OnDestroy() {
    bookmarkSub_.Remove();
    wishSub_.Remove();
    if (CommonFilterAndSort* panel = handler.Get()) panel->filterApply = nullptr;
}

// An empty list is a normal state and shows the "no data" object in place of cards.
void CardListView::Rebuild() {
    if (GridAdapterBase* grid = tableView.Get()) grid->Refresh();
    cardviews::SetActive(noDataObject, items.empty());
}

void CardListView::BookMarkAction(bool on, const Card& card) {
    albumlists::MarkBookmark(items, on, card);
    Rebuild();
}

void CardListView::WishListAction(bool on, const Card& card) {
    albumlists::MarkWish(items, on, card);
    Rebuild();
}

void CardListView::CreateFilterPanel(engine::Object* parent, float y, int32_t type, bool showLocks) {
    engine::Engine* eng = engine::Engine::Current();
    if (!eng || !parent) return;
    // The special theme has its own prefab, but both must carry a CommonFilterAndSort on their
    // root object.
    auto prefab = eng->GetResources().Load<engine::Prefab>(IsSpecialLook() ? CommonFilterAndSort::kSpecialPrefab
                                                                          : CommonFilterAndSort::kPrefab);
    engine::Object* o = prefab ? engine::Instantiate(prefab, parent) : nullptr;
    CommonFilterAndSort* panel = o ? o->GetComponent<CommonFilterAndSort>() : nullptr;
    if (!panel) return;
    engine::RectTransform::Ensure(o)->anchoredPosition = {0, y};
    if (showLocks) cardviews::SetActive(panel->lockPanel, true);
    // Set only once the panel was really built. SmallHaveCardView creates a panel when handler is
    // empty, so after a failure its next SetData tries again.
    handler = panel;
    engine::Ref<CardListView> self(this);
    panel->filterApply = [self](const FilterBody& body) {
        if (self) self->OnApplyFilter(body);
    };
    panel->SetType(static_cast<FilterType>(type), y, true, 0, 1, {});
}

void SmallCardView::SetData(const std::vector<Card>& cardList, bool canRemove, bool, float, SceneHandler*) {
    Listen();
    _canRemove = canRemove;
    // allItems keeps the full list while items holds what is shown, so a search can be undone
    // without fetching anything. The unnamed parameters are ignored.
    items = allItems = cardList;
    isSearchOn = false;
    Rebuild();
}

void SmallCardView::OnTextValueChanged() {
    if (engine::InputField* field = searchInputfield.Get()) OnSearchEnter(field->GetText());
}

void SmallCardView::OnSearchEnter(const std::string& value) {
    // No value means that no search is active, and the full list returns. An empty result is a
    // search without hits and leaves the grid empty. With 30 cards and 2 hits, items has 2 while
    // allItems keeps 30.
    auto found = albumlists::Search(allItems, value, [](const Card& c) { return c.Card_Full_Name(); });
    isSearchOn = found.has_value();
    items = found ? std::move(*found) : allItems;
    // The grid's flag is set before Rebuild, so cells bound during the refresh already see it.
    if (auto* grid = dynamic_cast<GridExample*>(tableView.Get())) grid->isSearchOn = isSearchOn;
    Rebuild();
}

// The mark goes into both lists. If just items had it, it would disappear as soon as a search
// ended and items was copied from allItems.
void SmallCardView::BookMarkAction(bool on, const Card& card) {
    albumlists::MarkBookmark(allItems, on, card);
    CardListView::BookMarkAction(on, card);
}

void SmallCardView::WishListAction(bool on, const Card& card) {
    albumlists::MarkWish(allItems, on, card);
    CardListView::WishListAction(on, card);
}

void SmallHaveCardView::SetData(const std::vector<Card>& cardList, bool canRemove, const std::string& collectionId,
                                const std::string& groupId, const std::string& teamId, SceneHandler* sceneHandler) {
    Listen();
    _canRemove = canRemove;
    items = cardList;
    // The three ids are kept because Query builds its request from them long after this call.
    _collectionId = collectionId;
    _groupId = groupId;
    _teamId = teamId;
    _sceneHandler = sceneHandler;
    Rebuild();
    engine::Object* parent = GetObject()->Parent();
    // The panel becomes a sibling of this list and is made once; later calls reuse it.
    if (!handler) CreateFilterPanel(parent, kFilterY, static_cast<int32_t>(FilterType::Collection), false);
}

void QueriedCardView::OnTextValueChanged() {
    if (engine::InputField* field = searchInputfield.Get()) OnSearchWithFilterEnter(field->GetText());
}

void QueriedCardView::OnSearchWithFilterEnter(const std::string& value) {
    // The text is kept apart from filterBody, because OnApplyFilter replaces that whole body and
    // has to put the keyword back. A new filter therefore keeps the typed search.
    keyword = albumlists::TrimLeading(value);
    filterBody.attributes.keyword = keyword;
    if (CommonFilterAndSort* panel = handler.Get()) panel->MoveDown();
    Query();
}

void QueriedCardView::OnApplyFilter(const FilterBody& body) {
    filterBody = body;
    filterBody.attributes.keyword = keyword;
    Query();
}

void QueriedCardView::DelayedSearch() { Query(); }

void SmallHaveCardView::Query() {
    SpinnerHold spinner = SpinnerHold::Take();
    auto& a = filterBody.attributes;
    // Written again for every query, since a body from the filter panel replaces the earlier one.
    // This holds the results to the current collection, group and team.
    a.collections = _collectionId;
    a.groups = {_groupId};
    a.teams = {_teamId};
    a.is_L_N = false;
    // A keystroke sends a query; only the newest may fill the grid.
    const int serial = ++serial_;
    engine::Ref<SmallHaveCardView> self(this);
    API::APIHandler::FindOrCreate()->GetAllUserCardMetas(
        filterBody, 0, [self, serial, spinner](bool ok, const std::string& asked, const std::vector<Card>& cards, bool) mutable {
            // Released before the early returns below, so outdated, failed and orphaned answers
            // end their spinner too.
            spinner.Release();
            SmallHaveCardView* view = self.Get();
            if (!view) return;
            // A successful answer must also name the keyword now in use; a failed one leaves the
            // current cards in place.
            if (serial != view->serial_ || (ok && asked != view->keyword)) return;
            if (!ok) return;
            view->items = cards;
            // This is the list of owned cards, so the flag is set here for every card in the
            // answer.
            for (Card& c : view->items) c.haveIt = true;
            if (auto* grid = dynamic_cast<GridExample*>(view->tableView.Get())) grid->isSearchOn = true;
            view->Rebuild();
        });
}

// ---- the grid ----

void GridExample::Refresh(bool endStationary, bool keepVelocity) {
    engine::Ref<CardListView> view = listView;
    const int count = view ? static_cast<int>(view->items.size()) : 0;
    // A table type outside 0 to 2 gives an empty grid. The reader checks the index again, so a
    // list that has become shorter yields a blank card instead of a read past its end.
    Data.InitWithNewCount(tableType >= 0 && tableType <= 2 ? count : 0, [view](int i) {
        return view && i < static_cast<int>(view->items.size()) ? view->items[static_cast<size_t>(i)] : Card{};
    });
    ResetItems(Data.Count(), endStationary, keepVelocity);
}

// Reads items again whenever the grid is switched on, as happens when its tab is opened.
void GridExample::OnEnable() {
    GridAdapterBase::OnEnable();
    Refresh();
}

void GridExample::UpdateCellViewsHolder(MyCellViewsHolder& holder) {
    const int index = holder.ItemIndex;
    CardListView* view = listView.Get();
    if (!view || index < 0 || index >= Data.Count()) return;
    BindCardCell(*this, holder, Data[index], view->items);
}

// ---- the panel ----

void CardViewPanel::Start() {
    VeltraBase::Start();
    // The toggle's place in allTabs is the tab number used everywhere: 0 for all, 1 for owned, 2
    // for needed.
    for (size_t i = 0; i < allTabs.size(); ++i)
        if (engine::Toggle* toggle = allTabs[i].Get()) {
            engine::Ref<CardViewPanel> self(this);
            const int type = static_cast<int>(i);
            toggle->onValueChanged.Add([self, type](bool on) {
                // A change of tab reports "off" for the old toggle and "on" for the new one;
                // reacting to "on" alone selects once.
                if (self && on) self->SelectTab(type);
            });
        }
    SharedRoot* root = RootAccess::Root();
    // SelectTab chooses its marker by this value, so it has to match the marker made visible
    // below. Exactly one of the two is active.
    themeType = root ? static_cast<int>(root->themeType) : 1;
    const bool special = themeType == static_cast<int>(EThemeType::special);
    cardviews::SetActive(speicalTheme, special);
    if (engine::RectTransform* t = themeSelectionTrans.Get()) t->GetObject()->SetActive(special);
    if (engine::RectTransform* t = tabSelectionTrans.Get()) t->GetObject()->SetActive(!special);
    if (ThemeUIHandler* theme = themeUiHandler.Get()) theme->SetEnabled(special);
}

void CardViewPanel::OnEnable() {
    SharedRoot* root = RootAccess::Root();
    VIPManager* vip = root ? root->vipManager.Get() : nullptr;
    cardviews::VipSlot<CardViewPanel>::Take(vip, this);
    // The special look's marker wears the VIP highlight while VIP time runs.
    if (vip && vip->isUserVIPEnabled && vipThemeHighltSprite)
        if (engine::RectTransform* t = themeSelectionTrans.Get())
            if (auto* image = t->GetObject()->GetComponent<engine::Image>()) image->sprite = vipThemeHighltSprite;
}

void CardViewPanel::OnDisable() {
    // Another screen may have taken the slot since; its action stays.
    SharedRoot* root = RootAccess::Root();
    cardviews::VipSlot<CardViewPanel>::Release(root ? root->vipManager.Get() : nullptr, this);
}

void CardViewPanel::buttonVIPUpdate() { ConvertToVIP(ShellRoot::IsVIPEnabled(), true); }

void CardViewPanel::SetData(const std::optional<std::vector<Card>>& allCardsList, const std::vector<Card>& userCardList,
                            bool canShowSort, SceneHandler* sceneHandler, const std::string& collectionId,
                            const std::string& groupId, const std::string& teamId, const std::string& collectionName) {
    // The group name comes from the first catalogue card. Without a catalogue it keeps its earlier
    // value.
    if (allCardsList && !allCardsList->empty()) groupName = allCardsList->front().grpNm;
    _sceneHandler = sceneHandler;
    _collectionName = collectionName;
    // The ids are stored before the request because BuildTabs reads them when the answer arrives.
    _collectionId = collectionId;
    _groupId = groupId;
    _teamId = teamId;
    if (allCardsList) {
        engine::Ref<CardViewPanel> self(this);
        // Taken before the caller's hold goes, so the spinner stays up until the tabs are built.
        SpinnerHold spinner = SpinnerHold::Take();
        // Both lists are copied into the callback, since the caller's references may be gone by
        // then. It is mutable so that BuildTabs can take the copies by move. If the request fails,
        // no tabs are built, but the spinner still ends.
        API::APIHandler::FindOrCreate()->GetAllWishlistCard(
            "", "100",
            [self, catalogue = *allCardsList, mine = userCardList, spinner](bool ok, const std::vector<Card>& wish) mutable {
                if (ok && self) self->BuildTabs(std::move(catalogue), std::move(mine), wish);
                spinner.Release();
            });
        return;
    }
    // Without a catalogue there is nothing to compare with, so the user's cards are shown directly
    // as one list.
    cardviews::SetActive(tabPanel, false);
    cardviews::SetActive(bookmarkPanel, true);
    bookMarkList = userCardList;
    if (BookmarkView* list = bookmarkTableViewPanel.Get())
        list->SetData(bookMarkList, canShowSort, kListY, sceneHandler, collectionName);
    if (engine::Object* panel = bookmarkPanel.Get())
        if (engine::Object* holder = panel->Find("AllCardTableView")) holder->SetActive(true);
}

void CardViewPanel::BuildTabs(std::vector<Card> catalogue, std::vector<Card> userCards,
                              const std::vector<Card>& wishList) {
    albumlists::TeamTabs tabs = albumlists::MergeTeamCards(std::move(catalogue), std::move(userCards), wishList);
    allCardsListNew = std::move(tabs.all);
    needCardsListNew = std::move(tabs.need);
    haveCardsListNew = std::move(tabs.have);
    if (SmallCardView* all = allCardsTableViewPanel.Get())
        all->SetData(allCardsListNew, false, false, kTabY, _sceneHandler.Get());
    if (SmallCardView* need = needCardTableViewPanel.Get())
        need->SetData(needCardsListNew, false, false, kTabY, _sceneHandler.Get());
    if (SmallHaveCardView* have = haveCardsTableViewPanel.Get())
        have->SetData(haveCardsListNew, false, _collectionId, _groupId, _teamId, _sceneHandler.Get());
    cardviews::SetActive(tabPanel, true);
    cardviews::SetActive(bookmarkPanel, false);
    if (engine::Toggle* have = allTabs[1].Get()) {
        // The owned tab opens first. Setting a toggle that is already on would report no change,
        // so SelectTab is called directly; otherwise the change reaches it through the listener
        // added in Start.
        if (have->IsOn()) SelectTab(1);
        else have->SetIsOn(true);
    }
}

void CardViewPanel::SelectTab(int type) {
    // The range check also protects the three-entry tables below, which are indexed by type.
    if (type < 0 || type > 2) return;
    engine::Toggle* toggle = allTabs[static_cast<size_t>(type)].Get();
    if (!toggle || !toggle->IsOn()) return;
    currentTab_ = type;
    for (size_t i = 0; i < tabViews.size(); ++i) cardviews::SetActive(tabViews[i], static_cast<int>(i) == type);
    static const char* kSuffix[] = {"_ALL", "_HAVE", "_NEED"};
    static const char* kActivity[] = {"CardsAll", "CardsHave", "CardsNeed"};
    if (!groupName.empty()) {
        // For a group named "Reds", tab 1 reports the page "Reds_HAVE" and the activity
        // "CardsHave". With no group name nothing is reported.
        AnalyticsManager::FirePage(groupName + kSuffix[type]);
        AnalyticsManager::FireActivity(kActivity[type]);
    }
    const bool special = themeType == static_cast<int>(EThemeType::special);
    engine::RectTransform* marker = special ? themeSelectionTrans.Get() : tabSelectionTrans.Get();
    // The marker slides to the toggle's horizontal position, which is right only while both are
    // anchored alike.
    if (marker)
        if (auto* at = toggle->GetObject()->GetComponent<engine::RectTransform>())
            engine::Tweens::AnchorPosX(marker, at->anchoredPosition.x, kMarkerSeconds);
    // Label colours change just for the special theme with VIP active; otherwise they stay as they
    // are.
    if (special && ShellRoot::IsVIPEnabled())
        for (size_t i = 0; i < tabText.size(); ++i)
            if (engine::Text* label = tabText[i].Get()) label->color = static_cast<int>(i) == type ? vipColor : regColor;
}
