/*
 * Keeps track of the main screen and the sub-screens stacked on it, and moves between them.
 * LoadScreen records the main screen and hands the loading to the UI manager; OnMainScreenLoaded
 * later receives the finished view. Sub-screens are created as children of that view, so it must
 * be there first. Stack entries are handles that become empty when their object is destroyed,
 * which is why going back checks them before use. The controller must be owned by a shared_ptr,
 * since it hands out shared and weak pointers to itself.
 */
#include "app/screens/NavigationController.h"

#include "app/screens/BaseView.h"
#include "app/screens/ITopPanel.h"
#include "app/sound/PlaySoundManager.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ShellRoot.h"
#include "app/screens/TransitionAnimation.h"
#include "app/screens/UIManager.h"
#include "engine/Engine.h"

namespace {
constexpr const char* kTransitionOverlay = "Prefabs/Loading_screen/Vrask_Transition";
}

NavigationController::NavigationController(UIManager* host) : host_(host) {}

void NavigationController::LoadScreen(ScreenId viewID, const std::string& path, OptionalTable viewData,
                                      engine::Object* parent, ITopPanel* topBar, ViewCallback callback) {
    topPanel = topBar;
    // The screen is recorded as soon as its load is requested, so asking for it again returns here
    // even while it is still loading, and that second callback is not called. The top bar has been
    // updated by then.
    if (!mainScreenStack.empty() && mainScreenStack.back().screenId == viewID) return;
    // The view data must be passed on before it is moved into the stack entry below. The weak
    // pointer lets the controller go away while the load is running.
    if (UIManager* host = host_.Get()) host->StartMainScreenLoad(weak_from_this(), path, viewData, parent, std::move(callback));
    else engine::Debug::LogWarning("main screen " + path + " not loaded: the UI manager is gone");
    mainScreenStack.clear();
    mainScreenStack.push_back({path, std::move(viewData), viewID});
}

void NavigationController::ForgetMainScreen(const std::string& path) {
    // Clearing the record lets the same screen be requested again; LoadScreen would otherwise
    // treat it as already current. A different path leaves the record alone.
    if (!mainScreenStack.empty() && mainScreenStack.back().Path == path) mainScreenStack.clear();
}

void NavigationController::OnMainScreenLoaded(BaseView* view, OptionalTable viewData, const ViewCallback& callback) {
    currentView = view;
    view->SetUINavigationController(shared_from_this());
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    view->SetSceneHandler(handler);
    if (handler && handler->topCanvas) topCanvasTrans = handler->topCanvas;
    // The controller, scene handler and data are all set before the callback, which may use any of
    // them.
    view->SetViewData(std::move(viewData));
    if (callback) callback(view);
}

engine::Object* NavigationController::LoadSubScreen(const std::string& path, int indexFromLast, OptionalTable,
                                                    bool canDisbleParent) {
    engine::Object* top = subScreenViewStack.empty() ? nullptr : subScreenViewStack.back().Get();
    if (top && canDisbleParent) top->SetActive(false);
    if (ITopPanel* bar = topPanel.Get()) bar->SetImage(ButtonSide::Left, TopBarImages::Back, 0);
    BaseView* main = currentView.Get();
    if (main) main->OnAddSubView();
    auto prefab = engine::Resources::Get().Load<engine::Prefab>(path);
    if (!prefab || !main) {
        engine::Debug::LogError("sub-screen " + path + (prefab ? " has no main screen to go on" : " not found"));
        return nullptr;
    }
    engine::Object* mainObject = main->GetObject();
    engine::Object* screen = engine::Instantiate(*prefab, mainObject);
    if (!screen) return nullptr;
    // The child count already includes the new screen. With 4 children, an indexFromLast of 1
    // gives index 3, the last place, and 2 gives index 2, beneath one sibling.
    screen->SetSiblingIndex(static_cast<int>(mainObject->ChildCount()) - indexFromLast);
    subScreenViewStack.emplace_back(screen);
    return screen;
}

BaseView* NavigationController::CurrentView() const { return currentView.Get(); }

void NavigationController::ShowHomeIcon() {
    if (ITopPanel* bar = topPanel.Get()) bar->SetImage(ButtonSide::Left, TopBarImages::Home, 0);
}

