/*
 * Fills one store cell from a PackDetail and carries a purchase from the button tap to the pop-up
 * or card reveal. SetData shows price, stock, badges and flip side; the plus and minus buttons
 * then move quantity. BuyButtonAction copies the pack and count, and Proceed picks a route by
 * price kind and pack type: coins for a pack, coins for covers, or money for a pack. Successful
 * pack buys outside the tour meet in AfterPurchase. Replies reach the cell through an engine::Ref,
 * since it may be gone or refilled with another pack by then, and inFlight_ keeps a second buy out
 * meanwhile.
 */
#include "store/StorePackItem.h"

#include <memory>

#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/AnalyticsVocabulary.h"
#include "app/billing/Purchase.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/Check.h"
#include "app/util/SpinnerHold.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/json/Json.h"
#include "platform/json/JsonRecord.h"
#include "platform/services/Services.h"
#include "store/Box.h"
#include "store/FlipAnimationHelper.h"
#include "store/HuntCovers.h"
#include "store/PackReveal.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StorePackAnimationHandler.h"
#include "store/StoreTour.h"
#include "ui/ISelectCell.h"
#include "ui/RemoteImageBehaviour.h"

using namespace StoreCellKit;

namespace {
// The hunt's counters take the backend's counts after the purchase; when those
// cannot be had, its own counts grow by the covers just bought.
void TellHuntOfCovers(const PackDetail& pack, int count) {
    HuntCovers& hunt = HuntCovers::Current();
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!hunt.Present() || !api) return;
    // The fallback is worked out before the request goes out, so it rests on the counts held at
    // the time of the purchase. With b_cvrs 5 and a count of 2 it grows by 10; i_cvrs is used only
    // when the pack has no b_cvrs.
    CoversDetails grown = hunt.covers ? hunt.covers() : CoversDetails{};
    if (pack.b_cvrs > 0) grown.b_cvrs += pack.b_cvrs * count;
    else if (pack.i_cvrs > 0) grown.i_cvrs += pack.i_cvrs * count;
    api->GetUserCovers([grown](bool ok, const CoversDetails& held) {
        // The hunt is looked up again because its setCovers hook may have been removed or replaced
        // while the request was out.
        HuntCovers& now = HuntCovers::Current();
        if (now.setCovers) now.setCovers(ok ? held : grown);
    });
}

}  // namespace

std::string StorePackItem::MoneyPrice(const PackDetail& pack) {
    // The namespace must be spelled out: inside the class the plain name finds this one-argument
    // member, which hides the two-argument function.
    return StoreCellKit::MoneyPrice(pack.app_bndle_id, pack.price);
}

// A balance that exactly covers the cost is enough: at price 100 and 300 coins, a count of 3 is
// not short and a count of 4 is.
bool StorePackItem::CoinsShort(int count) const { return _packData.price * count > static_cast<double>(UserCoins()); }

