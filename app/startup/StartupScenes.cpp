/*
 * Registers a builder for the launch scene's content, which creates a full-size LoadingView with a
 * LoadingBar inside it and wires the two together. The bar reports completion, and the view reacts
 * by starting the game.
 */
#include "app/startup/StartupScenes.h"

#include "app/startup/LoadingBar.h"
#include "app/startup/LoadingView.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/ShellScenes.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "ui/Theme.h"

namespace {
void BuildLaunchContent(SceneType, const SceneRoots& roots) {
    engine::Object* viewObject = ShellLayout::Stretched("LoadingView", roots.mainCanvas);
    ShellLayout::AddImage(viewObject, theme::kBackground);
    auto* view = viewObject->AddComponent<LoadingView>();

    engine::Object* barObject = ShellLayout::Box("LoadingBar", viewObject, {0, -700}, {800, 40});
    ShellLayout::AddImage(barObject, theme::kSurfaceRaised);
    auto* bar = barObject->AddComponent<LoadingBar>();
    engine::Object* fillObject = ShellLayout::Stretched("Fill", barObject);
    engine::Image* fill = ShellLayout::AddImage(fillObject, theme::kAccent, false);
    // A filled image shows a share of its width, which LoadingBar sets through fillAmount.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    bar->barFill = fill;
    // Off by default; without it Update never raises OnComplete and the view never starts the
    // game.
    bar->triggerOnComplete = true;

    // LoadingView::Start reads both handles, so they have to be set before it runs.
    view->loadingBar = bar;
    view->sceneHandler = engine::Object::FindObjectOfType<SceneHandler>(true);
}
}  // namespace

void RegisterStartupScenes() {
    ShellScenes::AddContent(SceneType::Launch, "LoadingView", BuildLaunchContent);
}
