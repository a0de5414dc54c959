/*
 * Builds the alert pop-ups and the scene transition overlay in code and registers them under
 * resource paths, so they can be loaded like other prefabs. The alerts share one builder that
 * differs only in the coins picture and the room it takes. The overlay gets its animation from a
 * controller registered under its own path, which therefore has to be registered before an overlay
 * is built.
 */
#include "app/screens/ShellPrefabs.h"

#include <memory>
#include <string>

#include "app/alerts/AlertView.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/TransitionAnimation.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/Artwork.h"
#include "ui/Theme.h"

namespace {
constexpr float kPanelWidth = 900, kPanelHeight = 760;
constexpr engine::Color kInk = theme::kTextOnLight;

// Root "<name>": a dimmed full-screen backdrop that takes every tap, and a "Panel" with
// "Title", "CoinsImage", "Description", "DescriptionScroll/Viewport/Content",
// "LeftButton" and "RightButton".
void BuildAlert(engine::Object& root, bool withCoins) {
    engine::RectTransform::Ensure(&root)->Stretch();
    auto* canvas = root.AddComponent<engine::Canvas>();
    // Sorts on its own at 100, above canvases with lower orders whatever its place in the tree.
    canvas->overrideSorting = true;
    canvas->sortingOrder = 100;
    // Takes taps through AddImage's default, which keeps them from the screen behind.
    ShellLayout::AddImage(&root, theme::kScrim);
    auto* view = root.AddComponent<AlertView>();

    engine::Object* panel = ShellLayout::Box("Panel", &root, {0, 0}, {kPanelWidth, kPanelHeight});
    ShellLayout::AddImage(panel, theme::kLight);

    engine::Text* title = ShellLayout::AddText(ShellLayout::Box("Title", panel, {0, 300}, {820, 90}), theme::kTitle, kInk);
    title->fontStyle = engine::FontStyle::Bold;
    view->titleText = title;

    // The picture is made in both variants and only switched off without coins, so the view's
    // reference is set either way. It spans y 125 to 245; the shorter description box spans -180
    // to 120 and so stays below it, while the taller one reaches up to 210.
    engine::Object* coins = ShellLayout::Box("CoinsImage", panel, {0, 185}, {120, 120});
    ShellLayout::AddImage(coins, theme::kPicture, false)->sprite = artwork::Sprite("Images/Common/coins", {128, 128});
    coins->SetActive(withCoins);
    view->coinsImage = coins;

    // With the coins picture the text starts below it, not under it.
    engine::Object* plain = withCoins ? ShellLayout::Box("Description", panel, {0, -30}, {820, 300})
                                      : ShellLayout::Box("Description", panel, {0, 20}, {820, 380});
    engine::Text* description = ShellLayout::AddText(plain, theme::kBody, kInk);
    view->descriptionText = description;
    view->descriptionTextObject = plain;

    // A second home for the description, with the same place and size as the box without coins. It
    // starts hidden, and the view holds references to both.
    engine::Object* scroll = ShellLayout::Box("DescriptionScroll", panel, {0, 20}, {820, 380});
    engine::Object* viewport = ShellLayout::Stretched("Viewport", scroll);
    // The mask takes its shape from the image added next, which is itself not drawn.
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(viewport, theme::kMaskShape);
    engine::Object* content = engine::Object::Create("Content", viewport);
    auto* contentRect = engine::RectTransform::Ensure(content);
    // Anchored along the viewport's top edge with the pivot on top, so the content is as wide as
    // the viewport and grows downwards as the text gets longer.
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 380};
    engine::Text* scrolling = ShellLayout::AddText(content, theme::kBody, kInk);
    scrolling->alignment = engine::TextAnchor::UpperCenter;
    // Sets the height from the text, replacing the starting 380; without it long text would not
    // extend the scroll range.
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->content = contentRect;
    scrollRect->viewport = engine::RectTransform::Of(viewport);
    scrollRect->horizontal = false;
    scroll->SetActive(false);
    view->scrollDescriptionText = scrolling;
    view->descriptionScrollView = scroll;