void StorePackItem::SetData(const PackDetail& data, const std::string& drivenFrom, SceneHandler* handler,
                            ISelectCell* selectCell, bool isOnBoarding, EPackType type) {
    _packData = data;
    // A reused cell still holds the previous row's callback, and a turn would write into that
    // row's record. The list therefore has to assign storeFlipped after SetData, as one set
    // earlier is dropped here.
    storeFlipped = nullptr;
    packType = type;
    StartFilling(drivenFrom, handler, selectCell);
    // Stock left for sale: cnt 100, sold_cnt 90 and used_cnt 4 leave 6. This has to be set before
    // the stock is shown, because ShownStock hands the value to the base class.
    remainingPacks = data.cnt - data.sold_cnt - data.used_cnt;
    const int64_t coins = UserCoins();

    Write(packName, data.nm);
    Write(offerTag, std::to_string(data.disc_pct) + "% " + Upper(Loc("Off")));
    Write(cardCountText, std::to_string(data.no_of_cards));
    Write(cardsText, Upper(Loc("Cards")));
    Write(descriptionText, ShortDescription(data.desc));
    Write(longDescriptionText, data.l_desc);

    // A price_typ of 1 means the price is in coins; other values take the money route here and in
    // Proceed.
    const bool coinPrice = data.price_typ == 1;
    ShowPrice(coinPrice, data.price, MoneyPrice(data), data.duration, data.bonus_percentage);
    if (coinPrice && data.price == 0 && isFreePackClaimed) {
        canPurchase = false;
        Write(coinPurchaseValueText, Upper(Loc("Claimed")));
    } else if (coinPrice && data.price != 0) {
        // The two checks differ by one step. At price 100, 250 coins and quantity 2, the present
        // choice costs 200 and brings no message, but a third pack would cost 300, so plus is
        // turned off.
        if (CoinsShort(quantity)) ShowMessage(Upper(Loc("DontHaveEnoughMoney")));
        if (CoinsShort(quantity + 1)) SetPlus(false);
    }

    // Both badges are switched on first, since a reused cell may have hidden them for its last
    // pack; the branches below only ever hide them. Types other than Regular and CardHunterPacks
    // keep both.
    SetShown(offerPanel, true);
    SetShown(oneTimeofferPanel, true);
    if (type == EPackType::Regular) {
        if (!ShowStock(data.on_offer == 1, data.one_time_per_user, data.price)) {
            SetShown(offerPanel, false);
            SetShown(oneTimeofferPanel, false);
        }
    } else if (type == EPackType::CardHunterPacks) {
        // When not even one cover is affordable, the picker goes away altogether.
        if (data.price > static_cast<double>(coins)) SetPicker(false);
        Write(longDescriptionText, data.desc);
        Write(cardsText, Upper(Loc("Covers")));
        SetShown(offerPanel, false);
        SetShown(oneTimeofferPanel, false);
        if (data.b_cvrs > 0) Write(cardCountText, std::to_string(data.b_cvrs));
        else if (data.i_cvrs > 0) Write(cardCountText, std::to_string(data.i_cvrs));
        SetMinus(false);
        if (data.price * quantity > static_cast<double>(coins)) ShowMessage(Upper(Loc("DonthaveEnoughcoinsforCovers")));
    }
    // The tour sells exactly one pack, so this overrides whatever picker state and quantity the
    // type branches left.
    if (ShellRoot::OnBoarding() == 0) {
        SetPicker(false);
        quantity = 1;
    }
    FlipAnimationHelper::Settle(flipAnimator.Get());
    // The side comes from the row's record and is applied directly to both faces, with no turn
    // animation and no call to storeFlipped, because the record already holds it.
    isFlipped = data.isFlipped;
    SetShown(flipObject, !isFlipped);
    SetShown(flipBackObject, isFlipped);
    if (isFlipped) SetShown(offerPanel, false);  // the badge belongs to the front
    if (isOnBoarding) LoadTourPictures(data);
    SetShown(highlight, data.isHighlight);
}

void StorePackItem::LoadTourPictures(const PackDetail& pack) {
    if (RemoteImageBehaviour* frame = itemFrameImage.Get()) frame->Load(pack.a_shp_img, true);
    RemoteImageBehaviour* icon = itemIconImage.Get();
    if (!icon) return;
    SetShown(shineObject, true);
    // The callback holds its own reference to the shine object and not the cell, so a picture that
    // arrives after the cell has gone touches nothing of it. A failed load leaves the shine on.
    engine::Ref<engine::Object> shine = shineObject;
    icon->Load(pack.a_bnr_img, true, [shine](bool, bool ok) {
        if (ok && shine) shine->SetActive(false);
    });
}

