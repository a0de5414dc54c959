/*
 * Chooses the first scene from the stored token and the user record fetched with it, and holds a
 * pending link payload until it can be opened. StartGame either goes to login or requests the
 * record; the reply is then routed, ends in a logout, or shows an alert whose button tries again.
 * payLoadData is shared between the link entry points, which fill it, and GameFinishLoading, which
 * empties it. The user record must be stored before GameFinishLoading is called, since that method
 * refuses to run without it.
 */
#include "app/root/GameManager.h"
#include "app/alerts/AlertViewController.h"
#include "app/root/DataHandler.h"
#include "model/account/AccountRecords.h"

#include <chrono>
#include <utility>
#include <cctype>
#include "app/analytics/AnalyticsManager.h"
#include "app/deeplinks/DeepLinkManager.h"
#include "app/deeplinks/NotificationManager.h"
#include "app/localization/LocalizationManager.h"
#include "model/TimeCalculation.h"
#include "app/screens/UIManager.h"
#include "engine/Engine.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/Device.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"
#include "engine/ui/Text.h"

// The root object's start-up routing: the stored session's user record decides
// the first scene; links and campaign actions wait for a routing point.

namespace {
// Kinds a guest is sent home for instead of their target.
bool IsRegisteredOnlyTarget(const std::string& kind) {
    // The comparison is exact and case-sensitive, so "follow" matches and "Follow" does not.
    static const char* const kinds[] = {"game_Completed", "contest_Start", "contest_Winner", "contest_Rewards",
                                        "season_Rewards", "season_Winner", "trade_Bid", "trade_Request",
                                        "trade_Reject", "trade_Success", "follow", "friend", "case_breaker_live",
                                        "case_breaker_active", "case_breaker_completed", "case_breaker_help"};
    for (const char* k : kinds)
        if (kind == k) return true;
    return false;
}

bool ActiveSceneIs(SceneType scene) {
    engine::Engine* eng = engine::Engine::Current();
    engine::Scene* active = eng ? eng->Scenes().GetActiveScene() : nullptr;
    // This relies on the SceneType values being equal to the scenes' build indexes; reordering
    // either one breaks the test.
    return active && active->BuildIndex() == static_cast<int>(scene);
}
}  // namespace

void GameManager::StartGame() {
    NotificationManager* push = NotificationManager::Instance();
    if (push) push->isInitialized = true;
    platform::PlayerPrefs::SetString(kGameVersionKey, platform::Device::Info().appVersion);
    // Whole seconds since the epoch, read from the device's clock, so it is only as right as that
    // clock.
    TimeCalculation::GameStartLocalTimeStamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (push) push->DidLaunchedFromRemoteNotification();
    std::optional<API::TokenModel> token = API::TokenFiles::ReadToken();
    if (token && token->isLoggedIn) {
        isGameLaunchedSuccessfully = true;
        // No bearer that can be sent (empty, or holding a blank or control character):
        // asking again can never succeed, so the session ends here.
        if (!API::TokenFiles::IsSendable(token->token)) {
            Logout();
            return;
        }
        RequestStartupUserRecord(*token);
        return;
    }
    // Reached with a stored token that is not logged in. The logged-in path asks for the avatars
    // when the user record reply arrives.
    if (token) DownloadAvatarImages();
    SwitchScene(SceneType::LoginScene);
    isGameLaunchedSuccessfully = true;
}

// The token is copied into the reply handler because the caller's token is a local that is gone by
// the time the reply comes.
void GameManager::RequestStartupUserRecord(const API::TokenModel& token) {
    engine::Ref<GameManager> self(this);
    apiHandler->GetUserDetails([self, token](bool ok, const UserDetailsResponseModel& record, bool unreadable) {
        if (self) self->OnStartupUserRecord(ok, record, token, unreadable);
    });
}

// Runs for each start-up reply, retries included. A routed record ends the matter; otherwise the
// session is closed or the failure alert is shown.
void GameManager::OnStartupUserRecord(bool ok, const UserDetailsResponseModel& record, const API::TokenModel& token,
                                      bool unreadable) {
    ++startupAttempts;
    DownloadAvatarImages();
    const bool routed = ok && RouteUserRecord(record, token);
    if (deepLinkManager) deepLinkManager->IsInitialized = true;
    // The earlier flag must be read before it is overwritten. Two unreadable replies in a row log
    // out on the second; unreadable, plain failure, unreadable does not, because the failure in
    // between resets the flag.
    const bool unreadableAgain = unreadable && startupRecordUnreadable;
    startupRecordUnreadable = unreadable;
    if (routed) return;
    // A record no row routes stays the same on every retry: only a failed request is worth another try.
    // So is a reply whose record could not be read twice in a row: the session is of no use.
    if (ok || unreadableAgain) Logout();
    else ShowStartupFailure();
}

