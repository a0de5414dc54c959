/*
 * Runs the screen that shows one card trade, its two card lists and its bids, and lets the owner
 * accept or reject a bid and a bidder withdraw their own. Initialize draws the header from the
 * trade it is given and asks the server for the full one; OnDetails stores the reply and SetView
 * draws either the finished or the running layout from it. After that reply tradeDetails is the
 * screen's own copy while tradeData stays the object handed in, so changes of state are written to
 * both. Choosing a bid row stores a copy of it in offeredUser, which the accept and reject
 * handlers need. Answers pass through Confirm, and answering_ holds off a second one while a
 * request is out.
 */
#include "trade/TradeDetailsViewController.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "app/alerts/AlertModel.h"
#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/screens/UIManager.h"
#include "app/util/Extensions.h"
#include "app/util/SpinnerHold.h"
#include "cards/BigCardView.h"
#include "cards/SocialShare.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "net/APIHandler.h"
#include "trade/CardCell.h"
#include "trade/OfferCell.h"
#include "trade/TradeCell.h"
#include "trade/TradeSession.h"

namespace {
using tradesession::Upper;

// A null object is ignored, so callers can pass widgets that were never bound.
void SetShown(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}
// A reference to an object switches that object itself; a reference to a component switches the
// object the component sits on. An empty reference does nothing.
template <class T>
void SetShown(const engine::Ref<T>& r, bool on) {
    if constexpr (std::is_same_v<T, engine::Object>)
        SetShown(r.Get(), on);
    else if (T* c = r.Get())
        c->GetObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* text = t.Get()) text->text = value;
}
// Takes the position and size of a layout reference.
void Match(engine::RectTransform* rect, const engine::RectTransform* ref, bool position) {
    if (!rect || !ref) return;
    if (position) rect->anchoredPosition = ref->anchoredPosition;
    rect->sizeDelta = ref->sizeDelta;
}
engine::RectTransform* ScrollRectOf(const engine::Ref<engine::ScrollRect>& s) {
    return s.Get() ? engine::RectTransform::Of(s->GetObject()) : nullptr;
}
// A withdrawn bid leaves the trade: its row, its count and the user's bid flag.
void DropBid(TradeResponse& trade, const std::string& bidId, const std::string& me) {
    const auto before = trade.bids.size();
    std::erase_if(trade.bids, [&](const BidUserDetails& bid) { return bid._id == bidId; });
    if (trade.bids.size() == before) return;
    // Subtracts the rows removed instead of copying the list's size, because the count may be
    // larger than the rows loaded: a count of 5 with 3 rows becomes 4 with 2 rows. The floor of 0
    // covers a count that was already too low.
    trade.bids_count = std::max(0, trade.bids_count - static_cast<int32_t>(before - trade.bids.size()));
    // Recomputed after the erase, so the flag stays true if the user has another bid left in the
    // list.
    trade.placed_bid = trade.MyBidDetails(me) != nullptr;
}
}  // namespace

// One start function shared by every instance of this view. It is returned by reference so that it
// can be assigned from outside, and OnHeaderTapped tests it before calling it.
TradeDetailsViewController::ComposerStart& TradeDetailsViewController::composerStart() {
    static ComposerStart start;
    return start;
}

// Empty until Initialize stores the current user's id; the ownership and own-bid tests compare
// against it.
const std::string& TradeDetailsViewController::Me() const { return userId_; }

// The page event fires on each call, but the header is built once: a filled tradeCell stops a
// second copy. Without a position reference the header goes directly under this view's object.
void TradeDetailsViewController::InitializeView() {
    AnalyticsManager::FirePage("TRADE_DETAILS");
    if (!tradeCellCache || tradeCell.Get()) return;
    engine::Object* parent = tradeCellPosition.Get() ? tradeCellPosition->GetObject() : GetObject();
    engine::Object* header = engine::Instantiate(tradeCellCache, parent);
    if (!header) return;
    if (auto* rect = engine::RectTransform::Of(header)) rect->anchoredPosition = {0, 0};
    tradeCell = header->GetComponent<TradeCell>();
}

void TradeDetailsViewController::OnEnable() {
    VeltraBase::OnEnable();
    SetText(newCardsText, Upper("new") + " " + Upper("Cards"));
}

