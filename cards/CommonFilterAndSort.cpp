/*
 * Runs the sliding filter and sort panel. SetType picks the sections for a screen and fills their
 * rows, partly from server replies: albums lead to collections, and a chosen collection leads to
 * its groups. A tapped row updates itself first and then reports to the panel through ItemTapped,
 * which keeps the select-all markers, the chosen ids and the apply button in step. Selection lives
 * in the rows themselves, so BuildBody reads them back to make the filter that ApplyFilter hands
 * to filterApply.
 */
#include "cards/CommonFilterAndSort.h"

#include <algorithm>

#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/vip/VIPManager.h"
#include "cards/ViewBits.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/cards/Card.h"
#include "net/APIHandler.h"
#include "platform/text/Text.h"

namespace {
using PanelVipAction = cardviews::VipSlot<CommonFilterAndSort>;

VIPManager* Vip() {
    SharedRoot* root = RootAccess::Root();
    return root ? root->vipManager.Get() : nullptr;
}
}  // namespace

// ---- rows ----

void CommonFilterItem::SetData(const std::string& title, int32_t type, CommonFilterAndSort* parent,
                               const std::string& id) {
    cardviews::SetText(itemText, title);
    itemType = type;
    filterParent = parent;
    // The title doubles as the id when none is given, so itemId is empty only if both are.
    itemId = id.empty() ? title : id;
    SetView();
}

void CommonFilterItem::SetView() {
    if (engine::Text* t = itemText.Get()) t->color = isSelected ? selectColor : unselectColor;
    cardviews::SetActive(selectObject, isSelected);
}

void CommonFilterItem::SelectItem() {
    isSelected = true;
    SetView();
}

void CommonFilterItem::UnSelectItem() {
    isSelected = false;
    SetView();
}

// With multi-select a tap flips the row. Without it the tapped row ends up selected, so a second
// tap on it does not clear it.
void CommonFilterItem::TapAction() {
    CommonFilterAndSort* parent = filterParent.Get();
    if (isMultiSelectEnabled) {
        isSelected = !isSelected;
    } else {
        // This clears the tapped row as well, which is why its own flag is set only afterwards.
        if (parent)
            for (CommonFilterItem* row : parent->Rows(itemType)) row->UnSelectItem();
        isSelected = true;
    }
    SetView();
    // Reported last: ItemTapped reads isSelected from the rows to decide the select-all marker.
    if (parent) parent->ItemTapped(itemType, itemId, isSelected);
}

void CommonFilterSortItem::SetData(const std::string& title, int32_t i, CommonFilterAndSort* parent) {
    cardviews::SetText(itemText, title);
    index = i;
    filterParent = parent;
    SetView();
}

void CommonFilterSortItem::SetView() {
    cardviews::SetActive(selectObject, status != CommonSortStatus::None);
    cardviews::SetActive(upSelectObject, status == CommonSortStatus::Ascending);
    cardviews::SetActive(downSelectObject, status == CommonSortStatus::Descending);
}

void CommonFilterSortItem::UnSelectItem() {
    status = CommonSortStatus::None;
    SetView();
}

// Each tap moves this row one step round the cycle None, Ascending, Descending, None, and at most
// one sort row stays active.
void CommonFilterSortItem::TapAction() {
    CommonFilterAndSort* parent = filterParent.Get();
    // This row is skipped because its present status decides the next step; clearing it would make
    // each tap Ascending.
    if (parent)
        for (CommonFilterSortItem* row : parent->SortRows())
            if (row != this) row->UnSelectItem();
    status = status == CommonSortStatus::Ascending    ? CommonSortStatus::Descending
             : status == CommonSortStatus::Descending ? CommonSortStatus::None
                                                      : CommonSortStatus::Ascending;
    SetView();
    // Rows are numbered from 1 while the panel's sortBy counts from 0: the row with index 3
    // reports 2.
    if (parent) parent->ItemTapped(index - 1, status);
}

// ---- the panel ----

