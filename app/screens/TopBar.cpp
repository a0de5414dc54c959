/*
 * Builds the top bar and its side menu in code and adds the bar to scenes. RegisterTopBarPrefab
 * stores the build functions under their paths, and RegisterTopBarScenes hooks AddTopPanel to the
 * chosen scene types. When that hook runs, it loads the prefab by its path, instantiates it and
 * hands the bar to the scene's handler, so the prefab has to be registered by then. Tap handlers
 * hold engine::Ref handles and test them, so a tap whose target is gone does nothing.
 */
#include "app/screens/TopBar.h"

#include <memory>
#include <string>

#include "app/screens/SceneHandler.h"
#include "app/screens/SceneType.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/ShellScenes.h"
#include "app/screens/SideMenuPanel.h"
#include "app/screens/ThemeUIHandler.h"
#include "app/screens/TopPanel.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Artwork.h"
#include "ui/Theme.h"

namespace {
constexpr float kWidth = 1536;

// One side-menu entry: a background and its "Title".
void BuildModuleCell(engine::Object& root) {
    auto* rect = engine::RectTransform::Ensure(&root);
    rect->sizeDelta = {480, 130};
    // Its x counts from the menu's left edge, so a shown entry lies inside the panel and a hidden one left of it.
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->anchoredPosition = {SideMenuPanel::kCellHiddenX, 0};
    auto* cell = root.AddComponent<ModuleCell>();
    cell->image = ShellLayout::AddImage(&root, cell->unselectedColor);
    cell->image->sprite = artwork::Sprite("Images/SideMenu/moduleCell", {480, 130});
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = cell->image.Get();
    engine::Ref<ModuleCell> self(cell);
    button->onClick.Add([self] {
        if (self) self->TapAction();
    });
    cell->title = ShellLayout::AddText(ShellLayout::Stretched("Title", &root), theme::kHeading, theme::kTextOnDark);
}

std::shared_ptr<engine::Sprite> Icon(const char* name) {
    return artwork::Sprite(std::string("Images/TopBar/") + name, {150, 150});
}

// The top bar: "LeftButton" and "RightButton" with their regular, VIP and theme
// icons, the inventory "Badge", the right "Glow", the "TextScroll" area and the
// "SideMenu" (a dismiss backdrop and the sliding "Panel/Content"), hidden.
void BuildTopPanel(engine::Object& root) {
    auto* rect = engine::RectTransform::Ensure(&root);
    // Stretched across the parent's width and hung from its top edge: the x size of 0 adds nothing
    // to the stretched width, and the pivot at y = 1 makes the 240 of height extend downward.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, 240};
    ShellLayout::AddImage(&root, theme::kSurface, false);
    auto* bar = root.AddComponent<TopPanel>();
    engine::Ref<TopPanel> self(bar);
    auto button = [&root](const char* name, float x) {
        engine::Object* o = ShellLayout::Box(name, &root, {x, 0}, {180, 180});
        auto* b = o->AddComponent<engine::Button>();
        b->targetGraphic = ShellLayout::AddImage(o, theme::kClear);
        return b;
    };
    // On a bar 1536 wide, half is 768, and a button centred at 660 reaches 660 + 90 = 750, which
    // leaves 18 to the edge.
    engine::Button* left = button("LeftButton", -660);
    engine::Button* right = button("RightButton", 660);
    left->onClick.Add([self] {
        if (self) self->LeftButtonAction();
    });
    right->onClick.Add([self] {
        if (self) self->RightButtonAction();
    });
    bar->leftButton = left;
    bar->rightButton = right;
    // Centred on the button: sizing an image to its sprite pins it to its anchor, so a
    // stretched icon would sit on the button's lower-left corner.
    auto icon = [](engine::Button* b, const char* name) {
        return ShellLayout::AddImage(ShellLayout::Box(name, b->GetObject(), {0, 0}, {150, 150}), theme::kPicture, false);
    };
    bar->leftButtonImage = icon(left, "Icon");
    bar->leftButtonImage_Vip = icon(left, "IconVip");
    bar->themeLeftButtonImage = icon(left, "IconTheme");
    bar->rightButtonImage = icon(right, "Icon");
    bar->rightButtonImage_Vip = icon(right, "IconVip");
    bar->themeRightButtonImage = icon(right, "IconTheme");
    // The bar keeps every sprite it may need, so TopPanel::SetImage and SetThemeView can change an
    // icon without loading anything.
    bar->homeSprite = Icon("home");
    bar->storeSprite = Icon("store");
    bar->backSprite = Icon("back");
    bar->nextSprite = Icon("next");
    bar->inventorySprite = Icon("inventory");
    bar->backGlow = Icon("backGlow");
    bar->homeSprite_Vip = Icon("homeVip");
    bar->backSprite_Vip = Icon("backVip");
    bar->inventorySprite_Vip = Icon("inventoryVip");
    bar->themeHomeSprite = Icon("themeHome");
    bar->themeBackSprite = Icon("themeBack");
    bar->themeStoreSprite = Icon("themeStore");
    bar->themeInventorySprite = Icon("themeInventory");
    // At rest the bar shows home on the left and the store on the right, in the regular look;
    // the VIP and theme icons wait until their look applies.
    auto rest = [](engine::Image* image, std::shared_ptr<const engine::Sprite> sprite, bool shown) {
        // The sprite has to be in place before SetNativeSize, which takes the size from it.
        image->sprite = std::move(sprite);
        image->SetNativeSize();
        image->SetEnabled(shown);
    };
    rest(bar->leftButtonImage.Get(), bar->homeSprite, true);
    rest(bar->rightButtonImage.Get(), bar->storeSprite, true);
    rest(bar->leftButtonImage_Vip.Get(), bar->homeSprite_Vip, false);
    // There is no VIP variant of the store icon, so the VIP image carries the regular one, as it
    // does in SetImage.
    rest(bar->rightButtonImage_Vip.Get(), bar->storeSprite, false);
    rest(bar->themeLeftButtonImage.Get(), bar->themeHomeSprite, false);
    rest(bar->themeRightButtonImage.Get(), bar->themeStoreSprite, false);
    engine::Object* badge = ShellLayout::Box("Badge", right->GetObject(), {60, 60}, {70, 70});
    ShellLayout::AddImage(badge, theme::kPicture, false)->sprite = artwork::Sprite("Images/Common/badge", {64, 64});
    bar->inventoryBadgeCount = ShellLayout::AddText(ShellLayout::Stretched("Count", badge), theme::kCaption, theme::kTextOnDanger);
    // Stays off until SetImage is given the Inventory icon with a count of at least 1.
    badge->SetActive(false);
    bar->go_BadgeCount = badge;
    engine::Object* glow = ShellLayout::Box("Glow", &root, {660, 0}, {220, 220});
    ShellLayout::AddImage(glow, theme::kPicture, false)->sprite = artwork::Sprite("Images/Common/glow", {220, 220});
    // First among its siblings, so the glow lies behind the buttons and does not cover their
    // icons.
    glow->SetAsFirstSibling();
    bar->go_RighButtonGlow = glow;
    bar->go_TextScroll = ShellLayout::Box("TextScroll", &root, {0, 0}, {1000, 110});
    bar->topLeftImage = ShellLayout::Box("TopLeft", &root, {-400, 0}, {200, 120});
    bar->topRightImage = ShellLayout::Box("TopRight", &root, {400, 0}, {200, 120});
    auto* theme = root.AddComponent<ThemeUIHandler>();
    // Enabling the handler shows these two icons and turns off the two regular ones below;
    // disabling it does the reverse.
    theme->enableImages = {bar->themeLeftButtonImage, bar->themeRightButtonImage};
    theme->disableImages = {bar->leftButtonImage, bar->rightButtonImage};
    theme->SetEnabled(false);
    bar->themeUiHandler = theme;

    engine::Object* menuObject = engine::Object::Create("SideMenu", &root);
    auto* menuRect = engine::RectTransform::Ensure(menuObject);
    // Anchor and pivot both sit at the bar's top-left corner. The size is the menu's own, 2732
    // high against the bar's 240, so the backdrop also covers the area below the bar.
    menuRect->anchorMin = {0, 1};
    menuRect->anchorMax = {0, 1};
    menuRect->pivot = {0, 1};
    menuRect->sizeDelta = {kWidth, 2732};
    auto* menu = menuObject->AddComponent<SideMenuPanel>();
    // Made before the panel, so it lies beneath it and does not cover the menu entries.
    engine::Object* dismiss = ShellLayout::Stretched("Dismiss", menuObject);
    ShellLayout::AddImage(dismiss, theme::kScrim);
    engine::Ref<SideMenuPanel> menuRef(menu);
    dismiss->AddComponent<engine::Button>()->onClick.Add([menuRef] {
        if (menuRef) menuRef->DismissButtonAction();
    });
    engine::Object* panel = engine::Object::Create("Panel", menuObject);
    auto* panelRect = engine::RectTransform::Ensure(panel);
    // With the pivot on the left, x = -491 puts the 491 wide panel just outside the left edge, and
    // x = 0 lines it up with that edge. The anchors stretch it over the menu's full height.
    panelRect->anchorMin = {0, 0};
    panelRect->anchorMax = {0, 1};
    panelRect->pivot = {0, 0.5f};
    panelRect->sizeDelta = {491, 0};
    panelRect->anchoredPosition = {SideMenuPanel::kPanelHiddenX, 0};
    ShellLayout::AddImage(panel, theme::kBackground);
    engine::Object* content = ShellLayout::Box("Content", panel, {0, 0}, {491, 1300});
    menu->parent = panelRect;
    menu->content = content;
    menu->topPanel = bar;
    // This prefab repeats the path and builder that RegisterTopBarPrefab registers for the cell,
    // so a change to either has to be made in both places.
    auto moduleCell = std::make_shared<engine::Prefab>();
    moduleCell->path = "Prefabs/Home/ModuleCell";
    moduleCell->name = "ModuleCell";
    moduleCell->build = BuildModuleCell;
    menu->moduleCell = moduleCell;
    // TopPanel::IsSideMenuShowing reads this active flag; a menu left on here would count as open
    // from the start.
    menuObject->SetActive(false);
    bar->sideMenu = menu;
}
// Shared by registration and loading, which have to use the same path.
constexpr const char* kTopPanelPrefab = "Prefabs/Home/TopPanel";

// Looks only at the root objects of the canvas's scene and returns the first handler found, or
// null when there is no canvas, scene or such root.
SceneHandler* HandlerOf(const SceneRoots& roots) {
    engine::Scene* scene = roots.canvas ? roots.canvas->GetScene() : nullptr;
    if (!scene) return nullptr;
    for (engine::Object* o : scene->GetRootObjects())
        if (auto* handler = o->GetComponent<SceneHandler>()) return handler;
    return nullptr;
}

// The bar (with its side menu) leads the top canvas: above the main screen,
// beneath the alerts, popups and tour added after it.
void AddTopPanel(SceneType, const SceneRoots& roots) {
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(kTopPanelPrefab) : nullptr;
    engine::Object* barObject = prefab ? engine::Instantiate(prefab, roots.topCanvas) : nullptr;
    // Without an engine, a loaded prefab or an instance, the scene simply goes without a bar and
    // the handler is not touched.
    if (!barObject) return;
    barObject->SetName("TopPanel");
    barObject->SetAsFirstSibling();
    // TopPanel::Registered falls back to this link when the navigation stack has no bar.
    if (SceneHandler* handler = HandlerOf(roots)) handler->topPanel = barObject->GetComponent<TopPanel>();
}
}  // namespace

void RegisterTopBarPrefab(engine::Resources& resources) {
    resources.RegisterPrefab(kTopPanelPrefab, BuildTopPanel);
    resources.RegisterPrefab("Prefabs/Home/ModuleCell", BuildModuleCell);
}

void RegisterTopBarScenes() {
    // The cast relies on the scene types being numbered from 0 to kSceneTypeCount - 1 without
    // gaps.
    for (int i = 0; i < kSceneTypeCount; ++i) {
        const auto scene = static_cast<SceneType>(i);
        // The login scene carries its own screens, and its team step drives the bar too.
        if (SceneHandler::MainScreenOf(scene) || scene == SceneType::LoginScene)
            ShellScenes::AddContent(scene, "TopPanel", AddTopPanel);
    }
}