void NavigationController::GoToPreviousScreen() {
    if (subScreenViewStack.empty()) return;
    // An empty handle on top means the screen was destroyed by something other than this method.
    if (!subScreenViewStack.back()) {
        ShellRoot& root = ShellRoot::Current();
        // During pack wars the quit alert takes over and the stack is left as it is.
        if (root.packwarsScreen && root.createAlertForQuitFromLeft) {
            root.createAlertForQuitFromLeft();
            return;
        }
        // Screens gone with their scene are skipped, so going back never sticks on them.
        while (!subScreenViewStack.empty() && !subScreenViewStack.back()) subScreenViewStack.pop_back();
        engine::Object* top = subScreenViewStack.empty() ? nullptr : subScreenViewStack.back().Get();
        // The vanished screen already counts as the step back, so the hidden one beneath is only
        // shown again, with no data to pass on. With A hidden below a vanished B, A reappears; had
        // A stayed active, it would be popped further down.
        if (top && !top->ActiveSelf()) {
            top->SetActive(true);
            if (auto* view = top->GetComponent<BaseView>()) view->OnViewDidReload(std::nullopt);
            return;
        }
        if (!top) {
            if (BaseView* main = currentView.Get()) {
                ShowHomeIcon();
                main->OnRemoveLastSubView();
            }
            return;
        }
    }
    // The top entry is live here: either it was from the start, or the vanished ones above it have
    // been dropped.
    engine::Object* popped = subScreenViewStack.back().Get();
    subScreenViewStack.pop_back();
    OptionalTable returned;
    // Asked before the object is destroyed, because the returned table goes to the screen beneath
    // when that one is shown again.
    if (auto* view = popped->GetComponent<BaseView>()) returned = view->OnViewDidUnload();
    engine::Destroy(popped);
    // Entries gone with their scene below it do not count: the stack may be empty now.
    while (!subScreenViewStack.empty() && !subScreenViewStack.back()) subScreenViewStack.pop_back();
    if (!subScreenViewStack.empty()) {
        engine::Object* top = subScreenViewStack.back().Get();
        // A parent left active under its sub-screen was never hidden, so it gets no reload call.
        if (top->ActiveSelf()) return;
        top->SetActive(true);
        if (auto* view = top->GetComponent<BaseView>()) view->OnViewDidReload(returned);
        return;
    }
    if (BaseView* main = currentView.Get()) {
        ShowHomeIcon();
        main->OnRemoveLastSubView();
    }
}

// Sub-screens are destroyed from the top down without OnViewDidUnload, so they return no data. The
// main screen gets both of its hooks even if the stack was already empty.
void NavigationController::DismissAllSubviews(const std::any& data) {
    while (!subScreenViewStack.empty()) {
        if (engine::Object* o = subScreenViewStack.back().Get()) engine::Destroy(o);
        subScreenViewStack.pop_back();
    }
    if (BaseView* main = currentView.Get()) {
        ShowHomeIcon();
        main->OnDismissedSubviews(data);
        main->OnRemoveLastSubView();
    }
}

// Only the records are dropped; no object is destroyed here. The current screen id becomes None,
// so LoadScreen accepts any screen again.
void NavigationController::LogoutViews() {
    mainScreenStack.clear();
    subScreenViewStack.clear();
}

ScreenId NavigationController::GetCurrentScreenID() const {
    return mainScreenStack.empty() ? ScreenId::None : mainScreenStack.back().screenId;
}

bool NavigationController::IsTransitionRunning() const {
    TransitionAnimation* overlay = transitionAnimation.Get();
    return overlay && overlay->IsTransisionComplete;
}

void NavigationController::LoadTransitionAnimation() {
    if (PlaySoundManager* sound = ShellRoot::SoundManager()) sound->PlaySound(ESoundEffect::screen_Transition);
    // One overlay at a time: while it lives, further calls only play the sound. Once it is
    // destroyed the handle is empty and a new one can be made.
    if (transitionAnimation) return;
    engine::Object* parent = nullptr;
    if (BaseView* main = currentView.Get())
        if (SceneHandler* handler = main->GetSceneHandler()) parent = handler->topCanvas.Get();
    auto prefab = engine::Resources::Get().Load<engine::Prefab>(kTransitionOverlay);
    if (!prefab) return;
    engine::Object* overlay = engine::Instantiate(*prefab, parent);
    if (!overlay) return;
    if (auto* animation = overlay->GetComponent<TransitionAnimation>()) {
        transitionAnimation = animation;
        animation->SetNavigationController(shared_from_this());
    }
}

void NavigationController::TransitionCompleted() {
    if (BaseView* main = currentView.Get()) main->LoadingAnimationCompleted();
}