// Raises the quantity by at most one per tap, then looks one step ahead so that plus is already
// off when the next tap could not be paid for. At price 100 with 250 coins, a tap at quantity 1
// gives 2, and since 3 would cost 300 the message appears and plus goes off.
void StorePackItem::OnPlusAction() {
    const int64_t coins = UserCoins();
    const double price = _packData.price;
    auto limitMessage = [this] {
        // MaxQuantity is tested first, so its message wins when the stock limit is reached at the
        // same count. Plus is turned off in either case.
        if (quantity >= MaxQuantity)
            ShowMessage(Loc("maximumPurchaselimit") + " " + std::to_string(MaxQuantity) + " " + Upper(Loc("Packs")) + ".");
        else if (quantity >= remainingPacks) ShowMessage(NotAvailableText(Upper(Loc("Packs"))));
        SetPlus(false);
    };
    if (packType == EPackType::Regular) {
        if (remainingPacks >= 1 && quantity < remainingPacks && quantity < MaxQuantity) {
            if (price * quantity > static_cast<double>(coins)) {
                ShowMessage(Upper(Loc("DontHaveEnoughMoney")));
                SetPlus(false);
            } else {
                ++quantity;
                PunchQuantity();
                if (price * (quantity + 1) > static_cast<double>(coins)) {
                    ShowMessage(Upper(Loc("DontHaveEnoughMoney")));
                    SetPlus(false);
                }
                // This follows the coin check, so if the raised quantity hits both limits, the
                // message about the limit is the last one sent.
                if (quantity >= MaxQuantity || quantity >= remainingPacks) limitMessage();
                SetMinus(true);
            }
        } else {
            limitMessage();
        }
    } else if (packType == EPackType::CardHunterPacks) {
        const std::string shortText = Upper(Loc("DonthaveEnoughcoinsforCovers"));
        // Covers are bounded by coins and MaxQuantity only; remainingPacks plays no part for them.
        if (price * quantity > static_cast<double>(coins)) {
            ShowMessage(shortText);
            SetPlus(false);
        } else if (quantity < MaxQuantity) {
            ++quantity;
            PunchQuantity();
            if (price * (quantity + 1) > static_cast<double>(coins)) {
                ShowMessage(shortText);
                SetPlus(false);
            }
        }
        SetMinus(true);
        if (quantity >= MaxQuantity) {
            ShowMessage(Loc("maximumPurchaselimit") + " " + std::to_string(MaxQuantity) + " " + Upper(Loc("Covers")));
            SetPlus(false);
        }
    } else {
        // Other pack types cannot raise their quantity here; the tap only turns plus off, with a
        // message if a limit has been reached.
        limitMessage();
    }
    WriteQuantity();
}

// Covers may be lowered whatever the stock, matching OnPlusAction, which ignores stock for them.
// Other types need at least one pack left.
void StorePackItem::OnMinusAction() { Lower(packType == EPackType::CardHunterPacks || remainingPacks >= 1); }

void StorePackItem::Awake() {
    StoreQuantityCell::Awake();
    // The two message names are how the flip animation reaches the cell, so they must match the
    // event names in the animation.
    RegisterMessage("OnFlipAnimEvent", [this](const std::any&) { OnFlipAnimEvent(); });
    RegisterMessage("OnFlipBackAnimEvent", [this](const std::any&) { OnFlipBackAnimEvent(); });
}

void StorePackItem::FlipButtonAction() {
    if (isFlipped) {
        FlipBack();
        return;
    }
    // One pack of a list shows its back at a time; the tour's pack is alone.
    if (ShellRoot::OnBoarding() != 0)
        if (engine::Object* parent = GetObject()->Parent())
            for (StorePackItem* other : parent->GetComponentsInChildren<StorePackItem>(false))
                if (other != this) other->FlipBack();
    // The state is stored before the animation starts, so a row recycled in mid-turn already has
    // the new side in its record.
    SetFlipped(true);
    // When the animation cannot be started, no event will come to swap the faces, so the handler
    // is called directly. FlipBack does the same.
    if (!FlipAnimationHelper::Turn(flipAnimator.Get(), true)) OnFlipAnimEvent();
}

void StorePackItem::FlipBack() {
    // Returning early for a cell on its front lets FlipButtonAction call this on every sibling
    // without starting needless animations.
    if (!isFlipped) return;
    SetFlipped(false);
    if (!FlipAnimationHelper::Turn(flipAnimator.Get(), false)) OnFlipBackAnimEvent();
}

// Keeps three copies of the side in step: the cell's flag, its pack data and, through
// storeFlipped, the list's own record. Changing isFlipped alone would lose the side when the row
// is recycled.
void StorePackItem::SetFlipped(bool flipped) {
    isFlipped = flipped;
    _packData.isFlipped = flipped;
    if (storeFlipped) storeFlipped(flipped);
}

