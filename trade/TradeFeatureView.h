#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"
#include "model/account/UserRecords.h"
#include "model/trade/TradeRecords.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The last step of a new open trade: list it plainly, or featured for coins.
class TradeFeatureView : public VeltraBase {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/TradeFeaturePopup";

    engine::Ref<engine::Text> featureTradeCost;
    engine::Ref<engine::Button> featureButton;
    engine::Ref<engine::Text> featureButtonText;
    std::shared_ptr<TradeResponse> newTradeData;
    std::shared_ptr<BidUserDetails> friend_;
    int duration = 0;
    std::string tradeMessage;
    std::function<void(int)> onDurationAlertDestroy;
    int tradeCost = 0;
    UserDetailsResponseModel userDetails;

    void Initialize(std::shared_ptr<TradeResponse> tradeData, std::shared_ptr<BidUserDetails> partner, int tradeDuration,
                    const std::string& message, std::function<void(int)> action);
    void TradeCreateAction(bool isFeatured);
    bool IsSending() const { return sending_; }
    // The model of an open trade: the wanted cards by catalogue id, one per card.
    static DirectTradeCreateModel OpenModel(const TradeResponse& trade, int hours, bool featured,
                                            const std::string& message);

    void OnDestroy() override;
    void ViewDidLoad(const std::any&) override {}
    void ViewDidReload(const std::any&) override {}

private:
    bool sending_ = false;
};
