/*
 * Binds a shared trade record to one cell and keeps it current until the next bind. Load is the
 * entry: it stamps the record with server time, starts a new bind generation, stops the old
 * countdown and then runs the view steps in an order where later ones read what earlier ones set.
 * Picture callbacks compare their captured generation with the current one. The countdown repeats
 * by name and writes the closed state into the record when it ends. Deleting goes from alert to
 * request to answer, with deleting_ blocking a second request meanwhile.
 */
#include "trade/TradeCell.h"


#include <cstdio>
#include <utility>

#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "app/util/SpinnerHold.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/Files.h"
#include "platform/text/Text.h"
#include "trade/TradeSession.h"
#include "engine/ui/ScrollRect.h"
#include "ui/TableView.h"
#include "ui/Artwork.h"

namespace {
using tradesession::Upper;

// An empty reference is skipped, so a layout that leaves a part out can still use the cell. The
// other reference helpers here do the same.
void SetShown(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* object = o.Get()) object->SetActive(on);
}
void SetShown(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* button = b.Get()) button->GetObject()->SetActive(on);
}
// Reads back the flag that SetShown writes, and counts an empty reference as hidden.
// SetBottomPanel and GetStateString branch on it, so a panel has to be switched before the code
// that depends on it runs.
bool Shown(const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); }
void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* text = t.Get()) text->text = value;
}
void SetTextColor(const engine::Ref<engine::Text>& t, engine::Color color) {
    if (engine::Text* text = t.Get()) text->color = color;
}
void SetScale(const engine::Ref<engine::Object>& o, engine::Vector3 scale) {
    if (engine::Object* object = o.Get()) engine::RectTransform::Ensure(object)->localScale = scale;
}
void ScaleTo(const engine::Ref<engine::Object>& o, engine::Vector3 scale, float duration) {
    if (engine::Object* object = o.Get()) engine::Tweens::Scale(engine::RectTransform::Ensure(object), scale, duration);
}

// Pads but never cuts: 7 gives "07" and 123 gives "123". Sixteen bytes hold the longest 32-bit int
// with its sign and terminator.
std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

}  // namespace

// The strings serve twice, as the key of the header text in SetBasicView and as the analytics
// value after a delete, so changing one changes both. A value outside the listed kinds also reads
// "Open".
const char* TradeCell::TradeTypeName(ETradeType type) {
    switch (type) {
        case ETradeType::Direct: return "Direct";
        case ETradeType::All: return "All";
        case ETradeType::Open: break;
    }
    return "Open";
}

// Rebinds the cell, first time or recycled. A null item leaves the previous trade and its
// countdown in place.
void TradeCell::Load(std::shared_ptr<TradeResponse> item, int rowIndex, ISelectCell* selectDelegate,
                     ETradeCellType cellType) {
    if (!item) return;
    // Needed before IsMyTrade below, and kept for the later lookups of the user's own bid.
    userId_ = tradesession::UserId();
    // Measured from the server clock now: a recycled row never jumps back to the
    // time it first showed, and an expired trade derives its closed state.
    if (const int32_t now = tradesession::ServerNow(); now > 0) item->timestamp = now;
    tradeModel = std::move(item);
    index = rowIndex;
    tradeCellType = cellType;
    isFeatured = tradeModel->is_featured;
    isMyTrade = tradeModel->IsMyTrade(userId_);
    iSelectCell = selectDelegate;
    isMyBidAvailable = tradeModel->placed_bid;
    // Raised before any picture is requested: the new requests capture the new number, and answers
    // still on their way for the old trade stop matching.
    ++bindGeneration_;
    // The repeating step works on this cell's fields, so one left over from the previous trade
    // would go on counting in the new one.
    StopCountDown();

    ResetView();
    SetFeaturedLook();
    SetBasicView();
    // Comes before the right panel because it can close the trade, through the Alerts check or a
    // countdown that ends on its first step, and the buttons are chosen from that state.
    SetBottomPanel();
    SetRightPanel();
    SetShown(engine::Ref<engine::Object>(tickMark ? tickMark->GetObject() : nullptr), !isMyTrade && isMyBidAvailable);
    // SetRightPanel gives the owner a cancel button for every state but successful, closed
    // included. This block takes it away again, along with the other controls of a finished trade.
    if (tradeCellType == ETradeCellType::Details && tradeModel->TradeState() == ETradeState::Closed) {
        if (tickMark) tickMark->GetObject()->SetActive(false);
        SetShown(arrowButton, false);
        SetShown(cancelButton, false);
        SetShown(shareButton, false);
        SetShown(glowObject, false);
    }
    // Last, because GetStateString returns an empty string unless SetBottomPanel has shown the
    // state panel, and because it may repaint the colour set there.
    SetText(bigState, GetStateString());
}