// Gives null when there is no cell or it is of another type, so callers test the result.
TradeCell* TradeDetailsViewController::Header() const { return dynamic_cast<TradeCell*>(tradeCell.Get()); }

void TradeDetailsViewController::LoadHeader(const std::shared_ptr<TradeResponse>& trade) {
    if (TradeCell* header = Header()) header->Load(trade, 0, this, ETradeCellType::Details);
}

// Both pointers start on the same object, so the header can show the known data while the fetch
// runs. LoadHeader does nothing if the header cell does not exist yet, so the cell has to be made
// before this call for that first draw to appear.
void TradeDetailsViewController::Initialize(std::shared_ptr<TradeResponse> data) {
    if (!data) return;
    userId_ = tradesession::UserId();
    tradeData = data;
    tradeDetails = std::move(data);
    isTradeMsgAvailble = tradeDetails->IsTradeMsgAvailble();
    LoadHeader(tradeDetails);
    // The reply may come after the screen has closed; the reference is checked in the callback
    // instead of keeping a raw this.
    engine::Ref<TradeDetailsViewController> self(this);
    API::APIHandler::FindOrCreate()->GetTradeDetails(
        tradeDetails->_id, tradeDetails->TradeState(),
        [self](bool success, const TradeResponse& trade, const std::string&) {
            if (TradeDetailsViewController* view = self.Get()) view->OnDetails(success, trade);
        });
}

// A failed fetch leaves the screen. A good reply is copied, because it is only lent for the length
// of the call, and from here on tradeDetails and tradeData are different objects.
void TradeDetailsViewController::OnDetails(bool success, const TradeResponse& trade) {
    if (!success) {
        if (UIManager* ui = UIManager::Instance()) ui->BackToPreviousScreen();
        return;
    }
    auto fetched = std::make_shared<TradeResponse>(trade);
    // The owner's info, picture and timestamp from the trade handed in win over the reply's, but
    // only if that trade carried a nickname. The copied timestamp can itself be 0, so the fallback
    // to the server's time has to come after this block.
    if (tradeData && !tradeData->user_info.nick_name.empty()) {
        fetched->user_info = tradeData->user_info;
        fetched->thumb_image_url = tradeData->thumb_image_url;
        fetched->timestamp = tradeData->timestamp;
    }
    // Replies carry no clock of their own: the countdown runs from the server's.
    if (fetched->timestamp == 0) fetched->timestamp = tradesession::LastServerTime();
    // The list decides the count when it has cards: 4 cards with a count of 0 give 4. With an
    // empty list the reply's own count is kept.
    if (!fetched->offered_cards.empty()) fetched->offered_cards_count = static_cast<int32_t>(fetched->offered_cards.size());
    tradeDetails = fetched;
    isTradeMsgAvailble = tradeDetails->IsTradeMsgAvailble();
    LoadHeader(tradeDetails);
    SetView();
}

// The user's own bid, if there is one, overrides the state of the trade, so a bidder sees how
// their bid stands and not how the trade does. Needs tradeDetails to be set.
ETradeState TradeDetailsViewController::EffectiveState() const {
    ETradeState state = tradeDetails->TradeState();
    if (const BidUserDetails* bid = tradeDetails->MyBidDetails(Me())) state = bid->TradeState(tradeDetails->RemainingTime());
    return state;
}

// With a message the size changes at once and only the position slides, over half a second.
// Without one the panel keeps its present size and just slides to the other reference.
void TradeDetailsViewController::SetPanelSizeAndPosition() {
    engine::RectTransform* panel = panelTrans.Get();
    if (!panel) return;
    if (isTradeMsgAvailble) Match(panel, tradecCellWithMsg.Get(), false);
    const engine::RectTransform* ref = isTradeMsgAvailble ? tradecCellWithMsg.Get() : tradeCellWithoutMsg.Get();
    if (ref) engine::Tweens::AnchorPosY(panel, ref->anchoredPosition.y, 0.5f);
}

