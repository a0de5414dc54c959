#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "model/store/PackKinds.h"
#include "model/store/StoreRecords.h"
#include "store/StoreCellKit.h"
#include "ui/TableViewCell.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine
class SceneHandler;

// The store's cell for one pack: price, stock, badges and the quantity picker,
// and the buy flow (confirm, buy with coins or money, local score, pop-up).
class StorePackItem : public TableViewCell {
public:
    static constexpr const char* kPrefab = "Prefabs/Store/StorePackItem";
    static constexpr const char* kPurchasePopUp = "Prefabs/Store/StorePurchasePopUp";
    static constexpr int MaxQuantity = 20;
    static constexpr size_t kDescriptionLength = 35;
    static constexpr size_t kRevealThumbnails = 5;

    engine::Ref<engine::Text> packName, cardCountText, descriptionText, longDescriptionText, cardsText;
    engine::Ref<engine::Object> coinPanel, coinIcon;
    engine::Ref<engine::Text> coinPurchaseValueText, pricePurchaseValueText;
    engine::Ref<engine::Object> offerPanel;
    engine::Ref<engine::Text> offerTag;
    engine::Ref<engine::Object> oneTimeofferPanel, soldOutPanel;
    engine::Ref<engine::Button> plus, minus;
    engine::Ref<engine::Text> quatityText;
    engine::Ref<engine::Object> popup;
    engine::Ref<engine::Text> popupText;
    engine::Ref<engine::Object> vipBonusImage;
    engine::Ref<engine::Text> vipText;
    engine::Ref<engine::Object> flipObject, flipBackObject, highlight, shineObject;

    PurchaseType purchaseType = PurchaseType::Coins;
    PackDetail _packData;
    std::string _drivenFrom;
    engine::Ref<SceneHandler> _sceneHandler;
    EPackType packType = EPackType::Regular;
    bool canPurchase = true;
    int quantity = 1;
    int remainingPacks = 0;
    bool isFreePackClaimed = false;
    bool tapped = false;
    bool isFlipped = false;
    std::string vipAccessText_Localised;
    int64_t scoreCoins = 0;

    void SetData(const PackDetail& packsData, const std::string& drivenFrom, SceneHandler* handler,
                 ISelectCell* selectCell, bool isOnBoarding, EPackType type);
    void BuyButtonAction();
    void OnPlusAction();
    void OnMinusAction();
    void FlipButtonAction();
    void FlipBack();

    // True from Proceed until the backend's answer.
    bool InFlight() const { return inFlight_; }

    // `desc` cut to 35 characters, then before its last blank with "...".
    static std::string ShortDescription(const std::string& desc);
    // The VIP badge of a real-money item; empty when it has no VIP time.
    static std::string VipBadgeText(int64_t durationHours, int32_t bonusPercent);
    // Coins: the number; money: the store's localized price or "$" and the price.
    static std::string MoneyPrice(const PackDetail& pack);

    void Start() override;

private:
    int64_t Coins() const;
    void ShowMessage(const std::string& text);
    void HideMessage();
    void SetPicker(bool enabled);
    void SetPlus(bool enabled);
    void SetMinus(bool enabled);
    void WriteQuantity();
    void ShowSoldOut();
    void Proceed(const PackDetail& pack, int count);
    // The tour's own purchase of its one pack, opened at once.
    void TourPurchase(const PackDetail& pack);
    void OnCoinPurchase(const PackDetail& pack, int count, bool ok, const std::optional<PackPurchaseResponse>& reply);
    void AfterPurchase(const PackDetail& pack, int count, const PurchasePackData& data, int64_t vipSeconds);
    void SoldOutCheck(int stockBefore, int count);
    // The pop-up's answer; runs after the cell's row may have been recycled.
    static void OnPopUpOption(int option, int count, const PackDetail& pack, const PurchasePackData& data,
                              int vipSeconds);
    static void KeepInInventory(int count, int vipSeconds);
    void Analytics(const PackDetail& pack, int count, const std::string& status);

    bool inFlight_ = false;
};
