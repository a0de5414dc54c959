/*
 * Builds a contest team: tapping a slot fetches the cards that fit it, page by page, and the
 * placed cards are saved as one body. setTagName starts that path, AskPage fetches, and
 * filterCards turns allEligibleCards into the shown selectedPosCards. removedCards holds the
 * players already in the team and temporaryCards the unsaved changes, which OnDisable reverses and
 * OnSaved forgets. OnEnable chooses between a countdown and the saved team by contest status, and
 * serial_ ties replies to the current showing. Each slot keeps its own card and lock state.
 */
#include "contest/MyTeamController.h"

#include <algorithm>

#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/AnalyticsVocabulary.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "model/store/PackKinds.h"
#include "cards/CardViewLauncher.h"
#include "cards/CommonFilterAndSort.h"
#include "contest/ContestCardsTable.h"
#include "contest/ContestFlow.h"
#include "contest/ContestManager.h"
#include "contest/ContestTutorial.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/Resources.h"
#include "model/cards/FilterBody.h"
#include "model/contest/ContestsConst.h"
#include "model/store/RewardRecords.h"
#include "net/APIHandler.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "ui/RemoteImageBehaviour.h"

namespace {
// An unset handle is skipped, so callers need not test each part first.
void SetShown(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* object = o.Get()) object->SetActive(on);
}
}  // namespace

// ---- Slots ----

void ContestFieldCard::ReleaseTexture() {
    if (RemoteImageBehaviour* loader = iconRemoteImageBehaviour.Get()) loader->udpateToDefaultTexture();
}

// Puts a card in the slot, or with refreshLock set leaves the card alone and only works out the
// lock again. The result is the card that was pushed out: placing A in a fresh slot returns
// nothing, then placing B returns A.
std::optional<Card> ContestFieldCard::SetFieldCardData(const Card& card, bool isLocked, bool refreshLock, bool created) {
    SetShown(dataObject, true);
    if (engine::RawImage* icon = CardIcon.Get()) icon->SetEnabled(true);
    if (engine::Button* b = button.Get()) b->interactable = true;
    SetShown(lockImage, false);
    if (engine::Image* image = slotImage.Get()) image->raycastTarget = true;
    SetShown(showCard, true);
    isLocked_Status = false;
    // Only ever switched on here: a later call with created false leaves the slot marked as part
    // of the saved team. OnTeam clears the mark when the saved team has no card for the slot.
    if (created) userTeamCard = true;
    if (!refreshLock) {
        // The old card must be kept before item is overwritten, since it is what the caller gets
        // back.
        if (item) prev_Card = item;
        item = card;
        hasPlaced = true;
        if (engine::RawImage* icon = CardIcon.Get()) icon->raycastTarget = true;
        if (engine::Image* plus = plusImage.Get()) plus->SetEnabled(false);
        if (engine::Object* highlight = selec_Bg.Get()) highlight->SetAsFirstSibling();
        if (RemoteImageBehaviour* loader = iconRemoteImageBehaviour.Get()) loader->Load(card.thmb_img, true);
    }
    // Hidden for an ordinary card; lockPlayerCard shows it again together with the lock image, so
    // this has to come before the lock step.
    SetShown(dataObject, false);
    // A lock is applied only to a card of the saved team. A card just placed by the user stays
    // movable even when isLocked is true.
    if (isLocked && userTeamCard) {
        hasPlaced = true;
        isLocked_Status = true;
        lockPlayerCard();
        if (engine::Image* plus = plusImage.Get()) plus->SetEnabled(false);
    }
    return prev_Card;
}

// Does nothing for an empty slot or an unsaved card, so lockCards can call it without checking
// either. The slot stops taking touches through both its image and its button.
void ContestFieldCard::lockPlayerCard() {
    if (!hasPlaced || !userTeamCard) return;
    isLocked_Status = true;
    SetShown(dataObject, true);
    SetShown(lockImage, true);
    if (engine::Image* image = slotImage.Get()) image->raycastTarget = false;
    if (engine::Button* b = button.Get()) b->interactable = false;
}

// Empties the slot and leaves it open for a card. Both item and prev_Card are dropped, so the next
// placement reports nothing displaced. userTeamCard is left as it was.
void ContestFieldCard::SetToDefaultValues() {
    SetShown(dataObject, true);
    SetShown(lockImage, false);
    if (engine::Image* image = slotImage.Get()) image->raycastTarget = true;
    if (engine::Image* plus = plusImage.Get()) plus->SetEnabled(true);
    if (engine::Button* b = button.Get()) b->interactable = true;
    ReleaseTexture();
    if (engine::RawImage* icon = CardIcon.Get()) {
        icon->raycastTarget = true;
        icon->SetEnabled(false);
    }
    item.reset();
    prev_Card.reset();
    hasPlaced = isLocked_Status = false;
    SetShown(showCard, false);
}

// Shows the slot as closed, with the lock image and no input, for a contest that is not running.
// The stored item and hasPlaced are not changed, unlike in SetToDefaultValues.
void ContestFieldCard::DisableCardTouches() {
    if (engine::RawImage* icon = CardIcon.Get()) icon->SetEnabled(false);
    SetShown(dataObject, true);
    SetShown(showCard, false);
    if (engine::Image* image = slotImage.Get()) image->raycastTarget = false;
    if (engine::Button* b = button.Get()) b->interactable = false;
    SetShown(lockImage, true);
}

// Clears the slot after its card was taken out. Compared with SetToDefaultValues it leaves the
// button and isLocked_Status untouched, and keeps the icon enabled but deaf to touches.
void ContestFieldCard::removeCardPutBack() {
    SetShown(dataObject, true);
    SetShown(lockImage, false);
    if (engine::Image* image = slotImage.Get()) image->raycastTarget = true;
    if (engine::RawImage* icon = CardIcon.Get()) icon->raycastTarget = false;
    if (engine::Image* plus = plusImage.Get()) plus->SetEnabled(true);
    ReleaseTexture();
    item.reset();
    prev_Card.reset();
    hasPlaced = false;
    SetShown(showCard, false);
}