std::vector<CommonFilterItem*> CommonFilterAndSort::Rows(int32_t type) const {
    std::vector<CommonFilterItem*> rows;
    // A type below 0, or from kSortList up, gives no rows; the sort list holds another row class
    // and is read by SortRows.
    engine::Object* list = type >= 0 && type < kSortList ? lists[static_cast<size_t>(type)].Get() : nullptr;
    if (!list) return rows;
    // Rows already being destroyed are left out, so a list cleared and refilled in one go does not
    // count its old rows with the new.
    for (size_t i = 0; i < list->ChildCount(); ++i)
        if (auto* row = list->GetChild(i)->GetComponent<CommonFilterItem>(); row && !list->GetChild(i)->IsDestroying())
            rows.push_back(row);
    return rows;
}

std::vector<CommonFilterSortItem*> CommonFilterAndSort::SortRows() const {
    std::vector<CommonFilterSortItem*> rows;
    engine::Object* list = lists[kSortList].Get();
    if (!list) return rows;
    for (size_t i = 0; i < list->ChildCount(); ++i)
        if (auto* row = list->GetChild(i)->GetComponent<CommonFilterSortItem>()) rows.push_back(row);
    return rows;
}

void CommonFilterAndSort::ClearRows(int32_t type) {
    // Rows returns a separate vector, so destroying objects does not disturb the loop.
    for (CommonFilterItem* row : Rows(type)) engine::Destroy(row->GetObject());
}

// Appends to what the list already holds, so a caller that replaces rows runs ClearRows first. The
// type indexes both arrays unchecked and must be a valid row type.
void CommonFilterAndSort::FillRows(int32_t type, const std::vector<std::pair<std::string, std::string>>& rows) {
    engine::Object* list = lists[static_cast<size_t>(type)].Get();
    const auto& templ = rowTemplates[static_cast<size_t>(type)];
    if (!list || !templ) return;
    for (const auto& [title, id] : rows) {
        engine::Object* clone = engine::Instantiate(templ, list);
        if (auto* row = clone ? clone->GetComponent<CommonFilterItem>() : nullptr) row->SetData(title, type, this, id);
    }
}

void CommonFilterAndSort::FillSortRows() {
    engine::Object* list = lists[kSortList].Get();
    const auto& templ = rowTemplates[kSortList];
    if (!list || !templ) return;
    // Starts at 1 to match the index - 1 that a sort row reports.
    int32_t i = 1;
    for (const char* key : {"new", "PowerRanking", "Multiplier", "Inserts"}) {
        std::string title = platform::Text::ToUpper(LocalizationManager::Instance().GetText(key));
        sorts.push_back(title);
        engine::Object* clone = engine::Instantiate(templ, list);
        if (auto* row = clone ? clone->GetComponent<CommonFilterSortItem>() : nullptr) row->SetData(title, i, this);
        ++i;
    }
}