// Redraws the whole body from tradeDetails. A successful trade shows only the received cards and
// returns early, so the slots, bid rows and button titles are set up for the running layout alone.
void TradeDetailsViewController::SetView() {
    if (!GetObject() || !tradeDetails) return;
    SetPanelSizeAndPosition();
    isMyTrade = tradeDetails->IsMyTrade(Me());
    const ETradeState state = EffectiveState();
    // Hidden before the branch so that a successful trade leaves it hidden; the running layout
    // decides again at its end.
    SetShown(withdrawButton, false);
    if (state == ETradeState::successful) {
        SetShown(tradeRunningPanel, false);
        if (engine::Animator* a = animator.Get()) a->SetTrigger("SideSlide");
        FadeOutTradeMessage();
        // What was received depends on the side. If the owner offered card A and accepted a bid of
        // B and C, the owner sees B and C, and anyone else sees A. With no accepted bidder id, or
        // none that matches a bid, the owner's grid is empty.
        std::vector<Card> received;
        if (isMyTrade) {
            for (const BidUserDetails& bid : tradeDetails->bids)
                if (!tradeDetails->accepted_bid_user_id.empty() && bid.user_info.user_id == tradeDetails->accepted_bid_user_id)
                    received = bid.proposed_cards;
        } else {
            received = tradeDetails->offered_cards;
        }
        NewCardsUpdate(received);
        return;
    }
    SetShown(tradeRunningPanel, true);
    ShowReceived(false);
    // A direct trade opens its accept panel without a tap on a row, because SetOfferCells selects
    // the bid itself when it loads the row.
    if (AcceptPanelRule()) ShowAcceptAniamtion(true);
    SetOfferedCards();
    SetText(proposedCardBadge, std::to_string(tradeDetails->preferred_cards.size()));
    SetButtonTitles();
    SetOfferCells();
    // The bidder's own waiting bid may be withdrawn here.
    const BidUserDetails* mine = tradeDetails->MyBidDetails(Me());
    SetShown(withdrawButton, !isMyTrade && mine && mine->TradeState(tradeDetails->RemainingTime()) == ETradeState::waiting);
}

bool TradeDetailsViewController::AcceptPanelRule() const {
    // A turned-down direct trade waits for its friend's next bid: nothing to
    // accept until one arrives.
    return tradeDetails->TradeType() == ETradeType::Direct && isMyTrade && tradeDetails->RemainingTime() > 0 &&
           EffectiveState() == ETradeState::waiting;
}

// The animator trigger fires even when no panel is bound. Hiding switches the panel off at once,
// while showing unfolds it.
void TradeDetailsViewController::ShowAcceptAniamtion(bool show) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(show ? "ShowAccept" : "HideAccept");
    engine::Object* panel = acceptPanel.Get();
    if (!panel) return;
    panel->SetActive(show);
    if (show)
        if (auto* rect = engine::RectTransform::Of(panel)) {
            // Starts flat on the vertical axis so the tween has something to open, also when the
            // panel was left at full scale by an earlier showing.
            rect->localScale = {1, 0, 1};
            engine::Tweens::Scale(rect, engine::Vector3{1, 1, 1}, 0.25f);
        }
}

// Does nothing without a chosen bid, so callers must set offeredUser before showing and clear it
// only after hiding.
void TradeDetailsViewController::SetAcceptPanel(bool show) {
    if (!offeredUser || !CanShowAcceptAnimation(*offeredUser)) return;
    ShowAcceptAniamtion(show);
}

// A rejected bid can still be looked at, but it gets no accept panel. Time left is passed in
// because a bid's state depends on it.
bool TradeDetailsViewController::CanShowAcceptAnimation(const BidUserDetails& bid) const {
    return bid.TradeState(tradeDetails->RemainingTime()) != ETradeState::Rejected;
}

CardCell* TradeDetailsViewController::MakeCardCell(engine::RectTransform* parent) {
    if (!cardCellCache || !parent) return nullptr;
    engine::Object* o = engine::Instantiate(cardCellCache, parent->GetObject());
    return o ? o->GetComponent<CardCell>() : nullptr;
}

