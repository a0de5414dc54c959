/*
 * Runs the compose screen, where a player picks cards to give and cards to want and then starts a
 * new trade or bids on an existing one. One of the two Initialize overloads sets the mode:
 * offerTrade is empty for a new trade and holds the trade being answered for a bid. The choices
 * live in the pickers' SelectedCards lists; PlaceCards and RemoveCard change the front picker's
 * list, and the strip, the badges and the requests read from those lists. Replies and animations
 * hold engine::Ref handles and test them, because the screen can close while they are pending.
 */
#include "trade/TradeCreateViewController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "app/util/SpinnerHold.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/Files.h"
#include "cards/SmallCardCell.h"
#include "trade/CardsTableView.h"
#include "trade/OpenTradeCentralAnimationHandler.h"
#include "trade/TradeCardCell.h"
#include "trade/TradeDurationTableView.h"
#include "trade/TradeSession.h"
#include "trade/TradeViewController.h"
#include "ui/TableViewCell.h"

namespace {
// Gives the two selection getters something to return by reference when there is no picker or no
// list yet. It lasts as long as the program, so that reference does not dangle.
const std::vector<Card> kNone;

const char* TypeName(ETradeType type) { return type == ETradeType::Direct ? "Direct" : "Open"; }

API::APIHandler* Client() { return API::APIHandler::FindOrCreate(); }

std::shared_ptr<std::vector<Card>> NewList() { return std::make_shared<std::vector<Card>>(); }

int32_t OnBoarding() { return ShellRoot::OnBoarding(); }
}  // namespace

// Returns the picker's live list, not a copy. The reference goes stale when SelectedCards is
// replaced, so code that waits for a reply copies the list first, as SendBid does.
const std::vector<Card>& TradeCreateViewController::GiveSelection() const {
    CardsTableView* picker = bottomCardsTableViewLeft.Get();
    return picker && picker->SelectedCards ? *picker->SelectedCards : kNone;
}

const std::vector<Card>& TradeCreateViewController::WantSelection() const {
    CardsTableView* picker = bottomCardsTableViewRight.Get();
    return picker && picker->SelectedCards ? *picker->SelectedCards : kNone;
}

// Decides which side a tap acts on: PlaceCards and RemoveCard both go through it, so
// isLeftPanelSelected has to agree with the picker that is on show.
CardsTableView* TradeCreateViewController::FrontPicker() const {
    return isLeftPanelSelected ? bottomCardsTableViewLeft.Get() : bottomCardsTableViewRight.Get();
}

// The slot count has to be set before EnsureSlots, which uses it as its loop bound. Slots may
// exist already, since ReloadSelectedCardCells and PlaceCards also ask for them; the call then
// changes nothing.
void TradeCreateViewController::Start() {
    VeltraBase::Start();
    noOfSelectionCards = 16;
    EnsureSlots();
}

// Creates the strip's slots once. If the content or the template is not there yet, it returns with
// the list still empty, so a later call tries again.
void TradeCreateViewController::EnsureSlots() {
    if (!selectedCardCells.empty()) return;
    engine::RectTransform* content = selectCardsTableViewContent.Get();
    if (!content || !tradeCellCache) return;
    for (int i = 0; i < noOfSelectionCards; ++i) {
        engine::Object* o = engine::Instantiate(tradeCellCache, content->GetObject());
        auto* slot = o ? o->GetComponent<TradeCardCell>() : nullptr;
        if (!slot) continue;
        o->SetActive(true);
        // Four to a row, hanging from the top of the strip.
        auto* rect = engine::RectTransform::Ensure(o);
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        // With slots of 220 by 300 the row pitch is 320 and the column pitch 245; subtracting 1.5
        // centres the four columns. Slot 5 is column 1 of row 1, so it lands at x = (1 - 1.5) *
        // 245 = -122.5 and y = -(160 + 320) = -480. MoveCard derives the row pitch back from the
        // first slot's y, so the half pitch at the start has to stay.
        const float pitchY = rect->sizeDelta.y + 20;
        rect->anchoredPosition = {(static_cast<float>(i % kSlotsPerRow) - 1.5f) * (rect->sizeDelta.x + 25),
                                  -(pitchY / 2 + static_cast<float>(i / kSlotsPerRow) * pitchY)};
        slot->LoadData(nullptr, i, this);
        selectedCardCells.emplace_back(slot);
    }
}