void ContestFieldCard::UnlockPlayerCard() {
    // A filled slot keeps its lock; only an empty one is opened here.
    if (hasPlaced) return;
    SetShown(dataObject, false);
    SetShown(lockImage, false);
    if (engine::Image* image = slotImage.Get()) image->raycastTarget = true;
    if (engine::RawImage* icon = CardIcon.Get()) icon->raycastTarget = true;
}

void ContestFieldCard::OnSelectCard() { SetShown(selec_Bg, true); }

void ContestFieldCard::OnDisable() { SetShown(selec_Bg, false); }

void ContestFieldCard::OnSelectCardInfo() {
    // An empty slot has no card to show, so the tap is ignored.
    if (item) MyTeamController::OpenCardInLarge(this, *item);
}

void MyTeamController::OpenCardInLarge(engine::Component* host, const Card& card) {
    // The large card would cover the tutorial's steps, so it stays closed until the tutorial is
    // done.
    if (TutorialPending()) return;
    contestflow::PlaySound(ESoundEffect::trade_card_select);
    // The flag is set on a copy, so the card held by the slot or list does not change.
    Card copy = card;
    copy.haveIt = true;
    CardViewLauncher::OpenBigCardAsync(host, copy, false, true);
}

// ---- The builder ----

void MyTeamController::Awake() {
    VeltraBase::Awake();
    // Each of the three request functions gets its default only when none is set yet, so one
    // assigned before Awake stays in use.
    if (!fetchTeam)
        fetchTeam = [](std::function<void(bool, const ContestTeam&)> done) {
            if (API::APIHandler* client = contestflow::Client())
                client->getcreatedTeam(true, platform::PlayerPrefs::GetString(ContestsConst::team_id), std::move(done));
        };
    if (!fetchEligible) {
        engine::Ref<MyTeamController> self(this);
        fetchEligible = [self](const std::string& position, int page, int limit, std::function<void(bool, const std::vector<Card>&)> done) {
            API::APIHandler* client = contestflow::Client();
            // Answering with a failure, rather than not at all, lets AskPage clear isCalling and
            // release the spinner.
            if (!client || !self) return done(false, {});
            // filterBody is read at the moment of the request, so a filter or keyword changed
            // after Awake takes effect on the next page.
            client->getAllEligibleCardsNew(self->filterBody, true, position, page, limit,
                                           platform::PlayerPrefs::GetString(ContestsConst::contest_id), std::move(done));
        };
    }
    if (!saveTeam)
        saveTeam = [](const platform::Json& body, std::function<void(bool, const createTeamID&)> done) {
            API::APIHandler* client = contestflow::Client();
            if (!client) return done(false, createTeamID{});
            client->createTeam(body, true, std::move(done));
        };
}

// ---- Slot choice ----

void MyTeamController::setTagName(engine::Object* slot) {
    // A tap is dropped while a page is on its way, and a second tap on the same slot asks for
    // nothing. OnEnable and OnDisable reset preposObject, so the first tap of a new showing
    // counts.
    if (!slot || isCalling || preposObject.Get() == slot) return;
    if (TutorialPending())
        if (ContestTutorial* tutorial = ContestTutorialHandler::Tutorial()) tutorial->DisableTutorial();
    preposObject = slot;
    if (engine::Text* hint = topOnPostion.Get()) hint->GetObject()->SetActive(false);
    auto* field = slot->GetComponent<ContestFieldCard>();
    // A locked slot cannot be refilled, so the tap opens its card instead and the current list
    // stays.
    if (field && field->isLocked_Status) return field->OnSelectCardInfo();
    items = allEligibleCards;
    showHIglightedImage(slot);
    tagName = slot->Name();
    flexName.clear();
    // A slot with a toggle reacts only when it is switched on. The tap that turns it off ends
    // here, before tagName_sub and the paging state change.
    if (auto* toggle = slot->GetComponent<engine::Toggle>(); toggle && !toggle->IsOn()) return;
    tagName_sub = tagName;
    getAllEligibleCardsPostions();
    selectedPosCards.clear();
    spinner_ = SpinnerHold::Take();
    // A new slot starts from its first page; both values may be left over from the slot before.
    pageNo = 0;
    isPagingOver = false;
    engine::Ref<MyTeamController> self(this);
    Invoke("getAllEligibleCards", kEligibleDelay, [self] {
        if (self) self->getAllEligibleCards();
    });
}

// Collects the slots that fit tagName_sub, lights them up and writes the drag hint. A slot with an
// empty label is passed over.
void MyTeamController::getAllEligibleCardsPostions() {
    eligiblePos.clear();
    for (const TeamSlot& slot : kTeamSlots)
        if (tagName_sub == slot.name && *slot.label) {
            udpatePositionText(slot.label);
            eligiblePos.push_back(slot.name);
            if (ContestFieldCard* field = Slot(slot.name)) SetShown(field->selec_Bg, true);
        }
}

void MyTeamController::udpatePositionText(const std::string& code) {
    // Only these three codes are shortened, so "mf1" reads as MF in the hint, while a label that
    // is already MF passes through unchanged.
    const std::string c = code == "mf1" ? "MF" : code == "df1" ? "DF" : code == "fw1" ? "FW" : code;
    if (engine::Text* t = postionDrag.Get()) t->text = contestflow::Text("DragDropPlayerCard") + " " + c + " " + contestflow::Text("Position");
}

// Clears the highlight of every slot first, so at most one stays lit. Passing null just clears
// them.
void MyTeamController::showHIglightedImage(engine::Object* slot) {
    for (auto& ref : allPositionObjects)
        if (ContestFieldCard* field = ref.Get()) SetShown(field->selec_Bg, false);
    if (auto* field = slot ? slot->GetComponent<ContestFieldCard>() : nullptr) SetShown(field->selec_Bg, true);
}

void MyTeamController::getAllEligibleCards() {
    // preTab is the position whose list arrived last. When it equals tagName_sub there is nothing
    // new to ask, and the spinner taken in setTagName is dropped after a short delay instead.
    if (contest_id.empty() || tagName_sub.empty() || preTab == tagName_sub || !fetchEligible) {
        isCalling = false;
        engine::Ref<MyTeamController> self(this);
        Invoke("RemoveAlertAfterDelay", kEligibleDelay, [self] {
            if (self) self->RemoveAlertAfterDelay();
        });
        return;
    }
    AskPage(true);
}

