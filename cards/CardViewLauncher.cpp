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
// The tap's spinner goes when the wait ends without a view, or when the wait is torn down first.
struct SpinnerRelease {
    bool armed = true;
    SpinnerRelease() = default;
    SpinnerRelease(const SpinnerRelease&) = delete;
    SpinnerRelease& operator=(const SpinnerRelease&) = delete;
    ~SpinnerRelease() {
        if (armed) ShellRoot::StopLoadingSpinner();
    }
};

engine::Routine ShowWhenLoaded(std::shared_ptr<engine::ResourceRequest<engine::Prefab>> request, Card card,
                               bool bottomPanelHide, bool isInTrade) {
    SpinnerRelease release;
    while (!request->IsDone()) co_await engine::NextFrame();
    auto& launcher = CardViewLauncher::Current();
    // A view that shows stops the spinner itself.
    release.armed = !(request->asset && launcher.showBigCard &&
                      launcher.showBigCard(request->asset, CardViewLauncher::TopCanvas(), card, bottomPanelHide, isInTrade));
}
}  // namespace

void CardViewLauncher::OpenBigCardAsync(engine::Component* host, Card card, bool bottomPanelHide, bool isInTrade) {
    engine::Engine* eng = engine::Engine::Current();
    if (!host || !eng) {
        ShellRoot::StopLoadingSpinner();
        return;
    }
    auto request = eng->GetResources().LoadAsync<engine::Prefab>(kBigCardPrefab);
    // The wait lives on the scene, not on the cell: a grid that recycles the cell mid-wait
    // neither loses the card nor leaves the spinner up.
    engine::Component* owner = ShellRoot::GetSceneHandler();
    if (!owner || !owner->GetObject() || !owner->GetObject()->ActiveInHierarchy()) owner = host;
    owner->StartRoutine(ShowWhenLoaded(std::move(request), std::move(card), bottomPanelHide, isInTrade));
}
