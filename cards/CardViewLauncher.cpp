#include "cards/CardViewLauncher.h"

#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/PerEngine.h"

CardViewLauncher& CardViewLauncher::Current() { return engine::PerRunValue<CardViewLauncher>(); }

void CardViewLauncher::Reset() { Current() = CardViewLauncher{}; }

engine::Object* CardViewLauncher::TopCanvas() {
    if (SceneHandler* handler = ShellRoot::GetSceneHandler())
        if (engine::Object* top = handler->topCanvas.Get()) return top;
    return engine::Object::FindObjectByName("TopCanvas");
}

namespace {
engine::Routine ShowWhenLoaded(std::shared_ptr<engine::ResourceRequest<engine::Prefab>> request, Card card,
                               bool bottomPanelHide, bool isInTrade) {
    while (!request->IsDone()) co_await engine::NextFrame();
    auto& launcher = CardViewLauncher::Current();
    bool shown = request->asset && launcher.showBigCard &&
                 launcher.showBigCard(request->asset, CardViewLauncher::TopCanvas(), card, bottomPanelHide, isInTrade);
    // A view that shows stops the spinner itself.
    if (!shown) ShellRoot::StopLoadingSpinner();
}
}  // namespace

void CardViewLauncher::OpenBigCardAsync(engine::Component* host, Card card, bool bottomPanelHide, bool isInTrade) {
    engine::Engine* eng = engine::Engine::Current();
    if (!host || !eng) {
        ShellRoot::StopLoadingSpinner();
        return;
    }
    auto request = eng->GetResources().LoadAsync<engine::Prefab>(kBigCardPrefab);
    host->StartRoutine(ShowWhenLoaded(std::move(request), std::move(card), bottomPanelHide, isInTrade));
}
