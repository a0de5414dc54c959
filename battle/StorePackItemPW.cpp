/*
 * Fills the battle-pack cells of the store and the inventory and turns a tap into a running
 * battle. SetData binds a store cell to a pack and sorts it into free, coin or money purchase;
 * BuyButtonAction sends the tap down the matching path, with a confirmation before the request. A
 * successful purchase leads to EnterBattle, which removes the store panel and opens the room
 * session; the inventory cell goes there directly. In the store cell tapped_ covers the open
 * confirmation and inFlight_ the request, and callbacks hold the cell by Ref because it may be
 * gone when they run.
 */
#include "battle/StorePackItemPW.h"

#include <cmath>

#include "app/analytics/AnalyticsManager.h"
#include "app/billing/Purchase.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/SpinnerHold.h"
#include "app/util/Timer.h"
#include "battle/BattleRoomController.h"
#include "battle/BattleRules.h"
#include "battle/PackwarStoreView.h"
#include "battle/PackwarsViewController.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/json/JsonRecord.h"
#include "ui/RemoteImageBehaviour.h"

using namespace StoreCellKit;

namespace {
const engine::Color kBuyNowOrange{243 / 255.0f, 104 / 255.0f, 8 / 255.0f, 1.0f};
const engine::Color kWhite{1, 1, 1, 1};

void Play(ESoundEffect effect) {
    if (PlaySoundManager* sound = ShellRoot::SoundManager()) sound->PlaySound(effect);
}

// Gives a copy, so the cells' userDetails and userModel don't follow later changes; it is empty
// while there is no root, data handler or user.
std::optional<UserDetailsResponseModel> CurrentUser() {
    SharedRoot* root = RootAccess::Root();
    if (!root || !root->dataHandler) return std::nullopt;
    return root->dataHandler->userDataModel;
}

// The battle starts with the pack: the store panel goes and the room session begins.
void EnterBattle(const PackDetail& pack) {
    // Either half is skipped when its object is missing: without an open store the session still
    // starts.
    if (PackwarsViewController* screen = PackwarsViewController::instance())
        if (engine::Object* panel = screen->store.Get()) engine::Destroy(panel);
    if (BattleRoomController* room = BattleRoomManager::roomController()) room->Init(pack);
}

std::string DrivenFromOfScreen(const std::string& fallback) {
    PackwarsViewController* screen = PackwarsViewController::instance();
    return screen ? screen->battleDivenFrom : fallback;
}
}  // namespace

void StorePackItemPW::OnEnable() { userDetails = CurrentUser(); }

void StorePackItemPW::OnDestroy() {
    DestroyCountdown();
    TableViewCell::OnDestroy();
}

void StorePackItemPW::DestroyCountdown() {
    if (Timer* timer = freePackTime.Get()) timer->DestroyTime();
    freePackTime = engine::Ref<Timer>();
}

