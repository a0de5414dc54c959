/*
 * Builds the objects of each scene in code when the scene manager loads it. Register ties each
 * scene number to Build, which lays out the canvases, adds the shell's own objects and then runs
 * the content that features registered for that scene. The transition scene takes a separate path
 * with its own canvas and runs no registered content. The content table is static, so
 * registrations last until they are replaced or removed, and a change shows at the next build.
 */
#include "app/screens/ShellScenes.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/LevelLoader.h"
#include "app/permissions/PermissionController.h"
#include "app/permissions/PermissionGranter.h"
#include "app/permissions/PermissionHelper.h"
#include "app/permissions/StoragePermissionFlow.h"
#include "app/localization/TextLocalizer.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/ShellPrefabs.h"
#include "app/screens/TransitionAnimation.h"
#include "app/screens/UIManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

namespace {
// The three orders must keep this ranking: alerts at 50 lie over the scene at 0, and the
// transition at 200 covers both.
constexpr int kSceneCanvasOrder = 0;
constexpr int kTopCanvasOrder = 50;
constexpr int kTransitionOrder = 200;

// A static inside the function is created at first use, so features can register content at any
// point of startup without depending on initialization order.
std::map<SceneType, std::map<std::string, ShellScenes::Content>>& Contents() {
    static std::map<SceneType, std::map<std::string, ShellScenes::Content>> contents;
    return contents;
}

// The top canvas is nested in the root canvas, so it needs overrideSorting for its own order to
// count. Otherwise it would sort along with the scene around it.
SceneRoots BuildCanvases() {
    SceneRoots roots;
    roots.canvas = ShellLayout::RootCanvas("Canvas", kSceneCanvasOrder);
    roots.mainCanvas = ShellLayout::Stretched("MainCanvas", roots.canvas);
    roots.topCanvas = ShellLayout::Stretched("TopCanvas", roots.canvas);
    auto* top = roots.topCanvas->AddComponent<engine::Canvas>();
    top->overrideSorting = true;
    top->sortingOrder = kTopCanvasOrder;
    return roots;
}

void Localize(engine::Text* text, const std::string& key, bool capitalize = false) {
    auto* localizer = text->GetObject()->AddComponent<TextLocalizer>();
    localizer->TargetKeys = {key};
    localizer->capitalize = capitalize;
}

// A panel under the top canvas with a title, a message and up to two buttons; hidden until the flow shows it.
engine::Object* PermissionPanel(const std::string& name, engine::Object* parent, const std::string& messageKey,
                                const std::vector<std::pair<std::string, std::string>>& buttons) {
    engine::Object* panel = ShellLayout::Stretched(name, parent);
    ShellLayout::AddImage(panel, theme::kScrim);
    engine::Object* box = ShellLayout::Box("Panel", panel, {0, 0}, {900, 700});
    ShellLayout::AddImage(box, theme::kLight);
    constexpr engine::Color ink = theme::kTextOnLight;
    Localize(ShellLayout::AddText(ShellLayout::Box("Title", box, {0, 260}, {820, 90}), theme::kTitle, ink), "StoragePermissionTitle");
    Localize(ShellLayout::AddText(ShellLayout::Box("Message", box, {0, 40}, {820, 320}), theme::kBody, ink), messageKey);
    // Two buttons sit at -220 and 220: each is 380 wide and the step is 440, which leaves a gap of
    // 60. A single button sits at 0. A third would land at 660, outside the box, whose half width
    // is 450.
    float x = buttons.size() > 1 ? -220.0f : 0.0f;
    for (const auto& [buttonName, key] : buttons) {
        engine::Text* label = nullptr;
        ShellLayout::MakeButton(buttonName, box, {x, -250}, {380, 120}, &label);
        Localize(label, key, true);
        x += 440.0f;
    }
    panel->SetActive(false);
    return panel;
}

// The path relies on PermissionPanel naming its inner box "Panel". Callers below use the result
// without a null check, so the name must be one they passed to PermissionPanel.
engine::Button* ButtonOf(engine::Object* panel, const std::string& name) {
    engine::Object* o = panel->Find("Panel/" + name);
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

// Wires the storage permission objects together. The flow and the granter stand at the scene's
// root, while the panels hang under the top canvas and start hidden. Callbacks hold a Ref and test
// it before use, so a call that arrives after its target is destroyed does nothing.
void BuildPermissionFlow(const SceneRoots& roots) {
    engine::Object* flowObject = engine::Object::Create("StoragePermissionFlow");
    auto* flow = flowObject->AddComponent<StoragePermissionFlow>();
    engine::Ref<StoragePermissionFlow> flowRef(flow);

    engine::Object* granter = engine::Object::Create(PermissionGranter::kObjectName);
    granter->AddComponent<PermissionGranter>();
    granter->AddComponent<PermissionController>()->permissionCallBack = [flowRef](bool granted) {
        if (flowRef) flowRef->PermissionCallBack(granted);
    };

    engine::Object* explain =
        PermissionPanel("PermissionPanel", roots.topCanvas, "StoragePermissionMessage", {{"AcceptButton", "Ok"}});
    auto* helper = explain->AddComponent<PermissionHelper>();
    engine::Ref<PermissionHelper> helperRef(helper);
    ButtonOf(explain, "AcceptButton")->onClick.Add([helperRef] {
        if (helperRef) helperRef->OnClickAccept();
    });
    flow->permissionPanelCache = helper;

    // Both refusal panels share buttons and behavior and differ in name and message. The helper
    // captures locals by reference, which is fine only because it is used within this function;
    // the click handlers outlive it and so capture their Ref by value.
    auto addDenied = [&](const std::string& name, const std::string& key) {
        engine::Object* panel = PermissionPanel(name, roots.topCanvas, key, {{"OkButton", "Ok"}, {"SettingsButton", "Settings"}});
        auto* denied = panel->AddComponent<PermissionDeniedAlert>();
        denied->flow = flow;
        engine::Ref<PermissionDeniedAlert> deniedRef(denied);
        ButtonOf(panel, "OkButton")->onClick.Add([deniedRef] {
            if (deniedRef) deniedRef->OkButtonAction();
        });
        ButtonOf(panel, "SettingsButton")->onClick.Add([deniedRef] {
            if (deniedRef) deniedRef->SettingsButtonAction();
        });
        return panel;
    };
    flow->permissionDeniedAlertView = addDenied("PermissionDeniedAlert", "StoragePermissionDenied");
    flow->permissionSettingsAlertView = addDenied("PermissionSettingsAlert", "StoragePermissionSettings");
}

void BuildIntro(const SceneRoots& roots) {
    engine::Object* holder = engine::Object::Create("UIManager");
    auto* ui = holder->AddComponent<UIManager>();
    // The intro controller makes them again when it starts; the shell works without it.
    ui->Init();
    ui->SetNavigationalTopCanvas(roots.topCanvas);
    BuildPermissionFlow(roots);
}

void BuildTransition() {
    engine::Object* canvas = ShellLayout::RootCanvas("Canvas", kTransitionOrder);
    engine::Object* overlay = engine::Object::Create("Vrask_Transition", canvas);
    BuildTransitionOverlay(*overlay);
    engine::Object* loaderObject = engine::Object::Create("LevelLoader");
    auto* loader = loaderObject->AddComponent<LevelLoader>();
    // This lookup has to follow BuildTransitionOverlay, since nothing in this function adds the
    // animation component to the overlay.
    loader->vraskAnimator = overlay->GetComponent<TransitionAnimation>();
}
}  // namespace

void ShellScenes::AddContent(SceneType scene, const std::string& name, Content content) {
    Contents()[scene][name] = std::move(content);
}

// Removing a name that was never added does nothing.
void ShellScenes::RemoveContent(SceneType scene, const std::string& name) { Contents()[scene].erase(name); }

void ShellScenes::Build(SceneType scene) {
    // Declared first so that it lasts until Build returns, covering the shell's objects and the
    // features' content alike.
    engine::Engine::ActivationScope scope;
    if (scene == SceneType::Transition) {
        BuildTransition();
        return;
    }
    SceneRoots roots = BuildCanvases();
    if (scene == SceneType::Video) {
        BuildIntro(roots);
    } else {
        engine::Object* handlerObject = engine::Object::Create("SceneHandler");
        auto* handler = handlerObject->AddComponent<SceneHandler>();
        handler->mainCanvas = roots.mainCanvas;
        handler->topCanvas = roots.topCanvas;
    }
    // A copy: content may register more content.
    auto contents = Contents()[scene];
    // Content runs in alphabetical order of name, not in order of registration, because the map is
    // sorted. Content added during this loop goes into the table, not the copy, and first runs at
    // the next build.
    for (auto& [name, content] : contents) content(scene, roots);
}

// The loop casts each index to a SceneType, so the enum's values must run from 0 without gaps.
// Each builder captures its scene by value, as the loop variable is gone when the scene loads.
void ShellScenes::Register(engine::SceneManager& scenes) {
    for (int i = 0; i < kSceneTypeCount; ++i) {
        auto scene = static_cast<SceneType>(i);
        scenes.RegisterScene(i, SceneTypeName(scene), [scene](engine::Scene&) { Build(scene); });
    }
}
