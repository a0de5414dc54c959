/*
 * Fills and runs the store cell for a VIP-only box or pack, from binding its record to the sale
 * and what the buyer does with the packs. BuyButtonAction confirms and hands Proceed a copy of the
 * record and the count. Boxes then go to the shared BuyBox, coin packs to the API and money packs
 * to billing. A sold pack reaches AfterPackPurchase, whose pop-up leads to the static
 * OnPopUpOption. The later steps work from copies, because the cell can be bound to another item
 * while an answer is on its way.
 */
#include "store/StoreVIPItem.h"

#include <functional>
#include <memory>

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
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/Files.h"
#include "platform/json/JsonRecord.h"
#include "store/FlipAnimationHelper.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StorePackAnimationHandler.h"
#include "store/StorePackItem.h"
#include "ui/ISelectCell.h"

using namespace StoreCellKit;

namespace {
using Sprite = std::shared_ptr<const engine::Sprite>;

// The files of a pack opening, one after another; done gets the last two pictures.
void FetchOpeningImages(std::vector<std::string> cardImages, std::string stem, std::string bottomUrl, std::string topUrl,
                        std::function<void(Sprite, Sprite)> done) {
    // The downloads run one at a time: the front URL is taken off this call's own copy of the
    // list, and the callback calls the function again with the rest. Two cards make four
    // downloads, first both cards, then the bottom and the top picture. The card sprites are
    // dropped here; just the last two reach done.
    const std::string cache = platform::Files::TemporaryCachePath();
    if (!cardImages.empty()) {
        const std::string url = cardImages.front();
        cardImages.erase(cardImages.begin());
        ShellRoot::DownloadFile(url, cache + "/TBImages", ShellRoot::CacheFileName(url),
                                [cardImages, stem, bottomUrl, topUrl, done](Sprite) {
                                    FetchOpeningImages(cardImages, stem, bottomUrl, topUrl, done);
                                });
        return;
    }
    // The suffixes keep the two halves of one pack apart in the folder: stem "p7" gives "p7_b" and
    // "p7_t".
    const std::string folder = cache + "/PackImages";
    ShellRoot::DownloadFile(bottomUrl, folder, stem + "_b", [folder, stem, topUrl, done](Sprite bottom) {
        ShellRoot::DownloadFile(topUrl, folder, stem + "_t", [bottom, done](Sprite top) { done(bottom, top); });
    });
}

// The pack reveal ("Purchase") or the flight to the inventory ("Later").
void PlayPackAnimation(const PackDetail& pack, const std::vector<Card>& cards, const std::string& trigger,
                       int32_t vipSeconds, int count) {
    // Card pictures are needed for the reveal alone. For the flight to the inventory the list
    // stays empty, and fetching starts with the pack's two halves.
    std::vector<std::string> images;
    if (trigger == StorePackAnimationHandler::kPurchase)
        for (const Card& card : cards)
            if (!card.img.empty()) images.push_back(card.img);
    // The reveal names its files after _id and the flight after pack_real_id; the call below falls
    // back to _id when that is empty.
    const std::string stem = trigger == StorePackAnimationHandler::kPurchase ? pack._id : pack.pack_real_id;
    // Held across all the downloads. The final callback releases it first, so its early return
    // leaves no spinner behind.
    SpinnerHold spinner = SpinnerHold::Take();
    FetchOpeningImages(images, stem.empty() ? pack._id : stem, pack.a_btm_img, pack.a_tp_img,
                       [cards, trigger, vipSeconds, count, spinner](Sprite bottom, Sprite top) mutable {
                           spinner.Release();
                           engine::Engine* eng = engine::Engine::Current();
                           auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(StorePackAnimationHandler::kPrefab)
                                             : nullptr;
                           // Prefab and canvas are looked up after the downloads, since the scene
                           // may have changed while they ran.
                           engine::Object* parent = TopCanvas(ShellRoot::GetSceneHandler());
                           // For the reveal just the VIP time is left to grant here, because
                           // OnPopUpOption adds the scores from its own API answer.
                           if (!prefab || !parent) {
                               // No flight to show: packs sent to the inventory are counted there all the same.
                               if (trigger == StorePackAnimationHandler::kLater)
                                   StorePackItem::KeepInInventory(count, vipSeconds);
                               else
                                   ShellRoot::EnableVIP(vipSeconds);
                               return;
                           }
                           engine::Object* set = engine::Instantiate(*prefab, parent);
                           if (auto* anim = set->GetComponent<StorePackAnimationHandler>())
                               anim->SetPackImages(bottom, top, cards, trigger, vipSeconds, count);
                       });
}
}  // namespace