// Sets up a new trade, with or without a partner. offerTrade is cleared first because its being
// empty is what later sends OnTradeCreateAction to ComposeNewTrade instead of to a bid.
void TradeCreateViewController::Initialize(std::shared_ptr<BidUserDetails> partner, ETradeType type) {
    tradeType = type;
    friend_ = std::move(partner);
    offerTrade.reset();
    if (auto* icon = tradeCentralAnimationHandler.Get()) icon->SetOfferTrade(nullptr);
    CardsTableView* left = bottomCardsTableViewLeft.Get();
    CardsTableView* right = bottomCardsTableViewRight.Get();
    // Prefers the view that is on show and searches the scene when that is some other view or
    // there is no UIManager. If neither finds a trade screen, the pickers get lists of their own
    // below.
    auto* main = dynamic_cast<TradeViewController*>(UIManager::Instance() ? UIManager::Instance()->CurrentView() : nullptr);
    if (!main) main = engine::Object::FindObjectOfType<TradeViewController>();
    tradeViewController = main;
    if (main) {
        if (!main->tradeDetails) main->tradeDetails = std::make_shared<TradeResponse>();
        std::shared_ptr<TradeResponse> prefill = main->tradeDetails;
        if (friend_) {
            prefill->offered_cards = friend_->proposed_cards;
            prefill->preferred_cards = friend_->preferedCards;
        } else {
            // The pickers choose into the trade screen's own lists.
            if (left) left->SelectedCards = std::shared_ptr<std::vector<Card>>(prefill, &prefill->offered_cards);
            if (right) right->SelectedCards = std::shared_ptr<std::vector<Card>>(prefill, &prefill->preferred_cards);
        }
    }
    // Runs after the shared lists are attached, so a fresh list goes just to a picker that has
    // none. From here on each existing picker has a list that GiveSelection and WantSelection can
    // read.
    for (CardsTableView* picker : {left, right}) {
        if (!picker) continue;
        picker->tradeType = tradeType;
        picker->friend_ = friend_;
        if (!picker->SelectedCards) picker->SelectedCards = NewList();
    }
    // The partner's earlier choices are copied, so picking here does not edit the partner's
    // record. An empty side is skipped and keeps the list it got above.
    if (friend_) {
        if (!friend_->preferedCards.empty() && right)
            right->SelectedCards = std::make_shared<std::vector<Card>>(friend_->preferedCards);
        if (!friend_->proposed_cards.empty() && left)
            left->SelectedCards = std::make_shared<std::vector<Card>>(friend_->proposed_cards);
    }
    LoadOwnFirstPage();
    if (tradeType == ETradeType::Direct) LoadPartnerFirstPage();
    // The icon is set just when cards to give are already there, as with a prefilled trade.
    if (!GiveSelection().empty())
        if (auto* icon = tradeCentralAnimationHandler.Get()) icon->SetCentralIcons();
    ReloadSelectedCardCells(GiveSelection());
    EnableCheckMark();
    AnalyticsManager::FireAnalyticsEvent("InitiateTradeStep1", {{"TradingType", TypeName(tradeType)}, {"isNewTrade", true}});
}

// Sets up a bid on an existing trade. The want tab is hidden, so the player picks from the give
// side, while the want list can still hold cards from the earlier bid and is read when the bid is
// sent.
void TradeCreateViewController::Initialize(std::shared_ptr<TradeResponse> trade, std::shared_ptr<BidUserDetails> bid,
                                           ETradeType type) {
    offerTrade = std::move(trade);
    friend_ = std::move(bid);
    tradeType = type;
    if (auto* icon = tradeCentralAnimationHandler.Get()) icon->SetOfferTrade(offerTrade);
    if (engine::Object* wantTab = preferredCardsButton.Get()) wantTab->SetActive(false);
    if (engine::Text* caption = proposedCardsText.Get()) caption->text = tradesession::Upper("CardsIGive");
    const std::string tradeId = offerTrade ? offerTrade->_id : std::string();
    for (CardsTableView* picker : {bottomCardsTableViewLeft.Get(), bottomCardsTableViewRight.Get()}) {
        if (!picker) continue;
        picker->tradeType = tradeType;
        picker->friend_ = friend_;
        // Both sides start from new, empty lists, which drops whatever an earlier setup left in
        // the pickers.
        picker->SelectedCards = NewList();
        picker->trade_id = tradeId;
    }
    // The bid record keeps what was last sent until a new bid is accepted: the pickers choose into copies.
    if (friend_) {
        if (!friend_->preferedCards.empty())
            if (CardsTableView* right = bottomCardsTableViewRight.Get())
                right->SelectedCards = std::make_shared<std::vector<Card>>(friend_->preferedCards);
        // After a rejected bid the player starts again with no cards to give. In any other state
        // the cards of the last bid are filled in; the wanted cards are filled in either way.
        const bool rejected = offerTrade && offerTrade->TradeState() == ETradeState::Rejected;
        if (!friend_->proposed_cards.empty() && !rejected)
            if (CardsTableView* left = bottomCardsTableViewLeft.Get())
                left->SelectedCards = std::make_shared<std::vector<Card>>(friend_->proposed_cards);
    }
    // An absent id leaves the old trade_id in place. AddCard later writes this id into the lock
    // entries of chosen cards.
    if (!tradeId.empty()) trade_id = tradeId;
    LoadOwnFirstPage();
    ReloadSelectedCardCells(GiveSelection());
    EnableCheckMark();
}