// Asks for a page that adds to the list. Callers that want a fresh result clear allEligibleCards
// first, because AskPage replaces an empty list rather than appending to it.
void MyTeamController::DelayedSearch() {
    if (!fetchEligible || tagName_sub.empty()) return;
    spinner_ = SpinnerHold::Take();
    AskPage(false);
}

// One page at a time: a row bound again while a page is on its way asks for nothing more.
bool MyTeamController::OnAPICall() {
    if (isPagingOver || isCalling) return true;
    // OnApplyFilter replaces filterBody as a whole, so the typed keyword is copied in again before
    // the next page is requested.
    if (!keyword.empty()) filterBody.attributes.keyword = keyword;
    DelayedSearch();
    return true;
}

// Requests one page for tagName_sub and merges the reply. With a limit of 20, say, replies of 20,
// 20 and 7 cards move pageNo from 0 to 1, 2 and 3; the short last page then ends paging and sets
// pageNo back to 0.
void MyTeamController::AskPage(bool first) {
    // Set before the request, since fetchEligible may answer before it returns, as the default
    // does when there is no client.
    isCalling = true;
    engine::Ref<MyTeamController> self(this);
    const uint64_t serial = serial_;
    // Kept by value because tagName_sub can change while the request runs; preTab must name the
    // position that was asked for.
    const std::string position = tagName_sub;
    fetchEligible(position, pageNo, pageLimit, [self, serial, first, position](bool ok, const std::vector<Card>& cards) {
        MyTeamController* builder = self.Get();
        // OnDisable and getTeam both advance serial_, so a page requested before either of them is
        // not merged into the list.
        if (!builder || builder->serial_ != serial) return;
        builder->isCalling = false;
        builder->spinner_.Release();
        // After a failure pageNo and the list are unchanged, so the next call asks for the same
        // page again.
        if (!ok) return;
        builder->preTab = position;
        if (first || builder->allEligibleCards.empty()) builder->allEligibleCards = cards;
        else builder->allEligibleCards.insert(builder->allEligibleCards.end(), cards.begin(), cards.end());
        if (!cards.empty()) {
            ++builder->pageNo;
            if (first && TutorialPending()) builder->ShowTutorialForCardPlacement(builder->tagName_sub);
        }
        // A page shorter than the limit is the last one. A total that divides evenly needs one
        // more request, which comes back empty and ends paging too.
        if (static_cast<int>(cards.size()) < pageLimit) {
            builder->isPagingOver = true;
            builder->pageNo = 0;
        }
        builder->filterCards();
    });
}

// Rebuilds the shown list from allEligibleCards, so it can run after each change to the team, the
// locked clubs or the pages. Nothing is fetched, and a player returned to the list shows up again
// without a new request.
void MyTeamController::filterCards() {
    items = allEligibleCards;
    selectedPosCards.clear();
    auto has = [](const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    for (const Card& card : allEligibleCards) {
        // Matching by player rather than by card hides every card of a player who is already in
        // the team, and not just the copy that was placed.
        if (has(removedCards, card.plyrId) || ClubLocked(card.tmId)) continue;
        // Pages can repeat a card; the first one wins. Cards with c_id 5, 5 and 8 leave 5 and 8.
        if (std::any_of(selectedPosCards.begin(), selectedPosCards.end(), [&](const Card& c) { return c.c_id == card.c_id; })) continue;
        selectedPosCards.push_back(card);
    }
    // The filter stays unavailable until the grid has cards and a slot is chosen.
    if (CommonFilterAndSort* filter = handler.Get()) filter->canShow = false;
    const ContestManager* panel = Panel();
    const bool running = panel && panel->hasContest;
    ShowGridObjects(!selectedPosCards.empty(), running);
    if (selectedPosCards.empty()) {
        showHIglightedImage(nullptr);
    } else if (running) {
        if (ContestCardsTable* grid = contestCardsScroll.Get()) {
            grid->SetData(selectedPosCards, true);
            grid->Refresh();
        }
        if (CommonFilterAndSort* filter = handler.Get()) filter->canShow = !tagName_sub.empty();
    }
    spinner_.Release();
}

// The grid needs both cards and a running contest. A running contest without cards shows the
// no-cards text, and no running contest shows noContest whatever the cards are; in both of these
// cases the button for more packs appears.
void MyTeamController::ShowGridObjects(bool cards, bool running) {
    if (engine::Button* more = getMorePacks.Get()) more->GetObject()->SetActive(!cards || !running);
    SetShown(contesCardsObject, cards && running);
    SetShown(noCardsText, !cards && running);
    SetShown(noContest, !running);
}

bool MyTeamController::ClubLocked(int32_t club) const {
    const ContestManager* panel = Panel();
    // Outside a contest panel no club counts as locked.
    return panel && std::find(panel->teamIds.begin(), panel->teamIds.end(), club) != panel->teamIds.end();
}

void MyTeamController::RemoveAlertAfterDelay() {
    isCalling = false;
    spinner_.Release();
}

void MyTeamController::OnApplyFilter(const FilterBody& body) {
    HideFilterLater();
    pageNo = 0;
    isPagingOver = false;
    filterBody = body;
    // Emptied so that the filtered page replaces the old cards instead of joining them.
    allEligibleCards.clear();
    DelayedSearch();
}

void MyTeamController::OnSearchWithFilterEnter(const std::string& text) {
    if (preTab.empty()) return;  // no list received yet
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Only leading white space is cut: "  Ron " becomes "Ron ". Text made of nothing but white
    // space gives an empty keyword, which takes the search off again.
    keyword = first == std::string::npos ? std::string() : text.substr(first);
    filterBody.attributes.keyword = keyword;
    CommonFilterAndSort* filter = handler.Get();
    // The keyword is kept even when no search may run yet, so it applies to the next request.
    if (!filter || !filter->canShow) return;
    pageNo = 0;
    isPagingOver = false;
    allEligibleCards.clear();
    DelayedSearch();
}

// For players of the saved team. They are hidden from the list but not entered in temporaryCards,
// since they are no unsaved change for OnDisable to reverse.
void MyTeamController::checkAndRemoveusedCards(const Card& card) {
    if (std::find(removedCards.begin(), removedCards.end(), card.plyrId) == removedCards.end()) removedCards.push_back(card.plyrId);
}

std::vector<TeamDetailsModel> MyTeamController::GetTeamData() const {
    std::vector<TeamDetailsModel> teams;
    const SharedRoot* root = RootAccess::Root();
    if (!root) return teams;
    for (const TeamDetailsModel& team : root->allTeams)
        if (!ClubLocked(team.id)) teams.push_back(team);
    return teams;
}

namespace {
// Adds an id that is missing, removes one that is there.
void Toggle(std::vector<int32_t>& ids, int32_t id) {
    // Calling this twice with the same id cancels out. In temporaryCards that means a player
    // placed and taken back again leaves nothing to undo.
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) ids.push_back(id);
    else ids.erase(it);
}
void Remove(std::vector<int32_t>& ids, int32_t id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }
}  // namespace

