#include "store/StoreBoxItem.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/billing/Purchase.h"
#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/json/JsonRecord.h"
#include "ui/ISelectCell.h"

using namespace StoreCellKit;

bool StoreBoxItem::CoinsShort(int count) const { return _boxData.price * count > static_cast<double>(UserCoins()); }

void StoreBoxItem::SetData(const BoxData& data, const std::string& drivenFrom, SceneHandler* handler,
                           ISelectCell* selectCell) {
    _boxData = data;
    _drivenFrom = drivenFrom;
    _sceneHandler = handler;
    iSelectCell = selectCell;
    ResetDisplay();
    totalPackInBox = PacksPerBox(data.tot_packs);
    remainingBoxs = data.cnt - data.sold_cnt - data.used_cnt;

    Write(boxName, data.nm);
    Write(cardCountText, data.tot_packs);
    Write(descriptionText, data.desc);
    Write(offerTag, std::to_string(data.disc_pct) + "% " + Upper(Loc("Off")));
    const bool coins = data.price_typ == 1;
    ShowPrice(coins, data.price, MoneyPrice(data.app_bndle_id, data.price), data.duration, data.bonus_percentage);
    if (coins && data.price != 0) {
        if (CoinsShort(quantity)) {
            ShowMessage(Upper(Loc("NoEnoughCoinsToBuyBoxes")));
            SetPlus(false);
        }
        if (CoinsShort(quantity + 1)) SetPlus(false);
    }
    SetShown(offerPanel, data.on_offer == 1);
    if (data.one_time_per_user == 1) {
        SetPicker(false);
        SetShown(oneTimeofferPanel, true);
    } else {
        SetShown(oneTimeofferPanel, false);
    }
    if (data.sold_cnt + data.used_cnt < data.cnt) {
        if (data.price > static_cast<double>(UserCoins())) SetPicker(false);
    } else {
        ShowSoldOut();
    }
    // An unreadable pack count would lift the pack limit: such a box is not sold.
    if (totalPackInBox < 1) ShowNotForSale();
    SetShown(highlight, data.isHighlight);
}

void StoreBoxItem::OnPlusAction() {
    const bool stock = remainingBoxs >= 1;
    if (stock && quantity < remainingBoxs && quantity * totalPackInBox < kMaxPacks) {
        ++quantity;
        if (CoinsShort(quantity)) {
            ShowMessage(Upper(Loc("NoEnoughCoinsToBuyBoxes")));
            SetPlus(false);
        }
        SetMinus(true);
    } else {
        if (quantity * totalPackInBox >= kMaxPacks)
            ShowMessage(Loc("maximumPurchaselimit") + " " + std::to_string(quantity) + " " + Upper(Loc("Boxes")) + ".");
        else if (quantity >= remainingBoxs)
            ShowMessage(Upper(Loc("Requiredquantityof")) + " " + Upper(Loc("Boxes")) + " " + Upper(Loc("isnotavailable")) +
                        ".");
        SetPlus(false);
    }
    WriteQuantity();
}

void StoreBoxItem::OnMinusAction() {
    if (remainingBoxs >= 1 && quantity >= 2) {
        --quantity;
        SetPlus(true);
        if (!CoinsShort(quantity)) HideMessage();
    }
    if (quantity <= 1) SetMinus(false);
    WriteQuantity();
}

void StoreBoxItem::BuyButtonAction() {
    if (!canPurchase || InFlight()) return;
    tapped_ = true;
    scoreCoins = UserCoins();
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
    engine::Ref<StoreBoxItem> self(this);
    StoreAlert(Upper(Loc("BuyBox")), text, AlertType::Confirmation, {Upper(Loc("Cancel")), Upper(Loc("Proceed"))},
               [self, box, count](bool proceed) {
                   StoreBoxItem* cell = self.Get();
                   if (!cell) return;
                   cell->tapped_ = false;
                   if (proceed) cell->Proceed(box, count);
                   else cell->Analytics(box, count, "Cancel");
               });
}