bool StoreVIPItem::CoinsShort(int count) const {
    // An exact match is enough: three at 300 cost 900, which is short with 800 coins but not with
    // 900.
    return static_cast<double>(UserCoins()) < static_cast<double>(count * Whole(_vipData.price));
}

// A box counts its packs against the limit (a five-pack box stops at four);
// a pack counts itself.
bool StoreVIPItem::AtLimit() const {
    // True once the limit is reached, not just when it is passed, so it tells whether one more may
    // be added. A box with cnt 5 at quantity 3 counts as 15 packs.
    return IsBox() ? quantity * _vipData.cnt >= MaxQuantity : quantity >= MaxQuantity;
}

std::string StoreVIPItem::ShortText() const { return Loc("Donthaveenoughcoinstobuy") + " " + itemType + "."; }

// Runs again when the cell is reused, so both the box and the pack branch must set the flip
// objects, the info object and isFlipped; otherwise the former item's state would stay visible.
void StoreVIPItem::SetData(const VIPData& data, const std::string& drivenFrom, SceneHandler* handler,
                           ISelectCell* selectCell) {
    _vipData = data;
    // The old callback writes to the former item. It is dropped here, and the grid sets a new one
    // after the bind.
    storeFlipped = nullptr;
    StartFilling(drivenFrom, handler, selectCell);
    // Must be set before WarnIfShort below, since ShortText builds its message from itemType.
    itemType = IsBox() ? "BOXES" : "PACKS";
    Write(offerTag, std::to_string(data.disc_pct) + "% " + Upper(Loc("Off")));
    const bool coins = data.price_typ == 1;
    // No price figure on the cell for money: the confirmation shows it.
    ShowPrice(coins, data.price, "", data.duration, data.bonus_percentage);
    // A free item starts at one and skips the balance checks, as no balance is too small for it.
    if (coins && data.price == 0) {
        quantity = 1;
        WriteQuantity();
    } else if (coins) {
        WarnIfShort(ShortText());
        // Plus goes off when one more would cost more than the balance: at price 200 and quantity
        // 1, 350 coins do not cover 400.
        if (data.price * (quantity + 1) > static_cast<double>(UserCoins())) SetPlus(false);
    }
    Write(cardCountText, std::to_string(data.cnt));
    Write(packName, data.nm);
    FlipAnimationHelper::Settle(flipAnimator.Get());
    if (IsBox()) {
        SetShown(flipBackObject, false);
        Write(descriptionText, data.desc);
        Write(cardText, Upper(Loc("Packs")));
        Write(perpackText, Upper(Loc("PerBox")));
        SetShown(infoObject, false);
        // A box has no back side. The flag is cleared because the cell may have held a turned pack
        // before.
        isFlipped = false;
        SetShown(flipObject, false);
    } else {
        Write(cardText, Upper(Loc("Cards")));
        Write(perpackText, Upper(Loc("PerPack")));
        Write(longDescriptionText, data.l_desc);
        Write(descriptionText, ShortDescription(data.desc));
        // The side comes from the record, so a pack that scrolls away and returns shows the side
        // it was left on.
        isFlipped = data.isFlipped;
        SetShown(flipObject, !isFlipped);
        SetShown(flipBackObject, isFlipped);
        SetShown(infoObject, true);
    }
    // Of 100 in total with 60 sold and 15 used, 25 remain. It is set before ShowStock because
    // ShownStock reports this field.
    remainingVIPPacks = data.total_count - data.sold_cnt - data.used_cnt;
    ShowStock(data.on_offer == 1, data.one_time_per_user == 1, data.price);
    // An unreadable pack count would lift the pack limit: such a box is not sold.
    if (IsBox() && data.cnt < 1) ShowNotForSale();
    SetShown(highlight, data.isHighlight);
}

// For a box the limit message gives the number of boxes reached, for a pack MaxQuantity itself.
void StoreVIPItem::OnPlusAction() {
    Raise(AtLimit(),
          Loc("maximumPurchaselimit") + " " + std::to_string(IsBox() ? quantity : MaxQuantity) + itemType + ".",
          itemType, ShortText());
}

