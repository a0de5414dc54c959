/*
 * Holds the navigation stack and the alert queue and forwards screen calls to the stack. Init
 * builds both; before it, the forwarders do nothing or return null, zero or ScreenId::None. A main
 * screen loads in a routine on this object, which hands the finished view to the stack or, when it
 * can't be built, ends the transition and raises an alert that leads to another scene. A
 * scene-switch generation taken at the start tells whether such a failure still matters when the
 * load ends.
 */
#include "app/screens/UIManager.h"

#include "app/alerts/AlertViewController.h"
#include "app/screens/BaseView.h"
#include "app/screens/ITopPanel.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/NavigationController.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ShellRoot.h"
#include "engine/Engine.h"
#include "engine/ui/PerEngine.h"
#include "platform/text/Text.h"

namespace {
// The manager found in this engine run; a new run looks again.
struct Found {
    explicit Found(engine::Engine&) {}
    engine::Ref<UIManager> manager;
};
}  // namespace

UIManager* UIManager::Instance() {
    Found* cache = engine::PerEngine<Found>::Get();
    if (!cache) return nullptr;
    // The cached handle is used only while its manager exists and is not being destroyed;
    // otherwise the search below runs again. A search that finds nothing stores null, so the next
    // call searches once more.
    if (UIManager* cached = cache->manager.Get(); cached && !cached->IsDestroying()) return cached;
    UIManager* found = engine::Object::FindObjectOfType<UIManager>(true);
    cache->manager = found;
    return found;
}

void UIManager::Awake() { engine::DontDestroyOnLoad(GetObject()); }

void UIManager::OnDestroy() {
    // Only the cached manager clears the entry, so destroying a second UIManager leaves the handle
    // to the other one in place.
    if (Found* cache = engine::PerEngine<Found>::Find(); cache && cache->manager == engine::Ref<UIManager>(this))
        cache->manager.Reset();
}

void UIManager::Init() {
    _navigationController = std::make_shared<NavigationController>(this);
    AlertViewController::Shell alerts;
    alerts.soundManager = [] { return ShellRoot::SoundManager(); };
    alerts.isSpecialTheme = [] { return ShellRoot::IsSpecialTheme(); };
    // The alert queue gets a handle instead of a raw this, so the callback returns null once the
    // manager is gone. The canvas is looked up on each call and so follows later
    // SetNavigationalTopCanvas calls.
    engine::Ref<UIManager> self(this);
    alerts.topCanvas = [self]() -> engine::Object* {
        NavigationController* stack = self ? self->UINatigationController() : nullptr;
        return stack ? stack->topCanvasTrans.Get() : nullptr;
    };
    alertViewController = std::make_shared<AlertViewController>(std::move(alerts));
}

void UIManager::CreateScreen(const std::string& path, ScreenId viewID, OptionalTable viewData, engine::Object* parent,
                             ITopPanel* topBar, ViewCallback callback) {
    if (_navigationController)
        _navigationController->LoadScreen(viewID, path, std::move(viewData), parent, topBar, std::move(callback));
}

engine::Object* UIManager::CreateSubScreen(const std::string& path, int indexFromLast, OptionalTable viewData,
                                           bool canDisbleParent) {
    return _navigationController ? _navigationController->LoadSubScreen(path, indexFromLast, std::move(viewData), canDisbleParent)
                                 : nullptr;
}

void UIManager::BackToPreviousScreen() {
    if (_navigationController) _navigationController->GoToPreviousScreen();
}

void UIManager::DismissAllSubviews(const std::any& data) {
    if (_navigationController) _navigationController->DismissAllSubviews(data);
}

void UIManager::LogoutAction() {
    if (_navigationController) _navigationController->LogoutViews();
}

ScreenId UIManager::GetCurrentScreenID() const {
    return _navigationController ? _navigationController->GetCurrentScreenID() : ScreenId::None;
}

int UIManager::GetSubViewCount() const { return _navigationController ? _navigationController->GetSubviewCount() : 0; }

BaseView* UIManager::CurrentView() const { return _navigationController ? _navigationController->CurrentView() : nullptr; }

void UIManager::SetNavigationalTopPanel(ITopPanel* topBar) {
    if (_navigationController) _navigationController->topPanel = topBar;
}

