/*
 * Holds the hunt screen together: it publishes the single screen, keeps the user's two cover
 * counts and draws their counters, and answers for settings, camera permission, alerts and
 * sub-screens. Awake connects the top bar's back event and the store's access to the covers; Init,
 * run a little after Start, finds the UI manager and loads the counts. From then on each change of
 * a count goes through SetBaseCovers or SetInsertCovers, which store it and redraw its counter.
 * The counts are a local copy: spending on the backend is a separate call, and UpdateCovers
 * replaces both with the backend's numbers.
 */
#include "hunt/CardHunterController.h"

#include "app/alerts/AlertView.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/permissions/AndroidPermission.h"
#include "app/permissions/AndroidPermissionManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/PerEngine.h"
#include "engine/ui/Text.h"
#include "hunt/ARViewController.h"
#include "hunt/CardHunterUiManager.h"
#include "hunt/Maps.h"
#include "net/APIHandler.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "store/HuntCovers.h"
#include "store/StoreCellKit.h"

namespace {
engine::Ref<CardHunterController>& Shown() { return engine::PerRunValue<engine::Ref<CardHunterController>>(); }

engine::Object* TopCanvas() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    return handler ? handler->topCanvas.Get() : nullptr;
}
}  // namespace

// Null before a screen has awoken and after the current one is destroyed, so callers test it.
CardHunterController* CardHunterController::Instance() { return Shown().Get(); }

void CardHunterController::Awake() {
    VeltraBase::Awake();
    GetObject()->SetName("CardHunterView");
    Shown() = engine::Ref<CardHunterController>(this);
    // The phone is kept awake for as long as the screen lives; OnDestroy hands the setting back to
    // the system.
    platform::Services::ScreenSleepTimeout().Set(platform::ScreenSleep::NeverSleep);
    engine::Ref<CardHunterController> self(this);
    // This hook and the two below live in shared objects that may outlast the screen, so each
    // holds a handle and tests it rather than keeping a bare pointer.
    ShellRoot::Current().topBar.cardHunterBackEvent = [self] {
        if (self && self->uimanger) self->uimanger->BackEvent();
    };
    HuntCovers& covers = HuntCovers::Current();
    // With the screen gone the store receives a default CoversDetails.
    covers.covers = [self] {
        CoversDetails now;
        if (self) {
            now.b_cvrs = self->baseCovers();
            now.i_cvrs = self->insertCovers();
        }
        return now;
    };
    // Goes through the setters so that the counters are redrawn with the new values; nothing is
    // sent to the backend from here.
    covers.setCovers = [self](const CoversDetails& now) {
        if (!self) return;
        self->SetBaseCovers(now.b_cvrs);
        self->SetInsertCovers(now.i_cvrs);
    };
}

void CardHunterController::Start() {
    VeltraBase::Start();
    if (SceneHandler* handler = ShellRoot::GetSceneHandler()) handler->OnSceneLoaded();
    Invoke("Init", kInitDelay, [this] { Init(); });
}

// Looks the manager up by its object's name. The map state and the counters need it, so it is
// found before UpdateCovers asks for the counts. Without it the counts are still loaded, only not
// drawn.
void CardHunterController::Init() {
    if (engine::Object* o = engine::Object::FindObjectByName(CardHunterUiManager::kObjectName))
        uimanger = engine::Ref<CardHunterUiManager>(o->GetComponent<CardHunterUiManager>());
    if (CardHunterUiManager* ui = uimanger.Get()) ui->Setstate(CardHunterState::Map);
    UpdateCovers();
}

void CardHunterController::OnDestroy() {
    // If another screen has already taken over as the current one, its registration and hooks must
    // survive the end of this one.
    if (Instance() == this) {
        Shown() = engine::Ref<CardHunterController>();
        ShellRoot::Current().topBar.cardHunterBackEvent = nullptr;
        HuntCovers::Current() = HuntCovers{};
    }
    platform::Services::ScreenSleepTimeout().Set(platform::ScreenSleep::SystemSetting);
    VeltraBase::OnDestroy();
}

// The value is stored as given, with no lower limit, so callers that spend a cover check the count
// first. Zero and below are drawn as none left.
void CardHunterController::SetBaseCovers(int value) {
    m_basecovers = value;
    ShowCounter(true);
}

void CardHunterController::SetInsertCovers(int value) {
    m_insertCovers = value;
    ShowCounter(false);
}

