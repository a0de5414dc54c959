#pragma once

#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "model/home/HomeRecords.h"
#include "model/trade/TradeRecords.h"
#include "ui/InfinitePageScroll.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
struct Prefab;
}  // namespace engine

// The latest-inserts carousel: an endless pager over the newest special-card
// moments, ten pages at first and ten more each time the last loaded page is
// reached.
class HomeInsertViewController : public InfinitePageScroll {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr float kPageWidth = 1536;
    static constexpr double kFirstAdvance = 7.0;
    static constexpr double kAdvance = 5.0;

    engine::Ref<engine::Object> noInsertsObject;
    std::vector<HomeInsertCardModel> insertModels;
    std::shared_ptr<const engine::Prefab> insertCellCache;
    int maxCards = 10;

    void LoadInsertAlerts();
    void OnUpdateInsertCards(const std::vector<HomeInsertCardModel>& list);
    void SelectView(int index);
    void OnNoInsertButtonAction();
    // Opens the trade scene on the trade's details tab with the trade as its data, then waits a frame.
    engine::Routine CreateTradeDetailsInfoScreen(TradeResponse trade);
    static constexpr int kTradeDetailsTab = 3;

    // True while the first pages are still being added, one a frame.
    bool IsBuilding() const { return buildNext_ >= 0; }

    void Start() override;
    void Update() override;
    void OnPageSelect(int index) override;
    void Animate(int index) override;
    void OnDestroy() override;

private:
    void StartBuilding();
    engine::Object* AddPage(int record, float x, int siblingIndex);

    int buildNext_ = -1;
    int buildCount_ = 0;
};