// The cases are tried in order and the first match wins, so moving one changes who lands where.
// False means that no case took the record, and the caller then logs out.
bool GameManager::RouteUserRecord(const UserDetailsResponseModel& record, const API::TokenModel& token) {
    _userIdForVideoAds = record.user_id;
    if (!record.nick_name.empty() && record.source != "Guest" && record.on_boarding == 1) {
        // Stored before the next line because GameFinishLoading needs a user record with
        // on_boarding equal to 1.
        dataHandler->userDataModel = record;
        platform::Services::InstallAttribution().SetCustomerUserId(record.user_id);
        // With no readable payload Home loads at once. With one, GameFinishLoading tries to open
        // it, and Home is the fallback when that returns false.
        if (CanLoadHome(false) || !GameFinishLoading()) SwitchScene(SceneType::HomeScene);
        return true;
    }
    if (record.on_boarding == 0) {
        const int32_t stage = record.on_boarding_stage;
        LoadOnboardingSteps(record);
        // Repeats the range check of LoadOnboardingSteps, which returns nothing. Stage 5, for
        // example, switches no scene there and gives false here, so the session ends instead of
        // staying on the launch scene.
        return stage >= 0 && stage <= 4;
    }
    if (record.on_boarding != 1) return false;
    if (record.nick_name.empty() && token.guestId.empty() && record.type == "GUEST") {
        SwitchScene(SceneType::LoginScene);
        return true;
    }
    if (!token.guestId.empty()) {
        // A guest's game resumes only when the token is not signed up and marks a guest game
        // session; other tokens with a guest id go to login.
        if (!token.isSignedUp && token.isGuestGameSession) {
            dataHandler->userDataModel = record;
            // For a guest, a "follow" payload goes to Home without being opened and stays in
            // payLoadData, while a kind outside the registered-only list is tried first.
            if (CanLoadHome(true) || !GameFinishLoading()) SwitchScene(SceneType::HomeScene);
        } else {
            SwitchScene(SceneType::LoginScene);
        }
        return true;
    }
    // Only records with on_boarding 1 and a token without a guest id get this far; a named guest
    // among them has to log in again.
    if (!record.nick_name.empty() && record.source == "Guest") {
        SwitchScene(SceneType::LoginScene);
        return true;
    }
    return false;
}

void GameManager::ShowStartupFailure() {
    API::AlertRequest alert;
    alert.title = API::ShellHooks::GetText("NoInternet");
    alert.description = API::ShellHooks::GetText("CheckYourInternet");
    alert.buttonTitles = {platform::Text::ToUpper(API::ShellHooks::GetText("Ok"))};
    engine::Ref<GameManager> self(this);
    alert.buttonTapped = [self](bool) {
        // Only while the launch bar still waits: a logout may have moved on already.
        if (!self || !ActiveSceneIs(SceneType::Launch)) return;
        // The token is read again when the button is tapped, because it may have changed or gone
        // while the alert was up.
        std::optional<API::TokenModel> token = API::TokenFiles::ReadToken();
        if (token && token->isLoggedIn) self->RequestStartupUserRecord(*token);
        else self->SwitchScene(SceneType::LoginScene);
    };
    API::ShellHooks::QueueAlert(std::move(alert));
}

void GameManager::onAppOpenAttribution(const std::string& result) {
    // The latest non-empty result replaces the pending one; an empty result does not erase it.
    if (!result.empty()) payLoadData = result;
}

void GameManager::OnEngagementAction(const std::string& callbackText) {
    if (!deepLinkManager || callbackText.empty()) return;
    platform::Json parsed;
    if (!platform::ParseJson(callbackText, parsed) || !parsed.is_object() || !parsed.contains("deepLink")) return;
    const platform::Json& link = parsed["deepLink"];
    // A string link is kept as it is and any other JSON value is turned back into text, since
    // payLoadData holds a string.
    payLoadData = link.is_string() ? link.get<std::string>() : platform::DumpJson(link);
    // Opens the link now if a session is ready. If not, the payload stays stored for a later
    // routing point.
    GameFinishLoading();
}

// Answers whether Home can load without trying the payload first, and changes nothing. An empty or
// unparsable payload gives true. A readable one gives false for a registered user, and for a guest
// true only when its kind is meant for registered users.
bool GameManager::CanLoadHome(bool isGuestUser) const {
    if (payLoadData.empty()) return true;
    std::optional<Others> payload = platform::FromJson<Others>(payLoadData);
    if (!payload) return true;
    if (!isGuestUser) return false;
    return IsRegisteredOnlyTarget(payload->t);
}