// Books a placement and, for a swap, the card it pushed out. If the saved team has player 12 and
// player 30 takes his slot, removedCards goes from 12 to 30 and temporaryCards holds both.
// Toggling both ids in OnDisable then brings removedCards back to 12.
void MyTeamController::MarkPlaced(const Card& placed, const std::optional<Card>& displaced) {
    // A player already counted as placed is not toggled again, which would wrongly cancel his
    // entry in temporaryCards.
    if (std::find(removedCards.begin(), removedCards.end(), placed.plyrId) == removedCards.end()) {
        removedCards.push_back(placed.plyrId);
        Toggle(temporaryCards, placed.plyrId);
    }
    if (displaced) {
        Remove(removedCards, displaced->plyrId);
        Toggle(temporaryCards, displaced->plyrId);
    }
    // Runs after both lists are settled, so the placed player leaves the grid and the displaced
    // one returns in a single pass.
    filterCards();
    if (SharedRoot* root = RootAccess::Root()) root->isTeamUpdated = true;
}

// The reverse of MarkPlaced for a card taken out without a replacement. Taking out a card is a
// change worth saving too, so the save control is enabled here.
void MyTeamController::MarkReturned(const Card& card) {
    Remove(removedCards, card.plyrId);
    Toggle(temporaryCards, card.plyrId);
    if (engine::Button* save = udpateButton.Get()) save->interactable = true;
    filterCards();
    if (SharedRoot* root = RootAccess::Root()) root->isTeamUpdated = true;
}

void MyTeamController::MarkCardTouched() {
    // The flag lives in SharedRoot, so it is not tied to this object and is shared by all who read
    // it there.
    if (SharedRoot* root = RootAccess::Root()) root->cardTouched = true;
}

bool MyTeamController::CardTouched() const {
    const SharedRoot* root = RootAccess::Root();
    return root && root->cardTouched;
}

// ---- The contest tutorial ----

bool MyTeamController::TutorialPending() { return ContestTutorial::ShowTutorial(); }

void MyTeamController::ShowContestTutorial() {
    if (!TutorialPending()) return;
    // Outside a running contest there is no slot to practise on, so the tutorial counts as done.
    if (!isActiveContest) return ContestTutorial::MarkCompleted();
    ContestTutorial* tutorial = ContestTutorialHandler::Tutorial();
    if (!tutorial || !fetchEligible) return;
    tutorial->GetObject()->SetActive(true);
    // A hold of its own, shared with the reply, keeps the spinner up until the answer even if
    // spinner_ is released meanwhile.
    auto hold = std::make_shared<SpinnerHold>(SpinnerHold::Take());
    engine::Ref<MyTeamController> self(this);
    fetchEligible("all", pageNo, pageLimit, [self, hold](bool ok, const std::vector<Card>& cards) {
        hold->Release();
        MyTeamController* builder = self.Get();
        if (!builder) return;
        ContestTutorial* t = ContestTutorialHandler::Tutorial();
        // A failed request only hides the tutorial, which stays pending for another try. A
        // successful reply without cards marks it completed, because the player has nothing to
        // place.
        if (!ok) {
            if (t) t->GetObject()->SetActive(false);
            return;
        }
        if (cards.empty()) {
            if (t) t->GetObject()->SetActive(false);
            if (TutorialPending()) ContestTutorial::MarkCompleted();
            return;
        }
        // The first card decides which position the tutorial points at, so the player is sure to
        // own a card for it.
        builder->ShowTutorialForPositionSelection(cards.front().PlayerPosition());
        ++builder->pageNo;
        if (static_cast<int>(cards.size()) < pageLimit) {
            builder->isPagingOver = true;
            builder->pageNo = 0;
        }
    });
}

// Maps a card's position to the one slot used for teaching it: a DF card leads to df2 with step 1.
// A code outside the table shows nothing.
void MyTeamController::ShowTutorialForPositionSelection(const std::string& code) {
    static const struct {
        const char* code;
        const char* slot;
        int step;
    } kSteps[] = {{"GK", "gk", 0}, {"DF", "df2", 1}, {"MF", "mf2", 2}, {"FW", "fw1", 3}};
    ContestTutorial* tutorial = ContestTutorialHandler::Tutorial();
    for (const auto& s : kSteps) {
        if (code != s.code) continue;
        ContestFieldCard* slot = Slot(s.slot);
        if (!tutorial || !slot) return;
        tutorialObj = slot->GetObject();
        // Each slot stands on its own in the field, so the slot itself is lifted.
        tutorial->ShowContestTutorial(ContestTutorialState::PositionSelect, {slot->GetObject()}, s.step);
        return;
    }
}

void MyTeamController::ShowTutorialForCardPlacement(const std::string& slotName) {
    // Only the slots that the position step can point at have a placement step.
    if (slotName != "gk" && slotName != "df2" && slotName != "mf2" && slotName != "fw1") return;
    ContestTutorial* tutorial = ContestTutorialHandler::Tutorial();
    ContestFieldCard* slot = Slot(slotName);
    if (!tutorial || !slot) return;
    tutorial->ShowContestTutorial(ContestTutorialState::PlaceCard, {contesCardsObject.Get(), slot->GetObject()});
}