// Hides what only some cell types or roles show, so each later step just switches on what it
// needs. bidsTimerPanel is not hidden here; every branch of SetBottomPanel sets it.
void TradeCell::ResetView() {
    // These four point at the set used by the previous trade. Before the first Load they are still
    // empty and are skipped.
    for (const auto* b : {&searchButton, &cancelButton, &arrowButton, &shareButton}) SetShown(*b, false);
    if (tickMark) tickMark->GetObject()->SetActive(false);
    for (const auto* o : {&deleteTrade, &bidStatePanelObject, &timerOnlyPanel, &needObject, &gotObject,
                          &tradeMessageObject})
        SetShown(*o, false);
    // SetBidPanelFlipAnimation can leave a panel squashed to zero height, and a recycled row would
    // then show it as an empty gap.
    SetScale(bidsTimerPanel, {1, 1, 1});
    SetScale(timerOnlyPanel, {1, 1, 1});
    SetScale(engine::Ref<engine::Object>(bidStatePanel ? bidStatePanel->GetObject() : nullptr), {1, 1, 1});
}

// Points the four current buttons at the featured or the regular set. SetRightPanel and the later
// actions use only those, so this has to run before them.
void TradeCell::SetFeaturedLook() {
    const bool featured = tradeModel->is_featured;
    searchButton = featured ? featuredSearchButton : normalSearchButton;
    cancelButton = featured ? featuredCancelButton : normalCancelButton;
    arrowButton = featured ? featuredArrowButton : normalArrowButton;
    shareButton = featured ? featuredShareButton : normalShareButton;
    // Both sets are hidden, not just the one left behind, since a row may change from featured to
    // regular between two binds.
    for (const auto* b : {&featuredSearchButton, &featuredCancelButton, &featuredArrowButton, &featuredShareButton,
                          &normalSearchButton, &normalCancelButton, &normalArrowButton, &normalShareButton})
        SetShown(*b, false);
    const engine::Color header = featured ? featuredColor : non_FeaturedColor;
    for (const auto* t : {&tradeText, &tradeTypeText, &noOfCards, &noOfCardsText}) SetTextColor(*t, header);
    for (const auto* o : {&featuredUserBG, &featuredSidePanel, &featuredBottomBG, &featuredTopBG}) SetShown(*o, featured);
    for (const auto* o : {&regSidePanel, &regUserBG, &regTopBG}) SetShown(*o, !featured);
}

// Loaded on first use and then shared by every cell that asks, for as long as the program runs.
std::shared_ptr<const engine::Sprite> TradeCell::DefaultAvatar() {
    static const std::shared_ptr<const engine::Sprite> sprite = artwork::Sprite("Images/Common/avatar", {256, 256});
    return sprite;
}