// Asks for page 0 of the player's own cards and hands it to the give picker. Further pages are not
// requested here; the picker gets the next flag along with the cards.
void TradeCreateViewController::LoadOwnFirstPage() {
    SpinnerHold spinner = SpinnerHold::Take();
    FilterBody body;
    body.attributes.level = tradesession::UserLevel();
    body.attributes.is_L_N = false;
    body.attributes.from_trade = true;
    engine::Ref<TradeCreateViewController> self(this);
    Client()->GetAllUserCardMetas(body, 0, [self, spinner](bool ok, const std::string&, const std::vector<Card>& cards, bool next) mutable {
        // Released before the screen is tested, so the spinner also goes away when the player has
        // left in the meantime.
        spinner.Release();
        TradeCreateViewController* screen = self.Get();
        if (!screen) return;
        CardsTableView* left = screen->bottomCardsTableViewLeft.Get();
        if (ok && left) {
            left->InitializeTrade(cards, next, tradesession::UserId());
            // The cards are stored in any case, but the picker is shown and reloaded just while
            // the give side is in front; otherwise a late reply would pull the player off the want
            // side.
            if (screen->isLeftPanelSelected) {
                screen->ShowPicker(true);
                left->Reload(true);
            }
        }
        // A failed request and an empty collection end in the same message.
        if ((!ok || cards.empty()) && left)
            if (engine::Text* none = left->noDataText.Get()) {
                none->text = tradesession::Text("UserdoesnotOwnCards");
                none->GetObject()->SetActive(true);
            }
    });
}

// Fills the want picker with the partner's cards. Without a partner it does nothing, and a failed
// request leaves the picker as it was.
void TradeCreateViewController::LoadPartnerFirstPage() {
    if (!friend_) return;
    SpinnerHold spinner = SpinnerHold::Take();
    FilterBody body;
    engine::Ref<TradeCreateViewController> self(this);
    // The id is copied so that the reply is matched with the partner it was asked for, even if
    // friend_ changes meanwhile.
    const std::string partner = friend_->user_info.user_id;
    Client()->GetFriendAllCards(body, partner, 0, [self, partner, spinner](bool ok, const std::vector<Card>& cards,
                                                                   const std::string&, bool) mutable {
        spinner.Release();
        TradeCreateViewController* screen = self.Get();
        if (!screen || !ok) return;
        // This CreateBid belongs to the picker and takes the cards it is to list; the API client's
        // method of the same name, used in SendBid, is the one that sends a bid.
        if (CardsTableView* right = screen->bottomCardsTableViewRight.Get()) right->CreateBid(cards, partner);
    });
}

// Shows one picker and hides the other. It does not touch isLeftPanelSelected, so a caller that
// changes sides has to set that as well.
void TradeCreateViewController::ShowPicker(bool left) {
    CardsTableView* give = bottomCardsTableViewLeft.Get();
    CardsTableView* want = bottomCardsTableViewRight.Get();
    if (give) give->GetObject()->SetActive(left);
    if (want) want->GetObject()->SetActive(!left);
}

