/*
 * Runs one coin bundle cell from display to credited coins. SetData fills the cell, and
 * BuyButtonAction then takes one of two paths: the tour claims the bundle through TourClaim, while
 * an ordinary tap goes through a confirmation, Proceed for the store purchase and Credit for the
 * coins. Both paths pass a copy of the bundle and a Ref to the cell into their callbacks, because
 * the answers come later, when the cell may show another bundle or be gone. The flags tapped_ and
 * inFlight_ together hold off a second tap until the first one is settled.
 */
#include "store/StoreCoinsItem.h"

#include <algorithm>

#include "app/analytics/AnalyticsManager.h"
#include "app/billing/Purchase.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/SpinnerHold.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/json/JsonRecord.h"
#include "platform/services/Services.h"
#include "store/CoinsMovingAnimation.h"
#include "store/StorePackItem.h"
#include "store/StoreTour.h"
#include "ui/ISelectCell.h"
#include "ui/RemoteImageBehaviour.h"

using namespace StoreCellKit;

// The sum is done in 64 bits because coins times percent can pass the 32-bit limit before the
// division: 50,000,000 coins at 50 percent gives 2,500,000,000 on the way to 75,000,000. The
// division drops fractions, so 99 coins at 10 percent credit 99 + 9 = 108.
int32_t StoreCoinsItem::CreditedCoins(int32_t coins, int32_t bonusPercent) {
    const int64_t base = coins;
    return static_cast<int32_t>(base + base * std::max(bonusPercent, 0) / 100);
}

// The lower edge is excluded and the upper one included: -599 and 0 give 1, while -600 and 12 give
// 2.
int StoreCoinsItem::FlightType(float localY) { return localY > -600.0f && localY <= 0.0f ? 1 : 2; }

void StoreCoinsItem::SetData(const CoinsBundle& data, const std::string& drivenFrom, SceneHandler* handler,
                             ISelectCell* selectCell, bool onBoarding) {
    _coinData = data;
    _drivenFrom = drivenFrom;
    _sceneHandler = handler;
    iSelectCell = selectCell;
    isOnBoarding = onBoarding;
    Write(packName, Upper(data.nm));
    Write(coinsValue, std::to_string(data.no_of_coins));
    Write(offerTag, std::to_string(data.on_offer) + "% " + Upper(Loc("Off")));
    // The tour is recognised by ShellRoot::OnBoarding() being 0, the same test BuyButtonAction
    // makes, so the label and the tap agree. The onBoarding argument is separate and decides below
    // whether the icon is loaded here.
    if (ShellRoot::OnBoarding() == 0) {
        // No price in the tour: the bundle is claimed, and its button says so rather than nothing.
        Write(priceText, Upper(Loc("Claim")));
        SetShown(vipBinusImage, false);
    } else {
        Write(priceText, MoneyPrice(data.app_bndle_id, data.price));
        vipAccessText_Localised = StorePackItem::VipBadgeText(data.duration, data.bonus_percent);
        // The badge text is empty for a bundle without VIP time, so the text itself decides
        // whether the badge shows.
        SetShown(vipBinusImage, !vipAccessText_Localised.empty());
        Write(vipText, vipAccessText_Localised);
    }
    if (data.on_offer == 1) {
        SetShown(offerPanel, true);
        Write(offerTag, std::to_string(data.disc_pct) + "% MORE");
    } else {
        SetShown(offerPanel, false);
        SetShown(oneTimeofferPanel, data.one_time_per_user == 1);
    }
    if (onBoarding)
        if (RemoteImageBehaviour* icon = iconImage.Get()) {
            // The callback holds its own Ref to the shine instead of the cell, since the picture
            // may arrive after the cell is destroyed. The shine is hidden only on success, so a
            // failed load leaves it in place.
            engine::Ref<engine::Object> shine = shineObject;
            icon->Load(data.a_img, true, [shine](bool, bool ok) {
                if (ok) SetShown(shine, false);
            });
        }
    SetShown(highlight, data.isHighlight);
}

