#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/home/HomeRecords.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
class RectTransform;
class Text;
struct Prefab;
}  // namespace engine

// One message of the ticker.
class HomeBannerMessageCell : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::Text> messageText;
};

// A placed ticker cell: its place in the ring, its rect and its text's width.
struct ScrollPosItem {
    float index = 0;
    engine::Ref<engine::RectTransform> itemTrans;
    float width = 0;
};

// The banner-message ticker: the messages side by side, scrolling right to left
// at 170 units a second without end, each cell that leaves the view moving
// behind the last.
class HomeBannerMessages : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr float kSpeed = 170;
    static constexpr float kNextGap = -35;
    static constexpr double kFirstMoveDelay = 2.0;

    engine::Ref<engine::Object> content;
    engine::Ref<engine::RectTransform> contentRectTrans;
    std::shared_ptr<const engine::Prefab> item;
    float currentPage = 0;
    std::vector<ScrollPosItem> items;
    float changeTimes = 0;
    float max = 0;
    float gap = 0;
    float margin = 300;

    void SetView(const std::vector<BannerDetailsModel>& messages);
    void ChangePage();
    void OnPageSelect(float page);
    void ChangePositionByTween(float distance);
    void ChangePosition();

    // The running scroll: from, to and its length in seconds; none when idle.
    bool IsMoving() const { return moving_; }
    float MoveTarget() const { return to_; }
    float MoveDuration() const { return duration_; }

    void Start() override;
    void Update() override;

private:
    ScrollPosItem* ItemWithIndex(float index);

    bool moving_ = false;
    float from_ = 0, to_ = 0, duration_ = 0, elapsed_ = 0;
};