void StorePackItem::OnFlipAnimEvent() {
    SetShown(flipObject, false);
    SetShown(flipBackObject, true);
    SetShown(offerPanel, false);
}

void StorePackItem::OnFlipBackAnimEvent() {
    SetShown(offerPanel, _packData.on_offer == 1);
    SetShown(flipObject, true);
    SetShown(flipBackObject, false);
}

void StorePackItem::BuyButtonAction() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    // One buy per cell at a time: a confirmation open or a purchase under way.
    if (!canPurchase || InFlight()) return;
    if (ShellRoot::OnBoarding() == 0) {
        // The tour skips the confirmation and the coin check in Proceed.
        TourPurchase(_packData);
        return;
    }
    // Copies are taken because the picker or the row's pack may change while the confirmation is
    // open; the buy must match the text the user agreed to.
    const PackDetail pack = _packData;
    const int count = quantity;
    std::string text;
    // The money text names no count because that route buys a single unit. The coin text shows
    // count and total, so 3 packs at 100 read as 3 and 300, and a price of 0 gets the free
    // wording.
    if (pack.price_typ != 1)
        text = Loc("youareabouttobuy") + " \"" + pack.nm + "\" " + Loc("for") + MoneyPrice(pack);
    else if (pack.price > 0)
        text = Loc("youareabouttobuy") + "\n " + std::to_string(count) + " - " + pack.nm + " \n" + Loc("for") + " " +
               Number(pack.price * count) + " " + Loc("Coins");
    else
        text = Loc("youareabouttobuy") + "\n\"" + pack.nm + "\" " + Loc("forfree");
    Confirm("BuyPack", text, [this, pack, count](bool proceed) {
        if (proceed) Proceed(pack, count);
        else Analytics(pack, count, "Cancel");
    });
}

