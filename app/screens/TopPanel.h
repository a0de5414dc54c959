#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/screens/ITopPanel.h"
#include "app/screens/VeltraBase.h"
#include "engine/Event.h"
#include "model/home/HomeRecords.h"

namespace engine {
class Animator;
class Button;
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace engine
class SideMenuPanel;
class ThemeUIHandler;

// The root object's look.
enum class EThemeType { regular = 1, special = 2 };

// The bar at the top of every feature scene: the left button toggles the side
// menu or goes back (asking first where leaving loses work), the right button
// opens the store (the inventory on the store).
class TopPanel : public VeltraBase, public ITopPanel {
public:
    static constexpr double kDebounceSeconds = 0.5;
    static constexpr double kHideMenuSeconds = 0.5;
    static constexpr double kModulesDelay = 1.3;

    engine::Ref<engine::Text> inventoryBadgeCount;
    engine::Ref<SideMenuPanel> sideMenu;
    engine::Ref<engine::Image> leftButtonImage;
    engine::Ref<engine::Image> rightButtonImage;
    engine::Ref<engine::Image> leftButtonImage_Vip;
    engine::Ref<engine::Image> rightButtonImage_Vip;
    engine::Ref<engine::Object> go_RighButtonGlow;
    engine::Ref<engine::Object> go_TextScroll;
    engine::Ref<engine::Object> go_BadgeCount;
    engine::Ref<engine::Object> topLeftImage;
    engine::Ref<engine::Object> topRightImage;
    engine::Ref<engine::Image> themeLeftButtonImage;
    engine::Ref<engine::Image> themeRightButtonImage;
    std::shared_ptr<const engine::Sprite> themeBackSprite, themeHomeSprite, themeStoreSprite, themeInventorySprite;
    engine::Ref<ThemeUIHandler> themeUiHandler;
    bool isSideMenuShowing = false;
    engine::Event<bool> buttonPressed;
    std::shared_ptr<const engine::Sprite> homeSprite, storeSprite, backSprite, nextSprite, inventorySprite, backGlow;
    std::shared_ptr<const engine::Sprite> backSprite_Vip, homeSprite_Vip, inventorySprite_Vip;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    bool isVIPEnabled = false;
    EThemeType themeType = EThemeType::regular;
    std::vector<Modules> modulesList;
    bool pressed = false;

    void SetImage(ButtonSide side, TopBarImages image, int count) override;
    void SetThemeView(ButtonSide side, TopBarImages image, int count);
    void LeftButtonAction();
    void RightButtonAction();
    void HomeButtonAnimation();
    bool IsSideMenuShowing() const;
    void HideSideMenu();
    void LoadStoreScene();
    void LoadStoreSceneWithoutAnalytics();
    void MoveToMainScreen();
    void UpdateAnalytics();
    void ChangeBool();

    void CallModulesAPI();
    void AddModule(const std::string& name, int module_id);
    static std::vector<Modules>& SetModuleName(std::vector<Modules>& modules,
                                               const std::vector<UnlockedModule>& availableModules);

    // Joins the back key as the side menu and as the left button.
    void Awake() override;
    void Start() override;

    // The bar registered with the screen stack, else the current scene's; none without either.
    static TopPanel* Registered();
    // Whether the bar takes taps (its input group); the first-run tour switches it off.
    void SetInputEnabled(bool enabled) { SetInteractable(enabled); }

private:
    void ToggleOrBack();
    void ContestLeft();
    void ContestRight();
    void SetLeftHome() { SetImage(ButtonSide::Left, TopBarImages::Home, 0); }
};
