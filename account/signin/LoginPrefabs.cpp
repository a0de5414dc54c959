#include "account/AccountHooks.h"
#include "account/signin/LoginPrefabs.h"

#include <cstdint>
#include <memory>

#include "account/signin/LaunchScreen.h"
#include "account/signin/LoginPanelPrefab.h"
#include "account/signin/SignUpPanelPrefab.h"
#include "account/signin/SocialNetworkingManager.h"
#include "account/teams/PickerPrefabs.h"
#include "app/screens/BackKeyPresence.h"
#include "app/screens/SceneType.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/ShellScenes.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/Artwork.h"
#include "ui/PageScroll.h"
#include "ui/Theme.h"

namespace {
// The banner pictures' own shape (1024 x 400) at the pager's page width.
constexpr float kBannerHeight = 600;
constexpr float kDotSize = 30;
constexpr engine::Color kBackground = theme::kBackground;
constexpr engine::Color kGold = theme::kAccent;
constexpr engine::Color kInk = theme::kTextOnAccent;  // on kGold

// A rectangle anchored and pivoted at its parent's left middle, where pages line up by x.
engine::RectTransform* LeftAnchored(engine::Object* o, engine::Vector2 size) {
    auto* rect = engine::RectTransform::Ensure(o);
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->pivot = {0, 0.5f};
    rect->sizeDelta = size;
    return rect;
}

// One banner page, as wide as the carousel; the screen gives it its picture.
void BuildBanner(engine::Object& root) {
    LeftAnchored(&root, {LaunchScreen::kBannerSpacing, kBannerHeight});
    ShellLayout::AddImage(&root, theme::kPicture, false)->preserveAspect = true;
}

void BuildDot(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kDotSize, kDotSize};
    ShellLayout::AddImage(&root, theme::kPicture, false);
}

// "LaunchScreenPanel" with the "AppName", the banner "Carousel" (its pages under "Carousel/Content"),
// the "Dots" under it and the "NewUserButton" and "ExistingUserButton".
void BuildLaunchScreen(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    auto* screen = root.AddComponent<LaunchScreen>();
    engine::Ref<LaunchScreen> self(screen);
    // While the landing shows, the device back key offers to quit.
    root.AddComponent<BackKeyPresence>()->item = BackKeyItem::LaunchScreen;

    engine::Object* panel = ShellLayout::Stretched("LaunchScreenPanel", &root);
    ShellLayout::AddImage(panel, kBackground);
    screen->go_LaunchScreenPanel = panel;
    // The app's name heads the landing.
    engine::Text* name =
        ShellLayout::AddText(ShellLayout::Box("AppName", panel, {0, 700}, {900, 160}), theme::kFigure, kGold);
    ShellLayout::Localize(name, "AppName");
    name->fontStyle = engine::FontStyle::Bold;

    // Pages are a pager's page width apart; the carousel is scaled down to the screen's width.
    engine::Object* carousel = ShellLayout::Box("Carousel", panel, {0, 300}, {LaunchScreen::kBannerSpacing, kBannerHeight});
    const float fit = engine::Screen::width / LaunchScreen::kBannerSpacing;
    engine::RectTransform::Ensure(carousel)->localScale = {fit, fit, 1};
    carousel->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(carousel, theme::kMaskShape);
    engine::Object* content = engine::Object::Create("Content", carousel);
    auto* contentRect = LeftAnchored(content, {LaunchScreen::kBannerSpacing, kBannerHeight});
    // The scroll view drags the pages; the pager snaps them.
    auto* scroll = carousel->AddComponent<engine::ScrollRect>();
    scroll->content = contentRect;
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    auto* pager = carousel->AddComponent<LaunchScreenPageScroll>();
    pager->panel = contentRect;
    pager->pageDistance = static_cast<int>(LaunchScreen::kBannerSpacing);
    pager->selectedSprite = artwork::Sprite("Images/Common/dotSelected", {kDotSize, kDotSize});
    pager->unSelectedSprite = artwork::Sprite("Images/Common/dotUnselected", {kDotSize, kDotSize});
    screen->contentTransformForCarouselBanners = contentRect;
    screen->launchPageScroll = pager;

    engine::Object* dots = ShellLayout::Box("Dots", panel, {0, 40}, {600, kDotSize});
    auto* row = dots->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 24;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childControlWidth = false;
    row->childControlHeight = false;
    screen->dotsPanelTransform = engine::RectTransform::Ensure(dots);

    engine::Text* label = nullptr;
    engine::Button* newUser = ShellLayout::MakeButton("NewUserButton", panel, {0, -520}, {900, 150}, &label);
    if (engine::Graphic* face = newUser->targetGraphic.Get()) face->color = kGold;
    ShellLayout::Localize(label, "NewUser");
    label->color = kInk;
    // The landing's new-user button always starts a fresh guest.
    newUser->onClick.Add([self] {
        if (self) self->NewUserButtonAction(true);
    });
    engine::Button* existing = ShellLayout::MakeButton("ExistingUserButton", panel, {0, -720}, {900, 150}, &label);
    ShellLayout::Localize(label, "ExistingUser");
    existing->onClick.Add([self] {
        if (self) self->ExistingUserButtonAction();
    });
}

void BuildLoginContent(SceneType, const SceneRoots& roots) {
    // The sign-in router lives from the login scene on, across scene changes.
    SocialNetworkingManager::Ensure();
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(LaunchScreen::kPrefab) : nullptr;
    if (prefab) engine::Instantiate(*prefab, roots.mainCanvas);
}
}  // namespace

void RegisterLoginPrefabs(engine::Resources& resources) {
    ConnectAccountHooks();
    RegisterPickerPrefabs(resources);
    RegisterLoginPanelPrefab(resources);
    RegisterSignUpPanelPrefab(resources);
    resources.RegisterPrefab(LaunchScreen::kBannerPrefab, BuildBanner);
    resources.RegisterPrefab(LaunchScreen::kDotPrefab, BuildDot);
    resources.RegisterPrefab(LaunchScreen::kPrefab, BuildLaunchScreen);
    ShellScenes::AddContent(SceneType::LoginScene, "LaunchScreen", BuildLoginContent);
}