void StorePackItemPW::SetData(const PackDetail& pack, const std::string& drivenFromText, PackWarStore* owner,
                              int64_t listingTime, bool onBoarding) {
    cellOwner = engine::Ref<PackWarStore>(owner);
    packData = pack;
    drivenFrom = drivenFromText;
    userModel = CurrentUser();
    if (!userDetails) userDetails = userModel;
    Write(packName, pack.nm);
    Write(cardCountText, std::to_string(pack.no_of_cards));
    Write(descriptionText, StoreQuantityCell::ShortDescription(pack.desc));
    Write(longDescriptionText, pack.l_desc);
    // A rebound row starts from the plain look.
    DestroyCountdown();
    // Update rewrites the label of a free row every frame, so a cell reused for a priced pack must
    // lose isFreePack, or its BuyNow text would turn into Free.
    isFreePack = false;
    canPurchageFree = true;
    SetShown(freePackTimer, false);
    // Type 1 is paid in coins, and a coin price of 0 makes the pack free; other types are bought
    // for money through Purchase.
    if (pack.price_typ == 1) {
        purchaseType = PurchaseType::Coins;
        SetShown(engine::Ref<engine::Object>(pricePurchaseValueText ? pricePurchaseValueText->GetObject() : nullptr), false);
        Write(coinPurchaseValueText, Number(pack.price));
        serverTimeStamp = static_cast<double>(listingTime);
        startTime = userDetails ? static_cast<double>(userDetails->pft) : 0.0;
        SharedRoot* root = RootAccess::Root();
        const double elapsed = root ? root->elapsedTime : 0.0;
        // With 600 seconds from RemainingSeconds and an elapsedTime of 45.8, the cast drops the
        // fraction and ts is 555. Missing user details count as a startTime of 0.
        ts = BattleRules::RemainingSeconds(serverTimeStamp, startTime) - static_cast<int64_t>(elapsed);
        engine::Text* time = timeDisplayText.Get();
        if (pack.price != 0) {
            SetShown(coinPanel, true);
            SetShown(freePack, false);
            if (freePack && freePack->Parent())
                if (auto* image = freePack->Parent()->GetComponent<engine::Image>()) image->SetEnabled(true);
            if (time) {
                time->color = kBuyNowOrange;
                time->text = Upper(Loc("BuyNow"));
            }
        } else {
            isFreePack = true;
            // Only a positive remainder starts a countdown and blocks the claim; at 0 or below the
            // pack can be claimed at once.
            if (ts > 0) {
                freePackTime = engine::Ref<Timer>(Timer::Createtimer(static_cast<float>(ts), nullptr, kFreeCountdown));
                canPurchageFree = false;
            }
            if (time) {
                time->color = kWhite;
                time->text = Upper(Loc("Free"));
            }
            SetShown(freePack, true);
            if (freePack && freePack->Parent())
                if (auto* image = freePack->Parent()->GetComponent<engine::Image>()) image->SetEnabled(false);
            SetShown(coinPanel, false);
        }
        SetShown(vipBonusImage, false);
    } else {
        purchaseType = PurchaseType::IAP;
        Write(pricePurchaseValueText, MoneyPrice(pack.app_bndle_id, pack.price));
        SetShown(engine::Ref<engine::Object>(pricePurchaseValueText ? pricePurchaseValueText->GetObject() : nullptr), true);
        SetShown(coinPanel, false);
        if (engine::Text* time = timeDisplayText.Get()) {
            time->color = kBuyNowOrange;
            time->text = Upper(Loc("BuyNow"));
        }
        vipAccessText_Localised = StoreQuantityCell::VipBadgeText(pack.duration, pack.bonus_percentage);
        SetShown(vipBonusImage, !vipAccessText_Localised.empty());
        Write(vipText, vipAccessText_Localised);
    }
    SetShown(offerPanel, true);
    SetShown(oneTimeofferPanel, true);
    // A disc_pct of 20 gives 20% followed by the upper-cased text for Off.
    if (pack.on_offer == 1) Write(offerTag, std::to_string(pack.disc_pct) + "% " + Upper(Loc("Off")));
    else SetShown(offerPanel, false);
    SetShown(oneTimeofferPanel, pack.one_time_per_user);
    // Comes after the offer panel is set, because a sold-out pack hides its offer again.
    if (!BattleRules::SoldOut(pack)) {
        SetStatus(true);
    } else {
        SetShown(offerPanel, false);
        SetStatus(false);
    }
    isFlipped = pack.isFlipped;
    SetShown(flipObject, !isFlipped);
    SetShown(flipBackObject, isFlipped);
    if (onBoarding) {
        if (RemoteImageBehaviour* frame = itemFrameImage.Get()) frame->Load(pack.a_shp_img, true);
        if (RemoteImageBehaviour* icon = itemIconImage.Get()) icon->Load(pack.a_bnr_img, true);
    }
    SetShown(highlight, pack.isHighlight);
    SetShown(shineObject, false);
}

void StorePackItemPW::Update() {
    if (!isFreePack) return;
    Timer* timer = freePackTime.Get();
    // A missing timer counts as run out, so a free pack that never had a countdown shows Free and
    // can be claimed.
    const bool running = timer && timer->currenttime > 0;
    if (engine::Text* time = timeDisplayText.Get()) time->text = running ? timer->GetFormatedText() : Upper(Loc("Free"));
    canPurchageFree = !running;
    SetShown(freePackTimer, running);
}

void StorePackItemPW::SetStatus(bool available) {
    SetShown(soldOutPanel, !available);
    canPurchase = available;
}