void StorePackItem::Proceed(const PackDetail& pack, int count) {
    // Checked again because another purchase may have started since the confirmation was opened.
    if (inFlight_) return;
    const bool coins = pack.price_typ == 1;
    const bool coinKind = packType == EPackType::Regular || packType == EPackType::CardHunterPacks;
    // The balance is read afresh, as coins may have been spent while the confirmation was open.
    // The check stops the buy before inFlight_ is set, so the cell stays usable.
    if (coins && coinKind && pack.price * count > static_cast<double>(UserCoins())) {
        StoreAlert(Loc("insufficientcoins"), Upper(Loc("DontHaveEnoughMoney")) + "!", AlertType::Information,
                   {Upper(Loc("Ok"))}, nullptr);
        return;
    }
    // The reply handlers hold this reference in place of a raw pointer; Get gives null once the
    // cell is destroyed, and they then leave the cell alone.
    engine::Ref<StorePackItem> self(this);
    if (coins && packType == EPackType::Regular) {
        API::APIHandler* api = API::APIHandler::FindOrCreate();
        QORV_CHECK(api, "no backend client after a confirmed pack buy");
        // Set before the request is sent, so that a reply delivered during the call itself cannot
        // be followed by the flag going up and locking the cell.
        inFlight_ = true;
        api->PurchasePackWithCoins(PurchaseBody(pack._id, "pack", count),
                                   [self, pack, count, spinner = SpinnerHold::Take()](
                                       bool ok, const std::optional<PackPurchaseResponse>& reply) mutable {
                                       // The spinner is released before the cell is looked up, so
                                       // it ends even when the cell no longer exists.
                                       spinner.Release();
                                       if (StorePackItem* cell = self.Get())
                                           cell->OnCoinPurchase(pack, count, ok, reply);
                                   });
    } else if (coins && packType == EPackType::CardHunterPacks) {
        API::APIHandler* api = API::APIHandler::FindOrCreate();
        QORV_CHECK(api, "no backend client after a confirmed cover buy");
        inFlight_ = true;
        api->PurchaseCover(pack._id, count, [self, pack, count, spinner = SpinnerHold::Take()](
                                                bool ok, const CoverPurchaseResponse&) mutable {
            spinner.Release();
            StorePackItem* cell = self.Get();
            if (!cell) return;
            // Cleared ahead of the result check, so a failed cover purchase can be tried again.
            cell->inFlight_ = false;
            if (!ok) return;
            if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::box_Opening);
            if (engine::Object* anim = CreateOnTopCanvas(Box::kCoverPrefab))
                if (auto* box = anim->GetComponent<Box>()) box->SetViewForCover(PackDetail::GetCoverType(pack.nm));
            // The backend took the coins: the shown balance follows.
            if (std::shared_ptr<DataHandler> user = RootAccess::UserState())
                user->AddLocalUserScore(ScoreType::Coins, static_cast<int32_t>(-count * Whole(pack.price)),
                                                     false);
            TellHuntOfCovers(pack, count);
            AnalyticsManager::FireAnalyticsEvent(
                "CoverPurchase", {{"CoverName", pack.nm}, {"Price", Number(pack.price)}, {"Quantity", count}});
            // The picker returns to one cover after the sale, and minus is off because there is
            // nothing lower to choose.
            cell->SetMinus(false);
            cell->quantity = 1;
            cell->WriteQuantity();
        });
    } else if (!coins && packType == EPackType::Regular) {
        Purchase* purchase = Purchase::Instance();
        QORV_CHECK(purchase, "no billing bridge after a confirmed pack buy");
        inFlight_ = true;
        purchase->PurchaseProduct(pack.app_bndle_id, pack._id,
                                  [self, pack, spinner = SpinnerHold::Take()](bool ok, const std::string& reply,
                                                                             const std::string&) mutable {
                                      spinner.Release();
                                      StorePackItem* cell = self.Get();
                                      if (!cell) return;
                                      cell->inFlight_ = false;
                                      // A failed purchase and a reply that cannot be parsed both
                                      // end as an empty value, and so share the "Fail" path.
                                      auto parsed = ok ? platform::FromJson<PackPurchaseResponse>(reply) : std::nullopt;
                                      if (!parsed) {
                                          cell->Analytics(pack, 1, "Fail");
                                          return;
                                      }
                                      const PurchaseUserInfo& info = parsed->data.user_info;
                                      // The VIP time is the length of the span, not its end:
                                      // start_at 1000 and exp_at 4600 give 3600. Coin purchases
                                      // pass 0 instead.
                                      cell->AfterPurchase(pack, 1, parsed->data, info.exp_at - info.start_at);
                                  });
    }
}

void StorePackItem::TourPurchase(const PackDetail& pack) {
    StoreTour& tour = StoreTour::Current();
    // Leaving before inFlight_ is set matters: with no action to run the continuation, nothing
    // would clear the flag.
    if (!tour.packItemAction) return;
    inFlight_ = true;
    // The tour takes the cell away before the purchase goes out: what follows holds no cell.
    engine::Ref<StorePackItem> self(this);
    // The purchase is a continuation that the tour runs when it is ready. It owns a copy of the
    // pack, since the cell may be gone by then.
    tour.packItemAction([pack, self, spinner = SpinnerHold::Take()]() mutable {
        platform::Json body = platform::Json::object();
        body["attributes"] = platform::Json::object();
        body["attributes"]["item_id"] = pack._id;
        body["attributes"]["type"] = "pack";
        body["attributes"]["is_opn"] = 1;
        body["attributes"]["step_cnt"] = 2;
        API::APIHandler* api = API::APIHandler::FindOrCreate();
        if (!api) {
            // The flag and spinner are let go before the check reports the missing client, so
            // neither is left held.
            if (StorePackItem* cell = self.Get()) cell->inFlight_ = false;
            spinner.Release();
            QORV_CHECK(api, "no backend client for the tour's pack");
        }
        api->PurchasePackWithCoins(platform::DumpJson(body), [pack, self, spinner](bool ok, const std::optional<PackPurchaseResponse>& reply) mutable {
            spinner.Release();
            if (StorePackItem* cell = self.Get()) cell->inFlight_ = false;
            StoreTour& t = StoreTour::Current();
            if (!ok || !reply) {
                if (t.packPurchaseFailed) t.packPurchaseFailed();
                return;
            }
            if (t.hideBubble) t.hideBubble();
            const std::vector<Card>& cards = reply->data.cards;
            if (std::shared_ptr<DataHandler> user = RootAccess::UserState()) {
                DataHandler& data = *user;
                // There is no count in this sum because the tour buys one pack.
                data.AddLocalUserScore(ScoreType::Coins, static_cast<int32_t>(-Whole(pack.price)), false);
                if (t.getStepCount) t.getStepCount();
                data.AddLocalUserScore(ScoreType::Packs, 1, true);
                data.AddLocalUserScore(ScoreType::Cards, static_cast<int32_t>(cards.size()), true);
            }
            // The reveal is built from the reply's cards and the copied pack alone, so it starts
            // even if the user state is unavailable.
            PackRevealRequest reveal;
            reveal.bottomUrl = pack.a_btm_img;
            reveal.topUrl = pack.a_tp_img;
            reveal.imageName = pack._id;
            reveal.cards = cards;
            reveal.cardPictures = CardThumbnails(cards, kRevealThumbnails);
            reveal.trigger = StorePackAnimationHandler::kPurchase;
            StartPackReveal(std::move(reveal));
        });
    });
}