void StoreBoxItem::Proceed(const BoxData& box, int count) {
    if (inFlight_) return;
    ShellRoot::StartLoadingSpinner();
    engine::Ref<StoreBoxItem> self(this);
    if (box.price_typ == 1) {
        if (box.price * count > static_cast<double>(UserCoins())) {
            ShellRoot::StopLoadingSpinner();
            StoreAlert(Loc("insufficientcoins"), Loc("YouDonthaveEnoughCoinsToBuyBox"), AlertType::Information,
                       {Upper(Loc("Ok"))}, nullptr);
            return;
        }
        API::APIHandler* api = API::APIHandler::FindOrCreate();
        if (!api) {
            ShellRoot::StopLoadingSpinner();
            return;
        }
        inFlight_ = true;
        api->PurchaseBoxWithCoins(true, PurchaseBody(box._id, "box", count),
                                  [self, box, count](bool ok, const std::vector<PackDetail>& packs,
                                                     const std::optional<BoxPurchaseResponse>& refusal) {
                                      ShellRoot::StopLoadingSpinner();
                                      if (StoreBoxItem* cell = self.Get()) cell->OnCoinPurchase(box, count, ok, packs, refusal);
                                  });
        return;
    }
    Purchase* purchase = Purchase::Instance();
    if (!purchase) {
        ShellRoot::StopLoadingSpinner();
        return;
    }
    inFlight_ = true;
    purchase->PurchaseProduct(box.app_bndle_id, box._id, [self, box](bool ok, const std::string& reply, const std::string&) {
        ShellRoot::StopLoadingSpinner();
        StoreBoxItem* cell = self.Get();
        if (!cell) return;
        cell->inFlight_ = false;
        auto parsed = ok ? platform::FromJson<BoxPurchaseResponse>(reply) : std::nullopt;
        if (!parsed) {
            cell->Analytics(box, 1, "Fail");
            return;
        }
        const PurchaseUserInfo& info = parsed->data.user_info;
        cell->BoxOpening(box, 1, parsed->data.pack_info, info.exp_at - info.start_at);
    });
}

void StoreBoxItem::OnCoinPurchase(const BoxData& box, int count, bool ok, const std::vector<PackDetail>& packs,
                                  const std::optional<BoxPurchaseResponse>& refusal) {
    inFlight_ = false;
    if (!ok) {
        if (refusal) {
            // The backend's own stock, so the picker's next limits are its numbers.
            _boxData.cnt = refusal->error_object.box_created_count;
            _boxData.sold_cnt = refusal->error_object.box_sold_count;
            _boxData.used_cnt = refusal->error_object.box_used_count;
            remainingBoxs = _boxData.cnt - _boxData.sold_cnt - _boxData.used_cnt;
        }
        Analytics(box, count, "Fail");
        return;
    }
    if (ISelectCell* list = iSelectCell.Get()) list->OnSelectCell(this, nullptr, true);
    GameManager* root = GameManager::GetInstance();
    if (root && root->dataHandler)
        root->dataHandler->AddLocalUserScore(ScoreType::Coins, static_cast<int32_t>(-count * Whole(box.price)), false);
    BoxOpening(box, count, packs, 0);
}

void StoreBoxItem::BoxOpening(const BoxData& box, int count, const std::vector<PackDetail>& packs, int32_t vipSeconds) {
    Analytics(box, count, "Success");
    OpenBox(packs, box.a_s2_img, box.clr, vipSeconds, HandlerOr(_sceneHandler));
    SoldOutCheck(box.cnt - box.sold_cnt - box.used_cnt, count);
}

void StoreBoxItem::SoldOutCheck(int stockBefore, int count) {
    // Sold out when what was left is gone, whatever the quantity.
    if (stockBefore - count <= 0) {
        ShowSoldOut();
        return;
    }
    _boxData.sold_cnt += count;
    remainingBoxs = _boxData.cnt - _boxData.sold_cnt - _boxData.used_cnt;
    if (ShellRoot::OnBoarding() == 0) return;
    quantity = 1;
    WriteQuantity();
    if (_boxData.price_typ != 1 || _boxData.price == 0 || _boxData.one_time_per_user == 1) return;
    SetPlus(true);
    SetMinus(false);
    HideMessage();
    if (CoinsShort(quantity)) {
        ShowMessage(Upper(Loc("NoEnoughCoinsToBuyBoxes")));
        SetPlus(false);
    }
}

void StoreBoxItem::Analytics(const BoxData& box, int count, const std::string& status) {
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