// Lays a list out from slot 0: with 3 cards and 16 slots, slots 0 to 2 are loaded and 3 to 15 are
// emptied, which also closes gaps left by removed cards. LoadData comes before SetCardImage
// because the picture belongs to the card just loaded.
void TradeCreateViewController::ReloadSelectedCardCells(const std::vector<Card>& cards) {
    EnsureSlots();
    for (size_t i = 0; i < selectedCardCells.size(); ++i) {
        TradeCardCell* slot = selectedCardCells[i].Get();
        if (!slot) continue;
        if (i < cards.size()) {
            slot->LoadData(&cards[i], static_cast<int>(i), this);
            slot->SetCardImage();
        } else {
            slot->LoadData(nullptr, static_cast<int>(i), this);
        }
    }
}

// Despite the name, this updates the badges and the hint. With 3 cards to give, the give badge
// reads 13. The sizes are cast to int so that the subtraction is signed, since an unsigned one
// would wrap to a huge number past 16. The hint shows while the front side has no cards.
void TradeCreateViewController::EnableCheckMark() {
    const size_t give = GiveSelection().size();
    const size_t want = WantSelection().size();
    if (engine::Text* badge = proposedCardsBadge.Get()) badge->text = std::to_string(16 - static_cast<int>(give));
    if (engine::Text* badge = preferredCardsBadge.Get()) badge->text = std::to_string(16 - static_cast<int>(want));
    if (engine::Object* hint = maxCardsTextBg.Get()) hint->SetActive((isLeftPanelSelected ? give : want) == 0);
}

void TradeCreateViewController::EnableCentralIconAnimation() {
    if (auto* icon = tradeCentralAnimationHandler.Get()) icon->SetToTrigger();
}

// Adds a card and keeps the lock entries of equal cards, matched by cmId, in step. Say copy a is
// chosen and then copy b: the loop adds b to the first card's entries, giving a and b, and the new
// card then takes over that whole list. It must not add b again, which is why the entry is pushed
// directly only when no equal card was found. The card arrives by value, so the caller's record
// keeps its marks.
void TradeCreateViewController::AddCard(std::vector<Card>& selection, Card card, const std::string& tradeId) {
    card.lock_status = true;
    card.lock_undr = "trade";
    const std::string copyId = CardsTableView::CopyIdOf(card);
    std::optional<LockCardId> entry;
    if (!copyId.empty()) entry = LockCardId{copyId, "trade", tradeId};
    Card* last = nullptr;
    for (Card& chosen : selection) {
        if (chosen.cmId != card.cmId) continue;
        if (entry) chosen.locked_c_ids.push_back(*entry);
        last = &chosen;
    }
    // last points into the selection, so it has to be used before the push_back below, which can
    // move the elements.
    if (last)
        card.locked_c_ids.insert(card.locked_c_ids.end(), last->locked_c_ids.begin(), last->locked_c_ids.end());
    else if (entry)
        card.locked_c_ids.push_back(*entry);
    selection.push_back(std::move(card));
}

// Puts a tapped card into the first slot that holds none and into the front picker's list, then
// flies its thumbnail from the grid cell to the slot. With no free slot or no picker, nothing is
// added.
void TradeCreateViewController::PlaceCards(TableViewCell* cell, const Card& item) {
    tradesession::PlaySound(ESoundEffect::button_tap);
    EnsureSlots();
    TradeCardCell* slot = nullptr;
    for (auto& ref : selectedCardCells)
        if (TradeCardCell* s = ref.Get(); s && !s->isCardLoaded) {
            slot = s;
            break;
        }
    CardsTableView* picker = FrontPicker();
    if (!slot || !picker) return;
    if (!picker->SelectedCards) picker->SelectedCards = NewList();
    AddCard(*picker->SelectedCards, item, trade_id);
    EnableCentralIconAnimation();
    // Taken after AddCard, since adding can move the whole list. The reference holds until the
    // list next grows or is replaced, so the callbacks below capture handles and the index
    // instead.
    const Card& added = picker->SelectedCards->back();
    slot->LoadData(&added, slot->index, this);
    engine::Ref<TradeCardCell> target(slot);
    engine::Ref<TradeCreateViewController> self(this);
    engine::Ref<engine::Object> from(cell ? cell->GetObject() : nullptr);
    const int at = slot->index;
    // The slot already has its card; its picture is set when the flight lands, so the card does
    // not appear in two places at once. A null sprite skips the flight and leaves the card chosen.
    FetchThumbnail(added, [self, target, from, at](std::shared_ptr<const engine::Sprite> sprite) {
        TradeCreateViewController* screen = self.Get();
        if (!sprite || !screen || !target) return;
        screen->MoveCard(from.Get(), target->GetObject(), sprite, true, at, [target] {
            if (target) target->SetCardImage();
        });
    });
}

