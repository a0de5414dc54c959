#pragma once

#include "app/screens/VeltraBase.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
class RectTransform;
}  // namespace engine

// The inbox scene's screen: the alerts tab and the news tab under one highlight.
class InboxView : public VeltraBase {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr float kNewsX = 293;
    static constexpr float kAlertsX = -293;

    engine::Ref<engine::Object> content;
    engine::Ref<engine::RectTransform> glowTrans;
    engine::Ref<engine::Object> alerts;
    engine::Ref<engine::Object> newsFeed;
    engine::Ref<engine::Object> topPanel;

    void TapAction(int index);
    void OnAlertAction();
    void OnNewsFeedAction();

    void Start() override;

private:
    void MoveGlow(engine::Vector2 to);

    engine::Vector2 newsPosition_{kNewsX, 0};
    engine::Vector2 alertsPosition_{kAlertsX, 0};
    engine::ScopedSubscription transitionSub_;
};
