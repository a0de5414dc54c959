/*
 * Connects the root object to the callback tables through which the backend client, the toolkit
 * widgets, the screens, push, billing and the engagement callback reach the shell. WireShell is
 * the way in: it first fills the alert, text and toolkit entries, which need no root object, then
 * those bound to one. Lambdas that use the root object hold an engine::Ref and test it when they
 * run, so a connection that outlives the root object gives a default or does nothing.
 */
#include "app/root/ShellWiring.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/alerts/AlertViewController.h"
#include "app/analytics/EngagementCallback.h"
#include "app/billing/Purchase.h"
#include "app/deeplinks/NotificationManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/root/RootAccess.h"
#include "app/screens/ShellRoot.h"
#include "app/deeplinks/DeepLinkManager.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/sound/ATSoundManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/SpinnerHold.h"
#include "app/vip/VIPManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Screen.h"
#include "model/hunt/HuntRecords.h"
#include "model/store/PackKinds.h"
#include "net/ShellHooks.h"
#include "ui/ToolkitShell.h"

namespace {
// What the backend client raises through the shell: alerts go to the alert queue, texts
// and the language come from the localization.
void ConnectAlertsAndTexts() {
    API::ShellHooks& hooks = API::ShellHooks::Current();
    hooks.queueAlert = [](API::AlertRequest request) {
        UIManager* ui = UIManager::Instance();
        // The queue is looked up per alert, so the wiring may run before the UI manager exists.
        if (!ui || !ui->alertViewController) {
            engine::Debug::Log("alert without a queue: " + request.title + ": " + request.description);
            return;
        }
        auto model = std::make_shared<AlertModel>();
        model->title = std::move(request.title);
        model->description = std::move(request.description);
        model->alertType = AlertType::Information;
        model->buttonTitles = std::move(request.buttonTitles);
        model->buttonTapped = std::move(request.buttonTapped);
        // The model keeps its own path unless the request names one.
        if (!request.path.empty()) model->path = std::move(request.path);
        ui->alertViewController->CreateAlert(model);
    };
    hooks.getText = [](const std::string& key) { return LocalizationManager::Instance().GetText(key); };
    hooks.selectedLanguage = [] { return LocalizationManager::Instance().selectedLanguage; };
}

// What the toolkit's widgets ask of the shell.
void ConnectToolkitShell() {
    ToolkitShell& shell = ToolkitShell::Current();
    shell.playSound = [](const std::string& effect) {
        PlaySoundManager* sounds = ShellRoot::SoundManager();
        if (!sounds) return;
        // The toolkit names an effect by text, so the name is matched against each enum value in
        // turn. This relies on the values running from 0 to kSoundEffectCount - 1; an unknown name
        // plays nothing.
        for (int i = 0; i < kSoundEffectCount; ++i)
            if (effect == PlaySoundManager::EffectName(static_cast<ESoundEffect>(i))) {
                sounds->PlaySound(static_cast<ESoundEffect>(i));
                return;
            }
    };
    shell.getText = [](const std::string& key) { return LocalizationManager::Instance().GetText(key); };
    shell.isRegisteredUser = [] { return ShellRoot::IsRegisteredUser(); };
    shell.createOnboardingAlert = [](const std::string& title, const std::string& description, bool withImage) {
        ShellRoot::CreateOnboardingAlert(title, description, withImage);
    };
    shell.playClip = [](engine::AudioSource* source) {
        // The clip is read from source before the call, so source must not be null.
        ATSoundManager::Instance().PlaySound(source, source->clip, false, 0.0f);
    };
    shell.screenDpi = [] { return engine::Screen::dpi; };
    shell.setTargetFrameRate = [](int framesPerSecond) { engine::Application::targetFrameRate = framesPerSecond; };
}

// What the home widgets and the top bar read of the screen stack, the alert queue
// and the scene controller. An entry a test has scripted already stays.
void ConnectScreenEntries(GameManager* root) {
    engine::Ref<GameManager> self(root);
    ShellRoot::Home& home = ShellRoot::Current().home;
    // Without a UI manager no screen counts as current, so Home does not either. The guard on this
    // and the following entries also keeps one left by an earlier wiring.
    if (!home.isHomeCurrent)
        home.isHomeCurrent = [] {
            UIManager* ui = UIManager::Instance();
            return ui && ui->GetCurrentScreenID() == ScreenId::Home;
        };
    ShellRoot::TopBar& bar = ShellRoot::Current().topBar;
    if (!bar.currentScreen)
        bar.currentScreen = [] {
            UIManager* ui = UIManager::Instance();
            return ui ? ui->GetCurrentScreenID() : ScreenId::None;
        };
    if (!bar.subViewCount)
        bar.subViewCount = [] {
            UIManager* ui = UIManager::Instance();
            return ui ? ui->GetSubViewCount() : 0;
        };
    if (!bar.backToPreviousScreen)
        bar.backToPreviousScreen = [] {
            if (UIManager* ui = UIManager::Instance()) ui->BackToPreviousScreen();
        };
    if (!bar.dismissAllSubviews)
        bar.dismissAllSubviews = [] {
            if (UIManager* ui = UIManager::Instance()) ui->DismissAllSubviews();
        };
    if (!bar.confirm)
        bar.confirm = [](const std::string& title, const std::string& text, std::vector<std::string> buttons,
                         std::function<void(bool)> tapped) {
            UIManager* ui = UIManager::Instance();
            // Without an alert queue no question is shown and tapped is dropped, so a caller must
            // not depend on getting an answer.
            if (ui && ui->alertViewController)
                ui->alertViewController->CreateAlert(title, text, AlertType::Confirmation, std::move(buttons),
                                                     std::move(tapped));
        };
    if (!bar.switchScene)
        bar.switchScene = [](SceneType scene) {
            if (SceneController* controller = ShellRoot::Controller()) controller->SwitchScene(scene);
        };
    if (!bar.currentScene)
        bar.currentScene = [] {
            SceneController* controller = ShellRoot::Controller();
            return controller ? controller->CurrentScene() : SceneType::None;
        };
    // This entry and the next read the root object itself, while the ones above find their manager
    // at call time. isTeamUpdated is read at each call, so later changes to the flag are seen.
    if (!bar.isTeamUpdated) bar.isTeamUpdated = [self] { return self && self->isTeamUpdated; };
    if (!bar.sendContestRankAnalytics)
        bar.sendContestRankAnalytics = [self] {
            if (self) self->SendContestRankAnalytics();
        };
}

// What the shell's services, the backend client and the home widgets read of the root object.
void ConnectRoot(GameManager* root) {
    engine::Ref<GameManager> self(root);
    ShellRoot& shell = ShellRoot::Current();
    // The entries of this function are assigned without a check and replace what was there, unlike
    // those of ConnectScreenEntries. Managers are fetched from the root object at each call, so
    // one that is created or replaced after the wiring is still found.
    shell.soundManager = [self]() -> PlaySoundManager* { return self ? self->soundManager : nullptr; };
    shell.sceneController = [self]() -> SceneController* { return self ? self->sceneController.get() : nullptr; };
    // A missing root object or VIP manager reads as not VIP.
    shell.isVIPEnabled = [self] { return self && self->vipManager && self->vipManager->isUserVIPEnabled; };
    shell.isSpecialTheme = [self] { return self && self->themeType == EThemeType::special; };
    shell.vipTimer = [self]() -> VIPManager* { return self ? self->vipManager.Get() : nullptr; };
    shell.setThemeType = [self](const std::string& type) {
        if (self) self->SetThemeType(type);
    };
    shell.enableVIP = [self](int32_t vipExpiryTime) {
        if (self) self->EnableVIP(vipExpiryTime);
    };
    shell.teamLogo = [self](const std::string& teamId, ShellRoot::SpriteHandler done) {
        if (!self) return;
        // The wrapper passes the sprite on and tolerates an empty done.
        self->GetTeamLogo(teamId, [done](std::shared_ptr<engine::Sprite> sprite) {
            if (done) done(std::move(sprite));
        });
    };

    API::ShellHooks& hooks = API::ShellHooks::Current();
    hooks.logout = [self] {
        if (self) self->Logout();
    };
    // An empty region counts as not set, so the client gets "English" both then and without a root
    // object.
    hooks.region = [self] { return self && !self->region.empty() ? self->region : std::string("English"); };
    hooks.signedInUserId = [self] {
        // The record arrives later than the root object, so each link is tested; an empty id means
        // nobody is signed in.
        return self && self->dataHandler && self->dataHandler->userDataModel ? self->dataHandler->userDataModel->user_id
                                                                             : std::string();
    };
    hooks.isUserVIPEnabled = [self] { return self && self->vipManager && self->vipManager->isUserVIPEnabled; };
    hooks.goHome = [self] {
        if (self && self->sceneController) self->sceneController->SwitchScene(SceneType::HomeScene);
    };
    // The backend client's stop after a failed reply: it takes down only a spinner no
    // hold keeps, since a screen still waiting on its own request lets go itself.
    hooks.stopLoadingSpinner = [self] {
        // With one hold open, Count() is 1 and the spinner stays; at 0 it is taken down. The hide
        // entry below makes no such test, since it serves the holds themselves.
        if (self && SpinnerHold::Count() == 0) self->StopLoadingSpinner();
    };

    SpinnerHold::Display& spinner = SpinnerHold::Current();
    spinner.show = [self](engine::Object* under) {
        // A caller that names no parent gets the scene's top canvas. If there is no scene handler
        // or canvas either, under stays null and no spinner starts.
        if (!under)
            if (SceneHandler* handler = ShellRoot::GetSceneHandler()) under = handler->topCanvas.Get();
        if (self && under) self->StartLoadingSpinner(under);
    };
    spinner.hide = [self] {
        if (self) self->StopLoadingSpinner();
    };

    ShellRoot::Home& home = ShellRoot::Current().home;
    home.downloadFile = [self](const std::string& url, const std::string& folder, const std::string& fileName,
                               ShellRoot::SpriteHandler done, engine::Object* loaderParent) {
        if (!self) {
            // Answering with null lets a caller that waits for the picture go on without one.
            if (done) done(nullptr);
            return;
        }
        self->DownloadFile(url, folder, fileName, loaderParent, [done](std::shared_ptr<engine::Sprite> sprite) {
            if (done) done(std::move(sprite));
        });
    };
    home.userId = [self] {
        return self && self->dataHandler && self->dataHandler->userDataModel ? self->dataHandler->userDataModel->user_id
                                                                             : std::string();
    };
    home.switchScreen = [self](const Others& payload) {
        // The deep link manager is tested apart from the root object, which may exist without it;
        // the payload is then ignored.
        if (self && self->deepLinkManager) self->deepLinkManager->SwitchScreen(payload);
    };
    // Without a root object the user counts as a guest.
    home.isRegisteredUser = [self] { return self && self->IsRegisteredUser(); };
    home.createOnboardingAlert = [self](const std::string& title, const std::string& text, bool withImage) {
        if (self) self->CreateOnboardingAlert(title, text, withImage);
    };
    home.setStoreDriven = [self](const std::string& how) {
        if (self) self->storeDriven = how;
    };
    home.profilePicture = [self](const std::string& url, bool isMyAccount, const std::string& nickname,
                                 ShellRoot::SpriteHandler done) {
        if (!self) {
            // As with downloads, the caller is answered with null rather than left waiting.
            if (done) done(nullptr);
            return;
        }
        self->GetProfilePic(url, isMyAccount, nickname, [done](std::shared_ptr<engine::Sprite> sprite) {
            if (done) done(std::move(sprite));
        });
    };
    home.showPacksPopUp = [self](const std::string& collectionId) {
        // Asks for chase cards from the Regular packs, with no parent and nothing to run on
        // closing. The cover type filters only the covers store, so none is given.
        if (self) self->ShowPopUp(collectionId, true, EPackType::Regular, nullptr, nullptr, CoverType::none);
    };
    home.onBoarding = [self] {
        // 0 would mean the first-run tour, so without a user record the answer is 1 and the
        // widgets behave as outside the tour.
        return self && self->dataHandler && self->dataHandler->userDataModel ? self->dataHandler->userDataModel->on_boarding
                                                                             : 1;
    };
    // Comes after the assignments above and fills only entries that are still empty.
    ConnectScreenEntries(root);
}

// What push, billing and the engagement callback use of the root object.
void ConnectServices(GameManager* root, const ShellServices& services) {
    engine::Ref<GameManager> self(root);
    // Each service is optional: a null pointer in services skips its block and leaves the others
    // to connect.
    if (NotificationManager* push = services.push) {
        NotificationManager::Root links;
        // Hands out the address of the root object's own string, so a write through it changes
        // payLoadData itself. The pointer must not be kept beyond the root object.
        links.payload = [self]() -> std::string* { return self ? &self->payLoadData : nullptr; };
        links.deepLinks = [self]() -> DeepLinkManager* { return self ? self->deepLinkManager.get() : nullptr; };
        links.userSource = [self]() -> std::optional<std::string> {
            // nullopt means there is no user record yet, which differs from a record whose source
            // is empty.
            if (!self || !self->dataHandler || !self->dataHandler->userDataModel) return std::nullopt;
            return self->dataHandler->userDataModel->source;
        };
        // Push takes any client, even one made on first use, whereas billing below gets null until
        // the root object has its own.
        links.backend = [] { return RootAccess::Backend(); };
        links.routePayload = [self] {
            if (self) self->GameFinishLoading();
        };
        // Connect comes last because it takes links over by move, after every entry is set.
        push->Connect(std::move(links));
    }
    if (Purchase* billing = services.billing) {
        Purchase::Root links;
        // Only the client the root object holds once it is initialized delivers.
        links.backend = [self]() -> API::APIHandler* { return self ? self->apiHandler.Get() : nullptr; };
        links.refreshAfterDelivery = [self] {
            if (!self || !self->dataHandler) return;
            // The request may be answered after the data holder is gone. A weak pointer avoids
            // keeping the holder alive through its own callback, and the lock below holds it for
            // the length of the update.
            std::weak_ptr<DataHandler> data = self->dataHandler;
            self->dataHandler->GetUpdatedUserDetails([data, self](const UserDetailsResponseModel* record) {
                auto handler = data.lock();
                // A null record means the user's details could not be had, so neither the score
                // nor the VIP state is touched.
                if (!record || !handler) return;
                // Listeners get the new total, not the amount added: a record with 700 coins
                // raises Coins, 700, false. The false tells a score counter to stay after its
                // animation.
                handler->OnScoreUpdate.Raise(ScoreType::Coins, record->score.coins, false);
                // The VIP check follows the fresh record, since a delivery can change that state
                // as well as the coins.
                if (self && self->vipManager) self->vipManager->CheckUserVIP();
            });
        };
        billing->Connect(std::move(links));
    }
    if (EngagementCallback* engagement = services.engagement)
        engagement->Connect([self](const std::string& callbackText) {
            if (self) self->OnEngagementAction(callbackText);
        });
}
}  // namespace

void WireShell(GameManager* root, const ShellServices& services) {
    // These two calls need no root object, so alerts, texts and toolkit widgets are connected even
    // when root is null.
    ConnectAlertsAndTexts();
    ConnectToolkitShell();
    if (!root) return;
    // A second root object (a reloaded intro scene) goes at once: the first keeps its
    // connections, and the services made beside the second serve the first.
    GameManager* kept = GameManager::GetInstance();
    // root may be given while GetInstance() still returns null; the root entries and the services
    // then stay unconnected by this call.
    if (!kept) return;
    // With A kept and B passed in, the tables stay bound to A, since entries bound to B would go
    // dead with it. B's push, billing and engagement services are still connected, to A.
    if (kept == root) ConnectRoot(root);
    ConnectServices(kept, services);
}