void StoreVIPItem::OnMinusAction() { Lower(remainingVIPPacks >= 1); }

// Boxes and packs each have a money, a coin and a free wording. The coin text shows the total for
// the count, so three at 250 read 750, while the money text shows the price of one and no count.
// The item comes in as an argument so that the text matches the copy that will be bought.
std::string StoreVIPItem::ConfirmationText(const VIPData& item, int count) const {
    const std::string money = MoneyPrice(item.app_bundle_identifier, item.price, "$ ");
    const std::string total = Number(item.price * count);
    const std::string buy = Loc("youareabouttobuy");
    if (IsBox()) {
        if (item.price_typ != 1) return buy + "\n\"" + item.nm + "\"\n" + Loc("for") + "\n" + money;
        if (item.price > 0)
            return "<color=#C6C6C6FF><size=130>" + buy + "\n" + std::to_string(count) + " - " + item.nm + "\n" +
                   Loc("for") + " </size></color><color=white><size=175>" + total + " " + Loc("Coins") + "</size></color>";
        return "<color=#C6C6C6FF><size=130>" + buy + item.nm + "\n" + Loc("for") + "</size></color>" + Loc("Free");
    }
    if (item.price_typ != 1) return buy + " \"" + item.nm + "\"" + Loc("for") + "\n" + money;
    if (item.price > 0)
        return buy + "\n" + std::to_string(count) + " - " + item.nm + "\n" + Loc("for") + " " + total + " " + Loc("Coins");
    return buy + "\"" + item.nm + "\"" + Loc("forfree");
}

void StoreVIPItem::BuyButtonAction() {
    // Taps are ignored while a sale of this cell is under way, so one tap too many cannot start a
    // second purchase.
    if (!canPurchase || InFlight()) return;
    // Asked again at the tap, because the VIP time may have run out since the cell was filled.
    if (!UserIsVip()) {
        StoreAlert(Loc("Information"), Loc("ReservedForVip"), AlertType::Information, {Upper(Loc("Ok"))}, nullptr);
        return;
    }
    if (!IsBox())
        if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    // The dialog's answer uses these copies, so what is bought is what the text named, even if
    // quantity or the bound item changes while it is open.
    const VIPData item = _vipData;
    const int count = quantity;
    Confirm(IsBox() ? "BuyBox" : "BuyPack", ConfirmationText(item, count), [this, item, count](bool proceed) {
        if (proceed) Proceed(item, count);
        else Analytics(item, count, "Cancel");
    });
}

void StoreVIPItem::Proceed(const VIPData& item, int count) {
    if (item.type == StoreItemType::Boxes) {
        // The stock is worked out from the copied item rather than from remainingVIPPacks, which
        // follows whatever the cell shows now. The callback lets the shared box sale report
        // through this cell's own analytics.
        BuyBox({.id = item._id, .productId = item.app_bundle_identifier, .imageUrl = item.box_image_url,
                .colour = item.color, .price = item.price, .coins = item.price_typ == 1,
                .stockBefore = item.total_count - item.sold_cnt - item.used_cnt,
                .analytics = [this, item](int bought, const std::string& status) { Analytics(item, bought, status); }},
               count, Loc("YouDonthaveEnoughCoinsToBuyBox"));
        return;
    }
    // Checked a second time because a sale may have started while the dialog was open.
    if (inFlight_) return;
    SpinnerHold spinner = SpinnerHold::Take();
    engine::Ref<StoreVIPItem> self(this);
    if (item.price_typ == 1) {
        // The client is asked for with the full cost, price times count, and the text for a
        // shortfall. If none comes back, no request is sent.
        if (API::APIHandler* api = CoinPurchaseClient(item.price * count, Upper(Loc("DontHaveEnoughMoney")) + "!"))
            api->PurchasePackWithCoins(PurchaseBody(item._id, "pack", count),
                                       [self, item, count, spinner](bool ok, const std::optional<PackPurchaseResponse>& reply) mutable {
                                           // Released before the cell is looked at, so the spinner
                                           // goes away even when the cell no longer exists.
                                           spinner.Release();
                                           if (StoreVIPItem* cell = self.Get())
                                               cell->OnPackAnswer(item, count, ok, reply);
                                       });
        return;
    }
    Purchase* purchase = MoneyPurchaseClient();
    if (!purchase) return;
    // A money purchase covers one item, so the chosen count is not passed on and the reports below
    // use 1.
    purchase->PurchaseProduct(item.app_bundle_identifier, item._id,
                              [self, item, spinner](bool ok, const std::string& reply, const std::string&) mutable {
                                  spinner.Release();
                                  StoreVIPItem* cell = self.Get();
                                  if (!cell) return;
                                  // Cleared before the reply is read, so that a failed or
                                  // unreadable answer leaves the cell able to sell again.
                                  cell->inFlight_ = false;
                                  auto parsed = ok ? platform::FromJson<PackPurchaseResponse>(reply) : std::nullopt;
                                  if (!parsed) return cell->Analytics(item, 1, "Fail");
                                  const PurchaseUserInfo& info = parsed->data.user_info;
                                  // The VIP time is the span between the two stamps: start_at 1000
                                  // and exp_at 4600 give 3600. The coin path passes 0 instead.
                                  cell->AfterPackPurchase(item, 1, parsed->data, info.exp_at - info.start_at);
                              });
}