// None left: red with white text; some: the covers colour with black text.
void CardHunterController::ShowCounter(bool base) {
    CardHunterUiManager* ui = uimanger.Get();
    // The number is already stored at this point; without a manager only the drawing is skipped,
    // and the next change after the manager is found shows it.
    if (!ui) return;
    const int value = base ? m_basecovers : m_insertCovers;
    engine::Text* text = (base ? ui->baseCoversText : ui->insertCoversText).Get();
    engine::Image* bg = (base ? ui->baseCoverBG : ui->insertCoverBG).Get();
    if (text) {
        text->text = std::to_string(value);
        text->color = value <= 0 ? engine::Color::White() : engine::Color::Black();
    }
    if (bg) bg->color = value <= 0 ? engine::Color{1, 0, 0, 1} : hasCoversBGColor;
}

// A failed reply leaves the local counts as they are. The handle is needed because the screen may
// be closed before the reply comes.
void CardHunterController::UpdateCovers() {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    engine::Ref<CardHunterController> self(this);
    api->GetUserDetails([self](bool ok, const Combo& combo) {
        CardHunterController* screen = self.Get();
        if (!ok || !screen) return;
        screen->SetBaseCovers(combo.b_cvrs);
        screen->SetInsertCovers(combo.i_cvrs);
        // The capture view draws its own counts and button from the screen's, so it is refreshed
        // after both have been set.
        if (ARViewController* view = ARViewController::Instance()) {
            view->UpdateButtonStatus();
            view->UpdateCoversCountText();
        }
    });
}

// Sends the kind as its number and passes no callback. The local count does not change here; that
// is up to the caller.
void CardHunterController::ReduceCover(CoverType kind) {
    if (API::APIHandler* api = API::APIHandler::FindOrCreate())
        api->ReduceCoversToUser(static_cast<int32_t>(kind), nullptr);
}

// The callback runs only on success: with no handler or a failed reply it is not called at all, so
// a caller must not wait on it to go on.
void CardHunterController::LoadSettings(std::function<void(const CardhunterSettings&)> loaded) {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    api->GetCardHunterSettings([loaded = std::move(loaded)](bool ok, const CardhunterSettings& reply) {
        if (!ok) return;
        SharedRoot* root = RootAccess::Root();
        // Both values are stored before the callback runs, so it can already read them from the
        // preferences. The literal names serve when there is no shared root to supply the keys;
        // whoever reads the values back has to choose the key the same way.
        platform::PlayerPrefs::SetString(root ? root->cardHunterSettingsKey : "CDSettings", reply.data.key);
        platform::PlayerPrefs::SetString(root ? root->cardHunterMapStyle : "CDStyle", reply.data.style);
        if (loaded) loaded(reply);
    });
}

bool CardHunterController::CheckCameraPermission() const {
    return AndroidPermissionManager::CheckSelfPermission(AndroidPermission::CAMERA);
}

// Tests the permission and, when it is missing, shows the alert and returns false. It does not
// wait for the user's answer, so the caller has to ask again later.
bool CardHunterController::CanProcedToAR() {
    const bool granted = CheckCameraPermission();
    if (!granted)
        if (CardHunterUiManager* ui = uimanger.Get()) ui->CreateCamerapermissionAlert();
    return granted;
}

void CardHunterController::CreateTutorialPopUp() {
    canBlockTouches = true;
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(kTutorialPrefab) : nullptr;
    // The pop-up is placed under the top canvas and its handle kept in tutorialObject; if the
    // prefab cannot be loaded, the handle is left unchanged.
    if (prefab) tutorialObject = engine::Ref<engine::Object>(engine::Instantiate(prefab, TopCanvas()));
}

// The alert has a single button, so its answer is ignored and the action runs either way. An empty
// action is allowed and makes the alert purely informative.
void CardHunterController::CreateAlert(const std::string& description, std::function<void()> action) {
    StoreCellKit::StoreAlert(StoreCellKit::Upper(StoreCellKit::Loc("Information")), description, AlertType::Information,
                             {StoreCellKit::Upper(StoreCellKit::Loc("Ok"))}, [action = std::move(action)](bool) {
                                 if (action) action();
                             });
}

// A sub-screen over the hunt hides it and shows the navigation's top panel; the last one going brings it back.
void CardHunterController::OnAddSubView() {
    // The panel is switched on before the hunt's own object is hidden; a missing manager or panel
    // does not stop the hiding.
    if (CardHunterUiManager* ui = uimanger.Get())
        if (engine::Object* top = ui->TopPanel.Get()) top->SetActive(true);
    GetObject()->SetActive(false);
}

void CardHunterController::OnRemoveLastSubView() { GetObject()->SetActive(true); }

// Has the same effect as OnRemoveLastSubView and ignores its argument; if both are called, the
// second just sets the object active again.
void CardHunterController::OnDismissedSubviews(const std::any&) { GetObject()->SetActive(true); }