void CommonFilterAndSort::SetType(FilterType type, float yPos, bool canShowFilter, int32_t sortByDefault,
                                  int32_t sortOrderDefault, const std::vector<TeamDetailsModel>& _contestTeams) {
    // The resting position: MoveDown returns here and MoveFilter rises from here.
    positionY = yPos;
    filterType = type;
    canShow = canShowFilter;
    // Kept twice: taps change sortBy, and ResetFilter goes back to the default.
    defaultSortBy = sortBy = sortByDefault;
    defaultSortOrder = sortOrder = sortOrderDefault;
    SharedRoot* root = RootAccess::Root();
    // Without user data the level keeps its earlier value; BuildBody sends it with each filter.
    if (root && root->dataHandler && root->dataHandler->userDataModel)
        level = root->dataHandler->userDataModel->score.level;
    // A non-empty contest list wins over the root's teams; with neither, the team section has no
    // rows.
    teams = !_contestTeams.empty() ? _contestTeams : root ? root->allTeams : std::vector<TeamDetailsModel>{};
    if (auto* rect = engine::RectTransform::Ensure(GetObject())) rect->anchoredPosition = {0, positionY};

    auto fillTeams = [this] {
        std::vector<std::pair<std::string, std::string>> rows;
        for (TeamDetailsModel& team : teams) rows.emplace_back(team.FullTeamName(), std::to_string(team.id));
        FillRows(Team, rows);
    };
    auto fillPositions = [this] {
        positions = Card::GetAllPlayerPositions();
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& p : positions) rows.emplace_back(p, p);
        FillRows(Position, rows);
    };
    auto fillLocks = [this] {
        for (const char* label : {"CONTEST", "TRADE"}) lockType.push_back(label);
        // These rows use their label as id, and BuildBody looks for "TRADE" in it, so the text
        // matters beyond display.
        FillRows(Lock, {{"CONTEST", "CONTEST"}, {"TRADE", "TRADE"}});
    };
    // Each case fills only the sections its screen offers and hides the other entries. Album rows
    // arrive later through LoadAlbums, whereas teams, positions, locks and sorts are filled before
    // SetType returns.
    switch (type) {
        case FilterType::All:
            LoadAlbums();
            fillPositions();
            FillSortRows();
            fillLocks();
            fillTeams();
            break;
        // Loads no albums. Entries 0 to 2 are hidden, so the panel starts at section 3, the one
        // ResetFilter also returns to for this type.
        case FilterType::Collection:
            fillLocks();
            fillPositions();
            FillSortRows();
            cardviews::SetActive(entries[0], false);
            cardviews::SetActive(entries[1], false);
            cardviews::SetActive(entries[2], false);
            cardviews::SetActive(entries[5], true);
            ShowSection(3);
            break;
        case FilterType::Contest:
            LoadAlbums();
            FillSortRows();
            fillTeams();
            cardviews::SetActive(entries[3], false);
            break;
        case FilterType::Trade:
            LoadAlbums();
            fillTeams();
            cardviews::SetActive(sortPart, false);
            cardviews::SetActive(entries[3], false);
            break;
        // Entry 0 is hidden here, so section 1 opens first; ResetFilter makes the same choice.
        case FilterType::TradeNeedCard:
            LoadAlbums();
            fillTeams();
            cardviews::SetActive(sortPart, false);
            cardviews::SetActive(entries[3], false);
            cardviews::SetActive(entries[0], false);
            ShowSection(1);
            break;
        default: fillTeams(); break;
    }
}

void CommonFilterAndSort::StartSpinner() { spinner_ = SpinnerHold::Take(); }

// Only this panel's hold goes: another screen's wait keeps the spinner up.
void CommonFilterAndSort::StopOwnSpinner() { spinner_.Release(); }

// Fills the album rows, preselects the first one and goes on to load its collections. A failed
// reply changes nothing.
void CommonFilterAndSort::LoadAlbums() {
    engine::Ref<CommonFilterAndSort> self(this);
    API::APIHandler::FindOrCreate()->GetAlbums("", "100", [self](bool ok, const std::vector<Album>& list) {
        CommonFilterAndSort* panel = self.Get();
        if (!panel || !ok) return;
        panel->albums = list;
        std::vector<std::pair<std::string, std::string>> rows;
        for (const Album& a : list) rows.emplace_back(a.nm, a._id);
        panel->FillRows(AlbumRow, rows);
        std::vector<CommonFilterItem*> built = panel->Rows(AlbumRow);
        // An empty reply on a fresh panel builds no rows, and front() must not be reached then.
        if (built.empty()) return;
        // Selected directly rather than through TapAction, so the preselection does not enable the
        // apply button.
        built.front()->SelectItem();
        panel->selectedAlbumId = list.front()._id;
        panel->LoadCollections();
    });
}

void CommonFilterAndSort::LoadCollections() {
    // Remembered for the callback, so the release matches the start even if the panel opens or
    // closes while the request runs. Loading behind a closed panel shows no spinner.
    bool showing = isShowing;
    if (showing) StartSpinner();
    engine::Ref<CommonFilterAndSort> self(this);
    API::APIHandler::FindOrCreate()->GetAllCollectionForAlbumId(
        selectedAlbumId, "", "100", [self, showing](bool ok, const std::vector<Collection>& list) {
            CommonFilterAndSort* panel = self.Get();
            if (!panel) return;
            if (ok) {
                panel->collections = list;
                // Old rows go only once a good reply is in hand; a failure leaves the earlier
                // collections selectable.
                panel->ClearRows(CollectionRow);
                std::vector<std::pair<std::string, std::string>> rows;
                for (const Collection& c : list) rows.emplace_back(c.nm, c.coll_id);
                panel->FillRows(CollectionRow, rows);
            }
            if (showing) panel->StopOwnSpinner();
        });
}