// Asks SoldOutAfterSale about the cell's own packData after a purchase. It can only close the
// pack; a later SetData opens it again through SetStatus.
void StorePackItemPW::CheckForSoldCondition() {
    if (!BattleRules::SoldOutAfterSale(packData)) return;
    SetShown(soldOutPanel, true);
    canPurchase = false;
}

void StorePackItemPW::BuyButtonAction() {
    Play(ESoundEffect::button_tap);
    // A sold-out pack or a purchase under way stops here. A free pack leaves before the coin
    // check, since it has its own countdown test and its own request.
    if (!canPurchase || InFlight()) return;
    if (isFreePack) {
        if (!canPurchageFree) return;
        ClaimFree();
        return;
    }
    // The callback gets its own copy, so a cell rebound while the dialogue is open still passes on
    // the pack that the dialogue named.
    const PackDetail pack = packData;
    const double total = pack.price * quantity;
    // Two packs at 150 need 300 coins, so a balance of 250 brings the alert and no confirmation.
    // Without a user the balance is 0 and a priced pack is refused. Money purchases skip this
    // test.
    if (purchaseType == PurchaseType::Coins && total > static_cast<double>(userModel ? userModel->score.coins : 0)) {
        StoreAlert(Loc("insufficientcoins"), Upper(Loc("DontHaveEnoughMoney")) + "!", AlertType::Information,
                   {Upper(Loc("Ok"))}, nullptr);
        return;
    }
    std::string text = Loc("youareabouttobuy") + "\n\"" + pack.nm + "\"\n";
    // Money quotes the price of one pack, as PurchaseProduct is given no quantity, while coins
    // quote the total.
    if (purchaseType == PurchaseType::IAP) {
        text += Loc("for") + " " + MoneyPrice(pack.app_bndle_id, pack.price, "$ ");
    } else if (pack.price > 0) {
        text += Loc("for") + " " + Number(total) + " " + Loc("Coins");
    } else {
        text += Loc("forfree");
    }
    scoreCoins = UserCoins();
    tapped_ = true;
    engine::Ref<StorePackItemPW> self(this);
    StoreAlert(Upper(Loc("BuyPack")), text, AlertType::Confirmation, {Upper(Loc("Cancel")), Upper(Loc("Proceed"))},
               [self, pack](bool proceed) {
                   StorePackItemPW* cell = self.Get();
                   if (!cell) return;
                   cell->tapped_ = false;
                   if (!proceed) {
                       cell->PackPurchaseAnalytics("Cancel", false);
                       return;
                   }
                   if (cell->purchaseType == PurchaseType::IAP) cell->BuyWithMoney(pack);
                   else cell->BuyWithCoins(pack);
               });
}

void StorePackItemPW::ClaimFree() {
    // Up from the tap through the confirmation until the backend answers.
    const SpinnerHold hold = SpinnerHold::Take();
    const PackDetail pack = packData;
    const std::string body = PurchaseBody(pack._id, "pack", quantity);
    tapped_ = true;
    engine::Ref<StorePackItemPW> self(this);
    StoreAlert(Upper(Loc("BuyPack")), Loc("AboutToBuyFreePack"), AlertType::Confirmation,
               {Upper(Loc("Cancel")), Upper(Loc("Proceed"))}, [self, pack, body, hold](bool proceed) {
                   StorePackItemPW* cell = self.Get();
                   if (!cell) {
                       hold.Release();
                       return;
                   }
                   cell->tapped_ = false;
                   if (!proceed) {
                       cell->PackPurchaseAnalytics("Cancel", true);
                       hold.Release();
                       return;
                   }
                   API::APIHandler* api = API::APIHandler::FindOrCreate();
                   if (!api) {
                       hold.Release();
                       return;
                   }
                   cell->inFlight_ = true;
                   api->FreeBattlePack(body, [self, pack, hold](bool ok, const std::vector<Card>&, const PackDetail& owned,
                                                                const std::optional<PackPurchaseResponse>&) {
                       // Released before the cell is checked, since the reply can come after the
                       // cell has gone.
                       hold.Release();
                       StorePackItemPW* c = self.Get();
                       if (c) c->inFlight_ = false;
                       if (!ok) {
                           if (c) c->PackPurchaseAnalytics("Fail", true);
                           return;
                       }
                       AnalyticsManager::FireAnalyticsEvent(
                           "PackBattle", {{"PurchaseThrough", "Coins"}, {"Price", "0"}, {"BattlePackName", pack.nm}});
                       Play(ESoundEffect::button_tap);
                       if (c) c->PackPurchaseAnalytics("Success", true);
                       // The battle uses the pack the backend returned, and starts even when the
                       // cell no longer exists.
                       EnterBattle(owned);
                       SharedRoot* root = RootAccess::Root();
                       if (root && root->dataHandler)
                           root->dataHandler->GetUpdatedUserDetails([self](const UserDetailsResponseModel* user) {
                               if (StorePackItemPW* again = self.Get(); again && user) again->userDetails = *user;
                           });
                   });
               });
}