void StoreCoinsItem::BuyButtonAction() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    if (InFlight()) return;
    // From here on the purchase works on this copy. SetData may put another bundle into _coinData
    // while the confirmation is open, and the user must get the one named in the text.
    const CoinsBundle bundle = _coinData;
    if (ShellRoot::OnBoarding() == 0) {
        TourClaim(bundle);
        return;
    }
    tapped_ = true;
    // The balance is read at the tap, before any coins are added, and Analytics later reports this
    // value as CoinBalance, even for a successful purchase.
    scoreCoins = UserCoins();
    const std::string text = Loc("youareabouttobuy") + " " + std::to_string(bundle.no_of_coins) + " " + Loc("Coins") +
                             " " + Loc("for") + "\n" + MoneyPrice(bundle.app_bndle_id, bundle.price);
    engine::Ref<StoreCoinsItem> self(this);
    StoreAlert(Upper(Loc("BuyCoins")), text, AlertType::Confirmation, {Upper(Loc("Cancel")), Upper(Loc("Proceed"))},
               [self, bundle](bool proceed) {
                   StoreCoinsItem* cell = self.Get();
                   if (!cell) return;
                   // Cleared before Proceed, which sets inFlight_ in its place, so the cell stays
                   // locked through the purchase. After a cancel, or when there is no store to buy
                   // from, both flags are off and the button works again.
                   cell->tapped_ = false;
                   if (proceed) cell->Proceed(bundle);
                   else cell->Analytics(bundle, "Cancel");
               });
}

void StoreCoinsItem::Proceed(const CoinsBundle& bundle) {
    Purchase* purchase = Purchase::Instance();
    if (!purchase || inFlight_) return;
    inFlight_ = true;
    SpinnerHold spinner = SpinnerHold::Take();
    engine::Ref<StoreCoinsItem> self(this);
    purchase->PurchaseProduct(bundle.app_bndle_id, bundle._id,
                              [self, bundle, spinner](bool ok, const std::string& reply, const std::string&) mutable {
                                  // The indicator is released before the cell is checked,
                                  // otherwise it would stay on screen when the cell was destroyed
                                  // during the purchase.
                                  spinner.Release();
                                  StoreCoinsItem* cell = self.Get();
                                  if (!cell) return;
                                  cell->inFlight_ = false;
                                  // A purchase the store accepted but whose reply cannot be parsed
                                  // is handled like a refused one: FAIL is reported and nothing is
                                  // credited.
                                  auto parsed = ok ? platform::FromJson<PurchaseResponse>(reply) : std::nullopt;
                                  if (!parsed) {
                                      cell->Analytics(bundle, "FAIL");
                                      return;
                                  }
                                  // The VIP time is the expiry less the reply's own timestamp, so
                                  // the device clock plays no part. An expiry of 1,700,003,600
                                  // with a timestamp of 1,700,000,000 gives 3,600 seconds.
                                  cell->Credit(bundle, parsed->data.user_info.exp_at - parsed->timestamp);
                              });
}

// Plays the coin animation under the top canvas. It is decoration only: without an engine, prefab
// or canvas it returns quietly, and the callers have already added the coins by then.
void StoreCoinsItem::CoinFlight(int type) {
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(CoinsMovingAnimation::kPrefab) : nullptr;
    engine::Object* top = TopCanvas(HandlerOr(_sceneHandler));
    if (!prefab || !top) return;
    engine::Object* flight = engine::Instantiate(*prefab, top);
    engine::Object* rewards = flight->Find(kCoinMovingChild);
    // The animation component is looked for on the rewards child when the prefab has one, else on
    // the prefab's own root.
    auto* animation = rewards ? rewards->GetComponent<CoinsMovingAnimation>() : flight->GetComponent<CoinsMovingAnimation>();
    if (animation) animation->SetAnimationType(type);
}