// Both card lists share one set of slots, made on first use and then reloaded. Slots past the end
// of the list are hidden and cards past the last slot are not drawn: with 4 slots, 2 cards fill
// slots 0 and 1 and hide 2 and 3.
void TradeDetailsViewController::DrawSlots(const std::vector<Card>& cards) {
    for (int i = 0; i < noOfSelectionCards; ++i) {
        // The vector grows by at most one per pass, so a new cell always lands at index i. If a
        // cell cannot be made the loop stops, since later indexes would no longer line up.
        if (static_cast<size_t>(i) >= selectedCardCells.size()) {
            CardCell* made = MakeCardCell(tradeCellsContent.Get());
            if (!made) return;
            selectedCardCells.emplace_back(made);
        }
        CardCell* cell = selectedCardCells[static_cast<size_t>(i)].Get();
        if (!cell) continue;
        const bool has = static_cast<size_t>(i) < cards.size();
        cell->GetObject()->SetActive(has);
        if (has) cell->Load(cards[static_cast<size_t>(i)], i, this, CardCell::ECardCellType::InfoCell, true);
    }
}

// The empty notice belongs to the wanted cards, so it must be hidden here when the user switches
// back from an empty list.
void TradeDetailsViewController::SetOfferedCards() {
    SetShown(noCardsObject, false);
    SetText(offeredCardsBadge, std::to_string(tradeDetails->offered_cards.size()));
    DrawSlots(tradeDetails->offered_cards);
}

void TradeDetailsViewController::SetPreferedCards() {
    SetText(proposedCardBadge, std::to_string(tradeDetails->preferred_cards.size()));
    SetShown(noCardsObject, tradeDetails->preferred_cards.empty());
    DrawSlots(tradeDetails->preferred_cards);
}

void TradeDetailsViewController::SetButtonTitles() {
    SetText(offeredCardsButtonTitle, Upper("OfferedCards"));
    SetText(proposedCardsButtonTitle, Upper("CardsIWant"));
}

void TradeDetailsViewController::OnLeftPanelClickAction(engine::Toggle* toggle) {
    tradesession::PlaySound(ESoundEffect::button_tap);
    // The handler can also run for a toggle that is going off. Only the one that is on may draw,
    // as both lists use the same slots.
    if (!toggle || !toggle->IsOn() || !tradeDetails) return;
    SetOfferedCards();
}

void TradeDetailsViewController::OnRightPanelClickAction(engine::Toggle* toggle) {
    tradesession::PlaySound(ESoundEffect::button_tap);
    if (!toggle || !toggle->IsOn() || !tradeDetails) return;
    SetPreferedCards();
}

void TradeDetailsViewController::ClearChildren(engine::RectTransform* parent) {
    if (!parent) return;
    for (engine::Object* child : parent->GetObject()->Children()) engine::Destroy(child);
}

// Skips children already being destroyed, so rows cleared by a rebuild are not counted or switched
// along with their replacements.
std::vector<OfferCell*> TradeDetailsViewController::OfferCells() const {
    std::vector<OfferCell*> rows;
    if (engine::RectTransform* content = offersScrollContent.Get())
        for (engine::Object* child : content->GetObject()->Children())
            if (auto* row = child->GetComponent<OfferCell>(); row && !child->IsDestroying()) rows.push_back(row);
    return rows;
}

namespace {
std::vector<CardCell*> CellsUnder(engine::RectTransform* content) {
    std::vector<CardCell*> cells;
    if (content)
        for (engine::Object* child : content->GetObject()->Children())
            if (auto* cell = child->GetComponent<CardCell>(); cell && !child->IsDestroying()) cells.push_back(cell);
    return cells;
}
}  // namespace

std::vector<CardCell*> TradeDetailsViewController::ReceivedCards() const { return CellsUnder(newCardContent.Get()); }
std::vector<CardCell*> TradeDetailsViewController::BidCards() const { return CellsUnder(offerCardsScrollContent.Get()); }