void StoreVIPItem::OnPackAnswer(const VIPData& item, int count, bool ok, const std::optional<PackPurchaseResponse>& reply) {
    if (!SettlePackCoins(ok, reply, item.price, count)) return Analytics(item, count, "Fail");
    // If SettlePackCoins accepts an answer that has no reply, the sale still goes on, with empty
    // pack data.
    AfterPackPurchase(item, count, reply ? reply->data : PurchasePackData{}, 0);
}

// Reached when the packs are already bought, so a missing prefab or canvas just skips the pop-up;
// the success report and the stock update still happen.
void StoreVIPItem::AfterPackPurchase(const VIPData& item, int count, const PurchasePackData& data, int32_t vipSeconds) {
    Analytics(item, count, "Success");
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(PurchaseSuccessPopUp::kPrefab) : nullptr;
    engine::Object* top = TopCanvas(HandlerOr(_sceneHandler));
    if (prefab && top) {
        engine::Object* shown = engine::Instantiate(*prefab, top);
        if (auto* popUp = shown->GetComponent<PurchaseSuccessPopUp>()) {
            popUp->SetData(3,
                           [data, vipSeconds](int option, int chosen) {
                               // The cell may be recycled or gone: the packs are bought all the same.
                               OnPopUpOption(option, chosen, data, vipSeconds);
                           },
                           count);
        }
    }
    // The stock before the sale comes from the bought item's copy, as the cell may show another
    // item by now.
    AfterSale(item.total_count - item.sold_cnt - item.used_cnt, count);
}

// An option has to settle the packs and the VIP time together. Opening now and sending to the
// inventory hand vipSeconds to the animation, while adding to the collection and closing pass it
// on directly.
void StoreVIPItem::OnPopUpOption(int option, int count, const PurchasePackData& data, int32_t vipSeconds) {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    // Captures just the count, so it can run long after the cell is gone. Two packs holding ten
    // cards add 2 to the pack score and 10 to the card score; without a user state nothing is
    // added.
    auto addScores = [count](const std::vector<Card>& cards, bool packs) {
        std::shared_ptr<DataHandler> user = RootAccess::UserState();
        if (!user) return;
        if (packs) user->AddLocalUserScore(ScoreType::Packs, count, false);
        user->AddLocalUserScore(ScoreType::Cards, static_cast<int32_t>(cards.size()), false);
    };
    switch (option) {
        case PurchaseSuccessPopUp::OpenNow:
            // The reveal does not wait for this request: it uses the cards that came with the
            // purchase, while the scores are added once the backend confirms.
            if (api)
                api->UpdatePackStatusForPackId(true, 1, data.pack_ids, [addScores](bool ok, const std::vector<Card>& cards) {
                    if (ok) addScores(cards, true);
                });
            PlayPackAnimation(data.pack_info, data.cards, StorePackAnimationHandler::kPurchase, vipSeconds, count);
            break;
        case PurchaseSuccessPopUp::SendToInventory:
            if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::packs_card_to_inventory);
            // The card list is empty because nothing is revealed on the way to the inventory.
            PlayPackAnimation(data.pack_info, {}, StorePackAnimationHandler::kLater, vipSeconds, count);
            break;
        case PurchaseSuccessPopUp::AddToCollection:
            if (!api) break;
            // Scores, the list and the VIP time only once the backend opened the packs.
            api->UpdatePackStatusForPackId(true, 1, data.pack_ids, [addScores, count, vipSeconds](bool ok, const std::vector<Card>& cards) {
                // Not opened: the packs wait in the inventory.
                if (!ok) return StorePackItem::KeepInInventory(count, vipSeconds);
                addScores(cards, true);
                StorePackAnimationHandler::ShowCardList(cards, "");
                ShellRoot::EnableVIP(vipSeconds);
            });
            break;
        default:
            // Closed without a choice: the packs wait in the inventory, the time still counts.
            StorePackItem::KeepInInventory(count, vipSeconds);
            break;
    }
}

