#pragma once

#include <cstdint>
#include <string>

#include "model/store/StoreRecords.h"
#include "store/StoreCellKit.h"

class ISelectCell;

// The store's cell for one box: its packs are counted against the purchase
// limit, and a bought box plays the box opening.
class StoreBoxItem : public StoreQuantityCell {
public:
    static constexpr const char* kPrefab = "Prefabs/Store/StoreBoxItem";
    // Purchases hold at most this many packs, counted before the last box added.
    static constexpr int kMaxPacks = 20;

    engine::Ref<engine::Text> boxName;
    BoxData _boxData;
    int totalPackInBox = 0;
    int remainingBoxs = 0;

    void SetData(const BoxData& boxData, const std::string& drivenFrom, SceneHandler* handler, ISelectCell* iSelectCell);
    void BuyButtonAction();
    void OnPlusAction();
    void OnMinusAction();

protected:
    Stock ShownStock() override { return {_boxData.cnt, _boxData.sold_cnt, _boxData.used_cnt, remainingBoxs}; }
    bool CoinsShort(int count) const override;
    void ReopenPicker() override;

private:
    void Analytics(const BoxData& box, int count, const std::string& status);
};
