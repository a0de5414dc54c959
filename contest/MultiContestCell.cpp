/*
 * Fills a contest row from a shared contest record and runs the join flow started from its
 * buttons. A tap passes the guest, VIP and passcode checks, then goes by entry mode to a
 * confirmation, a seat reservation and a payment, and ends in the contest panel. These steps
 * finish in callbacks, so each callback keeps a handle to the row and the binding number it
 * started under, and touches the row only while that number still matches. The contest record and
 * season id are captured separately, which lets a reply act on the right contest after the row has
 * been reused.
 */
#include "contest/MultiContestCell.h"
#include "app/util/SpinnerHold.h"

#include <cmath>
#include <functional>
#include <utility>

#include "app/billing/Purchase.h"
#include "app/screens/UIManager.h"
#include "contest/ContestFlow.h"
#include "contest/ContestManager.h"
#include "contest/ContestPasswordHandler.h"
#include "contest/ContestPurchaseView.h"
#include "contest/ContestRewardsHandler.h"
#include "contest/MultiContestManager.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "net/APIHandler.h"
#include "platform/text/Text.h"

namespace {
// An unset reference or a destroyed object is skipped, so callers can switch a part without
// checking for it first.
void SetShown(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* object = o.Get()) object->SetActive(on);
}

// 5.0 gives "5" and 4.99 gives "4.99", cut down from "4.990000". The 1e15 bound keeps the cast
// inside the range of int64_t; larger amounts take the path below.
std::string Number(double value) {
    // The money price as the device writes numbers: whole amounts without decimals.
    if (std::floor(value) == value && std::fabs(value) < 1e15) return std::to_string(static_cast<int64_t>(value));
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // A value within rounding of a whole number ends with a bare point: 2.0000001 prints as
    // "2.000000", is stripped to "2." and becomes "2" here.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

// PayWithMoney compares the store's failure text with these exact words. Any other text counts as
// possibly paid, and the seat is then kept.
bool MultiContestCell::NothingWasPaid(const std::string& reason) {
    return reason == "UserCancelled" || reason == "PurchaseCancelled" || reason == "PaymentDeclined" ||
           reason == "ProductUnavailable" || reason == "Unknown";
}

void MultiContestCell::Awake() { TableViewCell::Awake(); }

// Resetting also advances the binding, so replies that arrive after the row is hidden no longer
// match it.
void MultiContestCell::OnDisable() { ResetCell(); }

std::string MultiContestCell::MoneyPrice(const std::string& product, double currencyPrice) {
    if (Purchase* store = Purchase::Instance())
        if (auto known = store->GetLocalizedProductData(product)) return known->localizedPriceString;
    return "$" + Number(currencyPrice);
}

std::string MultiContestCell::PriceText(const ContestData& contest, ENTRYMODE mode) {
    switch (mode) {
        case ENTRYMODE::COINS: return std::to_string(contest.coin_price);
        case ENTRYMODE::INAPP: return MoneyPrice(contest.bundle_name, contest.currency_price);
        case ENTRYMODE::COINS_OR_INAPP:
            return std::to_string(contest.coin_price) + " / " + MoneyPrice(contest.bundle_name, contest.currency_price);
        case ENTRYMODE::FREE: break;
    }
    // Reached for a free contest, whose price text is empty.
    return {};
}

// Puts back whatever Load switches on or recolours only under some condition, so a reused row
// carries nothing over from its last contest. limitedUsersPanel, rewardPanel, purchasePanel and
// freeTag are not listed because Load sets them on or off itself.
void MultiContestCell::ResetCell() {
    // Callbacks under way become outdated here: one started at binding 7 finds 8 and leaves the
    // row alone. That is also why busy_ can be cleared at once, as an old reply will not clear it
    // later for a new contest.
    ++binding_;
    busy_ = false;
    for (auto* o : {&joinButton, &rewardButton, &viewButton, &statusLabel, &activeBg, &completedBg, &fullObject, &vipFrame,
                    &vipJoinBg})
        SetShown(*o, false);
    // Set without notifying, so that clearing a reused row does not run the toggle's change
    // handlers.
    if (engine::Toggle* info = infoToggle.Get()) info->SetIsOnWithoutNotify(false);
    isPasscodeVerified = false;
    price.clear();
    if (engine::Text* t = priceText.Get()) t->text.clear();
    if (engine::Text* t = statusText.Get()) t->text.clear();
    if (engine::Image* bg = contestBG.Get()) {
        bg->sprite = contestRedBg;
        if (auto* button = bg->GetObject()->GetComponent<engine::Button>()) button->interactable = true;
    }
    if (engine::Text* t = nameText.Get()) t->color = kTitleColor;
}

// The reset has to come first, because the code below mostly switches parts on and relies on them
// starting hidden. The row index and the timestamp are not used.
void MultiContestCell::Load(std::shared_ptr<ContestData> contest, int, EContestType type, double) {
    ResetCell();
    if (!contest) return;
    data = std::move(contest);
    contestType = type;
    const ContestData& c = *data;
    if (engine::Toggle* info = infoToggle.Get())
        if (engine::Object* list = GetObject()->Parent()) {
            // Rows under one parent share a single toggle group, created by the first row that
            // needs it. allowSwitchOff permits the state in which no row has its info open.
            auto* group = list->GetComponent<engine::ToggleGroup>();
            if (!group) {
                group = list->AddComponent<engine::ToggleGroup>();
                group->allowSwitchOff = true;
            }
            info->SetGroup(group);
        }
    isSingleContest = c.type == ContestsConst::kSingleContest;
    if (engine::Text* t = nameText.Get()) t->text = platform::Text::ToUpper(c.name);
    if (engine::Text* t = infoText.Get()) t->text = c.description;

    // A t_slots of 0 means there is no seat limit: the panel is hidden and the contest never
    // counts as full. With 50 of 50 taken the text is "50/50" and full is true.
    const bool limited = c.t_slots > 0;
    SetShown(limitedUsersPanel, limited);
    if (limited)
        if (engine::Text* t = limitedUsersText.Get())
            t->text = std::to_string(c.f_slots) + "/" + std::to_string(c.t_slots);
    const auto& rewards = isSingleContest ? c.c_rewards : c.s_rewards;
    SetShown(rewardPanel, !rewards.empty());
    if (engine::Text* t = rewardText.Get()) t->text.clear();

    const bool completed = c.status == ContestsConst::COMPLETED;
    const bool running = c.status == ContestsConst::RUNNING;
    const bool full = limited && c.f_slots >= c.t_slots;
    // Joining takes precedence over seats: a joined player gets the view button even when the
    // contest is full. Someone who has not joined gets the join button only while a seat is left
    // and the contest is not completed.
    if (c.joined) {
        SetShown(viewButton, true);
        SetShown(rewardButton, completed || running);
    } else {
        SetShown(joinButton, !full && !completed);
        SetShown(fullObject, full);
    }
    if (completed || running) {
        SetShown(statusLabel, true);
        if (engine::Text* t = statusText.Get()) t->text = contestflow::Upper(completed ? "Completed" : "Active");
        SetShown(activeBg, running);
        SetShown(completedBg, completed);
    }
    if (full || completed)
        if (engine::Image* bg = contestBG.Get()) {
            bg->sprite = contestGreyBg;
            // A full or completed contest greys the background, but it stays tappable for a player
            // who has joined.
            if (auto* button = bg->GetObject()->GetComponent<engine::Button>()) button->interactable = c.joined;
        }
    SetShown(vipFrame, c.vip);
    SetShown(vipJoinBg, c.vip);
    if (engine::Text* t = nameText.Get()) {
        engine::Color colour = kTitleColor;
        colour.a = completed ? kCompletedTitleAlpha : 1;
        t->color = colour;
    }

    // Entry mode and price are worked out only after this branch, so a row of this type hides both
    // the price and the free tag and stops.
    if (contestType == EContestType::MYCONTEST) {
        SetShown(purchasePanel, false);
        SetShown(freeTag, false);
        return;
    }
    // A word that names no entry mode is joined and shown as free.
    entryMode = ParseEntryMode(c.entry_mode).value_or(ENTRYMODE::FREE);
    isFreeContest = entryMode == ENTRYMODE::FREE;
    SetShown(purchasePanel, !isFreeContest);
    SetShown(freeTag, isFreeContest);
    if (isFreeContest) return;
    SetShown(coinObject, entryMode == ENTRYMODE::COINS || entryMode == ENTRYMODE::COINS_OR_INAPP);
    // Kept in the member as well as shown, since OnTapBuyMoney quotes the same text in its
    // confirmation.
    price = PriceText(c, entryMode);
    if (engine::Text* t = priceText.Get()) t->text = price;
}

// Static, so a callback can still open the panel when its row is gone or shows another contest.
// The new panel is also recorded on the hub if the current view has one.
void MultiContestCell::OpenPanel(bool isFreeContest, bool isContestJoined, const std::string& seasonId) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    engine::Object* screen = ui->CreateSubScreen(kPanelPrefab, 2, std::nullopt, true);
    auto* panel = screen ? screen->GetComponent<ContestManager>() : nullptr;
    if (!panel) return;
    panel->isFreeContest = isFreeContest;
    panel->isContestJoined = isContestJoined;
    panel->seasonId = seasonId;
    if (BaseView* current = ui->CurrentView())
        if (auto* hub = current->GetObject()->GetComponent<MultiContestManager>()) hub->contestManager = panel;
}