// Searched for on each call, so it follows the current parent. It is null outside a contest panel,
// and callers have to check.
ContestManager* MyTeamController::Panel() const { return GetObject()->GetComponentInParent<ContestManager>(); }

// allPositionObjects runs parallel to kTeamSlots: the entry at an index is the slot of that name,
// and OnTeam relies on the same order. An unknown name gives null.
ContestFieldCard* MyTeamController::Slot(const std::string& name) const {
    for (size_t i = 0; i < kTeamSlots.size(); ++i)
        if (name == kTeamSlots[i].name) return allPositionObjects[i].Get();
    return nullptr;
}

// A null key still shows the text object, but with empty text.
void MyTeamController::ShowHint(const char* key) {
    if (engine::Text* t = topOnPostion.Get()) {
        t->text = key ? contestflow::Text(key) : std::string();
        t->GetObject()->SetActive(true);
    }
}

void MyTeamController::OnEnable() {
    spinner_ = SpinnerHold::Take();
    contest_id = platform::PlayerPrefs::GetString(ContestsConst::contest_id);
    SetShown(NoContests, false);
    season_id = platform::PlayerPrefs::GetString(ContestsConst::season_id);
    ContestManager* panel = Panel();
    if (panel) {
        // The panel's kick-off chain locks through this builder.
        engine::Ref<MyTeamController> self(this);
        panel->lockCards = [self](bool toFilter) {
            if (self) self->lockCards(toFilter);
        };
        // Hands out a pointer to the live list rather than a copy. It is good only while this
        // builder exists, so the panel should ask again each time instead of keeping it.
        panel->selectedPosCards = [self]() -> const std::vector<Card>* { return self ? &self->selectedPosCards : nullptr; };
        const std::string status = platform::PlayerPrefs::GetString(ContestsConst::contest_status);
        isActiveContest = status == ContestsConst::RUNNING;
        isScheduled = status == ContestsConst::SCHEDULED;
        ShowHint(isActiveContest ? "TapOnAnyPosition" : isScheduled ? nullptr : "ContestCompleted");
        if (isScheduled) {
            // The panel's schedule may belong to another contest. The timer runs only when the id
            // matches and that entry is still scheduled; otherwise the not-started text appears
            // with no time.
            const bool counts = panel->scheduled && panel->scheduled->contest_id == contest_id &&
                                panel->scheduled->status == ContestsConst::SCHEDULED;
            if (engine::Text* t = noContestText.Get()) t->text = contestflow::Text(counts ? "NextContestStartsIn" : "ContestNotStarted");
            if (!counts)
                if (engine::Text* t = timerText.Get()) t->text.clear();
            SetShown(NoContests, true);
            if (counts) RemainingTime();
            spinner_.Release();
        } else {
            // Forgotten until the reply brings it again, since an empty team_id makes the next
            // save count as the first one.
            team_id.clear();
            getTeam(false);
        }
    } else {
        spinner_.Release();
    }
    preposObject = engine::Ref<engine::Object>();
}

void MyTeamController::OnDisable() {
    // While the countdown runs, OnEnable has asked for no team, so stopping the timer is enough.
    if (IsInvoking("countDown")) {
        CancelInvoke("countDown");
        return;
    }
    preposObject = engine::Ref<engine::Object>();
    tagName.clear();
    tagName_sub.clear();
    flexName.clear();
    eligiblePos.clear();
    if (engine::Text* t = postionDrag.Get()) t->text.clear();
    keyword.clear();
    filterBody.attributes.keyword.clear();
    // OnTeam fills this again from the saved team, so placements from this showing do not leak
    // into a later save.
    teamDetailsObject.Clear();
    // Replies still on their way now carry an old serial and are ignored.
    ++serial_;
    spinner_.Release();
    // Placements and removals not saved are undone; the slots refill from the saved team next time.
    const SharedRoot* root = RootAccess::Root();
    if (!temporaryCards.empty() && root && root->isTeamUpdated) {
        // Toggling works for both kinds of change: a player placed since the last save is in
        // removedCards and gets dropped, and one taken out is missing and gets added back.
        for (int32_t id : temporaryCards) Toggle(removedCards, id);
        temporaryCards.clear();
        filterCards();
    }
}

void MyTeamController::Start() {
    VeltraBase::Start();
    if (engine::Object* grid = contesCardsObject.Get()) contestCardsScroll = grid->GetComponent<ContestCardsTable>();
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(CommonFilterAndSort::kPrefab) : nullptr;
    engine::Object* o = prefab ? engine::Instantiate(prefab, GetObject()) : nullptr;
    CommonFilterAndSort* panel = o ? o->GetComponent<CommonFilterAndSort>() : nullptr;
    // Without the filter panel the builder still works, since the uses of handler test for null.
    if (!panel) return;
    engine::RectTransform::Ensure(o)->SetLocalPosition({0, kFilterY, 0});
    handler = panel;
    engine::Ref<MyTeamController> self(this);
    panel->filterApply = [self](const FilterBody& body) {
        if (self) self->OnApplyFilter(body);
    };
    panel->SetType(FilterType::Contest, kFilterY, false, 0, 1, GetTeamData());
    // Hung below the tab its top would cover the save control: it shows only while opened.
    o->SetActive(false);
}

void MyTeamController::OpenFilter() {
    CommonFilterAndSort* filter = handler.Get();
    if (!filter || !filter->canShow) return;
    // The panel is switched on before it moves, because it is kept inactive while closed. If this
    // call closed it, it is switched off again once the slide is over.
    filter->GetObject()->SetActive(true);
    filter->MoveFilter();
    if (!filter->isShowing) HideFilterLater();
}

void MyTeamController::HideFilterLater() {
    engine::Ref<MyTeamController> self(this);
    // The wait is slightly longer than the slide, so the panel is not cut off while moving.
    // isShowing is tested again at the end, which leaves a panel reopened in the meantime alone.
    Invoke("HideFilter", CommonFilterAndSort::kSlideSeconds + 0.05f, [self] {
        CommonFilterAndSort* filter = self ? self->handler.Get() : nullptr;
        if (filter && !filter->isShowing) filter->GetObject()->SetActive(false);
    });
}