void StoreCoinsItem::Credit(const CoinsBundle& bundle, int32_t vipSeconds) {
    if (ISelectCell* list = iSelectCell.Get()) list->OnSelectCell(this, nullptr, true);
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::coins_Purchase);
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    if (user)
        user->AddLocalUserScore(ScoreType::Coins, CreditedCoins(bundle.no_of_coins, bundle.bonus_percent),
                                             false);
    if (ShellRoot::OnBoarding() == 1) {
        const engine::RectTransform* rect = engine::RectTransform::Of(GetObject());
        // A cell without a RectTransform counts as height 0, which FlightType answers with 1.
        CoinFlight(FlightType(rect ? rect->anchoredPosition.y : 0.0f));
        ShellRoot::EnableVIP(vipSeconds);
    } else {
        CoinFlight(0);
    }
    Analytics(bundle, "Success");
}

// Claims the bundle without the store: the tour step is saved, the tour's claim action runs, and
// its callback adds the coins. A failed save only unlocks the cell, so the user can tap again.
void StoreCoinsItem::TourClaim(const CoinsBundle& bundle) {
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    if (!user) return;
    inFlight_ = true;
    engine::Ref<StoreCoinsItem> self(this);
    // The tour moves on only once its step is saved, so the coins wait for the save too.
    user->UpdateUserDetailsToServer(0, 2, 2, true, [self, bundle](bool saved) {
        StoreCoinsItem* cell = self.Get();
        if (!cell) return;
        cell->inFlight_ = false;
        if (!saved) return;
        if (ISelectCell* list = cell->iSelectCell.Get()) list->OnSelectCell(cell, nullptr, true);
        StoreTour& tour = StoreTour::Current();
        // Both tour functions are tested before use, since they are set elsewhere. If the tour has
        // no view at this point, the claim ends here and no coins are added.
        if (!tour.hasView || !tour.hasView() || !tour.coinBundleClaimAction) return;
        tour.coinBundleClaimAction([self, bundle] {
            if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::coins_Purchase);
            // The user state is fetched again because this callback may run well after the outer
            // one. Adding the coins does not depend on the cell; only the flight needs it. The
            // amount is the plain bundle, without the bonus that Credit includes.
            std::shared_ptr<DataHandler> user = RootAccess::UserState();
            if (user) user->AddLocalUserScore(ScoreType::Coins, bundle.no_of_coins, false);
            if (StoreCoinsItem* c = self.Get()) c->CoinFlight(0);
            if (StoreTour::Current().showClaimCoinsSuccess) StoreTour::Current().showClaimCoinsSuccess();
        });
    });
}

void StoreCoinsItem::Analytics(const CoinsBundle& bundle, const std::string& status) {
    const int32_t credited = CreditedCoins(bundle.no_of_coins, bundle.bonus_percent);
    AnalyticsManager::FireAnalyticsEvent("Coins", {{"StoreDrivenFrom", _drivenFrom},
                                                   {"CoinPackName", bundle.nm},
                                                   {"Qty", credited},
                                                   {"Price", Number(bundle.price)},
                                                   {"CurrentLevel", UserLevel()},
                                                   {"isOfferedCoin", bundle.on_offer},
                                                   {"isGuestUser", GuestFlag()},
                                                   {"Status", status},
                                                   {"CoinBalance", static_cast<int32_t>(scoreCoins)}});
    // Cancel and FAIL stop after the first event, so the purchase, acquisition and attribution
    // reports below count completed sales only.
    if (status != "Success") return;
    AnalyticsManager::FireAnalyticsEvent("Purchase", {{"StoreDrivenFrom", _drivenFrom},
                                                      {"ProductType", "Coins"},
                                                      {"ProductName", bundle.nm},
                                                      {"Price", Number(bundle.price)},
                                                      {"isGuestUser", GuestFlag()},
                                                      {"CoinBalance", static_cast<int32_t>(scoreCoins)}});
    AnalyticsManager::FireActivity("PurchasedCoins");
    AnalyticsManager::FireAnalyticsEvent("CoinsAcquisition", {{"Amount", bundle.no_of_coins}, {"Source", "IAP"}});
    // Number drops a trailing ".0", so a price of 5.0 is sent as "5" while 4.99 stays as it is.
    platform::Services::InstallAttribution().TrackEvent(
        "af_purchase",
        {{"af_currency", "USD"}, {"af_revenue", Number(bundle.price)}, {"af_quantity", std::to_string(bundle.no_of_coins)}});
}