// Gives a reserved seat back by season id alone, without a row. No callback is passed, so nothing
// here waits for the outcome.
void MultiContestCell::Release(const std::string& seasonId) {
    if (API::APIHandler* client = contestflow::Client()) client->UnReserveContest(seasonId, false, nullptr);
}

void MultiContestCell::SwitchToContestPanel() {
    if (data) OpenPanel(isFreeContest, data->joined, data->season_id);
}

void MultiContestCell::ViewButtonAction() {
    if (!data) return;
    if (data->joined) return SwitchToContestPanel();
    // For a contest not yet joined, a tap counts as a join only while the join button is showing,
    // which rules out full and completed contests.
    if (engine::Object* join = joinButton.Get(); join && join->ActiveSelf()) JoinButtonAction();
}

// The checks run in a fixed order: busy, guest, VIP, passcode. busy_ is only read here; the
// confirmation, reserve and payment steps set it.
void MultiContestCell::JoinButtonAction() {
    contestflow::PlaySound(ESoundEffect::button_tap);
    if (!data || busy_) return;
    if (!contestflow::IsRegisteredUser()) return contestflow::GuestAlert();
    if (data->vip && !contestflow::IsUserVIPEnabled()) {
        contestflow::Alert(contestflow::Upper("Information"), contestflow::Text("VipUsersContest"), AlertType::Information,
                           {contestflow::Text("Ok")}, nullptr);
        return;
    }
    // The tap ends with the popup. It receives the season id and this row, so that joining can go
    // on from there.
    if (data->password) {
        engine::Object* popup = contestflow::OpenPopup(kPasswordPrefab);
        if (auto* handler = popup ? popup->GetComponent<ContestPasswordHandler>() : nullptr) {
            handler->seasonId = data->season_id;
            handler->multiContestCell = this;
        }
        return;
    }
    JoinContest();
}

