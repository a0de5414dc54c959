#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"
#include "model/trade/TradeRecords.h"

namespace engine {
class InputField;
class Object;
class Text;
class ToggleGroup;
struct Prefab;
}  // namespace engine
class DurationCell;

// The listing-duration step of a new trade: the hours it stays listed and its
// message. A direct trade is sent from here; an open one goes on to the
// feature pop-up.
class TradeDurationTableView : public VeltraBase {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/TradeDurationPanel";
    static constexpr const char* kFeaturePrefab = "Prefabs/Views/TradeFeaturePopup";

    engine::Ref<engine::ToggleGroup> group;
    std::shared_ptr<const engine::Prefab> durationCellCache;
    engine::Ref<engine::Object> cellsCentent;
    engine::Ref<engine::InputField> tradeMessage;
    engine::Ref<engine::Text> placeHolderText;
    std::vector<int> durations;
    std::shared_ptr<TradeResponse> newTradeData;
    std::shared_ptr<BidUserDetails> friend_;
    std::function<void(int)> onDurationAlertDestroy;
    int selectedDuration = 0;
    engine::Ref<DurationCell> selectedCell;
    std::vector<engine::Ref<DurationCell>> cells;

    void Initialize(std::shared_ptr<TradeResponse> tradeData, std::shared_ptr<BidUserDetails> partner,
                    std::function<void(int)> action);
    void OnSelectCell(DurationCell* cell);
    void OnSend();
    void OnCancel();
    void DisablePlaceHolderText();
    bool IsSending() const { return sending_; }
    // The model of a direct trade: the partner, the wanted cards by copy, catalogue id where a card has no copy.
    static DirectTradeCreateModel DirectModel(const TradeResponse& trade, const BidUserDetails* partner, int hours,
                                              const std::string& message);

    void Start() override;
    void OnDestroy() override;
    void ViewDidLoad(const std::any&) override {}
    void ViewDidReload(const std::any&) override {}

private:
    void EnsureCells();
    bool sending_ = false;
};

// What both steps do once the backend took the trade: the analytics, the
// callback and back to the trade screen with the composed record.
namespace tradecreate {
// What both kinds of trade send alike: the level, the offered copies, the hours and the message.
DirectTradeCreateModel Model(const TradeResponse& trade, int hours, const std::string& message);
void Created(const TradeResponse& composed, const TradeResponse& reply, int hours, bool featured, bool withCost,
             const std::function<void(int)>& action);
}