void TradeCell::SetBasicView() {
    const TradeResponse& trade = *tradeModel;
    SetText(tradeTypeText, Upper(TradeTypeName(trade.TradeType())));
    SetText(noOfCards, TwoDigits(trade.offered_cards_count) + " ");
    SetText(noOfCardsText, Upper(trade.offered_cards_count >= 2 ? "Cards" : "Card"));
    if (!trade.user_info.nick_name.empty()) SetText(userName, platform::Text::ToUpper(trade.user_info.nick_name));
    if (userImage) {
        // A recycled row shows the default picture until this owner's arrives (or when there is none).
        if (engine::Image* target = userImage.Get()) target->sprite = DefaultAvatar();
        engine::Ref<engine::Image> image = userImage;
        const uint64_t generation = bindGeneration_;
        // The callback holds a reference to the cell and tests it, so an answer after the row is
        // gone does nothing. A null sprite leaves the default picture standing.
        engine::Ref<TradeCell> self(this);
        ShellRoot::ProfilePicture(trade.user_info.profile_picture, isMyTrade, trade.user_info.nick_name,
                                  [self, image, generation](std::shared_ptr<const engine::Sprite> sprite) {
                                      if (!self || self->bindGeneration_ != generation || !sprite) return;
                                      if (engine::Image* target = image.Get()) target->sprite = std::move(sprite);
                                  });
    }
    SetText(cardsCount, std::to_string(trade.user_info.cards_count));
    const int32_t ownerLevel = trade.user_info.score.level;
    // A level of 0 is shown as 1.
    SetText(level, tradesession::Text("Level") + " " + std::to_string(ownerLevel != 0 ? ownerLevel : 1));
    SetText(noOfBids, std::to_string(trade.bids_count));
    // Only exactly one bid takes the singular, so 0 reads as "Bids" too.
    SetText(bidsText, Upper(trade.bids_count == 1 ? "Bid" : "Bids"));
    LoadThumbnail();
    if (playerInfoBg) playerInfoBg->color = isMyTrade ? myTradeColor : otherTradesColor;
    // Plain seconds for now, such as 5000. If a countdown starts, its first step replaces both
    // texts with the hours, minutes and seconds form.
    SetText(timerLeft, std::to_string(trade.RemainingTime()));
    SetText(bidTimerLeft, std::to_string(trade.RemainingTime()));
    SetText(tradeMessage, trade.trade_message);
    // In a details header the sticker is meant for a viewer who neither owns the trade nor has bid
    // on it. Alerts rows get none: ResetView has hidden both, and this block is skipped.
    const bool sticker = tradeCellType == ETradeCellType::All || tradeCellType == ETradeCellType::Featured ||
                         (tradeCellType == ETradeCellType::Details && !isMyTrade && !trade.placed_bid);
    if (sticker) {
        SetShown(needObject, trade.card_status == 2);
        SetShown(gotObject, trade.card_status != 2);
    }
}

// Fetches the card picture by one of two routes with the same callback: through the table when the
// cell sits in one, else by a direct download.
void TradeCell::LoadThumbnail() {
    const std::string url = tradeModel->thumb_image_url;
    const std::string fileName = ShellRoot::CacheFileName(url);
    const uint64_t generation = bindGeneration_;
    engine::Ref<TradeCell> self(this);
    // Captures the generation by value, so it compares the bind that asked with the bind that is
    // current when the picture comes.
    auto apply = [self, generation, fileName](std::shared_ptr<const engine::Sprite> sprite) {
        TradeCell* cell = self.Get();
        // The row may show another trade by now.
        if (!cell || cell->bindGeneration_ != generation || !sprite) return;
        engine::Image* image = cell->playerImage.Get();
        if (!image || (image->sprite && image->sprite->name == sprite->name && image->sprite == sprite)) return;
        image->sprite = std::move(sprite);
        SetShown(cell->shineObject, false);
    };
    TableView* table = tableView.Get();
    // A cell outside a table, such as a lone header, has no placeholder to borrow. Its current
    // picture stays until the download answers.
    if (!table) {
        ShellRoot::DownloadFile(url, platform::Files::TemporaryCachePath(), fileName, apply);
        return;
    }
    if (!table->GetObject()->ActiveInHierarchy()) return;
    // Placeholder and shine are set before the request, so that an answer arriving at once is not
    // covered up again.
    if (engine::Image* image = playerImage.Get()) image->sprite = table->placeHolder;
    SetShown(shineObject, true);
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Shining");
    table->DownLoadSprite(url, platform::Files::TemporaryCachePath() + "/Cards", fileName, apply);
}