// Throws away the old rows and builds new ones from tradeDetails, so changes to a bid have to be
// written there before this is called. With no bids the card area takes the larger share of the
// layout.
void TradeDetailsViewController::SetOfferCells() {
    ClearChildren(offersScrollContent.Get());
    if (tradeDetails->bids_count <= 0) {
        EnableOfferPanelView(false);
        return;
    }
    EnableOfferPanelView(true);
    SetShown(offersScrollRef, true);
    const bool autoSelect = tradeDetails->TradeType() == ETradeType::Direct && isMyTrade &&
                            EffectiveState() == ETradeState::waiting;
    // The count and the list can differ, so the smaller one limits the loop: a count of 5 with 3
    // bids loaded makes 3 rows, and a count of 2 with 3 bids makes 2.
    const size_t count = std::min(static_cast<size_t>(tradeDetails->bids_count), tradeDetails->bids.size());
    for (size_t i = 0; i < count && offerCellCache; ++i) {
        engine::Object* o = engine::Instantiate(offerCellCache, offersScrollContent->GetObject());
        auto* row = o ? o->GetComponent<OfferCell>() : nullptr;
        if (!row) continue;
        const BidUserDetails& bid = tradeDetails->bids[i];
        row->Load(bid, bid.proposed_cards, static_cast<int>(i), toggleGroup.Get(), this);
        if (autoSelect) {
            // A copy, not a pointer into the list, so the choice survives when tradeDetails is
            // replaced.
            offeredUser = bid;
            SetOffersPanel(&bid);
            // The choice is already made by the lines above, so the toggle only has to look
            // selected; its change handler is not run.
            if (engine::Toggle* t = row->toggle.Get()) t->SetIsOnWithoutNotify(true);
        }
    }
}

// The order matters. The first match sets position and size, the next step may replace the size
// with the one for a trade with a message, and without offers the panel's size is applied last
// while the position stays.
void TradeDetailsViewController::EnableOfferPanelView(bool on) {
    engine::RectTransform* area = ScrollRectOf(tradeCellsScrollRef);
    Match(area, on ? tradeCellsWithOffer.Get() : tradeCellsWithoutOffer.Get(), true);
    SetShown(middleAnimSet, on);
    SetTradingCardsScrollViewSize();
    if (!on) Match(area, panelTrans.Get(), false);
}

void TradeDetailsViewController::SetTradingCardsScrollViewSize() {
    engine::RectTransform* area = ScrollRectOf(tradeCellsScrollRef);
    if (!area || tradeDetails->bids_count <= 0) return;
    Match(area, isTradeMsgAvailble ? tradeCellsWithOfferWithMsg.Get() : tradeCellsWithOffer.Get(), false);
}

// Replaces the cards of the bid shown before. The index advances only when a cell was made, so the
// cells are numbered without gaps.
void TradeDetailsViewController::SetOffersPanel(const BidUserDetails* bid) {
    if (!bid) return;
    ClearChildren(offerCardsScrollContent.Get());
    SetShown(offerCardsScrollRef, true);
    int index = 0;
    for (const Card& card : bid->proposed_cards)
        if (CardCell* cell = MakeCardCell(offerCardsScrollContent.Get()))
            cell->Load(card, index++, this, CardCell::ECardCellType::InfoCell, true);
    EnableOfferPanelView(true);
}

// Null brings all rows back; a row leaves only that one visible.
void TradeDetailsViewController::ShowOfferCell(OfferCell* only) {
    for (OfferCell* row : OfferCells()) row->GetObject()->SetActive(!only || row == only);
}

void TradeDetailsViewController::FadeOutTradeMessage() {
    TradeCell* header = Header();
    if (!header || !isTradeMsgAvailble) return;
    engine::RectTransform* message = header->tradeMessageTrans.Get();
    const engine::RectTransform* ref = header->tradeCellwithMsgRef.Get();
    if (message && ref) engine::Tweens::AnchorPosY(message, ref->anchoredPosition.y, 0.2f);
}

// The received cards' grid and the panel it sits in with its title.
void TradeDetailsViewController::ShowReceived(bool on) {
    engine::RectTransform* content = newCardContent.Get();
    if (!content) return;
    content->GetObject()->SetActive(on);
    // The holder is switched too, so the title goes with the grid. If the grid sits directly in
    // the main panel, the panel is left alone, because hiding it would hide everything else in it.
    if (engine::Object* holder = content->GetObject()->Parent(); holder && holder != panelTrans->GetObject()) holder->SetActive(on);
}

// Builds a cell for each card instead of using the slots, so the slot limit does not apply here.
void TradeDetailsViewController::NewCardsUpdate(const std::vector<Card>& cards) {
    engine::RectTransform* content = newCardContent.Get();
    if (!content) return;
    ShowReceived(true);
    ClearChildren(content);
    int index = 0;
    for (const Card& card : cards)
        if (CardCell* cell = MakeCardCell(content)) cell->Load(card, index++, this, CardCell::ECardCellType::UserCardCell, true);
}

// ---- Selection ----

