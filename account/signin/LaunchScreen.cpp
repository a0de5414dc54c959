/*
 * Decides what a user sees first in the login scene. Start reads the stored token and, when there
 * is one and a data handler to ask, fetches the user record; OnUserRecord then opens a panel over
 * the landing or the team picker beside it. The same two button actions serve real taps and these
 * automatic choices. Both paths through Start end in ReportSceneLoaded, at once without a fetch
 * and otherwise when the record's answer arrives. Panels come from resources that may be absent,
 * so what they cover is hidden only after they exist.
 */
#include "account/signin/LaunchScreen.h"

#include "account/signin/GuestSession.h"
#include "account/teams/SelectionPanel.h"
#include "app/util/SpinnerHold.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/alerts/AlertModel.h"
#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/ITopPanel.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/SpriteReturn.h"
#include "app/vip/VIPManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "model/AppConfig.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"
#include "platform/PlayerPrefs.h"
#include "ui/PageScroll.h"

namespace {

// The prefab's copy under parent, or nothing when the resource is not there.
engine::Object* Create(const char* path, engine::Object* parent) {
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(path) : nullptr;
    return prefab ? engine::Instantiate(*prefab, parent) : nullptr;
}

// Walking up by index counts on Destroy leaving the child list unchanged during the loop; if
// children left it at once, every second one would be skipped. A null parent is accepted, since
// the carousel's containers are optional.
void DestroyChildren(engine::Object* parent) {
    if (!parent) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) engine::Destroy(parent->GetChild(i));
}

// Errors go into ec instead of being thrown: a folder that cannot be opened gives an empty list,
// and a failure midway ends the walk with the names found so far. Directory order is unspecified,
// so callers must not rely on it.
std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    return names;
}

}  // namespace

void LaunchScreen::Start() {
    gameManager = RootAccess::Held();
    if (!topPanel) topPanel = FindTopBar();

    token_ = API::TokenFiles::ReadToken();
    SharedRoot* root = RootAccess::Of(gameManager);
    if (token_ && root && root->dataHandler) {
        // The spinner starts before the request, so that an answer given during the call still
        // finds a wait for OnUserRecord to end.
        StartSpinner();
        engine::Ref<LaunchScreen> self(this);
        root->dataHandler->GetUpdatedUserDetails([self](const UserDetailsResponseModel* record) {
            if (self) self->OnUserRecord(record);
        });
    } else {
        // A token file without the root object to ask with: the landing stays, as after a failed fetch.
        if (!token_) SetTopBarActive(false);
        // No record answer will follow on this path, so the scene has to be reported as loaded
        // here.
        ReportSceneLoaded();
    }

    LoadLaunchBanners();
    AnalyticsManager::FirePage("LANDING");
    AnalyticsManager::FireActivity("landing");

    if (platform::PlayerPrefs::GetInt(kAccountDeactivatedKey, 0) == 1) {
        // Gone before the alert shows, so a restart does not show it again.
        platform::PlayerPrefs::DeleteKey(kAccountDeactivatedKey);
        platform::PlayerPrefs::Save();
        ShowAccountDeactivatedDialogue();
    }
}

// The first matching case wins, so their order is part of the rule. A record with on_boarding 1,
// source "Guest" and a guest game session gets the sign-up panel even if its nickname is empty.
// With a logged-in session instead, the same record goes on to the nickname check and gets the
// login panel, and with a nickname but no favourite team it gets the picker.
void LaunchScreen::OnUserRecord(const UserDetailsResponseModel* record) {
    const bool loggedIn = token_ && token_->isLoggedIn;
    const bool guestGame = token_ && token_->isGuestGameSession;
    if (!record) {
        // The backend client has shown its status alert; the landing stays.
    } else if (record->on_boarding == 0 && !loggedIn) {
        // Passing false keeps the token file, so the picker opens for the stored session and no
        // new guest login is sent while that file exists.
        NewUserButtonAction(false);
    } else if (record->on_boarding == 1 && record->source == "Guest" && guestGame) {
        OpenSignUpPanel();
    } else if (record->nick_name.empty()) {
        ExistingUserButtonAction();
    } else if (record->fav_team.empty()) {
        NewUserButtonAction(false);
    } else {
        ExistingUserButtonAction();
    }
    // Reached for a null record too, so a failed fetch also ends the wait and reports the scene.
    StopSpinner();
    ReportSceneLoaded();
}