void StoreVIPItem::ReopenPicker() {
    // The picker comes back for priced coin items that a user may buy more than once; money, free
    // and one-time items return here.
    if (_vipData.price_typ != 1 || _vipData.price == 0 || _vipData.one_time_per_user == 1) return;
    ReopenCoinPicker(ShortText());
}

void StoreVIPItem::FlipButtonAction() {
    if (IsBox()) return;
    // The siblings' FlipBack enters this same method with isFlipped true, so they skip this block
    // and the calls cannot go round in circles.
    if (!isFlipped) {
        // One VIP item shows its back at a time.
        if (engine::Object* parent = GetObject()->Parent())
            for (StoreVIPItem* other : parent->GetComponentsInChildren<StoreVIPItem>(false))
                if (other != this) other->FlipBack();
    }
    isFlipped = !isFlipped;
    // Kept in the cell's copy and, through storeFlipped, in the list's item, from which the next
    // bind restores it.
    _vipData.isFlipped = isFlipped;
    if (storeFlipped) storeFlipped(isFlipped);
    // When Turn reports that it plays nothing, no animation event will follow, so the side is
    // swapped directly below.
    if (FlipAnimationHelper::Turn(flipAnimator.Get(), isFlipped)) return;
    if (isFlipped) OnFlipAnimEvent();
    else OnFlipBackAnimEvent();
}

void StoreVIPItem::Awake() {
    StoreQuantityCell::Awake();
    // Messages are matched by their text, so the quoted name must stay the one the sender uses,
    // even if the method is renamed.
    RegisterMessage("OnFlipAnimEvent", [this](const std::any&) { OnFlipAnimEvent(); });
    RegisterMessage("OnFlipBackAnimEvent", [this](const std::any&) { OnFlipBackAnimEvent(); });
}

void StoreVIPItem::FlipBack() {
    // The test is needed because FlipButtonAction toggles: without it, a cell showing its front
    // would be turned to its back.
    if (isFlipped) FlipButtonAction();
}

void StoreVIPItem::OnFlipAnimEvent() {
    SetShown(flipObject, false);
    SetShown(flipBackObject, true);
}

void StoreVIPItem::OnFlipBackAnimEvent() {
    SetShown(flipObject, true);
    SetShown(flipBackObject, false);
}

// Works from the item handed in, not from _vipData, so a late answer is reported for the item that
// was sold. The Vip event carries the price for the whole count, such as 750 for three at 250.
void StoreVIPItem::Analytics(const VIPData& item, int count, const std::string& status) {
    const char* kind = item.type == StoreItemType::Boxes ? "Boxes" : "Packs";
    AnalyticsManager::FireAnalyticsEvent("Vip", {{"StoreDrivenFrom", _drivenFrom},
                                                 {"VipName", item.nm},
                                                 {"ProductName", item.nm},
                                                 {"ProductType", kind},
                                                 {"Price", Number(item.price * count)},
                                                 {"CurrentLevel", UserLevel()},
                                                 {"isOffered", item.on_offer},
                                                 {"Status", status},
                                                 {"isGuestUser", GuestFlag()},
                                                 {"Quantity", count},
                                                 {"CoinBalance", static_cast<int32_t>(scoreCoins)}});
    if (status == "Success") AnalyticsManager::FireActivity("PurchasedVIP");
    if (item.price_typ != 1)
        AnalyticsManager::FireAnalyticsEvent("Purchase", {{"StoreDrivenFrom", _drivenFrom},
                                                          {"ProductType", kind},
                                                          {"ProductName", item.nm},
                                                          {"Price", Number(item.price)},
                                                          {"CoinBalance", static_cast<int32_t>(scoreCoins)},
                                                          {"isVIP", "True"},
                                                          {"isGuestUser", GuestFlag()}});
}