void MultiContestCell::JoinContest() {
    if (!data) return;
    switch (entryMode) {
        case ENTRYMODE::FREE:
            // A seat is reserved only when seats are limited and no passcode was verified. A
            // verified passcode means the seat is already held, so the panel opens directly.
            if (!isPasscodeVerified && data->t_slots != 0) return SendRequestForReserve();
            return SwitchToContestPanel();
        case ENTRYMODE::COINS: return ConfirmBuyCoins();
        case ENTRYMODE::INAPP: return OnTapBuyMoney();
        case ENTRYMODE::COINS_OR_INAPP: {
            engine::Object* popup = contestflow::OpenPopup(kPurchasePrefab);
            // With two ways to pay, the choice is made in the purchase view, which gets the
            // contest, the passcode state and this row.
            if (auto* view = popup ? popup->GetComponent<ContestPurchaseView>() : nullptr)
                view->SetData(*data, isPasscodeVerified, this);
            return;
        }
    }
}

// The season id is copied into the callback, so the answer still releases the right seat if the
// row has changed by then. The seat goes back whichever way the alert is closed, provided releases
// is true.
void MultiContestCell::ShowNotEnoughCoins(bool releases) {
    const std::string season = data ? data->season_id : std::string();
    contestflow::Alert(contestflow::Text("insufficientcoins"), contestflow::Text("InsufficientCoinsForContest"),
                       AlertType::Information, {contestflow::Text("Ok")}, [releases, season](bool) {
                           if (releases) Release(season);
                       });
}