void MyTeamController::OnDestroy() {
    if (CommonFilterAndSort* panel = handler.Get()) panel->filterApply = nullptr;
    VeltraBase::OnDestroy();
}

void MyTeamController::getTeam(bool refreshLock) {
    spinner_ = SpinnerHold::Take();
    if (!fetchTeam) return;
    engine::Ref<MyTeamController> self(this);
    // Advancing serial_ also cancels the replies of earlier requests, both for the team and for
    // pages of cards.
    const uint64_t serial = ++serial_;
    fetchTeam([self, serial, refreshLock](bool ok, const ContestTeam& team) {
        // A reply for an earlier showing is no part of this one.
        if (MyTeamController* builder = self.Get(); builder && builder->serial_ == serial) builder->OnTeam(ok, team, refreshLock);
    });
}

// Fills the slots from the saved team. A failed request and a player without a team are treated
// alike: the slots are opened if the contest is running and closed if not, and the tutorial gets
// its chance.
void MyTeamController::OnTeam(bool ok, const ContestTeam& team, bool refreshLock) {
    spinner_.Release();
    if (!ok || team.team_id.empty()) {
        team_id.clear();
        for (auto& slot : allPositionObjects)
            if (ContestFieldCard* s = slot.Get()) {
                if (isActiveContest) s->SetToDefaultValues();
                else s->DisableCardTouches();
            }
        ShowContestTutorial();
        return;
    }
    team_id = team.team_id;
    ContestManager* panel = Panel();
    for (size_t i = 0; i < kTeamSlots.size(); ++i) {
        ContestFieldCard* slot = allPositionObjects[i].Get();
        const Card* card = CardOfSlot(team, kTeamSlots[i].name);
        if (!slot || !card) continue;
        // A card with no position stands for a slot left empty in the saved team.
        if (!card->plyrPos.empty()) {
            // A card is locked by its own flag or because its club is among the panel's locked
            // ones.
            lockCard = card->locked || (panel && std::find(panel->teamIds.begin(), panel->teamIds.end(), card->tmId) != panel->teamIds.end());
            slot->SetFieldCardData(*card, !isActiveContest || lockCard, refreshLock, true);
            // setPositionData gets no slot name here and falls back to tagName, so it must be set
            // first.
            tagName = kTeamSlots[i].name;
            setPositionData(*card, false, "");
            checkAndRemoveusedCards(*card);
        } else {
            slot->userTeamCard = false;
            if (isActiveContest) slot->SetToDefaultValues();
            else slot->DisableCardTouches();
        }
    }
    lockCards(false);
    // A player who already has a saved team does not need the tutorial.
    if (TutorialPending()) ContestTutorial::MarkCompleted();
}

// Enters the card in the body to be saved. A pending flexName decides the slot first, then the
// slot argument, then the tagName already set. animate is true for a placement by the user; a fill
// from the saved team passes false and so neither moves the tutorial on nor enables saving.
void MyTeamController::setPositionData(const Card& card, bool animate, const std::string& slot) {
    if (!slot.empty()) tagName = slot;
    if (!flexName.empty()) {
        tagName = flexName;
        // Used once, so the next placement does not land in the same flex slot.
        flexName.clear();
    }
    addTeamPlayerPosition(card, tagName);
    if (!animate) return;
    if (TutorialPending())
        if (ContestTutorial* tutorial = ContestTutorialHandler::Tutorial()) {
            tutorial->DisableTutorial();
            if (engine::Object* grid = contesCardsObject.Get()) {
                if (auto* raycaster = grid->GetComponent<engine::GraphicRaycaster>()) engine::Destroy(raycaster);
                if (auto* canvas = grid->GetComponent<engine::Canvas>()) engine::Destroy(canvas);
            }
            if (engine::Button* save = udpateButton.Get()) tutorial->ShowContestTutorial(ContestTutorialState::UpdateTeam, {save->GetObject()});
        }
    if (engine::Button* save = udpateButton.Get()) save->interactable = true;
}

// The card always leaves the body to be saved. Whether it rejoins the list depends on tagName, the
// slot whose cards are listed: a FW card taken out while MF cards are listed is not added. The
// grid changes only at the next filterCards, which MarkReturned runs.
void MyTeamController::removeCardFromPos(const std::string& slot, const Card& card) {
    teamDetailsObject.removeCardFromPos(slot);
    // Back in the list when the listed slot is a fixed one of the card's position; once, though the backend lists it too.
    for (const TeamSlot& fixed : kTeamSlots) {
        if (tagName != fixed.name || std::string(fixed.position) == ContestsConst::flex) continue;
        if (card.PlayerPosition() != fixed.label) return;
        if (std::none_of(allEligibleCards.begin(), allEligibleCards.end(), [&](const Card& c) { return c.c_id == card.c_id; }))
            allEligibleCards.push_back(card);
        return;
    }
}

void MyTeamController::addTeamPlayerPosition(const Card& card, const std::string& slot) { teamDetailsObject.addTeamPlayerPosition(card, slot); }