void StorePackItemPW::BuyWithMoney(const PackDetail& pack) {
    Purchase* purchase = Purchase::Instance();
    if (!purchase) return;
    const SpinnerHold hold = SpinnerHold::Take();
    inFlight_ = true;
    engine::Ref<StorePackItemPW> self(this);
    purchase->PurchaseProduct(pack.app_bndle_id, pack.p_id, [self, pack, hold](bool ok, const std::string& reply, const std::string&) {
        hold.Release();
        StorePackItemPW* cell = self.Get();
        if (!cell) return;
        cell->inFlight_ = false;
        auto parsed = ok ? platform::FromJson<PackPurchaseResponse>(reply) : std::nullopt;
        // An ok reply isn't enough: text that doesn't parse or a pack without pId is reported as a
        // failure, and no battle starts.
        if (!parsed || parsed->data.pack_info.pId.empty()) {
            cell->PackPurchaseAnalytics("Fail", false);
            return;
        }
        AnalyticsManager::FireAnalyticsEvent(
            "PackBattle", {{"PurchaseThrough", "IAP"}, {"Price", Number(pack.price)}, {"BattlePackName", pack.nm}});
        cell->PurchaseSuccess(parsed->data.pack_info);
    });
}

void StorePackItemPW::BuyWithCoins(const PackDetail& pack) {
    const double total = pack.price * quantity;
    // The balance is read again because the dialogue may have been open for a while since
    // BuyButtonAction compared the price with its copy. A balance that has become too small ends
    // the purchase without a request.
    if (total > static_cast<double>(UserCoins())) return;
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    const SpinnerHold hold = SpinnerHold::Take();
    inFlight_ = true;
    // Fixed now so that the number of packs requested and the coins taken off on the reply agree,
    // even if quantity changes in between.
    const int count = quantity;
    engine::Ref<StorePackItemPW> self(this);
    api->PurchasePackWithCoins(PurchaseBody(pack._id, "pack", count),
                               [self, pack, count, hold](bool ok, const std::optional<PackPurchaseResponse>& reply) {
                                   hold.Release();
                                   StorePackItemPW* cell = self.Get();
                                   if (cell) cell->inFlight_ = false;
                                   if (!ok || !reply) {
                                       if (cell) cell->PackPurchaseAnalytics("Fail", false);
                                       return;
                                   }
                                   AnalyticsManager::FireAnalyticsEvent("PackBattle", {{"PurchaseThrough", "Coins"},
                                                                                       {"Price", Number(pack.price)},
                                                                                       {"BattlePackName", pack.nm}});
                                   SharedRoot* root = RootAccess::Root();
                                   // The local balance drops as soon as the reply is in: 2 packs
                                   // at 150 add -300. This doesn't depend on the cell, since the
                                   // coins are spent whether or not it still exists.
                                   if (root && root->dataHandler)
                                       root->dataHandler->AddLocalUserScore(
                                           ScoreType::Coins, static_cast<int32_t>(-count * Whole(pack.price)), false);
                                   // Without the cell the battle still starts; just the sold-out
                                   // check and the success analytics are left out, because they
                                   // work on the cell's fields.
                                   if (cell) cell->PurchaseSuccess(reply->data.pack_info);
                                   else EnterBattle(reply->data.pack_info);
                               });
}

void StorePackItemPW::PurchaseSuccess(const PackDetail& pack) {
    // EnterBattle goes last because it destroys the store panel, while the sold-out check and the
    // analytics still work on this cell.
    CheckForSoldCondition();
    PackPurchaseAnalytics("Success", false);
    EnterBattle(pack);
}