void UIManager::SetNavigationalTopCanvas(engine::Object* container) {
    if (_navigationController) _navigationController->topCanvasTrans = container;
}

void UIManager::StartMainScreenLoad(std::weak_ptr<NavigationController> stack, const std::string& path,
                                    OptionalTable viewData, engine::Object* parent, ViewCallback callback) {
    SceneController* controller = ShellRoot::Controller();
    // Whether a parent was given has to be recorded now: after the load, a handle whose object was
    // destroyed reads as null, just like one that was never set. The generation is also taken
    // before the load, so that MainScreenMissing can compare it with the one in force afterwards.
    StartRoutine(LoadMainScreen(std::move(stack), path, std::move(viewData), parent, parent != nullptr, std::move(callback),
                                controller ? controller->Generation() : 0));
}

engine::Routine UIManager::LoadMainScreen(std::weak_ptr<NavigationController> stack, std::string path,
                                          OptionalTable viewData, engine::Ref<engine::Object> parent, bool hadParent,
                                          ViewCallback callback, int switchGeneration) {
    auto request = engine::Resources::Get().LoadAsync<engine::Prefab>(path);
    co_await request;
    if (!request->asset) {
        engine::Debug::LogError("main screen " + path + " not found");
        MainScreenMissing(stack, path, switchGeneration);
        co_return;
    }
    // The container went with its scene while loading: the screen has nowhere to go.
    if (hadParent && !parent) co_return;
    engine::Object* screen = engine::Instantiate(*request->asset, parent.Get());
    if (!screen) co_return;
    BaseView* view = screen->GetComponent<BaseView>();
    auto navigation = stack.lock();
    // The stack is held only weakly during the load, so it may be gone by now. The screen object
    // already exists at this point and must be destroyed before the failure is reported.
    if (!view || !navigation) {
        engine::Debug::LogError("main screen " + path + " carries no screen view");
        engine::Destroy(screen);
        MainScreenMissing(stack, path, switchGeneration);
        co_return;
    }
    navigation->OnMainScreenLoaded(view, std::move(viewData), callback);
}

SceneType UIManager::WayBackFrom(SceneType failed) {
    // The result always differs from the scene passed in: HomeScene gives LoginScene, and
    // everything else, LoginScene and None included, gives HomeScene. The alert therefore can't
    // switch to the scene that has just failed.
    return failed == SceneType::HomeScene ? SceneType::LoginScene : SceneType::HomeScene;
}

void UIManager::MainScreenMissing(const std::weak_ptr<NavigationController>& stack, const std::string& path,
                                  int switchGeneration) {
    auto navigation = stack.lock();
    // This comes before the generation check, so the stack hears of the failure even when a newer
    // switch makes the alert needless.
    if (navigation) navigation->ForgetMainScreen(path);
    SceneController* controller = ShellRoot::Controller();
    // A newer switch is under way: its own target reports, and the user is already leaving.
    if (controller && controller->Generation() != switchGeneration) return;
    const SceneType failed = controller ? controller->CurrentScene() : SceneType::None;
    // Nothing else reports for this scene: the transition ends on the alert instead of looping.
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (handler) {
        // The alert queue reads this canvas through the callback set in Init, so it must be the
        // current scene's canvas before the alert is created below.
        if (navigation && handler->topCanvas) navigation->topCanvasTrans = handler->topCanvas;
        handler->OnSceneLoaded();
    }
    if (!alertViewController) return;
    LocalizationManager& text = LocalizationManager::Instance();
    auto model = std::make_shared<AlertModel>();
    model->title = text.GetText("Warning");
    model->description = text.GetText("ScreenNotAvailable");
    model->alertType = AlertType::Information;
    model->buttonTitles = {platform::Text::ToUpper(text.GetText("Ok"))};
    // Nothing under the alert answers: closing it without its way home would leave a dead screen.
    model->backKeyAnswer = true;
    // The scene is captured by value because the tap comes after this method has returned. The
    // bool is ignored: whichever answer closes the alert leads the same way.
    model->buttonTapped = [failed](bool) {
        SceneController* now = ShellRoot::Controller();
        // Only from the scene that failed: a later switch has its own way.
        if (!now || now->CurrentScene() != failed) return;
        now->SwitchScene(WayBackFrom(failed));
    };
    alertViewController->CreateAlert(model);
}
