/*
 * Runs the join popup for a paid contest, offering payment with coins or with real money. A tap
 * records the payment kind and raises a confirmation alert, whose reply goes through Answer.
 * Entries without a verified passcode reserve a place first, while verified ones go straight to
 * SuccessForPayment, which charges and opens the contest panel. The busy_ flag blocks further taps
 * while a flow is running. Alert, reserve and payment callbacks hold an engine::Ref to the popup
 * and test it before use, since it may be destroyed before they run.
 */
#include "contest/ContestPurchaseView.h"
#include "app/util/SpinnerHold.h"

#include <cmath>
#include <functional>

#include "app/billing/Purchase.h"
#include "contest/ContestFlow.h"
#include "contest/MultiContestCell.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"

namespace {
// Rounds down and goes through an integer so no decimals are printed: 50.9 becomes "50", whereas
// std::to_string on the double would give "50.900000".
std::string Whole(double value) { return std::to_string(static_cast<int64_t>(std::floor(value))); }
}  // namespace

// Must run before Start, which builds both price labels from the values copied here.
void ContestPurchaseView::SetData(const ContestData& contest, bool passcodeVerified, MultiContestCell* cell) {
    seasonId = contest.season_id;
    seasonName = contest.name;
    coinPrice = contest.coin_price;
    currencyPrice = contest.currency_price;
    bundleId = contest.bundle_id;
    bundleName = contest.bundle_name;
    isPasscodeVerified = passcodeVerified;
    multiContestCell = cell;
}

void ContestPurchaseView::Start() {
    scoreCoins = contestflow::UserCoins();
    if (engine::Text* t = coinsPriceText.Get())
        t->text = "[" + contestflow::Upper("Coins") + " : " + Whole(coinPrice) + " ]";
    // Kept in a field because OnTapBuyMoney shows the same price string again in its confirmation
    // alert.
    price = MultiContestCell::MoneyPrice(bundleName, currencyPrice);
    if (engine::Text* t = currancypriceText.Get()) t->text = "[" + contestflow::Upper("Price") + " : " + price + " ]";
}

void ContestPurchaseView::OnTapCancle() {
    contestflow::PlaySound(ESoundEffect::button_tap);
    // While a purchase is in progress the tap still clicks, but the popup stays open.
    if (busy_) return;
    DestroyMe();
}

void ContestPurchaseView::DestroyMe() {
    if (auto* animator = GetObject()->GetComponent<engine::Animator>()) animator->Play("Close_Popup");
    // Destruction is delayed by kCloseSeconds so the closing animation has time to show.
    engine::Destroy(GetObject(), kCloseSeconds);
}

void ContestPurchaseView::Release() { MultiContestCell::Release(seasonId); }

void ContestPurchaseView::ShowNotEnoughCoins(bool releases) {
    // The alert callback captures a copy of the id, not the view, so the release still works if
    // the popup has gone by then.
    const std::string season = seasonId;
    contestflow::Alert(contestflow::Text("insufficientcoins"), contestflow::Text("InsufficientCoinsForContest"),
                       AlertType::Information, {contestflow::Text("Ok")}, [releases, season](bool) {
                           if (releases) MultiContestCell::Release(season);
                       });
}

void ContestPurchaseView::OnTapBuyCoins() {
    if (busy_) return;
    // Set before the alert, because SuccessForPayment later picks the payment route from this
    // field.
    purchasetype = PurchaseType::COINS;
    contestflow::PlaySound(ESoundEffect::button_tap);
    ConfirmBuyCoins();
}

void ContestPurchaseView::ConfirmBuyCoins() {
    // The cast drops any fraction, matching the amount shown by Whole: with a price of 50.9, a
    // balance of 50 passes and 49 is refused.
    if (contestflow::UserCoins() < static_cast<int64_t>(coinPrice)) return ShowNotEnoughCoins(isPasscodeVerified);
    busy_ = true;
    engine::Ref<ContestPurchaseView> self(this);
    contestflow::Alert(contestflow::Upper("JoinContest"),
                       contestflow::Text("YouAreAboutToJoinContest") + " " + Whole(coinPrice) + " " + contestflow::Text("Coins") +
                           ", " + contestflow::Text("WouldYouLiketoProceed") + "?",
                       AlertType::Confirmation, {contestflow::Text("Cancel"), contestflow::Text("Proceed")},
                       [self](bool proceed) {
                           if (self) self->Answer(proceed);
                       },
                       MultiContestCell::kStoreAlert);
}