// Empties the slot and takes the card off the front picker's list. If the picker returns a grid
// cell for it, the thumbnail flies back there; without one, just the icon and the badges change.
// The remaining slots are not moved up here; the next ReloadSelectedCardCells does that.
void TradeCreateViewController::RemoveCard(TradeCardCell* cardCell, const Card& removeCard) {
    if (cardCell) cardCell->RemoveCard();
    CardsTableView* picker = FrontPicker();
    SmallCardCell* cell = picker ? picker->RemoveCard(removeCard) : nullptr;
    if (cell) {
        engine::Ref<SmallCardCell> back(cell);
        engine::Ref<CardsTableView> owner(picker);
        engine::Ref<TradeCreateViewController> self(this);
        engine::Ref<engine::Object> from(cardCell ? cardCell->GetObject() : nullptr);
        FetchThumbnail(removeCard, [self, back, owner, from](std::shared_ptr<const engine::Sprite> sprite) {
            TradeCreateViewController* screen = self.Get();
            if (!sprite || !screen || !back) return;
            screen->MoveCard(from.Get(), back->GetObject(), sprite, false, 0, [back, owner] {
                SmallCardCell* c = back.Get();
                CardsTableView* list = owner.Get();
                if (!c || !list) return;
                // The listed record carries the marks the removal just cleared.
                const auto& cards = list->UserCards();
                // The index is checked because the list may have changed during the flight and be
                // shorter now; the cell's own item is used then.
                const Card card = c->index >= 0 && c->index < static_cast<int>(cards.size())
                                      ? cards[static_cast<size_t>(c->index)]
                                      : c->Item();
                c->LoadNew(card, c->index, true, nullptr, true, list, c->user_id, c->trade_id);
            });
        });
    }
    EnableCentralIconAnimation();
    EnableCheckMark();
}

// A card without a thumbnail calls done with null at once, before this method returns, so callers
// have to cope with a null sprite and an immediate callback. Other cards go through DownloadFile
// with a folder under the temporary cache path.
void TradeCreateViewController::FetchThumbnail(const Card& card,
                                               std::function<void(std::shared_ptr<const engine::Sprite>)> done) {
    if (card.thmb_img.empty()) {
        done(nullptr);
        return;
    }
    ShellRoot::DownloadFile(card.thmb_img, platform::Files::TemporaryCachePath() + "/TBImages/",
                            ShellRoot::CacheFileName(card.thmb_img), std::move(done));
}

// Flies a picture from one object to another and then runs action. For a card going into the strip
// it first scrolls the target row into view.
void TradeCreateViewController::MoveCard(engine::Object* from, engine::Object* to,
                                         std::shared_ptr<const engine::Sprite> sprite, bool adjustUpperScrollView,
                                         int toCellIndex, std::function<void()> action) {
    if (adjustUpperScrollView && !selectedCardCells.empty()) {
        engine::RectTransform* content = selectCardsTableViewContent.Get();
        TradeCardCell* first = selectedCardCells.front().Get();
        if (content && first) {
            // The first slot hangs half a pitch below the top, so -2 * -160 gives the row pitch of
            // 320. Slot 9 is in row 2, so its target is 640. The last row's target, 960, is not
            // below 1280 - 320 and starts no scroll; the strip, 340 high, can scroll by 940 at
            // most.
            const float rowStep = -2 * engine::RectTransform::Ensure(first->GetObject())->anchoredPosition.y;
            const float target = rowStep * static_cast<float>(toCellIndex / kSlotsPerRow);
            if (target < content->sizeDelta.y - rowStep) {
                // Stops a scroll still under way, so that two routines do not pull the content
                // towards different rows.
                OnScrollViewValueChanged();
                stripScroll_ = StartRoutine(ScrollStrip(std::trunc(target)));
            }
        }
    }
    // The parent of the pickers is also the parent of the strip, so a card flying in it can cross
    // both without being clipped by either mask.
    engine::Object* layer = allCardsTableView ? allCardsTableView->Parent() : nullptr;
    if (!from || !to || !layer) {
        // Without a flight the action still runs, because it brings the target cell up to date.
        if (action) action();
        return;
    }
    auto* fromRect = engine::RectTransform::Ensure(from);
    auto* toRect = engine::RectTransform::Ensure(to);
    auto* layerRect = engine::RectTransform::Ensure(layer);
    engine::Object* flying = engine::Object::Create("MovableObject", layer);
    auto* rect = engine::RectTransform::Ensure(flying);
    auto* image = flying->AddComponent<engine::Image>();
    image->sprite = sprite ? sprite : cardPlaceHolder;
    image->raycastTarget = false;
    engine::Vector2 size = fromRect->Size();
    if (size.y == 0) size.y = 460;
    rect->sizeDelta = size;
    // Start and end lie under different parents, so both go through world space into the layer's
    // own coordinates. The end point is worked out once, at take-off.
    rect->SetLocalPosition(layerRect->InverseTransformPoint(fromRect->TransformPoint({0, 0, 0})));
    const engine::Vector3 end = layerRect->InverseTransformPoint(toRect->TransformPoint({0, 0, 0}));
    // A cell not laid out yet has no width: the card keeps its size then.
    const float scale = size.x > 0 ? toRect->Size().x / size.x : 1.0f;
    engine::Ref<engine::Object> moving(flying);
    engine::Tweens::LocalMove(rect, end, kFlightSeconds)->SetEase(engine::Ease::Linear)->OnComplete([moving, action] {
        // The flying copy is removed before the action shows the real picture in its place.
        if (engine::Object* o = moving.Get()) engine::Destroy(o);
        if (action) action();
    });
    // Takes as long as the move, so the card reaches the target's width as it lands: from a cell
    // 300 wide to a slot 220 wide the scale is about 0.73.
    engine::Tweens::Scale(rect, scale, kFlightSeconds);
}