// Picks between the bids with timer, the timer alone and the state panel, colours the state panel
// and starts the countdown where one is visible.
void TradeCell::SetBottomPanel() {
    const TradeResponse& trade = *tradeModel;
    const int32_t remaining = trade.RemainingTime();
    switch (tradeCellType) {
        case ETradeCellType::All:
        case ETradeCellType::Featured:
            // With 5000 seconds left and no bids the timer alone shows; with 3 bids it is the
            // panel with the count. At 899 seconds the state panel replaces both, and
            // timerOnlyPanel stays hidden from ResetView.
            if (remaining >= kCountdownFloor) {
                SetShown(bidsTimerPanel, trade.bids_count > 0);
                SetShown(timerOnlyPanel, trade.bids_count <= 0);
            } else {
                SetShown(bidsTimerPanel, false);
                SetShown(bidStatePanelObject, true);
            }
            break;
        case ETradeCellType::Details: {
            SetShown(tradeMessageObject, trade.IsTradeMsgAvailble());
            const ETradeState state = trade.TradeState();
            const bool running = state == ETradeState::pending || state == ETradeState::waiting;
            // The header counts down only for someone who could still bid: an open, running trade
            // of another user without a bid from this one. Everyone else sees the state.
            if (running && trade.TradeType() == ETradeType::Open && !trade.placed_bid && !isMyTrade) {
                SetShown(bidStatePanelObject, false);
                SetShown(bidsTimerPanel, trade.bids_count > 0);
                SetShown(timerOnlyPanel, trade.bids_count <= 0);
            } else {
                SetShown(bidStatePanelObject, true);
                SetShown(bidsTimerPanel, false);
                SetShown(timerOnlyPanel, false);
            }
            break;
        }
        case ETradeCellType::Alerts:
            // The state panel and one timer panel are both on here. SetBidPanelFlipAnimation,
            // which acts on Alerts rows alone, later swaps between them.
            SetShown(bidStatePanelObject, true);
            SetShown(bidsTimerPanel, trade.bids_count > 0);
            SetShown(timerOnlyPanel, trade.bids_count <= 0);
            break;
    }
    SetStatePanelColor();

    if (tradeCellType == ETradeCellType::Alerts) {
        const ETradeState state = trade.TradeState();
        // Too little time is left to count, so the closed state goes straight into the shared
        // record. A trade already successful or closed keeps its state.
        if (state != ETradeState::successful && state != ETradeState::Closed && remaining < kCountdownFloor) {
            tradeModel->SetTradeState("closed");
            return;
        }
        if (remaining >= kCountdownFloor) StartCountDown();
        return;
    }
    // In the other cell types the countdown runs only while a timer is visible and the state panel
    // is not.
    const bool timerShown = Shown(bidsTimerPanel) || Shown(timerOnlyPanel);
    if (timerShown && !Shown(bidStatePanelObject)) StartCountDown();
}

// Expects no countdown to be running, which Load ensures by stopping the old one first. The repeat
// is registered under the name that StopCountDown cancels, so the two strings must stay equal.
void TradeCell::StartCountDown() {
    const int32_t remaining = tradeModel->RemainingTime();
    // 5000 seconds split into 1 hour, 23 minutes and 20 seconds, and the immediate first step then
    // shows 01:23:19.
    hours = remaining / 3600;
    minutes = (remaining % 3600) / 60;
    seconds = remaining % 60;
    engine::Ref<TradeCell> self(this);
    InvokeRepeating("CountDown", 1.0, 1.0, [self] {
        if (self) self->CountDown();
    });
    // The first step runs now, once; a step that ends the countdown also cancels the repeating ones.
    CountDown();
}

void TradeCell::StopCountDown() { CancelInvoke("CountDown"); }

