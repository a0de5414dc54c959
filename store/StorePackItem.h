#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "model/store/PackKinds.h"
#include "model/store/StoreRecords.h"
#include "store/StoreCellKit.h"

namespace engine {
class Animator;
}
class RemoteImageBehaviour;

// The store's cell for one pack: price, stock, badges and the quantity picker,
// and the buy flow (confirm, buy with coins or money, local score, pop-up).
class StorePackItem : public StoreQuantityCell {
public:
    static constexpr const char* kPrefab = "Prefabs/Store/StorePackItem";
    static constexpr const char* kPurchasePopUp = "Prefabs/Store/StorePurchasePopUp";
    static constexpr size_t kRevealThumbnails = 5;

    engine::Ref<engine::Text> packName, longDescriptionText, cardsText;
    engine::Ref<engine::Object> flipObject, flipBackObject;
    engine::Ref<engine::Animator> flipAnimator;
    // Filled by the cell itself only in the tour; the store's grids load the same pictures for their rows.
    engine::Ref<RemoteImageBehaviour> itemIconImage, itemFrameImage;
    // Keeps the turned side in the list's own record, so a recycled row comes back on its side.
    std::function<void(bool flipped)> storeFlipped;

    PackDetail _packData;
    EPackType packType = EPackType::Regular;
    int remainingPacks = 0;
    bool isFreePackClaimed = false;
    bool isFlipped = false;

    void SetData(const PackDetail& packsData, const std::string& drivenFrom, SceneHandler* handler,
                 ISelectCell* selectCell, bool isOnBoarding, EPackType type);
    void BuyButtonAction();
    void OnPlusAction();
    void OnMinusAction();
    void FlipButtonAction();
    void FlipBack();
    // Called by the flip animation when the faces swap.
    void OnFlipAnimEvent();
    void OnFlipBackAnimEvent();

    void Awake() override;

    // Coins: the number; money: the store's localized price or "$" and the price.
    static std::string MoneyPrice(const PackDetail& pack);
    // Bought packs not opened now: counted in the inventory, and their VIP time starts.
    static void KeepInInventory(int count, int vipSeconds);

protected:
    Stock ShownStock() override { return {_packData.cnt, _packData.sold_cnt, _packData.used_cnt, remainingPacks}; }
    bool CoinsShort(int count) const override;
    void ReopenPicker() override;

private:
    void SetFlipped(bool flipped);
    void LoadTourPictures(const PackDetail& pack);
    void Proceed(const PackDetail& pack, int count);
    // The tour's own purchase of its one pack, opened at once.
    void TourPurchase(const PackDetail& pack);
    void OnCoinPurchase(const PackDetail& pack, int count, bool ok, const std::optional<PackPurchaseResponse>& reply);
    void AfterPurchase(const PackDetail& pack, int count, const PurchasePackData& data, int64_t vipSeconds);
    void SoldOutCheck(int stockBefore, int count);
    // The pop-up's answer; runs after the cell's row may have been recycled.
    static void OnPopUpOption(int option, int count, const PackDetail& pack, const PurchasePackData& data,
                              int vipSeconds);
    void Analytics(const PackDetail& pack, int count, const std::string& status);
};