void StorePackItem::OnCoinPurchase(const PackDetail& pack, int count, bool ok,
                                   const std::optional<PackPurchaseResponse>& reply) {
    if (!SettlePackCoins(ok, reply, pack.price, count)) {
        // A failure is logged only when the backend sent a reply; without one no event is fired.
        if (reply) Analytics(pack, count, "Fail");
        return;
    }
    // A success without a reply goes on with empty pack data, so the pop-up still appears but has
    // no cards or pack ids to pass on.
    AfterPurchase(pack, count, reply ? reply->data : PurchasePackData{}, 0);
}

void StorePackItem::AfterPurchase(const PackDetail& pack, int count, const PurchasePackData& data, int64_t vipSeconds) {
    engine::Object* o = CreateOnTopCanvas(kPurchasePopUp);
    // Recorded before the stock check and kept on the cell, where SetData and ReopenPicker read it
    // to show the pack as claimed.
    if (pack.price_typ == 1 && pack.price == 0) isFreePackClaimed = true;
    Analytics(pack, count, "Success");
    // A row recycled while the purchase was out shows another pack now: its stock is not this sale's.
    if (_packData._id == pack._id) SoldOutCheck(pack.cnt - pack.sold_cnt - pack.used_cnt, count);
    auto* popup = o ? o->GetComponent<PurchaseSuccessPopUp>() : nullptr;
    const auto vip = static_cast<int>(vipSeconds);
    if (!popup) {
        // Without the pop-up the packs wait in the inventory, where the backend put them.
        KeepInInventory(count, vip);
        return;
    }
    // The handler captures copies and calls a static method, so the user's answer still works
    // after this cell is recycled or destroyed.
    popup->SetData(3, [pack, data, vip](int option, int shownQuantity) {
        OnPopUpOption(option, shownQuantity, pack, data, vip);
    }, count);
}

void StorePackItem::KeepInInventory(int count, int vipSeconds) {
    StorePackAnimationHandler::CountInInventory(count);
    ShellRoot::EnableVIP(vipSeconds);
}