void StorePackItemPW::PackPurchaseAnalytics(const std::string& status, bool isFree) {
    // The screen's battleDivenFrom replaces the value given to SetData whenever a screen is on
    // show.
    if (PackwarsViewController::instance()) drivenFrom = DrivenFromOfScreen(drivenFrom);
    scoreCoins = UserCoins();
    const PackDetail& pack = packData;
    AnalyticsManager::FireAnalyticsEvent("PackBattle", {{"StoreDrivenFrom", drivenFrom},
                                                        {"PackName", pack.nm},
                                                        {"Quantity", quantity},
                                                        {"Price", Number(pack.price * quantity)},
                                                        {"CurrentLevel", UserLevel()},
                                                        {"Status", status},
                                                        {"PurchaseThrough", isFree ? "Free" : "Coins"}});
    // Cancel and Fail end with the event above; Success is reported through PackPurchased as well.
    if (status == "Success") PackPurchased(pack, drivenFrom, "BattlePack", scoreCoins);
}

void StorePackItemPW::SetFlipped(bool flipped) {
    // The flags change before the animation runs, so another tap or a FlipBack during it already
    // sees the new side.
    isFlipped = flipped;
    packData.isFlipped = flipped;
    // Without an animation the faces swap at once.
    engine::Animator* animator = flipAnimator.Get();
    if (animator && animator->runtimeAnimatorController) {
        animator->SetTrigger(flipped ? "Flip" : "FlipBack");
    } else if (flipped) {
        OnFlipAnimEvent();
    } else {
        OnFlipBackAnimEvent();
    }
}

void StorePackItemPW::FlipButtonAction() {
    if (isFlipped) {
        SetFlipped(false);
        return;
    }
    engine::Object* cellObject = GetObject();
    engine::Object* grand = cellObject->Parent() ? cellObject->Parent()->Parent() : nullptr;
    const bool inTour = userModel && userModel->on_boarding == 0;
    // Keeps one cell flipped at a time, except while on_boarding is 0. This walk finds cells two
    // levels below the grandparent, where this cell sits too, and the next one finds cells
    // directly under it.
    if (grand && !inTour)
        for (engine::Object* child : grand->Children())
            for (engine::Object* inner : child->Children())
                if (auto* other = inner->GetComponent<StorePackItemPW>(); other && other != this) other->FlipBack();
    if (grand && !inTour)
        for (engine::Object* child : grand->Children())
            if (auto* other = child->GetComponent<StorePackItemPW>(); other && other != this) other->FlipBack();
    SetFlipped(true);
}

void StorePackItemPW::FlipBack() {
    if (isFlipped) SetFlipped(false);
}

void StorePackItemPW::OnFlipAnimEvent() {
    SetShown(flipObject, false);
    SetShown(flipBackObject, true);
    SetShown(offerPanel, false);
}

void StorePackItemPW::OnFlipBackAnimEvent() {
    // OnFlipAnimEvent hid the offer together with the front, so it returns here, but only for a
    // pack whose on_offer is 1.
    if (packData.on_offer == 1) SetShown(offerPanel, true);
    SetShown(flipObject, true);
    SetShown(flipBackObject, false);
}

// ---- the inventory cell ----

void InventoryPackItemPW::Load(const PackDetail& pack, int itemIndex, SceneHandler* handler) {
    item = pack;
    index = itemIndex;
    _sceneHandler = engine::Ref<SceneHandler>(handler);
    // A reused cell must forget the last pack's tap, or TapAction would ignore the new one.
    tapped_ = false;
    Write(packName, pack.nm.empty() ? std::string() : pack.nm);
    Write(description, pack.desc);
    Write(indexCountText, std::to_string(itemIndex + 1));
}

void InventoryPackItemPW::TapAction() {
    Play(ESoundEffect::button_tap);
    if (tapped_) return;
    BattleRoomController* room = BattleRoomManager::roomController();
    // Checked before tapped_ is set, so a tap refused while the room connects can be repeated.
    if (room && room->isConnecting) return;
    // Stays set until the next Load, so quick taps spend one pack: a battlePackCount of 3 goes to
    // 2, not 1.
    tapped_ = true;
    if (SharedRoot* root = RootAccess::Root()) root->battlePackCount -= 1;
    EnterBattle(item);
}