void TradeDetailsViewController::OnSelectCell(TableViewCell* selectedCell, const Card* card, bool isCellSelected) {
    if (!selectedCell || !tradeDetails) return;
    if (auto* row = dynamic_cast<OfferCell*>(selectedCell)) {
        SetShown(offerCardsScrollRef, isCellSelected);
        const bool ownWaiting = isMyTrade && EffectiveState() == ETradeState::waiting;
        if (isCellSelected) {
            // Stored first, because SetAcceptPanel and SetOffersPanel below both read it.
            offeredUser = row->BidUser();
            if (ownWaiting) {
                if (engine::RectTransform* content = offerCardsScrollContent.Get()) content->anchoredPosition = {0, 0};
                SetAcceptPanel(true);
            }
            ShowOfferCell(row);
            SetOffersPanel(&*offeredUser);
        } else {
            // Must run before the reset: SetAcceptPanel returns at once when offeredUser is empty,
            // and the panel would stay open.
            if (ownWaiting) SetAcceptPanel(false);
            offeredUser.reset();
            ShowOfferCell(nullptr);
            if (engine::ToggleGroup* group = toggleGroup.Get()) group->SetAllTogglesOff(false);
        }
        return;
    }
    if (dynamic_cast<CardCell*>(selectedCell)) {
        if (card) OpenCard(*card);
        return;
    }
    if (selectedCell == tradeCell.Get() && isCellSelected) OnHeaderTapped();
}

void TradeDetailsViewController::OpenCard(const Card& card) {
    engine::Object* canvas = tradesession::SpinnerParent();
    // Up while the big card builds; it goes with this call either way.
    SpinnerHold spinner = SpinnerHold::Take(canvas);
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(kBigCardPrefab) : nullptr;
    engine::Object* panel = prefab ? engine::Instantiate(prefab, canvas ? canvas : GetObject()) : nullptr;
    if (auto* big = panel ? panel->GetComponent<BigCardView>() : nullptr) big->SetData(card, true, true);
}

void TradeDetailsViewController::OnHeaderTapped() {
    // Reads the trade's own state and not EffectiveState, so the user's own bid does not decide
    // whether the tap shares or bids.
    if (tradeDetails->TradeState() == ETradeState::successful) {
        if (SocialShare* sharer = share.Get())
            sharer->ShareInfoWithScreenShot(SocialShare::WithStoreLinks(tradesession::Text("CompletedTradeSuccesfulPopup")),
                                            "VELTRA", [] {});
        AnalyticsManager::FireAnalyticsEvent("ShareTrade", {{"TradeId", tradeDetails->_id}});
        return;
    }
    // Bids go on others' trades while they run, or on a direct trade turned down.
    // A trade handed in bare (a notification's, before its fetch) has no expiry yet: only its word counts.
    const ETradeState state = tradeDetails->TradeState();
    // With no expiry and a status other than "closed" the state test is passed over. With no
    // expiry but "closed", the state still has to be one of the three allowed.
    const bool bare = tradeDetails->expires_at == 0 && tradeDetails->status != "closed";
    if (tradeDetails->IsMyTrade(Me()) ||
        !(bare || state == ETradeState::pending || state == ETradeState::waiting || state == ETradeState::Rejected))
        return;
    // A bid is made of the user's own cards, so with none the composer is not opened and an alert
    // says why.
    if (tradesession::UserCardCount() <= 0) {
        UIManager* ui = UIManager::Instance();
        if (!ui || !ui->alertViewController) return;
        auto model = std::make_shared<AlertModel>();
        model->alertType = AlertType::Information;
        model->title = Upper("Information");
        model->description = tradesession::Text("NocardstocreateTrade");
        model->buttonTitles = {Upper("Ok")};
        model->buttonTapped = [](bool) {};
        ui->alertViewController->CreateAlert(model);
        return;
    }
    engine::Engine* eng = engine::Engine::Current();
    SharedRoot* root = RootAccess::Root();
    if (!eng || !root || !eng->GetResources().HasPrefab(kComposePrefab)) return;
    // Picks who the composer is started with: the friend on a direct trade, otherwise the user's
    // existing bid, otherwise a new entry from the user's profile. If no profile is loaded the
    // entry stays at its defaults.
    BidUserDetails bidder;
    if (tradeDetails->TradeType() == ETradeType::Direct) {
        bidder = tradeDetails->friend_details;
    } else if (const BidUserDetails* mine = tradeDetails->MyBidDetails(Me())) {
        bidder = *mine;
    } else if (root->dataHandler && root->dataHandler->userDataModel) {
        const UserDetailsResponseModel& user = *root->dataHandler->userDataModel;
        bidder = BidUserDetails(user.user_id, user.nick_name, user.profile_picture);
    }
    engine::Object* screen = root->CreateSubView(kComposePrefab, 0, std::nullopt, true);
    if (screen && composerStart()) composerStart()(screen, tradeDetails, bidder, tradeDetails->TradeType());
}