// Counts down the three fields rather than asking the record again, so between binds the display
// depends on the repeating call alone.
void TradeCell::CountDown() {
    if (!tradeModel) return;
    seconds -= 1;
    if (seconds >= 0) {
        ShowTime();
        return;
    }
    bool going = false;
    // Seconds have run below zero, so a minute is borrowed: 00:20:00 becomes 00:19:59.
    if (minutes >= 1) {
        minutes -= 1;
        seconds = 59;
        going = hours > 0 || minutes > 15;
    } else if (hours >= 1) {
        // With no minutes left an hour is borrowed: 01:00:00 becomes 00:59:59.
        hours -= 1;
        minutes = seconds = 59;
        going = true;
    }
    if (going) {
        ShowTime();
        return;
    }
    StopCountDown();
    tradeModel->SetTradeState("closed");
    // The state panel has to be on before GetStateString is asked below, or the text would come
    // back empty.
    SetShown(bidStatePanelObject, true);
    SetShown(bidsTimerPanel, false);
    SetShown(timerOnlyPanel, false);
    SetText(bigState, GetStateString());
}

void TradeCell::ShowTime() {
    const std::string time = TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    SetText(timerLeft, time);
    SetText(bidTimerLeft, time);
}

// The user's own bid, when the record holds one, overrides the trade's state, and its state is
// worked out with the time remaining. The panel colour and the state text both go through here, so
// they judge by the same state.
ETradeState TradeCell::EffectiveState() const {
    ETradeState state = tradeModel->TradeState();
    if (const BidUserDetails* bid = tradeModel->MyBidDetails(userId_)) state = bid->TradeState(tradeModel->RemainingTime());
    return state;
}

// Gives the base colour; pending and waiting share the default one. GetStateString may replace it
// afterwards.
void TradeCell::SetStatePanelColor() {
    engine::Image* panel = bidStatePanel.Get();
    if (!panel) return;
    switch (EffectiveState()) {
        case ETradeState::Rejected: panel->color = failedbidStateColor; break;
        case ETradeState::Closed: panel->color = expiredbidStateColor; break;
        case ETradeState::successful: panel->color = successbidStateColor; break;
        default: panel->color = pendingbidStateColor; break;
    }
}

// Besides returning the text it paints the state text and sometimes the panel, so calling it is
// not a mere query. With the state panel hidden it returns early and paints nothing.
std::string TradeCell::GetStateString() {
    if (!tradeModel || !Shown(bidStatePanelObject)) return "";
    const TradeResponse& trade = *tradeModel;
    engine::Image* panel = bidStatePanel.Get();
    // A null background keeps the colour that SetStatePanelColor chose.
    auto paint = [&](engine::Color text, const engine::Color* background) {
        SetTextColor(bigState, text);
        if (panel && background) panel->color = *background;
    };
    switch (EffectiveState()) {
        case ETradeState::pending:
            // The owner is told that no bid has come, in the singular for a direct trade. Anyone
            // else is asked to respond.
            if (isMyTrade) {
                paint(noBidTextColor, &nobidStateColor);
                return Upper(trade.TradeType() == ETradeType::Direct ? "NoBidReceived" : "NoBidsReceived");
            }
            paint(awaitingTextColor, &withbidStateColor);
            return Upper("AwaitingYourResponse");
        case ETradeState::waiting:
            // A bidder waits for the owner, whose name is added to the text; a user without a bid
            // is the one being waited for.
            if (trade.placed_bid) {
                paint(pendingTextColor, nullptr);
                return Upper("Pendingwith") + " " + platform::Text::ToUpper(trade.user_info.nick_name);
            }
            paint(awaitingTextColor, &withbidStateColor);
            return Upper("AwaitingYourResponse");
        case ETradeState::Rejected: paint(failedTextColor, nullptr); return Upper("TradeRejected");
        case ETradeState::Closed:
            paint(expiredTextColor, nullptr);
            return Upper(trade.RemainingTime() < 0 ? "Epired" : "closed");
        case ETradeState::successful: paint(successTextColor, nullptr); return Upper("TradeSuccessfull");
        default: return "";
    }
}

