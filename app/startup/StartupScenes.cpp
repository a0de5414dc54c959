#include "app/startup/StartupScenes.h"

#include "app/screens/AndroidBack.h"
#include "app/deeplinks/AndroidPushReference.h"
#include "app/analytics/EngagementCallback.h"
#include "app/root/GameManager.h"
#include "app/startup/LoadingBar.h"
#include "app/startup/LoadingView.h"
#include "app/deeplinks/NotificationManager.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/ShellScenes.h"
#include "app/startup/Videolaunch.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "app/billing/Purchase.h"
#include "ui/Theme.h"

namespace {
void BuildIntroContent(SceneType, const SceneRoots& roots) {
    engine::Object* rootObject = engine::Object::Create("GameManager");
    rootObject->AddComponent<GameManager>();
    // The root object lives in every scene after the intro: the back key goes with it.
    rootObject->AddComponent<AndroidBack>();
    engine::Object* purchase = engine::Object::Create(Purchase::kObjectName);
    engine::DontDestroyOnLoad(purchase);
    purchase->AddComponent<Purchase>();

    engine::Object* push = engine::Object::Create(NotificationManager::kObjectName);
    push->AddComponent<NotificationManager>();
    push->AddComponent<AndroidPushReference>();

    engine::Object::Create(EngagementCallback::kObjectName)->AddComponent<EngagementCallback>();

    engine::Object* intro = engine::Object::Create("Videolaunch");
    auto* controller = intro->AddComponent<Videolaunch>();
    controller->canvas = roots.topCanvas;
}

void BuildLaunchContent(SceneType, const SceneRoots& roots) {
    engine::Object* viewObject = ShellLayout::Stretched("LoadingView", roots.mainCanvas);
    ShellLayout::AddImage(viewObject, theme::kBackground);
    auto* view = viewObject->AddComponent<LoadingView>();

    engine::Object* barObject = ShellLayout::Box("LoadingBar", viewObject, {0, -700}, {800, 40});
    ShellLayout::AddImage(barObject, theme::kSurfaceRaised);
    auto* bar = barObject->AddComponent<LoadingBar>();
    engine::Object* fillObject = ShellLayout::Stretched("Fill", barObject);
    engine::Image* fill = ShellLayout::AddImage(fillObject, theme::kAccent, false);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    bar->barFill = fill;
    bar->triggerOnComplete = true;

    view->loadingBar = bar;
    view->sceneHandler = engine::Object::FindObjectOfType<SceneHandler>(true);
}
}  // namespace

void RegisterStartupScenes() {
    ShellScenes::AddContent(SceneType::Video, "Startup", BuildIntroContent);
    ShellScenes::AddContent(SceneType::Launch, "LoadingView", BuildLaunchContent);
}
