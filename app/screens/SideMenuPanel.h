#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/home/HomeRecords.h"

namespace engine {
class Image;
class Object;
class RectTransform;
class Text;
struct Prefab;
}  // namespace engine
class SideMenuPanel;
class TopPanel;

// One entry of the side menu: its name and a tap that opens its scene.
class ModuleCell : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> title;
    engine::Color selectedColor{65 / 255.0f, 10 / 255.0f, 14 / 255.0f, 1.0f};
    engine::Color unselectedColor{1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 0.0f};
    Modules model;
    engine::Ref<SideMenuPanel> sideMenu;
    bool isSelected = false;

    void SetData(const Modules& module, SideMenuPanel* menu, bool selection);
    void SetView(bool selection);
    void TapAction();
};

// The menu that slides in from the left edge with one cell per module.
class SideMenuPanel : public engine::Behaviour {
public:
    static constexpr float kPanelShownX = 0;
    static constexpr float kPanelHiddenX = -491;
    static constexpr float kCellShownX = 246;
    static constexpr float kCellHiddenX = -246;
    static constexpr float kPanelSeconds = 0.2f;
    static constexpr float kCellStepSeconds = 0.08f;
    static constexpr float kFirstRowY = 580;
    static constexpr float kRowHeight = 140;

    engine::Ref<engine::RectTransform> parent;
    engine::Ref<TopPanel> topPanel;
    engine::Ref<engine::Object> content;
    std::shared_ptr<const engine::Prefab> moduleCell;
    std::vector<engine::Ref<engine::Object>> childs;

    void SetView(const std::vector<Modules>& modules);
    void Show();
    void Hide();
    void TapAction();
    void DismissButtonAction();
    void SelectChild(int index);

    void Update() override;
    // The menu is switched off before the last cells arrive: they are put where they were going,
    // so the next show starts from there.
    void OnDisable() override;

private:
    struct Move {
        engine::Ref<engine::RectTransform> target;
        float from = 0, to = 0, delay = 0, duration = 0, elapsed = 0;
        bool started = false;
    };
    void Slide(float panelX, float cellX);

    std::vector<Move> moves_;
};