// Guests are refused with an onboarding alert. Without a root there is nothing to show it on, so
// the answer is simply no.
bool TradeDetailsViewController::CanSelectCell(TableViewCell*) {
    SharedRoot* root = RootAccess::Root();
    if (root && root->IsRegisteredUser()) return true;
    if (root)
        root->CreateOnboardingAlert(Upper("Warning"), StringExtensions::EndSentence(tradesession::Text("OnlyRegisteredUsers")),
                                    false);
    return false;
}

// ---- Answers ----

void TradeDetailsViewController::Confirm(const std::string& textKey, std::function<void()> onYes) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    engine::Ref<TradeDetailsViewController> self(this);
    ui->alertViewController->CreateAlert(Upper("Trade"), tradesession::Text(textKey), AlertType::Confirmation,
                                         {Upper("No"), Upper("Yes")}, [self, onYes = std::move(onYes)](bool yes) {
                                             // The action runs only after a yes, with the view
                                             // still alive and no other answer under way. This is
                                             // why the actions passed in may use the view without
                                             // testing it again.
                                             if (yes && self && !self->answering_) onYes();
                                         });
}

// Reads offeredUser for the responder's level and sends 0 if no bid is chosen, so it should be
// called while the choice still stands.
void TradeDetailsViewController::FireResponse(const char* event, const char* action) {
    AnalyticsManager::FireAnalyticsEvent(
        event, {{"TradeId", tradeDetails->_id},
                {"TradingType", std::string(TradeCell::TradeTypeName(tradeDetails->TradeType()))},
                {"BidsCount", static_cast<int>(tradeDetails->bids.size())},
                {"Action", action},
                {"InitiatorLevel", static_cast<int>(tradeDetails->user_info.score.level)},
                {"ResponderLevel", static_cast<int>(offeredUser ? offeredUser->scores.level : 0)},
                {"isFeatured", tradeDetails->is_featured},
                {"message", tradeDetails->IsTradeMsgAvailble()}});
}

void TradeDetailsViewController::OnAcceptAction() {
    tradesession::PlaySound(ESoundEffect::button_tap);
    if (!offeredUser || !tradeDetails || answering_) return;
    engine::Ref<TradeDetailsViewController> self(this);
    Confirm("WantToacceptoffer", [self] {
        TradeDetailsViewController* view = self.Get();
        if (!view->offeredUser) return;
        // Set before the request goes out and cleared first thing in the reply, whatever the
        // result, so a failed answer can be tried again.
        view->answering_ = true;
        API::APIHandler::FindOrCreate()->AcceptBid(
            view->tradeDetails->_id, view->offeredUser->_id,
            [self, spinner = SpinnerHold::Take(tradesession::SpinnerParent())](bool ok) mutable {
            // The callback owns the spinner until the reply comes. It is released before the view
            // is checked, so it goes even if the screen has closed.
            spinner.Release();
            TradeDetailsViewController* v = self.Get();
            if (!v) return;
            v->answering_ = false;
            // The user may have deselected the row while the request was out, and the steps below
            // need the chosen bid.
            if (!ok || !v->offeredUser) return;
            AnalyticsManager::FireActivity("tradeAccept");
            if (v->tradeDetails->TradeType() == ETradeType::Open) v->SetOfferCells();
            if (engine::Animator* a = v->animator.Get()) a->SetTrigger("SideSlide");
            v->tradeDetails->SetTradeState("successful");
            // The list's row shows it too.
            if (v->tradeData) v->tradeData->SetTradeState("successful");
            // SetView finds the owner's received cards through this id, so a later redraw shows
            // the same cards as now.
            v->tradeDetails->accepted_bid_user_id = v->offeredUser->user_info.user_id;
            v->LoadHeader(v->tradeDetails);
            v->FadeOutTradeMessage();
            SetShown(v->tradeRunningPanel, false);
            v->NewCardsUpdate(v->offeredUser->proposed_cards);
            v->FireResponse("IntiatorResponse", "Accept");
        });
    });
}