void CommonFilterAndSort::LoadGroups() {
    // Returning to this section with the same collection keeps its rows and their selection. Going
    // from collection "A" to "B" loads again, and so does picking "A" after ResetFilter, which
    // clears both ids.
    if (!prevSelectedCollectionId.empty() && prevSelectedCollectionId == selectedCollectionId) return;
    prevSelectedCollectionId = selectedCollectionId;
    // Marker 1 belongs to SubCollection, as MarkerOf maps it; the rows it described are about to
    // be replaced.
    cardviews::SetActive(selectAllMarkers[1], false);
    StartSpinner();
    engine::Ref<CommonFilterAndSort> self(this);
    API::APIHandler::FindOrCreate()->GetCollectionGroupForCollectionId(
        selectedCollectionId, "", "100", [self](bool ok, const std::vector<CollectionGroup>& list) {
            CommonFilterAndSort* panel = self.Get();
            if (!panel) return;
            if (ok) {
                panel->collectionGroups = list;
                panel->ClearRows(SubCollection);
                std::vector<std::pair<std::string, std::string>> rows;
                for (const CollectionGroup& g : list) rows.emplace_back(g.nm, g._id);
                panel->FillRows(SubCollection, rows);
            }
            panel->StopOwnSpinner();
        });
}

// The path for a user's choice: it adds the sound and the loading of groups for section 2. SetType
// calls ShowSection directly to set the first section without either.
void CommonFilterAndSort::SelectFilter(int32_t index) {
    cardviews::PlaySound(ESoundEffect::button_tap);
    ShowSection(index);
    if (index == 2) LoadGroups();
}

// Everything is switched off before one section is switched on, so at most one is lit. An index
// out of range, such as -1, leaves all of them off.
void CommonFilterAndSort::ShowSection(int32_t index) {
    for (size_t i = 0; i < kSections; ++i) {
        cardviews::SetActive(selectionPanels[i], false);
        if (engine::Image* image = selectorImages[i].Get()) image->sprite = normalSprite;
        if (engine::Text* text = selectorTexts[i].Get()) text->color = normalColor;
    }
    if (index < 0 || index >= kSections) return;
    const auto i = static_cast<size_t>(index);
    cardviews::SetActive(selectionPanels[i], true);
    if (engine::Image* image = selectorImages[i].Get()) image->sprite = selectedSprite;
    if (engine::Text* text = selectorTexts[i].Get()) text->color = selectionColor;
}

// Maps a row type to its place in selectAllMarkers. Albums and collections have no select-all
// marker and give -1, which callers must test before indexing.
int CommonFilterAndSort::MarkerOf(int32_t type) {
    switch (type) {
        case Team: return 0;
        case SubCollection: return 1;
        case Position: return 2;
        case Lock: return 3;
        default: return -1;
    }
}

void CommonFilterAndSort::SelectAll(int32_t type) {
    const int marker = MarkerOf(type);
    if (marker >= 0) {
        auto& ref = selectAllMarkers[static_cast<size_t>(marker)];
        // The marker's visibility is the state: shown means all rows are on, so this tap clears
        // them; hidden means it selects them all, even if some already were.
        const bool allOn = ref && ref->ActiveSelf();
        // These calls do not report back through ItemTapped, so the marker and the apply button
        // are updated here.
        for (CommonFilterItem* row : Rows(type)) allOn ? row->UnSelectItem() : row->SelectItem();
        cardviews::SetActive(ref, !allOn);
    }
    SetApplyInteractable(true);
}