// Closed counts the packs in the inventory, SendToInventory plays the reveal with the later
// trigger, and OpenNow and AddToCollection both ask the backend to open the packs. Of those two,
// OpenNow also starts the reveal at once, while AddToCollection waits for the answer and shows a
// list.
void StorePackItem::OnPopUpOption(int option, int count, const PackDetail& pack, const PurchasePackData& data,
                                  int vipSeconds) {
    if (option == PurchaseSuccessPopUp::Closed) {
        KeepInInventory(count, vipSeconds);
        return;
    }
    PackRevealRequest reveal;
    reveal.bottomUrl = pack.a_btm_img;
    reveal.topUrl = pack.a_tp_img;
    reveal.quantity = count;
    if (option == PurchaseSuccessPopUp::SendToInventory) {
        // The id from the purchase reply is preferred; the store pack's own id serves when the
        // reply has none, as with empty pack data.
        reveal.imageName = data.pack_info.pack_real_id.empty() ? pack._id : data.pack_info.pack_real_id;
        reveal.trigger = StorePackAnimationHandler::kLater;
        // The VIP time travels with the request here, so EnableVIP is not called on this path.
        reveal.vipSeconds = vipSeconds;
        if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::packs_card_to_inventory);
        StartPackReveal(std::move(reveal));
        return;
    }
    if (option != PurchaseSuccessPopUp::OpenNow && option != PurchaseSuccessPopUp::AddToCollection) return;
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    // The request outlives this call, so its handler needs its own copy of the cards.
    const std::vector<Card> cards = data.cards;
    // Scores and VIP time follow the backend's answer: a failed opening leaves the packs
    // unopened in the inventory, and the list of cards is shown only for an opening that happened.
    api->UpdatePackStatusForPackId(true, 1, data.pack_ids, [option, count, cards, vipSeconds](bool ok, const std::vector<Card>& opened) {
        std::shared_ptr<DataHandler> user = RootAccess::UserState();
        if (!ok) {
            KeepInInventory(count, vipSeconds);
            return;
        }
        // Cards grow by the number the backend reports as opened, packs by the count bought.
        // Without user state only these local scores are skipped.
        if (user) {
            user->AddLocalUserScore(ScoreType::Cards, static_cast<int32_t>(opened.size()), true);
            user->AddLocalUserScore(ScoreType::Packs, count, true);
        }
        ShellRoot::EnableVIP(vipSeconds);
        // The list prefers the cards just opened and falls back to those from the purchase reply
        // when the answer holds none.
        if (option == PurchaseSuccessPopUp::AddToCollection)
            StorePackAnimationHandler::ShowCardList(opened.empty() ? cards : opened, "CARDS");
    });
    // The handler above shows the cards for this option, so starting a reveal too would present
    // them twice.
    if (option == PurchaseSuccessPopUp::AddToCollection) return;
    reveal.imageName = pack._id;
    reveal.cards = cards;
    reveal.cardPictures = CardThumbnails(cards, kRevealThumbnails);
    reveal.trigger = StorePackAnimationHandler::kPurchase;
    StartPackReveal(std::move(reveal));
}

// Only Regular packs have their stock followed after a sale. stockBefore leaves this sale out:
// with 6 left and 2 bought, it is 6 and count is 2.
void StorePackItem::SoldOutCheck(int stockBefore, int count) {
    if (packType == EPackType::Regular) AfterSale(stockBefore, count);
}

void StorePackItem::ReopenPicker() {
    // Money packs have no coin picker to reopen.
    if (_packData.price_typ != 1) return;
    if (_packData.price == 0) {
        // A free pack can be taken once: after the claim, buying stays blocked and the label reads
        // as claimed.
        canPurchase = !isFreePackClaimed;
        Write(coinPurchaseValueText, Upper(Loc(isFreePackClaimed ? "Claimed" : "Free")));
        return;
    }
    ReopenCoinPicker(Loc("DontHaveEnoughMoney"));
}

// Logs the outcome of a buy from the copied pack, so a recycled row does not change what is
// reported. Price is the total, so 3 packs at 100 are sent as 300.
void StorePackItem::Analytics(const PackDetail& pack, int count, const std::string& status) {
    const bool contest = pack.typ == "Contest" || pack.typ == "3";
    AnalyticsManager::FireAnalyticsEvent(contest ? "ContestPackPurchase" : "Pack",
                                         {{"StoreDrivenFrom", _drivenFrom},
                                          {contest ? "ContestPackName" : "PackName", pack.nm},
                                          {"Price", Number(pack.price * count)},
                                          {"CurrentLevel", UserLevel()},
                                          {"isOfferedPack", pack.on_offer},
                                          {"Status", status},
                                          {"isGuestUser", GuestFlag()},
                                          {"Quantity", count}});
    // Cancelled and failed buys stop at the event above; only a completed one is also reported as
    // a purchase, with the coin balance after the sale.
    if (status == "Success") PackPurchased(pack, _drivenFrom, "Pack", UserCoins());
}