// One confirmation at a time: the row stays busy until it is answered and what it started has finished.
void MultiContestCell::ConfirmBuyCoins() {
    if (!data) return;
    // Checked before asking, so a player with 80 coins is not asked to confirm a price of 100.
    // Only a verified passcode means there is a seat to give back at this point.
    if (contestflow::UserCoins() < data->coin_price) return ShowNotEnoughCoins(isPasscodeVerified);
    busy_ = true;
    engine::Ref<MultiContestCell> self(this);
    const uint64_t binding = binding_;
    const bool passcode = isPasscodeVerified;
    const std::string season = data->season_id;
    const std::string text = contestflow::Text("YouAreAboutToJoinContest") + " " + std::to_string(data->coin_price) + " " +
                             contestflow::Text("Coins") + ", " + contestflow::Text("WouldYouLiketoProceed") + "?";
    contestflow::Alert(contestflow::Upper("JoinContest"), text, AlertType::Confirmation,
                       {contestflow::Text("Cancel"), contestflow::Text("Proceed")},
                       [self, binding, passcode, season](bool proceed) {
                           MultiContestCell* cell = self.Get();
                           const bool same = cell && cell->binding_ == binding;
                           if (!proceed) {
                               // Declining returns the seat a passcode had reserved even if the
                               // row now shows another contest, because season was captured with
                               // the question.
                               if (passcode) Release(season);
                               if (same) cell->busy_ = false;
                               return;
                           }
                           if (!same) return;
                           // After a passcode the seat is already held, so payment starts at once.
                           // Otherwise the seat is reserved first, and payment follows from that
                           // reply.
                           if (passcode) cell->SuccessForPayment();
                           else cell->SendRequestForReserve();
                       },
                       kStoreAlert);
}

void MultiContestCell::OnTapBuyMoney() {
    if (!data) return;
    busy_ = true;
    engine::Ref<MultiContestCell> self(this);
    const uint64_t binding = binding_;
    const bool passcode = isPasscodeVerified;
    const std::string season = data->season_id;
    contestflow::Alert(contestflow::Upper("JoinContest"), contestflow::Text("YouAreAboutToJoinContest") + " \n" + price + ".",
                       AlertType::Confirmation, {contestflow::Text("Cancel"), contestflow::Text("Proceed")},
                       [self, binding, passcode, season](bool proceed) {
                           MultiContestCell* cell = self.Get();
                           // Answered after the row went: nothing happens.
                           if (!cell || cell->binding_ != binding) return;
                           if (!proceed) {
                               if (passcode) Release(season);
                               cell->busy_ = false;
                               return;
                           }
                           if (passcode) cell->SuccessForPayment();
                           else cell->SendRequestForReserve();
                       },
                       kStoreAlert);
}

// Reserves the seat before any money or coins are taken. The callback owns a copy of the spinner
// hold and a share of the contest, so both outlast a change of the row.
void MultiContestCell::SendRequestForReserve() {
    API::APIHandler* client = contestflow::Client();
    if (!data || !client) return;
    busy_ = true;
    auto hold = SpinnerHold::Take();
    engine::Ref<MultiContestCell> self(this);
    const uint64_t binding = binding_;
    auto contest = data;
    const bool free = isFreeContest;
    client->ReserveContest(false, contest->season_id, "",
                           [self, binding, contest, free, hold](bool ok, const ContestReserverResponce&) mutable {
                               MultiContestCell* cell = self.Get();
                               const bool same = cell && cell->binding_ == binding;
                               if (!ok) {
                                   if (same) cell->busy_ = false;
                                   return;
                               }
                               // A free contest has nothing left to pay, so the panel opens even
                               // if the row has moved on. The lambda is mutable because the hold
                               // is moved out of it.
                               if (free) {
                                   // The spinner stays until the panel's schedule arrives.
                                   OpenPanel(true, contest->joined, contest->season_id);
                                   ContestManager::HandOver(std::move(hold));
                                   if (same) cell->busy_ = false;
                                   return;
                               }
                               if (same) cell->SuccessForPayment();
                           });
}

// The common next step once a seat is held. Only the two single-price modes start a payment here;
// for the others the row just becomes free for taps again.
void MultiContestCell::SuccessForPayment() {
    if (!data) return;
    if (entryMode == ENTRYMODE::COINS) return PayWithCoins();
    if (entryMode == ENTRYMODE::INAPP) return PayWithMoney();
    busy_ = false;
}

