/*
 * Offers the rest of the app one place to show a spinner, open screens and load prefabs. Screens
 * and sub-screens go through UIManager to its NavigationController, while trade details and pack
 * pop-up sizing go through FeatureHooks. The single loader reference is the state behind the
 * spinner methods. The asynchronous work runs as routines that resume on later frames, so what
 * they use after a wait must still be valid then.
 */
#include "app/root/GameManager.h"

#include <chrono>
#include <utility>
#include "app/root/FeatureHooks.h"
#include "app/screens/NavigationController.h"
#include "engine/Routine.h"
#include "model/trade/TradeRecords.h"
#include <cctype>
#include "app/screens/SceneHandler.h"
#include "app/screens/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"

// The root object's screen services: the loading spinner, screens and
// sub-screens, and asynchronous prefab loads.

void GameManager::StartLoadingSpinner(engine::Object* parent) {
    // One spinner exists at a time and starts are not counted: two starts followed by one stop
    // leave no spinner.
    if (IsLoaderIsRunning() || !parent) return;
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(kSpinnerPrefab) : nullptr;
    if (prefab) loader = engine::Instantiate(*prefab, parent);
}

void GameManager::StopLoadingSpinner() {
    if (loader) engine::Destroy(loader.Get());
    loader = engine::Ref<engine::Object>();
}

// A loader already being destroyed counts as not running, so a new spinner can start while the old
// one is still going away.
bool GameManager::IsLoaderIsRunning() const { return loader && !loader->IsDestroying(); }

void GameManager::CreateView(ScreenId viewID, const std::string& screenName, OptionalTable viewData,
                             engine::Object* parent, ITopPanel* topPanel, std::function<void(BaseView*)> callback) {
    UIManager* ui = UIManager::Instance();
    NavigationController* stack = ui ? ui->UINatigationController() : nullptr;
    // With no UIManager or navigation stack the request is dropped and the callback is not run.
    if (stack) stack->LoadScreen(viewID, "Prefabs/Views/" + screenName, std::move(viewData), parent, topPanel, callback);
}

engine::Object* GameManager::CreateSubView(const std::string& fullPath, int indexFromLast, OptionalTable viewData,
                                           bool canDisbleParent) {
    UIManager* ui = UIManager::Instance();
    NavigationController* stack = ui ? ui->UINatigationController() : nullptr;
    // Null tells the caller that there was no navigation stack to load into.
    return stack ? stack->LoadSubScreen(fullPath, indexFromLast, std::move(viewData), canDisbleParent) : nullptr;
}

void GameManager::LoadResourceAsync(const std::string& path,
                                    std::function<void(std::shared_ptr<const engine::Prefab>)> callback) {
    StartRoutine(LoadResourceRoutine(path, std::move(callback)));
}

// Path and callback are taken by value because the routine outlives the call that started it;
// references could dangle after the first co_await.
engine::Routine GameManager::LoadResourceRoutine(std::string path,
                                                 std::function<void(std::shared_ptr<const engine::Prefab>)> callback) {
    engine::Engine* eng = engine::Engine::Current();
    if (!eng) co_return;
    auto request = eng->GetResources().LoadAsync<engine::Prefab>(path);
    while (!request->IsDone()) co_await engine::NextFrame();
    // The asset is passed on as the request holds it, so the callback has to cope with a null
    // prefab. With no engine the routine ends earlier and the callback is not run.
    if (callback) callback(request->asset);
}

SceneHandler* GameManager::GetSceneHandler() const { return ShellRoot::GetSceneHandler(); }

void GameManager::AdjustSizeOfPopup(int _count, engine::Object* popup) {
    FeatureHooks& hooks = FeatureHooks::Current();
    if (hooks.sizePackPopUp) hooks.sizePackPopUp(*this, _count, popup);
}

engine::Routine GameManager::CreateTradeDetailsInfoScreen(TradeResponse tradeData, float _WaitTime) {
    engine::Ref<GameManager> self(this);
    co_await engine::Wait(_WaitTime);
    co_await engine::NextFrame();
    // The root object may have been destroyed during the waits, so it is tested again before the
    // hook gets a reference to it.
    if (!self) co_return;
    FeatureHooks& hooks = FeatureHooks::Current();
    if (hooks.openTradeDetails) hooks.openTradeDetails(*self, tradeData, false);
}

engine::Routine GameManager::CreateTradeDetailsBidScreen(TradeResponse tradeData, std::function<void(bool)> callback) {
    engine::Ref<GameManager> self(this);
    co_await engine::NextFrame();
    FeatureHooks& hooks = FeatureHooks::Current();
    // The tests run left to right, so a destroyed root or an unset hook gives false without being
    // used. The last argument, true here and false in the info routine, is what tells the two
    // kinds of opening apart.
    const bool opened = self && hooks.openTradeDetails && hooks.openTradeDetails(*self, tradeData, true);
    // The tour waits on this: without the screen there is no bid to go on with.
    if (callback) callback(opened);
}
