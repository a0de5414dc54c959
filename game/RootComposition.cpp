/*
 * Registers a builder for the intro scene and, when that builder runs, creates the root object,
 * the services and the intro controller. The services are gathered in a ShellServices struct,
 * which WireShell then connects to the root, so all three must exist before that call. The intro
 * controller comes last, when the shell is already wired.
 */
#include "game/RootComposition.h"

#include "app/analytics/EngagementCallback.h"
#include "app/billing/Purchase.h"
#include "app/deeplinks/AndroidPushReference.h"
#include "app/deeplinks/NotificationManager.h"
#include "app/root/GameManager.h"
#include "app/root/ShellWiring.h"
#include "app/root/AndroidBack.h"
#include "app/screens/ShellScenes.h"
#include "app/startup/Videolaunch.h"
#include "engine/Object.h"

namespace {
void BuildIntroContent(SceneType, const SceneRoots& roots) {
    engine::Object* rootObject = engine::Object::Create("GameManager");
    auto* root = rootObject->AddComponent<GameManager>();
    // The root object lives in every scene after the intro: the back key goes with it.
    rootObject->AddComponent<AndroidBack>();
    ShellServices services;
    engine::Object* purchase = engine::Object::Create(Purchase::kObjectName);
    // The billing object must outlive the intro scene, since a purchase can finish in a later one.
    engine::DontDestroyOnLoad(purchase);
    services.billing = purchase->AddComponent<Purchase>();

    engine::Object* push = engine::Object::Create(NotificationManager::kObjectName);
    services.push = push->AddComponent<NotificationManager>();
    push->AddComponent<AndroidPushReference>();

    services.engagement = engine::Object::Create(EngagementCallback::kObjectName)->AddComponent<EngagementCallback>();

    WireShell(root, services);

    engine::Object* intro = engine::Object::Create("Videolaunch");
    auto* controller = intro->AddComponent<Videolaunch>();
    controller->canvas = roots.topCanvas;
}
}  // namespace

// Only hands over the function: no object is created until the Video scene's content is built.
void RegisterRootComposition() { ShellScenes::AddContent(SceneType::Video, "Startup", BuildIntroContent); }
