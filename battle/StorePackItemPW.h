#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "model/account/UserRecords.h"
#include "model/store/StoreRecords.h"
#include "store/StoreCellKit.h"
#include "ui/TableViewCell.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Animator;
class Object;
class Text;
}  // namespace engine
class PackWarStore;
class RemoteImageBehaviour;
class Timer;

// One battle pack of the store: coin, free or real-money price, the VIP text,
// offer, stock and the flip to its long description; a purchase or a claim
// starts a battle with the pack bought.
class StorePackItemPW : public TableViewCell {
public:
    static constexpr const char* kFreeCountdown = "FREE_PACK";
    static const layout::DeclaredParts& Parts();

    engine::Ref<engine::Text> packName, cardCountText, coinPurchaseValueText, pricePurchaseValueText,
        longDescriptionText, descriptionText;
    engine::Ref<engine::Object> coinPanel, offerPanel, oneTimeofferPanel, soldOutPanel, flipObject, flipBackObject,
        freePack, freePackTimer;
    engine::Ref<engine::Text> timeDisplayText, offerTag, vipText;
    engine::Ref<engine::Animator> flipAnimator;
    engine::Ref<engine::Object> vipBonusImage, highlight, shineObject;
    engine::Ref<RemoteImageBehaviour> itemIconImage, itemFrameImage;

    PurchaseType purchaseType = PurchaseType::Coins;
    PackDetail packData;
    std::string drivenFrom;
    engine::Ref<PackWarStore> cellOwner;
    bool canPurchase = true;
    std::string vipAccessText_Localised;
    int quantity = 1;
    std::optional<UserDetailsResponseModel> userModel, userDetails;
    engine::Ref<Timer> freePackTime;
    int64_t ts = 0;
    double serverTimeStamp = 0, startTime = 0;
    bool canPurchageFree = true;
    bool isFreePack = false;
    bool isFlipped = false;
    int64_t scoreCoins = 0;

    // From the buy tap until the confirmation closes or the backend answers.
    bool InFlight() const { return tapped_ || inFlight_; }

    void SetData(const PackDetail& pack, const std::string& drivenFromText, PackWarStore* owner, int64_t listingTime,
                 bool onBoarding);
    void BuyButtonAction();
    void FlipButtonAction();
    void OnFlipAnimEvent();
    void OnFlipBackAnimEvent();
    void PurchaseSuccess(const PackDetail& pack);
    void CheckForSoldCondition();
    void PackPurchaseAnalytics(const std::string& status, bool isFree);
    void SetStatus(bool available);
    void FlipBack();

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DestroyCountdown();
    void ClaimFree();
    void BuyWithMoney(const PackDetail& pack);
    void BuyWithCoins(const PackDetail& pack);
    void SetFlipped(bool flipped);
    bool tapped_ = false;
    bool inFlight_ = false;
};

// One battle pack the user holds; a tap starts a battle with it.
class InventoryPackItemPW : public TableViewCell {
public:
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::Text> packName, description, indexCountText;
    engine::Ref<engine::Object> shineObject;
    engine::Ref<RemoteImageBehaviour> frame;
    int index = 0;
    PackDetail item;
    engine::Ref<SceneHandler> _sceneHandler;

    void Load(const PackDetail& pack, int itemIndex, SceneHandler* handler);
    void TapAction();

private:
    bool tapped_ = false;
};