// Shows buttons from the current set only, so SetFeaturedLook must have chosen it. Outside the
// details header an own trade gets the search button and any other the arrow.
void TradeCell::SetRightPanel() {
    const TradeResponse& trade = *tradeModel;
    if (tradeCellType != ETradeCellType::Details) {
        SetShown(isMyTrade ? searchButton : arrowButton, true);
        return;
    }
    const ETradeState state = trade.TradeState();
    if (isMyTrade) {
        SetShown(state == ETradeState::successful ? shareButton : cancelButton, true);
        return;
    }
    // From here the viewer is not the owner, so the cancel button stands for withdrawing a bid and
    // needs placed_bid.
    const bool bid = trade.placed_bid;
    auto arrowWithGlow = [this] {
        SetShown(arrowButton, true);
        SetShown(glowObject, true);
    };
    switch (state) {
        case ETradeState::pending:
            arrowWithGlow();
            if (bid) SetShown(cancelButton, true);
            break;
        case ETradeState::waiting:
            if (bid)
                SetShown(cancelButton, true);
            else
                arrowWithGlow();
            break;
        case ETradeState::Rejected: arrowWithGlow(); break;
        case ETradeState::successful: SetShown(shareButton, true); break;
        default: break;
    }
}

// Swaps an Alerts row between its state (true) and its timer (false). Other cell types are left
// alone.
void TradeCell::SetBidPanelFlipAnimation(bool value) {
    if (tradeCellType != ETradeCellType::Alerts || !tradeModel) return;
    engine::Ref<engine::Object> state(bidStatePanel ? bidStatePanel->GetObject() : nullptr);
    const ETradeState tradeState = tradeModel->TradeState();
    // A finished trade has no timer to flip to, so the panels just get their full size back in
    // case a flip had squashed them.
    if (tradeState == ETradeState::Closed || tradeState == ETradeState::successful) {
        SetScale(bidsTimerPanel, {1, 1, 1});
        SetScale(state, {1, 1, 1});
        SetScale(timerOnlyPanel, {1, 1, 1});
        return;
    }
    if (value) {
        ScaleTo(timerOnlyPanel, {1, 0, 1}, kFlipDuration);
        ScaleTo(bidsTimerPanel, {1, 0, 1}, kFlipDuration);
        ScaleTo(bidStatePanelObject, {1, 1, 1}, kFlipDuration);
        SetShown(timerOnlyPanel, false);
        SetShown(bidsTimerPanel, false);
        SetShown(bidStatePanelObject, true);
    } else {
        ScaleTo(timerOnlyPanel, {1, 1, 1}, kFlipDuration);
        ScaleTo(bidsTimerPanel, {1, 1, 1}, kFlipDuration);
        ScaleTo(bidStatePanelObject, {1, 0, 1}, kFlipDuration);
        SetShown(bidStatePanelObject, false);
        // The same split by bids as in SetBottomPanel, so the timer comes back in the form it had.
        SetShown(bidsTimerPanel, tradeModel->bids_count > 0);
        SetShown(timerOnlyPanel, tradeModel->bids_count <= 0);
    }
}

void TradeCell::OnSelectCell() {
    if (ISelectCell* selector = iSelectCell.Get(); selector && selector->CanSelectCell(this))
        selector->OnSelectCell(this, nullptr, true);
}

void TradeCell::OnCancelAction() {
    tradesession::PlaySound(ESoundEffect::button_tap);
    DeleteTrade();
}

void TradeCell::OnArrowAction() { tradesession::PlaySound(ESoundEffect::button_tap); }

// Speaks only of the user's own trade. Withdrawing a bid goes through DeleteTrade, which makes its
// own checks.
bool TradeCell::CanCancelTrade() const { return isMyTrade && tradeCellType == ETradeCellType::Details; }