void CommonFilterAndSort::ItemTapped(int32_t type, const std::string& selectedId, bool selected) {
    const int marker = MarkerOf(type);
    if (marker >= 0) {
        auto rows = Rows(type);
        // The tapped row has already changed its flag. With three rows, selecting the third turns
        // the marker on; deselecting one turns it off without looking at the others.
        const bool all = selected && std::all_of(rows.begin(), rows.end(), [](auto* r) { return r->isSelected; });
        cardviews::SetActive(selectAllMarkers[static_cast<size_t>(marker)], all);
    } else if (type == AlbumRow) {
        // Tapping the current album again does not fetch its collections a second time.
        if (selectedId != selectedAlbumId) {
            selectedAlbumId = selectedId;
            LoadCollections();
        }
    } else if (type == CollectionRow) {
        // Groups depend on a collection, so their button becomes usable here and ResetFilter
        // disables it again.
        if (engine::Button* b = subCollectionButton.Get()) b->interactable = true;
        selectedCollectionId = selectedId;
    }
    SetApplyInteractable(true);
}

// Takes the zero-based sort key and the row's new status. Two taps on the third sort row give
// sortBy 2 with Descending, so sortOrder becomes 2; a third tap gives sortOrder 0 while sortBy
// stays 2.
void CommonFilterAndSort::ItemTapped(int32_t by, CommonSortStatus status) {
    sortBy = by;
    sortStatus = status;
    sortOrder = status == CommonSortStatus::Ascending ? 1 : status == CommonSortStatus::Descending ? 2 : 0;
    SetApplyInteractable(true);
}

void CommonFilterAndSort::SetApplyInteractable(bool on) {
    if (engine::Button* b = applyButton.Get()) b->interactable = on;
}

void CommonFilterAndSort::SortOkButton() {
    cardviews::SetActive(filterPart, true);
    cardviews::SetActive(sortPart, true);
    cardviews::SetActive(applyButtonObject, true);
    cardviews::SetActive(resetButtonObject, true);
    cardviews::SetActive(okButtonObject, false);
    SelectFilter(0);
}

// Collects the selected rows into a request body and, if names is not null, their display names in
// the order teams, collection, groups, positions, locks. Team, collection and group rows are
// matched by id against the loaded records, and a row without a record is left out.
FilterBody CommonFilterAndSort::BuildBody(std::vector<std::string>* names) const {
    std::vector<std::string> teamIds, groupIds, chosenPositions, locks;
    std::string collectionId;
    auto note = [names](const std::string& n) {
        if (names) names->push_back(n);
    };
    for (CommonFilterItem* row : Rows(Team)) {
        if (!row->isSelected) continue;
        auto it = std::find_if(teams.begin(), teams.end(),
                               [&](const TeamDetailsModel& t) { return std::to_string(t.id) == row->itemId; });
        if (it == teams.end()) continue;
        teamIds.push_back(std::to_string(it->id));
        note(it->name);
    }
    for (CommonFilterItem* row : Rows(CollectionRow)) {
        if (!row->isSelected) continue;
        auto it = std::find_if(collections.begin(), collections.end(),
                               [&](const Collection& c) { return c.coll_id == row->itemId; });
        if (it == collections.end()) continue;
        // One value rather than a list: if several collection rows were selected, the last would
        // win, though names would hold them all.
        collectionId = it->coll_id;
        note(it->nm);
    }
    for (CommonFilterItem* row : Rows(SubCollection)) {
        if (!row->isSelected) continue;
        auto it = std::find_if(collectionGroups.begin(), collectionGroups.end(),
                               [&](const CollectionGroup& g) { return g._id == row->itemId; });
        if (it == collectionGroups.end()) continue;
        groupIds.push_back(it->_id);
        note(it->nm);
    }
    for (CommonFilterItem* row : Rows(Position)) {
        if (!row->isSelected) continue;
        chosenPositions.push_back(platform::Text::ToLower(row->itemId));
        note(row->itemId);
    }
    for (CommonFilterItem* row : Rows(Lock)) {
        if (!row->isSelected) continue;
        // The trade lock stands for two values: "TRADE" adds "bid" and then "trade", while
        // "CONTEST" adds only "contest".
        if (row->itemId.find("TRADE") != std::string::npos) locks.push_back("bid");
        locks.push_back(platform::Text::ToLower(row->itemId));
        note(row->itemId);
    }
    return API::APIHandler::GetFilterBody(std::move(teamIds), collectionId, std::move(groupIds),
                                          std::move(chosenPositions), level, sortBy, sortOrder, std::move(locks),
                                          false, 0);
}