bool GameManager::GameFinishLoading() {
    // These tests come before the payload is taken, so a call that arrives too early returns false
    // and leaves it pending.
    if (!isInstalize || !dataHandler || !dataHandler->userDataModel || !API::TokenFiles::HasToken() ||
        dataHandler->userDataModel->on_boarding != 1 || payLoadData.empty() || !deepLinkManager)
        return false;
    // The payload is taken out before it is handed over, so a nested call cannot open it twice.
    // The clear is needed because a moved-from string has no guaranteed content. It is not put
    // back if LoadPayLoadData returns false.
    std::string payload = std::move(payLoadData);
    payLoadData.clear();
    // Pending payloads come from outside the app: launch intents, links, campaigns.
    return deepLinkManager->LoadPayLoadData(payload, DeepLinkManager::Origin::Outside);
}

void GameManager::LoadOnboardingSteps(const UserDetailsResponseModel& userData) {
    // Indexed by on_boarding_stage, so the order matters: stage 2 opens the store, and stages 1
    // and 3 both open Home. The range check below keeps the index inside the five entries.
    static const SceneType scenes[] = {SceneType::LoginScene, SceneType::HomeScene, SceneType::StoreScene,
                                       SceneType::HomeScene, SceneType::TradeScene};
    const int32_t stage = userData.on_boarding_stage;
    if (stage < 0 || stage > 4) return;
    // Stage 0 leads to login, so its record is not kept as the current user.
    if (stage > 0 && dataHandler) dataHandler->userDataModel = userData;
    SwitchScene(scenes[stage]);
}

void GameManager::DownloadAvatarImages() {
    if (isAvatarsAPICalled || !apiHandler) return;
    // Set before the reply arrives, so start-up retries, which each come through here, do not send
    // the request again.
    isAvatarsAPICalled = true;
    engine::Ref<GameManager> self(this);
    apiHandler->GetProfilePics([self](bool ok, const AvatarDataResponseModel& data) {
        if (!ok || !self) return;
        self->TradeCost = data.feature_trade_cost;
        for (const AvatarCoin& coin : data.coin) {
            if (coin.role != "Regular") continue;
            self->SignUpCoins = coin.coins;
            // Only the first "Regular" entry counts; without one SignUpCoins keeps its value.
            break;
        }
        // "0" stands in for a timestamp that was never saved. The preferences are written only
        // when the value differs.
        if (data.m_dt != platform::PlayerPrefs::GetString(kAvatarTimestampKey, "0")) {
            platform::PlayerPrefs::SetString(kAvatarTimestampKey, data.m_dt);
            platform::PlayerPrefs::Save();
        }
    });
}

bool GameManager::IsRegisteredUser() const {
    if (!dataHandler || !dataHandler->userDataModel) return false;
    const UserDetailsResponseModel& user = *dataHandler->userDataModel;
    // A guest is recognised only together with on_boarding 1. Source "Guest" gives false at
    // on_boarding 1, false at 0 through the next line, and true at 2.
    if (user.on_boarding == 1 && user.source == "Guest") return false;
    return user.on_boarding != 0;
}

void GameManager::CreateOnboardingAlert(const std::string& _Title, const std::string& _Description, bool _EnableImage) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    auto model = std::make_shared<AlertModel>();
    model->path = "Prefabs/Alerts/OnboardigAlertView";
    model->alertType = AlertType::Confirmation;
    model->title = _Title;
    model->description = _Description;
    model->isImageRequired = _EnableImage;
    // Button titles are keys like every other shown text; unlocalized they read "GuestUser".
    LocalizationManager& texts = LocalizationManager::Instance();
    model->buttonTitles = {texts.GetText("GuestUser"), texts.GetText("SignUp")};
    engine::Ref<GameManager> self(this);
    model->buttonTapped = [self](bool signUp) {
        // Sent before the Ref is tested, so the choice is recorded even when the root object is
        // gone.
        AnalyticsManager::FireAnalyticsEvent("PreferredStatus", {{"Action", std::string(signUp ? "SignUp" : "ContinueAsGuest")}});
        if (!self) return;
        if (signUp) {
            if (UIManager* manager = UIManager::Instance()) manager->LogoutAction();
            self->SwitchScene(SceneType::LoginScene);
        } else if (self->dataHandler && self->dataHandler->userDataModel) {
            // Changes only the record in memory. With on_boarding at 1, GameFinishLoading accepts
            // the user, and IsRegisteredUser still answers false for source "Guest".
            self->dataHandler->userDataModel->on_boarding = 1;
        }
    };
    ui->alertViewController->CreateAlert(model);
}

void GameManager::OnPasswordChanged(const std::string& message) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    auto model = std::make_shared<AlertModel>();
    model->alertType = AlertType::Information;
    model->title = "Password Changed";
    model->description = message;
    model->buttonTitles = {"OK"};
    engine::Ref<GameManager> self(this);
    // The argument is ignored because the alert has one button, and tapping it always leads to
    // logout.
    model->buttonTapped = [self](bool) {
        if (self) self->Logout();
    };
    ui->alertViewController->CreateAlert(model);
}