void MyTeamController::createandUpdateTeam() {
    // A second tap during a save would send the team twice.
    if (saving_) return;
    if (TutorialPending())
        if (ContestTutorial* tutorial = ContestTutorialHandler::Tutorial()) {
            tutorial->DisableTutorial();
            tutorial->tutorialComplete();
        }
    SharedRoot* root = RootAccess::Root();
    // The flag is cleared before the request, and its old value is kept so that a failed save can
    // put it back.
    const bool wasUpdated = root && root->isTeamUpdated;
    if (root) root->isTeamUpdated = false;
    contest_id = platform::PlayerPrefs::GetString(ContestsConst::contest_id);
    season_id = platform::PlayerPrefs::GetString(ContestsConst::season_id);
    if (root && root->dataHandler && root->dataHandler->userDataModel)
        teamDetailsObject.SetUser(root->dataHandler->userDataModel->nick_name, root->dataHandler->userDataModel->profile_picture);
    teamDetailsObject.SetVip(ShellRoot::IsVIPEnabled());
    if (engine::Button* save = udpateButton.Get()) save->interactable = false;
    if (contest_id.empty() || season_id.empty()) return;
    teamDetailsObject.SetWeek(contest_id, season_id);
    if (!saveTeam) return;
    spinner_ = SpinnerHold::Take();
    // Set before the call, because saveTeam may answer at once; set afterwards, it would stay true
    // and block later saves.
    saving_ = true;
    engine::Ref<MyTeamController> self(this);
    // Taken before the request, since OnSaved stores the new team_id and the difference between
    // creating and updating would be lost.
    const bool firstSave = team_id.empty();
    saveTeam(teamDetailsObject.Json(), [self, firstSave, wasUpdated](bool ok, const createTeamID& reply) {
        MyTeamController* builder = self.Get();
        if (!builder) return;
        builder->saving_ = false;
        // A failed save keeps the edits unsaved and the save control usable, so the user can try again.
        if (!ok) {
            if (SharedRoot* r = RootAccess::Root()) r->isTeamUpdated = wasUpdated;
            if (engine::Button* save = builder->udpateButton.Get()) save->interactable = true;
        }
        builder->OnSaved(ok, reply, firstSave);
    });
}

void MyTeamController::OnSaved(bool ok, const createTeamID& reply, bool firstSave) {
    spinner_.Release();
    if (!ok) return;
    // What was saved is no longer undone when the tab is hidden.
    temporaryCards.clear();
    ContestManager* panel = Panel();
    if (panel) panel->isContestJoined = true;
    platform::Services::InstallAttribution().TrackEvent(AttributionEvents::contest_team_added, {{"af_team", "1"}});
    const std::string name = panel && panel->Current_contestData ? panel->Current_contestData->contest_name : std::string();
    if (firstSave)
        AnalyticsManager::FireAnalyticsEvent("ContestParticipation",
                                             {{"ContestName", name}, {"ContestType", panel && panel->isFreeContest ? "Free" : "Paid"}});
    // Without an id there is nothing to store or load again, so the id known so far is kept.
    if (reply.team_id.empty()) return;
    team_id = reply.team_id;
    // Stored before getTeam, because the default fetchTeam reads the id from the preferences.
    platform::PlayerPrefs::SetString(ContestsConst::team_id, team_id);
    // Loading the team again marks its cards as saved ones, which is what lets lockPlayerCard lock
    // them.
    getTeam(false);
    if (!firstSave) AnalyticsManager::FireAnalyticsEvent("ContestUpdation", {{"ContestName", name}});
}

// Locks the placed cards whose club is on the panel's list. Cards not yet saved are passed over by
// lockPlayerCard. With toFilter set, the cards of those clubs leave the grid as well.
void MyTeamController::lockCards(bool toFilter) {
    ContestManager* panel = Panel();
    if (!panel) return;
    for (auto& ref : allPositionObjects)
        if (ContestFieldCard* slot = ref.Get(); slot && slot->item &&
                                                std::find(panel->teamIds.begin(), panel->teamIds.end(), slot->item->tmId) != panel->teamIds.end())
            slot->lockPlayerCard();
    if (toFilter) filterCards();
}

// Splits the time left into the three counters that countDown works down. A scheduleTime of 3662
// gives ts 3661, which is 1 hour, 1 minute and 1 second. Without a panel ts is -1 and the counters
// start at 0.
void MyTeamController::RemainingTime() {
    ContestManager* panel = Panel();
    ts = (panel ? panel->scheduleTime : 0) - 1;
    if (!GetObject()->ActiveInHierarchy()) return;
    if (engine::Text* t = timerText.Get()) t->text = TeamCountdownText(ts);
    const int64_t total = std::max<int64_t>(0, ts);
    hours = static_cast<int>(total / 3600);
    minutes = static_cast<int>(total / 60 % 60);
    seconds = static_cast<int>(total % 60);
    // A timer left from an earlier call would otherwise run beside the new one and count two
    // seconds at a time.
    CancelInvoke("countDown");
    engine::Ref<MyTeamController> self(this);
    InvokeRepeating("countDown", 0, 1, [self] {
        if (self) self->countDown();
    });
}

void MyTeamController::countDown() {
    if (!CountDownOneSecond(hours, minutes, seconds)) {
        // The week has started.
        CancelInvoke("countDown");
        SetShown(NoContests, false);
        isActiveContest = true;
        isScheduled = false;
        // filterCards and ShowGridObjects read this flag, so the grid can appear without opening
        // the panel again.
        if (ContestManager* panel = Panel()) panel->hasContest = true;
        ShowHint("TapOnAnyPosition");
        contest_id = platform::PlayerPrefs::GetString(ContestsConst::contest_id);
        ShowContestTutorial();
        return;
    }
    // The counters are joined back into seconds for the text: 1, 1 and 0 give 3660.
    if (engine::Text* t = timerText.Get()) t->text = TeamCountdownText(static_cast<int64_t>(hours) * 3600 + minutes * 60 + seconds);
}

// ---- Store links ----

void MyTeamController::goToStore() {
    AnalyticsManager::FireAnalyticsEvent("VisitStore", {{"VisitThrough", "ClickOnContest"}});
    SharedRoot* root = RootAccess::Root();
    if (!root) return;
    root->storeDriven = "ClickOnContest";
    root->ShowPopUp("", false, EPackType::Regular, nullptr, nullptr, CoverType::none);
}

void MyTeamController::OnBuyContestPacks() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (auto* bar = handler ? dynamic_cast<TopPanel*>(handler->topPanel.Get()) : nullptr) bar->LoadStoreScene();
}