// Each panel hides what it covers only once it is there: without its resource the landing stays usable.
void LaunchScreen::OpenSignUpPanel() {
    if (!Create(kSignUpPanel, GetObject())) return;
    if (engine::Object* landing = go_LaunchScreenPanel.Get()) landing->SetActive(false);
    SetTopBarActive(false);
}

// The tap sound plays whether or not the panel could be created, and also when OnUserRecord or the
// deactivation alert leads here. Unlike OpenSignUpPanel, this leaves the top bar as it is.
void LaunchScreen::ExistingUserButtonAction() {
    if (Create(kLoginPanel, GetObject()))
        if (engine::Object* landing = go_LaunchScreenPanel.Get()) landing->SetActive(false);
    PlayTap();
}

void LaunchScreen::NewUserButtonAction(bool deleteTokenData) {
    if (SharedRoot* root = RootAccess::Of(gameManager))
        if (VIPManager* vip = root->vipManager.Get()) vip->isUserVIPEnabled = false;

    // Start hides the bar when there is no token, and the picker uses the bar's left and right
    // buttons, so it has to be shown again.
    SetTopBarActive(true);
    const bool opened = OpenPicker() != nullptr;
    PlayTap();

    // Deletion comes before the check below. With true, a stored session is removed and a guest
    // login follows; with false, an existing session is kept and none is sent.
    if (deleteTokenData && API::TokenFiles::HasToken()) API::TokenFiles::DeleteToken();
    if (!API::TokenFiles::HasToken()) GuestLogin();

    // Comes last, and only with a picker on screen; otherwise the user would be left with nothing
    // to tap.
    if (opened) GetObject()->SetActive(false);
}

// The spinner hold lives in the callback and not in spinner_, so this wait lasts until the login
// is answered and does not end with the screen.
void LaunchScreen::GuestLogin() {
    // One guest at a time: a second tap while the first login is out would make two.
    if (GuestSession::IsPending() || !RootAccess::Of(gameManager) || !RootAccess::Of(gameManager)->apiHandler) return;
    // The session is stored even when the screen is gone by the time the reply comes.
    GuestSession::Start([spinner = SpinnerHold::Take(SpinnerParent())](bool) mutable { spinner.Release(); });
}

void LaunchScreen::CreateSelectionPanel() { OpenPicker(); }

engine::Object* LaunchScreen::OpenPicker() {
    // Created as a sibling of this screen, because NewUserButtonAction deactivates the screen and
    // would hide a child along with it.
    engine::Object* picker = Create(SelectionPanel::kPrefab, GetObject()->Parent());
    if (!picker) return nullptr;
    if (TopPanel* bar = topPanel.Get()) {
        bar->ConvertToVIP(false, false);
        bar->SetImage(ButtonSide::Left, TopBarImages::Back, 0);
        bar->SetImage(ButtonSide::Right, TopBarImages::Next, 0);
        if (engine::Object* scroll = bar->go_TextScroll.Get()) scroll->SetActive(false);
        // The right button starts disabled, and the grey image below makes that visible. SetData
        // comes after this, so the panel receives a bar that is already prepared.
        if (engine::Button* right = bar->rightButton.Get()) right->interactable = false;
        if (engine::Image* image = bar->rightButtonImage.Get()) image->color = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    }
    if (auto* panel = picker->GetComponent<SelectionPanel>()) panel->SetData(topPanel.Get());
    return picker;
}

