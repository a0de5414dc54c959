#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace engine {
class Object;
class Toggle;
}  // namespace engine
class TabBarController;

// One tab of a TabBarController: its toggle and its content panel.
class TabBarItem : public engine::Behaviour {
public:
    engine::Ref<engine::Object> tabPanelObject;
    engine::Ref<engine::Toggle> toggle;  // its own toggle when none is set
    engine::Ref<TabBarController> tabController;
    int tabId = 0;

    void Initizalize(int id, TabBarController* controller);
    // Listens to the toggle: raises the selection for a tab that is not current.
    void eventHandler(bool state);
    void HandleOnTabSelected(int n);

    void Awake() override;

private:
    engine::ScopedSubscription toggleSub_;
    engine::ScopedSubscription selectedSub_;
};

// A toggle-driven tab bar: the selected item's panel shows and its toggle
// stops being interactable; the others turn off and hide their panels.
class TabBarController : public engine::Behaviour {
public:
    std::vector<engine::Ref<TabBarItem>> tabs;
    bool canStartOnInit = true;
    int defaultTabNumber = 0;
    int CurrentTabNumber = -1;
    engine::Event<int> onTabSelected;
    bool isInitizalized = false;

    void SelectTab(int num);
    void TabsSetActive();

    void OnDestroy() override;

private:
    void Initialize();
};