void CommonFilterAndSort::ApplyFilter() {
    std::vector<std::string> names;
    FilterBody body = BuildBody(&names);
    // The callback is optional; without it the panel still moves and the event is still sent.
    if (filterApply) filterApply(body);
    // This toggles: an open panel closes, and a closed one opens if canShow allows it.
    MoveFilter();
    // Stays empty for scenes not listed below.
    std::string module;
    switch (ShellRoot::CurrentSceneType()) {
        case SceneType::CardHunterScene: module = "CardHunter"; break;
        case SceneType::AlbumScene: module = "Collection"; break;
        case SceneType::TradeScene: module = "Trade"; break;
        default: break;
    }
    AnalyticsManager::FireAnalyticsEvent("FilterUsed",
                                         {{"SelectBy", names}, {"sortBy", static_cast<int>(sortBy)}, {"Module", module}});
}

// Restores the defaults and clears the rows before ApplyFilter, because BuildBody reads the
// selection from the rows. UnSelectItem does not report to the panel, so it neither overwrites the
// restored sort values nor enables the apply button again.
void CommonFilterAndSort::ResetFilter() {
    sortBy = defaultSortBy;
    sortOrder = defaultSortOrder;
    SetApplyInteractable(false);
    for (auto& marker : selectAllMarkers) cardviews::SetActive(marker, false);
    selectedCollectionId.clear();
    prevSelectedCollectionId.clear();
    // Goes to the first section its type leaves visible: 1 for TradeNeedCard, 3 for Collection,
    // otherwise 0.
    SelectFilter(filterType == FilterType::TradeNeedCard ? 1 : filterType == FilterType::Collection ? 3 : 0);
    if (engine::Button* b = subCollectionButton.Get()) b->interactable = false;
    // AlbumRow is left out: the album stays chosen, since the loaded collections belong to it.
    for (int32_t type : {Team, SubCollection, Position, CollectionRow, Lock})
        for (CommonFilterItem* row : Rows(type)) row->UnSelectItem();
    for (CommonFilterSortItem* row : SortRows()) row->UnSelectItem();
    ApplyFilter();
}

// The target is an absolute position, not an offset, so reversing the panel halfway through a
// slide does not make it drift.
void CommonFilterAndSort::SlideTo(float y) {
    auto* rect = engine::RectTransform::Ensure(GetObject());
    engine::Tweens::AnchorPos(rect, {0, y}, kSlideSeconds);
}

void CommonFilterAndSort::MoveFilter() {
    if (isShowing) {
        MoveDown();
        return;
    }
    // Blocks only opening; a panel already showing was closed above whatever canShow says.
    if (!canShow) return;
    cardviews::PlaySound(ESoundEffect::filter_Open);
    // Set as the slide starts, not when it ends, so a tap during the slide already counts the
    // panel as open and sends it back down.
    isShowing = true;
    SlideTo(positionY + kRise);
    cardviews::SetActive(touchBlocker, true);
}

void CommonFilterAndSort::MoveDown() {
    // Callers may close a panel that is already down: no sound plays and no slide starts.
    if (!isShowing) return;
    cardviews::PlaySound(ESoundEffect::filter_Close);
    isShowing = false;
    SlideTo(positionY);
    cardviews::SetActive(touchBlocker, false);
}

void CommonFilterAndSort::OnEnable() {
    PanelVipAction::Take(Vip(), this);
    // The current VIP state is applied on each enable, so a change made while the panel was off is
    // picked up.
    ConvertToVIP(ShellRoot::IsVIPEnabled(), false);
}

void CommonFilterAndSort::OnDisable() {
    // Another screen may have taken the slot since; its action stays.
    PanelVipAction::Release(Vip(), this);
}