// The listing supplies only the number of banners; the pictures are then requested as folder/0,
// folder/1 and so on. The cache therefore has to hold files numbered from 0 without gaps or
// extensions, and any extra file adds a page.
void LaunchScreen::LoadLaunchBanners() {
    AppConfig* config = AppConfig::Instance();
    const std::string folder = config ? config->LaunchBannersCachePath() : std::string();
    std::error_code ec;
    // Leaving before the clean-up below keeps the dots and banners already in the screen when
    // there is no cache folder.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return;

    engine::Object* dots = dotsPanelTransform ? dotsPanelTransform->GetObject() : nullptr;
    engine::Object* content =
        contentTransformForCarouselBanners ? contentTransformForCarouselBanners->GetObject() : nullptr;
    DestroyChildren(dots);
    DestroyChildren(content);

    const int n = static_cast<int>(FileNames(folder).size());
    LaunchScreenPageScroll* pager = launchPageScroll.Get();
    if (pager) {
        pager->count = n;
        // Every banner gets a dot, also past the length the resource gave the array.
        if (static_cast<int>(pager->pageDots.size()) < n) pager->pageDots.resize(n);
    }
    for (int i = 0; i < n; ++i) {
        if (engine::Object* dot = Create(kDotPrefab, dots); dot && pager)
            pager->pageDots[i] = dot->GetComponent<engine::Image>();
        engine::Object* banner = Create(kBannerPrefab, content);
        if (!banner) continue;
        // Banners sit side by side, one page width apart: with three files at x = 0, 1536 and
        // 3072. The index sets the place, so a banner that could not be created leaves its slot
        // empty and does not shift the others.
        engine::RectTransform::Ensure(banner)->anchoredPosition = {kBannerSpacing * static_cast<float>(i), 0};
        if (engine::Image* image = banner->GetComponent<engine::Image>()) {
            image->SetEnabled(false);
            image->sprite = SpriteReturn::Instance().getSprite(folder + "/" + std::to_string(i));
            image->SetEnabled(true);
        }
    }
    // Runs after the loop, when the dots and banners the pager works with are in place.
    if (n > 0 && pager) pager->Animate(0);
}

void LaunchScreen::ShowAccountDeactivatedDialogue() {
    PlayTap();
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    AlertModel model;
    model.title = "Alert";
    model.description = "Your Account has been successfully deactivated";
    model.alertType = AlertType::Information;
    model.path = AlertModel::kDefaultPath;
    model.buttonTitles = {"Ok"};
    engine::Ref<LaunchScreen> self(this);
    // The alert can outlast this screen, so its handler holds a Ref. The bool is ignored: there is
    // one button, and it leads to the login panel.
    model.buttonTapped = [self](bool) {
        if (self) self->ExistingUserButtonAction();
    };
    ui->alertViewController->CreateAlert(model);
}

void LaunchScreen::ReportSceneLoaded() {
    if (SceneHandler* handler = OwnSceneHandler()) handler->OnSceneLoaded();
}

TopPanel* LaunchScreen::FindTopBar() const {
    // This scene's bar first: during a switch another scene's may still be loaded.
    if (engine::Scene* scene = GetObject()->GetScene())
        for (engine::Object* root : scene->GetRootObjects())
            if (TopPanel* bar = root->GetComponentInChildren<TopPanel>(true)) return bar;
    return engine::Object::FindObjectOfType<TopPanel>(true);
}

// Checks the root objects themselves and not their children, unlike FindTopBar. A handler deeper
// in the scene is passed over in favour of the shell's.
SceneHandler* LaunchScreen::OwnSceneHandler() const {
    // The handler of this screen's own scene: during a switch the old scene may still be loaded.
    if (engine::Scene* scene = GetObject()->GetScene())
        for (engine::Object* root : scene->GetRootObjects())
            if (SceneHandler* handler = root->GetComponent<SceneHandler>()) return handler;
    return ShellRoot::GetSceneHandler();
}

// Tries the bar's parent, then the handler's top canvas, then this screen's own parent. The bar's
// parent is used and not the bar, so hiding the bar does not hide the spinner with it.
engine::Object* LaunchScreen::SpinnerParent() const {
    if (TopPanel* bar = topPanel.Get())
        if (engine::Object* parent = bar->GetObject()->Parent()) return parent;
    if (SceneHandler* handler = OwnSceneHandler())
        if (engine::Object* top = handler->topCanvas.Get()) return top;
    return GetObject()->Parent();
}

void LaunchScreen::StartSpinner() { spinner_ = SpinnerHold::Take(SpinnerParent()); }

void LaunchScreen::StopSpinner() { spinner_.Release(); }

void LaunchScreen::PlayTap() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}

void LaunchScreen::SetTopBarActive(bool active) {
    if (TopPanel* bar = topPanel.Get()) bar->GetObject()->SetActive(active);
}