void MultiContestCell::PayWithCoins() {
    auto hold = SpinnerHold::Take();
    // The balance is read again because it may have changed while the confirmation was open or the
    // reservation was under way.
    if (contestflow::UserCoins() < data->coin_price) {
        busy_ = false;
        return ShowNotEnoughCoins(false);
    }
    API::APIHandler* client = contestflow::Client();
    if (!client) {
        busy_ = false;
        return;
    }
    busy_ = true;
    engine::Ref<MultiContestCell> self(this);
    const uint64_t binding = binding_;
    auto contest = data;
    client->ContestPayment("", false, false, contest->season_id,
                           std::function<void(bool, const ContestPaymentResponse&)>(
                               [self, binding, contest, hold](bool ok, const ContestPaymentResponse&) {
                                   MultiContestCell* cell = self.Get();
                                   const bool same = cell && cell->binding_ == binding;
                                   // Cleared before the result is examined, so the row accepts
                                   // taps again after failure as well as success.
                                   if (same) cell->busy_ = false;
                                   if (!ok) return;
                                   // The backend took the price: the balance on show follows once.
                                   contest->joined = true;
                                   contestflow::SpendLocalCoins(contest->coin_price);
                                   // joined is already true at this point, so ViewButtonAction
                                   // goes to the panel. Were it still false, the call could start
                                   // a second join.
                                   if (same) cell->ViewButtonAction();
                                   else OpenPanel(false, true, contest->season_id);
                               }));
}

// Buys the product named by bundle_name for this season. Without a store no purchase can begin, so
// the seat is released straight away.
void MultiContestCell::PayWithMoney() {
    Purchase* store = Purchase::Instance();
    if (!store) {
        busy_ = false;
        Release(data->season_id);
        return;
    }
    busy_ = true;
    auto hold = SpinnerHold::Take();
    engine::Ref<MultiContestCell> self(this);
    const uint64_t binding = binding_;
    auto contest = data;
    store->PurchaseProduct(contest->bundle_name, contest->season_id,
                           [self, binding, contest, hold](bool ok, const std::string& text, const std::string&) {
                               MultiContestCell* cell = self.Get();
                               const bool same = cell && cell->binding_ == binding;
                               if (same) cell->busy_ = false;
                               if (!ok) {
                                   // On failure, text carries the reason. "UserCancelled" gives
                                   // the seat back, while a reason not listed in NothingWasPaid
                                   // leaves it reserved, since money may have been taken.
                                   if (NothingWasPaid(text)) Release(contest->season_id);
                                   return;
                               }
                               // The record is shared with the list, so the contest is marked as
                               // joined there even when this row no longer shows it.
                               contest->joined = true;
                               if (same) cell->ViewButtonAction();
                               else OpenPanel(false, true, contest->season_id);
                           });
}

// Marks the contest as joined first, because ViewButtonAction chooses between panel and join flow
// by that flag.
void MultiContestCell::Success() {
    if (!data) return;
    data->joined = true;
    ViewButtonAction();
}

void MultiContestCell::RewardButtonAction() {
    contestflow::PlaySound(ESoundEffect::button_tap);
    if (!data) return;
    engine::Object* popup = contestflow::OpenPopup(kRewardsPrefab);
    // A single contest passes an empty list of season rewards, so the popup gets only the
    // contest's own.
    if (auto* rewards = popup ? popup->GetComponent<ContestRewardsHandler>() : nullptr)
        rewards->SetData(data->c_rewards, isSingleContest ? std::vector<RewardSetting>{} : data->s_rewards);
}

void MultiContestCell::RewardGainedButtonAction() {
    contestflow::PlaySound(ESoundEffect::button_tap);
    API::APIHandler* client = contestflow::Client();
    if (!data || !client) return;
    auto hold = SpinnerHold::Take();
    const bool single = isSingleContest;
    // The reply never touches the row, so no binding is checked; whether the contest is single is
    // captured at the time of the tap.
    client->GetUserReward(false, data->season_id, [hold, single](bool ok, const UserRewardsData& rewards) mutable {
        // Released before the result is checked, so the spinner hold is given up on failure too
        // and before the popup opens.
        hold.Release();
        if (!ok) return;
        engine::Object* popup = contestflow::OpenPopup(kRewardsPrefab);
        if (auto* handler = popup ? popup->GetComponent<ContestRewardsHandler>() : nullptr)
            handler->SetUserRewardsData(rewards.contest_rewards,
                                        single ? std::optional<UserReward>() : std::optional<UserReward>(rewards.season_rewards));
    });
}
