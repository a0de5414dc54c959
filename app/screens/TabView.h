#pragma once

#include <functional>
#include <vector>

#include "app/screens/BaseView.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class Object;
class RectTransform;
class Toggle;
}  // namespace engine

// Tab pages side by side on one horizontal strip; a page is shown by sliding the
// strip, with one toggle per tab. Page i sits at strip offset i * tabViewWidth.
// The screen resource wires its toggles to OnToggleAction and Initialize.
class TabViewController : public BaseView {
public:
    engine::Ref<engine::RectTransform> tabViewPanel;
    int tabViewWidth = 0;
    std::vector<engine::Ref<engine::Toggle>> tabs;
    std::vector<engine::Ref<engine::Object>> tabViews;
    int currentTab = 0;
    engine::Ref<engine::Object> previousSelectedTabView;

    void Start() override;
    void OnDestroy() override;

    // Switches the toggle at index on when it is off; its toggle event then runs as if tapped.
    void SelectTab(int index);
    void Initialize(int index);
    // Slides to the current tab, then makes the given page the shown one.
    void OnToggleAction(engine::Object* page);

private:
    static constexpr float kTabSlideSpeed = 8.0f;
    engine::Routine SlideStrip(float speed, float targetX, std::function<void()> completion);
};
