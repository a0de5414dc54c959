#pragma once

#include <cstdint>
#include <string>

#include "model/store/StoreRecords.h"
#include "store/StoreCellKit.h"

class ISelectCell;
class RemoteImageBehaviour;

// The store's cell for one coin bundle, sold one at a time for real money; the
// first-run tour claims one without buying it.
class StoreCoinsItem : public TableViewCell {
public:
    static constexpr const char* kPrefab = "Prefabs/Store/StoreCoinsItem";
    static constexpr const char* kCoinMovingChild = "Rewards";

    engine::Ref<engine::Text> packName, coinsValue, priceText;
    engine::Ref<engine::Object> offerPanel, oneTimeofferPanel;
    engine::Ref<engine::Text> offerTag, vipText;
    engine::Ref<engine::Object> vipBinusImage, highlight, shineObject;
    engine::Ref<RemoteImageBehaviour> iconImage;

    CoinsBundle _coinData;
    std::string _drivenFrom;
    engine::Ref<SceneHandler> _sceneHandler;
    std::string vipAccessText_Localised;
    int64_t scoreCoins = 0;
    bool isOnBoarding = false;

    // The coins a bundle credits: its coins and their bonus percentage, whole
    // numbers, a negative bonus counting as none.
    static int32_t CreditedCoins(int32_t coins, int32_t bonusPercent);
    // The coin flight by the cell's height on screen: 1 from the upper band, else 2.
    static int FlightType(float localY);

    void SetData(const CoinsBundle& coinsData, const std::string& drivenFrom, SceneHandler* handler,
                 ISelectCell* iSelectCell, bool isOnBoarding);
    void BuyButtonAction();

    // True from the buy tap until the confirmation closes or the answer comes.
    bool InFlight() const { return tapped_ || inFlight_; }

private:
    void Proceed(const CoinsBundle& bundle);
    void Credit(const CoinsBundle& bundle, int32_t vipSeconds);
    void TourClaim(const CoinsBundle& bundle);
    void CoinFlight(int type);
    void Analytics(const CoinsBundle& bundle, const std::string& status);

    bool tapped_ = false;
    bool inFlight_ = false;
};