void ContestPurchaseView::OnTapBuyMoney() {
    if (busy_) return;
    contestflow::PlaySound(ESoundEffect::button_tap);
    purchasetype = PurchaseType::IAP;
    busy_ = true;
    engine::Ref<ContestPurchaseView> self(this);
    contestflow::Alert(contestflow::Upper("JoinContest"), contestflow::Text("YouAreAboutToJoinContest") + " \n" + price + ".",
                       AlertType::Confirmation, {contestflow::Text("Cancel"), contestflow::Text("Proceed")},
                       [self](bool proceed) {
                           // Answered after the popup went: nothing happens.
                           if (self) self->Answer(proceed);
                       },
                       MultiContestCell::kStoreAlert);
}

// Declining gives back the place only for passcode entries; on the other route nothing has been
// reserved yet, as the request is sent only after the player agrees.
void ContestPurchaseView::Answer(bool proceed) {
    if (!proceed) {
        if (isPasscodeVerified) Release();
        busy_ = false;
        engine::Destroy(GetObject());
        return;
    }
    if (isPasscodeVerified) SuccessForPayment();
    else SendRequestForReserve();
}

void ContestPurchaseView::SendRequestForReserve() {
    API::APIHandler* client = contestflow::Client();
    if (!client) return;
    auto hold = SpinnerHold::Take();
    engine::Ref<ContestPurchaseView> self(this);
    client->ReserveContest(false, seasonId, "", [self, hold](bool ok, const ContestReserverResponce&) {
        ContestPurchaseView* view = self.Get();
        if (!view) return;
        if (!ok) {
            // Without a reservation no payment is attempted, and the popup goes at once with no
            // closing animation.
            engine::Destroy(view->GetObject());
            return;
        }
        if (engine::Button* buy = view->buyButton.Get()) buy->interactable = false;
        view->SuccessForPayment();
    });
}

void ContestPurchaseView::SuccessForPayment() {
    busy_ = true;
    engine::Ref<ContestPurchaseView> self(this);
    if (purchasetype == PurchaseType::IAP) {
        Purchase* store = Purchase::Instance();
        if (!store) {
            Release();
            return DestroyMe();
        }
        auto hold = SpinnerHold::Take();
        const std::string season = seasonId;
        // The panel opens on success even if the popup is gone, using the copied season id. On
        // failure the place is released only when NothingWasPaid accepts the result text;
        // otherwise the reservation is left alone.
        store->PurchaseProduct(bundleName, seasonId, [self, hold, season](bool ok, const std::string& text, const std::string&) mutable {
            if (ok) MultiContestCell::OpenPanel(false, true, season);
            else if (MultiContestCell::NothingWasPaid(text)) MultiContestCell::Release(season);
            hold.Release();
            if (ContestPurchaseView* view = self.Get()) view->DestroyMe();
        });
        return;
    }
    if (purchasetype != PurchaseType::COINS) return;
    auto hold = SpinnerHold::Take();
    // Checked again because the balance may have changed while the alert or the reserve request
    // was pending.
    if (contestflow::UserCoins() < static_cast<int64_t>(coinPrice)) {
        // Cleared so the popup's buttons respond again, since this path leaves it open.
        busy_ = false;
        return ShowNotEnoughCoins(false);
    }
    API::APIHandler* client = contestflow::Client();
    if (!client) return;
    const std::string season = seasonId;
    // Fixed before the request so the local deduction on success equals the amount just checked
    // against the balance.
    const int64_t coins = static_cast<int64_t>(coinPrice);
    client->ContestPayment("", false, false, seasonId,
                           std::function<void(bool, const ContestPaymentResponse&)>(
                               [self, hold, season, coins](bool ok, const ContestPaymentResponse&) mutable {
                                   if (ok) {
                                       // The local balance is reduced only after the server
                                       // confirms, and before the panel opens.
                                       contestflow::SpendLocalCoins(coins);
                                       MultiContestCell::OpenPanel(false, true, season);
                                   }
                                   hold.Release();
                                   if (ContestPurchaseView* view = self.Get()) view->DestroyMe();
                               }));
}

void ContestPurchaseView::Success() { MultiContestCell::OpenPanel(false, true, seasonId); }
