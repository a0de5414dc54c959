#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/store/StoreRecords.h"
#include "store/StoreCellKit.h"

namespace engine {
class Animator;
class Image;
struct Sprite;
}  // namespace engine
class ISelectCell;

// The store's cell for one VIP-only box or pack: sold only while the user's VIP
// time runs. A box opens like a store box, a pack like a store pack.
class StoreVIPItem : public StoreQuantityCell {
public:
    static constexpr const char* kPrefab = "Prefabs/Store/StoreVIPItem";

    engine::Ref<engine::Text> packName, longDescriptionText, cardText, perpackText;
    engine::Ref<engine::Image> itemFrameImage, itemImage;
    engine::Ref<engine::Object> infoObject, flipObject, flipBackObject;
    engine::Ref<engine::Animator> flipAnimator;

    std::string itemType;  // "BOXES" or "PACKS", as the messages show it
    VIPData _vipData;
    int remainingVIPPacks = 0;
    bool isFlipped = false;
    // Keeps the flipped side in the list's item; set by the grid after each bind.
    std::function<void(bool flipped)> storeFlipped;

    void SetData(const VIPData& vipData, const std::string& drivenFrom, SceneHandler* handler, ISelectCell* iSelectCell);
    void BuyButtonAction();
    void OnPlusAction();
    void OnMinusAction();
    void FlipButtonAction();
    void FlipBack();
    void OnFlipAnimEvent();
    void OnFlipBackAnimEvent();

    void Awake() override;

protected:
    Stock ShownStock() override {
        return {_vipData.total_count, _vipData.sold_cnt, _vipData.used_cnt, remainingVIPPacks};
    }
    bool CoinsShort(int count) const override;
    void ReopenPicker() override;

private:
    bool IsBox() const { return _vipData.type == StoreItemType::Boxes; }
    bool AtLimit() const;
    std::string ShortText() const;
    std::string ConfirmationText(const VIPData& item, int count) const;
    void Proceed(const VIPData& item, int count);
    void OnPackAnswer(const VIPData& item, int count, bool ok, const std::optional<PackPurchaseResponse>& reply);
    void AfterPackPurchase(const VIPData& item, int count, const PurchasePackData& data, int32_t vipSeconds);
    // The pop-up's answer; runs after the cell's row may have been recycled.
    static void OnPopUpOption(int option, int count, const PurchasePackData& data, int32_t vipSeconds);
    void Analytics(const VIPData& item, int count, const std::string& status);
};