void TradeDetailsViewController::OnRejectAction() {
    tradesession::PlaySound(ESoundEffect::button_tap);
    if (!offeredUser || !tradeDetails || answering_) return;
    engine::Ref<TradeDetailsViewController> self(this);
    Confirm("WantTorejectoffer", [self] {
        TradeDetailsViewController* view = self.Get();
        if (!view->offeredUser) return;
        view->answering_ = true;
        API::APIHandler::FindOrCreate()->RejectBid(view->tradeDetails->_id, view->offeredUser->_id, [self](bool ok) {
            TradeDetailsViewController* v = self.Get();
            if (!v) return;
            v->answering_ = false;
            if (!ok || !v->offeredUser) return;
            if (v->isMyTrade) v->ShowAcceptAniamtion(false);
            // Rejecting on a direct trade turns down the trade itself, in both copies. On an open
            // trade only the chosen bid is marked, and the other bids stay as they were.
            if (v->tradeDetails->TradeType() == ETradeType::Direct) {
                AnalyticsManager::FireActivity("tradeReject");
                v->tradeDetails->SetTradeState("rejected");
                if (v->tradeData) v->tradeData->SetTradeState("rejected");
            } else {
                // offeredUser is a copy, so the entry in the list has to be found by id and
                // changed there for the rebuilt rows to show it.
                for (BidUserDetails& bid : v->tradeDetails->bids)
                    if (bid._id == v->offeredUser->_id) bid.status = "rejected";
                v->ClearChildren(v->offerCardsScrollContent.Get());
                AnalyticsManager::FireActivity("tradeBidReject");
            }
            SetShown(v->offerCardsScrollRef, false);
            v->ShowOfferCell(nullptr);
            v->SetOfferCells();
            v->LoadHeader(v->tradeDetails);
            v->FireResponse("IntiatorResponse", "Reject");
            if (UIManager* ui = UIManager::Instance()) ui->BackToPreviousScreen();
        });
    });
}

void TradeDetailsViewController::OnRejectTradeAction() {
    tradesession::PlaySound(ESoundEffect::button_tap);
    if (!tradeDetails || answering_) return;
    // Only the user's own bid is withdrawn, never a row chosen of someone else's.
    const BidUserDetails* mine = tradeDetails->MyBidDetails(Me());
    if (!mine) return;
    // The ids are copied now because mine points into the bid list, which a fetched trade can
    // replace while the alert or the request is open.
    const std::string bidId = mine->_id;
    const std::string tradeId = tradeDetails->_id;
    engine::Ref<TradeDetailsViewController> self(this);
    Confirm("WantTorejectoffer", [self, tradeId, bidId] {
        TradeDetailsViewController* view = self.Get();
        if (!view || view->answering_) return;
        view->answering_ = true;
        API::APIHandler::FindOrCreate()->DeleteBid(tradeId, bidId, [self, bidId](bool ok) {
            TradeDetailsViewController* v = self.Get();
            if (!v) return;
            v->answering_ = false;
            if (!ok) return;
            // The bid is gone: from the details, from the list's trade, and its button with it.
            const std::string me = v->Me();
            if (v->tradeDetails) DropBid(*v->tradeDetails, bidId, me);
            // Before the fetch returns both pointers share one object, and then the line above has
            // already done the work.
            if (v->tradeData && v->tradeData != v->tradeDetails) DropBid(*v->tradeData, bidId, me);
            SetShown(v->withdrawButton, false);
            if (v->isMyTrade) v->ShowAcceptAniamtion(false);
            v->ShowOfferCell(nullptr);
            // Runs after the bid is dropped, so the rows and the layout follow the new count; if
            // it was the last bid, the offer area closes.
            v->SetOfferCells();
            v->LoadHeader(v->tradeData);
            v->FireResponse("DeleteTrade", "Reject");
        });
    });
}
