/*
 * Fills a store cell with one box, holds its quantity picker to stock, coins and the pack limit,
 * and takes a buy tap through confirmation to the sale. SetData must run first, since the tap
 * handlers read the box record, pack count and remaining stock it stores. A buy tap goes from
 * BuyButtonAction through Confirm to BuyBox in the base class, which reports the outcome through
 * the analytics callback and may call ReopenPicker once the sale is done.
 */
#include "store/StoreBoxItem.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/screens/SceneHandler.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/ISelectCell.h"

using namespace StoreCellKit;

namespace {
std::string ShortText() { return Upper(Loc("NoEnoughCoinsToBuyBoxes")); }
}  // namespace

// Having exactly the total is enough: two boxes at 250 are not short with 500 coins.
bool StoreBoxItem::CoinsShort(int count) const { return _boxData.price * count > static_cast<double>(UserCoins()); }

void StoreBoxItem::SetData(const BoxData& data, const std::string& drivenFrom, SceneHandler* handler,
                           ISelectCell* selectCell) {
    _boxData = data;
    // Puts quantity back to 1 and turns plus on. The steps below only switch controls off, so this
    // has to come before them.
    StartFilling(drivenFrom, handler, selectCell);
    totalPackInBox = PacksPerBox(data.tot_packs);
    remainingBoxs = data.cnt - data.sold_cnt - data.used_cnt;

    Write(boxName, data.nm);
    Write(cardCountText, data.tot_packs);
    Write(descriptionText, data.desc);
    Write(offerTag, std::to_string(data.disc_pct) + "% " + Upper(Loc("Off")));
    const bool coins = data.price_typ == 1;
    ShowPrice(coins, data.price, MoneyPrice(data.app_bndle_id, data.price), data.duration, data.bonus_percentage);
    if (coins && data.price != 0) {
        WarnIfShort(ShortText());
        // Plus needs coins for one more box: at price 300 with 500 coins one box is affordable,
        // but two cost 600, so plus goes off.
        if (CoinsShort(quantity + 1)) SetPlus(false);
    }
    ShowStock(data.on_offer == 1, data.one_time_per_user == 1, data.price);
    // An unreadable pack count would lift the pack limit: such a box is not sold.
    if (totalPackInBox < 1) ShowNotForSale();
    SetShown(highlight, data.isHighlight);
}

void StoreBoxItem::OnPlusAction() {
    // The limit is tested before the increase. With 8 packs a box, 16 packs at quantity 2 still
    // allow a third box, and 24 at quantity 3 stop the next.
    Raise(quantity * totalPackInBox >= kMaxPacks,
          Loc("maximumPurchaselimit") + " " + std::to_string(quantity) + " " + Upper(Loc("Boxes")) + ".",
          Upper(Loc("Boxes")), ShortText());
}

void StoreBoxItem::OnMinusAction() { Lower(remainingBoxs >= 1); }

void StoreBoxItem::BuyButtonAction() {
    if (!canPurchase || InFlight()) return;
    // Copies, because the cell may be refilled while the alert is open; the sale must use the box
    // and count the user confirmed.
    const BoxData box = _boxData;
    const int count = quantity;
    std::string text;
    if (box.price_typ != 1)
        text = Loc("youareabouttobuy") + "\n\"" + box.nm + "\" \n" + Loc("for") + " " +
               MoneyPrice(box.app_bndle_id, box.price, "$ ") + " ";
    else if (box.price > 0)
        text = Loc("youareabouttobuy") + "\n" + std::to_string(count) + " - " + box.nm + "\n" + Loc("for") + " " +
               Number(box.price * count) + " " + Loc("Coins");
    else
        text = Loc("youareabouttobuy") + "\n\"" + box.nm + "\" \n" + Loc("for") + " " + Upper(Loc("Free"));
    // Confirm drops the answer when the cell is gone, so the captured this is still valid here.
    Confirm("BuyBox", text, [this, box, count](bool proceed) {
        if (!proceed) return Analytics(box, count, "Cancel");
        BuyBox({.id = box._id, .productId = box.app_bndle_id, .imageUrl = box.a_s2_img, .colour = box.clr,
                .price = box.price, .coins = box.price_typ == 1, .stockBefore = box.cnt - box.sold_cnt - box.used_cnt,
                .analytics = [this, box](int bought, const std::string& status) { Analytics(box, bought, status); }},
               count, Loc("YouDonthaveEnoughCoinsToBuyBox"));
    });
}

void StoreBoxItem::ReopenPicker() {
    // Money, free and one-time boxes keep the picker off, as SetData left it.
    if (_boxData.price_typ != 1 || _boxData.price == 0 || _boxData.one_time_per_user == 1) return;
    ReopenCoinPicker(ShortText());
}

void StoreBoxItem::Analytics(const BoxData& box, int count, const std::string& status) {
    // Confirm read scoreCoins before the sale, so CoinBalance is the balance before any charge.
    // Price here is the total for count boxes.
    AnalyticsManager::FireAnalyticsEvent("Box", {{"StoreDrivenFrom", _drivenFrom},
                                                 {"BoxName", box.nm},
                                                 {"Price", Number(box.price * count)},
                                                 {"CurrentLevel", UserLevel()},
                                                 {"isOfferedBox", box.on_offer},
                                                 {"Status", status},
                                                 {"isGuestUser", GuestFlag()},
                                                 {"Quantity", count},
                                                 {"CoinBalance", static_cast<int32_t>(scoreCoins)}});
    if (status != "Success") return;
    AnalyticsManager::FireActivity("PurchasedBoxes");
    if (box.price_typ != 1)
        AnalyticsManager::FireAnalyticsEvent("Purchase", {{"StoreDrivenFrom", _drivenFrom},
                                                          {"ProductType", "Box"},
                                                          {"ProductName", box.nm},
                                                          {"Price", Number(box.price)},
                                                          {"CoinBalance", static_cast<int32_t>(scoreCoins)},
                                                          {"isGuestUser", GuestFlag()}});
}