// Closes a share of the remaining distance each frame, so the strip slows down as it arrives: from
// 0 to 320 with a share of 0.1 it moves 32, then 28.8. The clamp to 1 stops a long frame from
// overshooting, and 2 units count as arrived. The content is fetched anew each frame because it
// can vanish between frames.
engine::Routine TradeCreateViewController::ScrollStrip(float target) {
    while (true) {
        engine::RectTransform* content = selectCardsTableViewContent.Get();
        if (!content) co_return;
        float& y = content->anchoredPosition.y;
        if (std::abs(y - target) <= 2) co_return;
        y += (target - y) * std::clamp(engine::Time::deltaTime * kStripScrollSpeed, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
}

// Ends the running strip scroll, if there is one, and clears the handle; an id of 0 stands for no
// routine.
void TradeCreateViewController::OnScrollViewValueChanged() {
    if (stripScroll_.id != 0) StopRoutine(stripScroll_);
    stripScroll_ = {};
}

// A tab reports being switched off as well as on, so a change of sides can reach both handlers.
// Just the one that gets true brings its side to the front; both refresh the badges.
void TradeCreateViewController::OnLeftPanelClickAction(bool on) {
    AnalyticsManager::FirePage(offerTrade ? "CARDS_OFFERED" : "CARDS_PREFFERED");
    if (on) BringToFront(true);
    EnableCheckMark();
}

void TradeCreateViewController::OnRightPanelClickAction(bool on) {
    AnalyticsManager::FirePage("CARDS_PROPOSED");
    if (on) BringToFront(false);
    EnableCheckMark();
}

// Both sides share the same slots, so they are refilled from the side coming forward. The flag is
// set here, before the tab handlers call EnableCheckMark, which uses it to decide about the hint.
void TradeCreateViewController::BringToFront(bool left) {
    tradesession::PlaySound(ESoundEffect::button_tap);
    ReloadSelectedCardCells(left ? GiveSelection() : WantSelection());
    isLeftPanelSelected = left;
    ShowPicker(left);
    if (CardsTableView* picker = left ? bottomCardsTableViewLeft.Get() : bottomCardsTableViewRight.Get()) picker->Reload(left);
    EnableCentralIconAnimation();
}

// Takes one of three ways: a bid sent at once during the tour, a bid after a confirmation, or the
// next step of a new trade. The action is called just on the tour's way, with the result of the
// request; a caller must not wait for it on the other two.
void TradeCreateViewController::OnTradeCreateAction(std::function<void(bool)> action) {
    tradesession::PlaySound(ESoundEffect::button_tap);
    if (offerTrade && OnBoarding() == 0) {
        // The tour's bid has no confirmation: one request per tap until it answers.
        if (sending_) return;
        sending_ = true;
        engine::Ref<TradeCreateViewController> self(this);
        std::shared_ptr<TradeResponse> trade = offerTrade;
        // The lists are copied because the player can go on picking while the request is pending,
        // and the bid record should keep what was sent.
        const std::vector<Card> give = GiveSelection();
        const std::vector<Card> want = WantSelection();
        Client()->CreateOnboardBid(trade->_id, give, false, [self, trade, give, want, action](bool ok, const std::string&) {
            if (TradeCreateViewController* screen = self.Get()) {
                // Cleared on success and failure alike, and before the action runs, so the tour
                // can send again straight away.
                screen->sending_ = false;
                if (ok && screen->friend_) {
                    screen->friend_->preferedCards = want;
                    screen->friend_->proposed_cards = give;
                }
            }
            // The tour offers the bid again when it failed.
            if (!ok) {
                if (action) action(false);
                return;
            }
            AnalyticsManager::FirePage("TUTORIAL_PLACEBID");
            AnalyticsManager::FirePage("TUTORIAL_CONFIRM_BID");
            if (UIManager* ui = UIManager::Instance()) ui->DismissAllSubviews(trade);
            if (action) action(true);
        });
        return;
    }
    if (offerTrade) {
        UIManager* ui = UIManager::Instance();
        if (!ui || !ui->alertViewController) return;
        engine::Ref<TradeCreateViewController> self(this);
        ui->alertViewController->CreateAlert(tradesession::Upper("placeBid"), tradesession::Text("sendyouroffer"),
                                             AlertType::Confirmation, {"Cancel", "Proceed"}, [self](bool proceed) {
                                                 // The alert can outlast the screen, so the handle is
                                                 // tested before the bid goes out.
                                                 if (proceed && self) self->SendBid();
                                             });
        return;
    }
    ComposeNewTrade();
}

// Sends the confirmed bid. It shares sending_ with the tour's request, so a second confirmation
// while one is pending sends nothing. A failure clears the flag and keeps the screen open for
// another try.
void TradeCreateViewController::SendBid() {
    if (sending_ || !offerTrade) return;
    sending_ = true;
    SpinnerHold spinner = SpinnerHold::Take();
    engine::Ref<TradeCreateViewController> self(this);
    std::shared_ptr<TradeResponse> trade = offerTrade;
    const std::vector<Card> give = GiveSelection();
    const std::vector<Card> want = WantSelection();
    const ETradeType type = tradeType;
    Client()->CreateBid(trade->_id, give, [self, trade, give, want, type, spinner](bool ok) mutable {
        spinner.Release();
        TradeCreateViewController* screen = self.Get();
        if (screen) screen->sending_ = false;
        if (!ok) return;
        // The bid record is updated after the server has accepted, so it still holds the previous
        // bid if the request fails.
        if (screen && screen->friend_) {
            screen->friend_->preferedCards = want;
            screen->friend_->proposed_cards = give;
        }
        AnalyticsManager::FireAnalyticsEvent("RespondTrade", {{"TradeId", trade->_id},
                                                              {"Level", static_cast<int>(tradesession::UserLevel())},
                                                              {"TradingType", static_cast<int>(type)}});
        if (UIManager* ui = UIManager::Instance()) ui->DismissAllSubviews(trade);
    });
}

// Sends nothing: it copies both selections into a new record and passes it to the duration panel
// together with the partner, which is null when the trade has none. If the panel cannot be opened,
// the choices stay as they are.
void TradeCreateViewController::ComposeNewTrade() {
    TradeResponse record;
    record.user_info.user_id = tradesession::UserId();
    record.preferred_cards = WantSelection();
    record.offered_cards = GiveSelection();
    record.TradeType(tradeType);
    UIManager* ui = UIManager::Instance();
    engine::Object* panel = ui ? ui->CreateSubScreen(kDurationPrefab, 0, std::nullopt, false) : nullptr;
    if (auto* duration = panel ? panel->GetComponent<TradeDurationTableView>() : nullptr)
        duration->Initialize(std::make_shared<TradeResponse>(std::move(record)), friend_, nullptr);
}

// For a new trade without a partner the pickers chose straight into the trade screen's lists, so
// these are emptied here; otherwise the next compose screen would start with the old cards.
void TradeCreateViewController::OnDestroy() {
    if (TradeViewController* main = tradeViewController.Get(); main && main->tradeDetails) {
        main->tradeDetails->preferred_cards = {};
        main->tradeDetails->offered_cards = {};
    }
    VeltraBase::OnDestroy();
}