// Shows the success look at once without touching the record. The next Load derives the look from
// the record again.
void TradeCell::ImmediateActionOnTradeAccept() {
    if (engine::Image* panel = bidStatePanel.Get()) panel->color = successbidStateColor;
    SetText(bigState, Upper("TradeSuccessfull"));
    SetTextColor(bigState, successTextColor);
    SetShown(shareButton, true);
    SetShown(cancelButton, false);
}

// Asks for confirmation first; nothing is sent until SendDelete. Outside the details header, or
// while a delete is unanswered, it does nothing.
void TradeCell::DeleteTrade() {
    if (tradeCellType != ETradeCellType::Details || !tradeModel || deleting_) return;
    const bool ownTrade = isMyTrade;
    // Without an own bid in the record there is nothing to withdraw.
    if (!ownTrade && (!tradeModel->placed_bid || !tradeModel->MyBidDetails(userId_))) return;
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    // The answer comes whenever the user taps, so the cell is tested again then. ownTrade is
    // captured, so the request is of the kind the question named.
    engine::Ref<TradeCell> self(this);
    ui->alertViewController->CreateAlert(
        Upper(ownTrade ? "DeleteTrade" : "deleteBid"),
        tradesession::Text(ownTrade ? "WantToDeleteTrade" : "AreYouSuretoDeleteBid"), AlertType::Confirmation,
        {Upper("Cancel"), Upper("Delete")}, [self, ownTrade](bool confirmed) {
            if (confirmed && self) self->SendDelete(ownTrade);
        });
}

void TradeCell::SendDelete(bool ownTrade) {
    // Checked again because time has passed since the question was put; two confirmed alerts still
    // lead to one request.
    if (deleting_ || !tradeModel) return;
    std::string bidId;
    if (!ownTrade) {
        // Looked up afresh, since the record may have changed while the alert was open. Only the
        // id is carried into the request.
        const BidUserDetails* bid = tradeModel->MyBidDetails(userId_);
        if (!bid) return;
        bidId = bid->BidId();
    }
    // Set before the call goes out, so that an answer arriving at once finds it set and clears it.
    deleting_ = true;
    engine::Ref<TradeCell> self(this);
    // The spinner is held from the moment this callback is made. It is released before the cell is
    // tested, so it goes away even when the cell no longer exists.
    auto answered = [self, ownTrade, spinner = SpinnerHold::Take(tradesession::SpinnerParent())](bool success) mutable {
        spinner.Release();
        if (TradeCell* cell = self.Get()) cell->OnDeleteAnswered(ownTrade, success);
    };
    API::APIHandler* client = API::APIHandler::FindOrCreate();
    if (ownTrade)
        client->RejectTrade(tradeModel->_id, answered);
    else
        client->DeleteBid(tradeModel->_id, bidId, answered);
}

void TradeCell::OnDeleteAnswered(bool ownTrade, bool success) {
    deleting_ = false;
    // Copied because the event below is built after the screen has changed.
    const TradeResponse trade = *tradeModel;
    if (UIManager* ui = UIManager::Instance()) ui->BackToPreviousScreen();
    // A refused delete removed nothing: only a done one is reported.
    if (!success) return;
    AnalyticsManager::FireAnalyticsEvent(
        ownTrade ? "RemoveMyTrade" : "RemoveMyBid",
        {{"TradeId", trade._id},
         {"TradingType", std::string(TradeTypeName(trade.TradeType()))},
         {"BidsCount", static_cast<int>(trade.bids.size())},
         {"Action", "Delete"},
         {"InitiatorLevel", static_cast<int>(trade.user_info.score.level)},
         {"ResponderLevel", static_cast<int>(tradesession::UserLevel())},
         {"isFeatured", isFeatured},
         {"message", trade.IsTradeMsgAvailble()}});
}

// The repeating step is cancelled before the base class does its own cleanup.
void TradeCell::OnDestroy() {
    StopCountDown();
    TableViewCell::OnDestroy();
}
