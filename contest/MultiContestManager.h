#pragma once

#include <any>
#include <array>

#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"

namespace engine {
class Object;
class RectTransform;
class Toggle;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}
class ContestManager;

// The contest hub, the contest scene's main screen: the All, Mine and Help
// tabs. It holds the panel opened from it, which the top bar's back button asks
// about.
class MultiContestManager : public VeltraBase {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/MultiContestPanel";
    static constexpr int kTabCount = 3;
    static constexpr float kMarkerSeconds = 0.2f;

    std::array<engine::Ref<engine::Toggle>, 3> tabs;
    std::array<engine::Ref<engine::Object>, 3> tabViews;
    engine::Ref<engine::RectTransform> tabSelectionTrans;
    engine::Ref<engine::Object> firstChild;  // hidden while a panel is open above the hub
    int currentTab = 0;
    engine::Ref<engine::Object> previousSelectedTabView;
    engine::Ref<ContestManager> contestManager;

    static const layout::DeclaredParts& Parts();
    static const char* PageName(int tab);
    static const char* ActivityTag(int tab);

    void SelectTab(int index);
    void MoveSelection(int index);
    void OnToggleAction(engine::Object* view);
    void SetEvents();

    void OnAddSubView() override;
    void OnRemoveLastSubView() override;
    void OnDismissedSubviews(const std::any& data) override;
    void ViewDidLoad(const std::any&) override {}
    void ViewDidReload(const std::any&) override {}

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
};
