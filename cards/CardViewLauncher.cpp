/*
 * Opens the big card view without blocking: the prefab is requested, a routine waits for it frame
 * by frame, and the registered showBigCard entry then builds the view under the top canvas.
 */
#include "cards/CardViewLauncher.h"

#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/util/SpinnerHold.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/PerEngine.h"

CardViewLauncher& CardViewLauncher::Current() { return engine::PerRunValue<CardViewLauncher>(); }

// Assigning a fresh launcher empties both entries, so no view opens through it until they are
// filled again.
void CardViewLauncher::Reset() { Current() = CardViewLauncher{}; }

engine::Object* CardViewLauncher::TopCanvas() {
    if (SceneHandler* handler = ShellRoot::GetSceneHandler())
        if (engine::Object* top = handler->topCanvas.Get()) return top;
    return engine::Object::FindObjectByName("TopCanvas");
}

namespace {
// The parameters are taken by value because the routine outlives the call that started it.
engine::Routine ShowWhenLoaded(std::shared_ptr<engine::ResourceRequest<engine::Prefab>> request, Card card,
                               bool bottomPanelHide, bool isInTrade, SpinnerHold spinner) {
    while (!request->IsDone()) co_await engine::NextFrame();
    // The launcher and canvas are looked up after the wait, so a screen change in the meantime is
    // respected.
    auto& launcher = CardViewLauncher::Current();
    if (request->asset && launcher.showBigCard)
        launcher.showBigCard(request->asset, CardViewLauncher::TopCanvas(), card, bottomPanelHide, isInTrade);
    // Reached with or without a built view, so a failed load also ends the spinner.
    spinner.Release();
}
}  // namespace

void CardViewLauncher::OpenBigCardAsync(engine::Component* host, Card card, bool bottomPanelHide, bool isInTrade,
                                        SpinnerHold spinner) {
    engine::Engine* eng = engine::Engine::Current();
    if (!host || !eng) return;
    auto request = eng->GetResources().LoadAsync<engine::Prefab>(kBigCardPrefab);
    // The wait lives on the scene, not on the cell: a grid that recycles the cell mid-wait
    // neither loses the card nor leaves the spinner up.
    engine::Component* owner = ShellRoot::GetSceneHandler();
    if (!owner || !owner->GetObject() || !owner->GetObject()->ActiveInHierarchy()) owner = host;
    owner->StartRoutine(ShowWhenLoaded(std::move(request), std::move(card), bottomPanelHide, isInTrade, std::move(spinner)));
}