    engine::Text* leftLabel = nullptr;
    engine::Text* rightLabel = nullptr;
    // The buttons span x -410 to -30 and 30 to 410, leaving a gap of 60 between them and 40 to
    // each panel edge.
    engine::Button* left = ShellLayout::MakeButton("LeftButton", panel, {-220, -290}, {380, 120}, &leftLabel);
    engine::Button* right = ShellLayout::MakeButton("RightButton", panel, {220, -290}, {380, 120}, &rightLabel);
    view->leftButton = left;
    view->rightButton = right;
    view->leftButtonObject = left->GetObject();
    view->leftButtonText = leftLabel;
    view->rightButtonText = rightLabel;
}

// Start fades the overlay in and passes to Loop by itself; Loop repeats until the End trigger is
// set, and End fades it out. State, trigger and event names are matched as strings, so a rename
// has to be made wherever they are used.
std::shared_ptr<engine::AnimatorController> TransitionController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Vrask_Transition";
    controller->parameters.push_back({"End", engine::AnimatorParameterType::Trigger});
    engine::AnimatorLayer layer;
    // Changes only the alpha: fade(1, 0) at t 0.25 gives 0.75. The limits are captured by value
    // because the returned function outlives this call.
    auto fade = [](float from, float to) {
        return [from, to](engine::Object& o, float t) {
            if (auto* image = o.GetComponent<engine::Image>()) image->color.a = from + (to - from) * t;
        };
    };
    engine::AnimatorState start{"Start", 0.4f, false, 1.0f, {}, fade(0, 1)};
    // Has no fade of its own, so the image keeps the alpha that Start left.
    engine::AnimatorState loop{"Loop", 1.0f, true, 1.0f, {{0.0f, "OnStartLoopAnimation", {}}}, nullptr};
    // The completion event sits at 0.39, just inside the 0.4 long state, when the fade is almost
    // done.
    engine::AnimatorState end{"End", 0.4f, false, 1.0f, {{0.39f, "OnAnimationCompletion", {}}}, fade(1, 0)};
    layer.states = {start, loop, end};
    layer.defaultState = "Start";
    engine::AnimatorTransition toLoop{"Start", "Loop", {}, true, 1.0f, false};
    engine::AnimatorTransition toEnd{"Loop", "End", {{engine::AnimatorConditionMode::If, "End", 0}}, false, 1.0f, false};
    layer.transitions = {toLoop, toEnd};
    controller->layers.push_back(std::move(layer));
    return controller;
}
}  // namespace

// The image has to sit on the animator's own object, as the fades look for it there and do nothing
// if it is missing.
void BuildTransitionOverlay(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = engine::Resources::Get().Load<engine::AnimatorController>(
        TransitionAnimation::kControllerPath);
    auto* source = root.AddComponent<engine::AudioSource>();
    auto* animation = root.AddComponent<TransitionAnimation>();
    animation->transitionAnimator = animator;
    animation->audioSource = source;
}

void RegisterShellPrefabs(engine::Resources& resources) {
    // Comes first so that the controller can be found by its path whenever BuildTransitionOverlay
    // runs.
    engine::AnimatorController::Register(TransitionAnimation::kControllerPath, TransitionController());
    // These paths are lookup keys, so their spelling must match the callers' exactly. The first
    // two alerts have the same layout, as do the last two with coins.
    resources.RegisterPrefab("Prefabs/Alerts/AlertView", [](engine::Object& root) { BuildAlert(root, false); });
    resources.RegisterPrefab("Prefabs/Alerts/NetworkAlertView", [](engine::Object& root) { BuildAlert(root, false); });
    resources.RegisterPrefab("Prefabs/Alerts/OnboardigAlertView", [](engine::Object& root) { BuildAlert(root, true); });
    resources.RegisterPrefab("Prefabs/Alerts/StoreAlertView", [](engine::Object& root) { BuildAlert(root, true); });
    resources.RegisterPrefab("Prefabs/Loading_screen/Vrask_Transition", BuildTransitionOverlay);
}
