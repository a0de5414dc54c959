#pragma once

#include "engine/Handle.h"
#include "ui/InfinitePageScroll.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Text;
}

// The home's middle carousel: trade, pack battle and achievements, advancing
// every 5 s outside the first-run tour, each opening its feature when tapped.
class HomeMiddleInfiniteScroll : public InfinitePageScroll {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr double kAdvanceSeconds = 5.0;

    engine::Ref<engine::Text> titleText;

    void AutoScrollEnable();
    void SetTitle(int index);
    void SelectView(int index);
    void SelectItemAction(int index);

    void Start() override;
    void OnPageSelect(int index) override;
    void Animate(int index) override;
    void OnDestroy() override;
};
