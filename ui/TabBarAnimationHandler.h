#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class RectTransform;
class Toggle;
}  // namespace engine

// Switches the content views of a screen's tab row with a slide and a bounce.
// Tabs 5 and 6 are for registered users only.
class TabBarAnimationHandler : public engine::Behaviour {
public:
    static constexpr float kParkedX = 1536.0f;

    std::vector<engine::Ref<engine::Toggle>> tabs;
    std::vector<engine::Ref<engine::RectTransform>> tabViews;
    int currentTab = -1;
    engine::Ref<engine::RectTransform> previousView;
    std::function<void(int)> tabAction;

    void SelectTab(int index);

    void Start() override;

private:
    static void EnableAnimator(engine::RectTransform* view, bool trigger);
};