// Leaves for the store, with a question first when something would be lost. Unsaved team changes
// are asked about first, then a free contest that is not joined yet; in all other cases the store
// opens directly.
void MyTeamController::LoadView() {
    AnalyticsManager::FireAnalyticsEvent("VisitStore", {{"VisitThrough", "ClickOnContest"}});
    if (engine::Text* t = postionDrag.Get()) t->text.clear();
    SharedRoot* root = RootAccess::Root();
    engine::Ref<MyTeamController> self(this);
    auto toStore = [self] {
        if (SharedRoot* r = RootAccess::Root()) r->storeDriven = "ClickOnContest";
        if (self) self->OnBuyContestPacks();
    };
    if (root && root->isTeamUpdated) {
        contestflow::Alert(contestflow::Upper("UpdateTeam"), contestflow::Text("UpdateContestTeam"), AlertType::Confirmation,
                           {contestflow::Text("Ok"), contestflow::Text("Cancel")}, [toStore](bool right) {
                               // The buttons are in opposite order in the two alerts: here the
                               // left one goes on to the store, while below the right one
                               // confirms.
                               if (!right) toStore();
                           });
        return;
    }
    ContestManager* panel = Panel();
    if (!panel || !panel->isFreeContest || panel->isContestJoined) return toStore();
    // A free contest not joined yet: leaving for the store gives the seat up.
    const std::string season = panel->seasonId;
    contestflow::Alert(contestflow::Text("Confirm"), contestflow::Text("QuitTheContest"), AlertType::Confirmation,
                       {contestflow::Text("Cancel"), contestflow::Text("Ok")}, [season](bool right) {
                           if (!right) return;
                           if (API::APIHandler* client = contestflow::Client()) client->UnReserveContest(season, false, nullptr);
                           ShellRoot::DismissAllSubviews();
                           ShellRoot::BackToPreviousScreen();
                       });
}

// ---- Flex slots ----

void MyTeamController::flexSelected(engine::Object* slot) {
    if (engine::Text* t = postionDrag.Get()) t->text.clear();
    hasFlexObject = true;
    flexSlot = slot;
    flexName = slot ? slot->Name() : std::string();
}

void MyTeamController::showFlexOptionsAlert(bool on) { SetShown(flexObject, on); }

// Must run after setTagName, which lights up the slots of the chosen position. This moves the
// highlight to the flex slot and makes it the only eligible one, while the listed cards still
// follow tagName_sub. hasFlexObject is used up, so a second call does nothing.
void MyTeamController::highlightFlexObject() {
    engine::Object* slot = flexSlot.Get();
    if (!hasFlexObject || !slot) return;
    eligiblePos.clear();
    showHIglightedImage(slot);
    const std::string name = slot->Name();
    if (name != ContestsConst::flex1_pos && name != ContestsConst::flex2_pos && name != ContestsConst::flex3_pos) {
        hasFlexObject = false;
        return;
    }
    eligiblePos = {name};
    udpatePositionText(tagName_sub);
    hasFlexObject = false;
}

void FlexSelectionCell::Load(const std::string& label, int index, engine::ToggleGroup* toggles,
                             std::function<void(FlexSelectionCell*)> callback) {
    Duration = label;
    Index = index;
    OnSelectCell = std::move(callback);
    if (!toggle) toggle = GetObject()->GetComponent<engine::Toggle>();
    if (engine::Toggle* t = toggle.Get()) {
        t->SetGroup(toggles);
        // Reset without notice, so that loading a cell does not report a choice.
        t->SetIsOnWithoutNotify(false);
    }
    SetView();
}

void FlexSelectionCell::SetView() {
    if (engine::Text* t = durationLabel.Get()) t->text = contestflow::Upper(Duration);
}

void FlexSelectionCell::OnToggleAction() {
    contestflow::PlaySound(ESoundEffect::button_tap);
    // Moving from one cell to another also switches the old one off; only the cell that is now on
    // reports itself.
    if (engine::Toggle* t = toggle.Get(); t && t->IsOn() && OnSelectCell) OnSelectCell(this);
}

// Builds the cells anew on each showing and forgets the last choice, so confirming without a tap
// cannot reuse it.
void FlexPosSelectionTable::OnEnable() {
    for (auto& cell : flexPos)
        if (engine::Object* o = cell.Get()) engine::Destroy(o);
    flexPos.clear();
    selectedCell = engine::Ref<FlexSelectionCell>();
    tagObject = engine::Ref<engine::Object>();
    engine::Object* parent = cellsCentent.Get();
    if (!parent || !durationCellCache) return;
    engine::Ref<FlexPosSelectionTable> self(this);
    // Labels and tags are paired by index and the shorter list sets the count: four labels with
    // three tags make three cells.
    for (size_t i = 0; i < playerPositions.size() && i < playerPositionsTags.size(); ++i) {
        engine::Object* o = engine::Instantiate(durationCellCache, parent);
        if (!o) continue;
        // The name is more than a label: the builder's setTagName reads it from the chosen cell as
        // the position to fetch.
        o->SetName(playerPositionsTags[i]);
        if (auto* cell = o->GetComponent<FlexSelectionCell>())
            cell->Load(playerPositions[i], static_cast<int>(i), group.Get(), [self](FlexSelectionCell* chosen) {
                if (self) self->OnSelectCell(chosen);
            });
        o->SetActive(true);
        flexPos.emplace_back(o);
    }
}

void FlexPosSelectionTable::OnSelectCell(FlexSelectionCell* cell) {
    selectedCell = cell;
    tagObject = cell ? cell->GetObject() : nullptr;
}

void FlexPosSelectionTable::setTagName() {
    MyTeamController* builder = teamController.Get();
    if (!builder) return;
    // Confirming with nothing chosen just clears the highlight. The alert closes either way.
    if (!tagObject) {
        builder->showHIglightedImage(nullptr);
    } else {
        builder->setTagName(tagObject.Get());
        // Follows setTagName so that the flex slot's highlight replaces the ones set there.
        builder->highlightFlexObject();
    }
    builder->showFlexOptionsAlert(false);
}

// Closes the alert without passing the chosen position to the builder, so the listed cards stay as
// they are.
void FlexPosSelectionTable::OnCancel() {
    contestflow::PlaySound(ESoundEffect::button_tap);
    if (onDurationAlertDestroy) onDurationAlertDestroy(selectedDuration);
    if (MyTeamController* builder = teamController.Get()) builder->showFlexOptionsAlert(false);
}

void FlexPosSelectionTable::OnDestroy() {
    playerPositions.clear();
    // Dropped so that whatever the callback captured is not held any longer.
    onDurationAlertDestroy = nullptr;
    BaseView::OnDestroy();
}
