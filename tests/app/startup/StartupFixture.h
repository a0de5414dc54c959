/*
 * Runs the app from its intro scene on a test clock against a fake backend, so that tests can
 * check where the start-up leads. SetUp clears the process-wide state, points the configuration at
 * the backend and registers default replies; TearDown puts the configuration back. A test usually
 * stores a token with SignIn, sets the user record with ServeUser, calls Launch and then polls
 * with Await. What the start-up reads must be in place before the frames that read it. Alerts
 * queued through the hook after Launch collect in a list and do not appear on screen.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account/profile/AchievementController.h"
#include "app/deeplinks/DeepLinkManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/permissions/StoragePermissionFlow.h"
#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/BaseView.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/UIManager.h"
#include "game/RegisterGame.h"
#include "model/AppConfig.h"
#include "net/LocalClock.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/Files.h"
#include "platform/json/Json.h"
#include "platform/services/Services.h"
#include "support/FakeBackend.h"
#include "support/Harness.h"

// The home screen reports its scene shown shortly after it starts.
class ReportingHome : public BaseView {
public:
    void Start() override {
        BaseView::Start();
        // The handler is looked up when the call fires, not when it is queued, and there may be
        // none by then.
        Invoke("Report", 0.4, [this] {
            if (SceneHandler* handler = GetSceneHandler()) handler->OnSceneLoaded();
        });
    }
};

// The app from its intro scene on a manual clock, against a fake backend that
// every base address of the configuration points at. Alerts are recorded.
class StartupTest : public ::testing::Test {
protected:
    using Json = platform::Json;
    using FakeReply = test::FakeReply;

    void SetUp() override {
        // Hooks, clock and root object are process-wide, so an earlier test in the same process
        // may have left its own behind.
        API::ShellHooks::Reset();
        API::LocalClock::Reset();
        ShellRoot::Reset();
        ASSERT_TRUE(backend.Running());
        AppConfig* config = AppConfig::Instance();
        ASSERT_NE(config, nullptr);
        // A full copy, because Instance() gives every test the same object and the addresses
        // written below are of use only while this backend runs.
        saved_ = *config;
        config->remoteConfigURLForLogin = backend.Url("/auth");
        config->remoteConfigURLForUser = backend.Url("/users");
        config->remoteConfigURLForLogOut = backend.Url("/logout");
        config->remoteConfigURLForAvatarPics = backend.Url("/avatars");
        config->remoteConfigURLForAchievements = backend.Url("/achievements");
        config->remoteConfigURLForBanners = backend.Url("/banners");
        config->remoteNotificationURL = backend.Url("/notifications/");
        config->remoteConfigURLForStaging = backend.Url("/catalog");
        config->remoteConfigURLForPurchaseWithCoin = backend.Url("/inventory");
        config->remoteConfigURLForStoreBrand = backend.Url("/store");
        config->remoteConfigURLForTeamsList = backend.Url("/teams");
        config->remoteConfigURLFortimeStamp = backend.Url("/time");
        backend.On("GET", "/time", FakeReply::Ok());
        backend.On("GET", "/teams/mobile/teams",
                   FakeReply::Ok(Json{{"zip_url", ""}, {"list", Json::array()}, {"zip_last_modified_time", "z1"}}));
        backend.On("GET", "/banners", FakeReply::Ok(Json::array()));
        // Tests look for these values again: 40 as TradeCost, "d1" as the stored avatar timestamp
        // and 5000 as SignUpCoins.
        backend.On("GET", "/avatars", FakeReply::Ok(Json{{"feature_trade_cost", 40}, {"m_dt", "d1"},
                                                        {"coin", Json::array({{{"role", "Regular"}, {"coins", 5000}}})}}));
        backend.On("GET", "/achievements", FakeReply::Ok(Json::array()));
        backend.On("GET", "/catalog/v3/appBundle", FakeReply::Ok(Json::array()));
        platform::Services::Sandbox().android.SetGranted(StoragePermissionFlow::kStoragePermission, true);
    }

    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, so the configuration may be
        // missing here as well.
        if (AppConfig* config = AppConfig::Instance()) *config = saved_;
        ShellRoot::Reset();
        API::ShellHooks::Reset();
        API::LocalClock::Reset();
    }

    // Loads the intro scene; the hooks record alerts once the root object has connected its own.
    void Launch() {
        RegisterGame(h.Engine());
        h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::Video));
        // This frame has to run before the hook is replaced: the root object would otherwise
        // connect its own afterwards and the recorder would see nothing.
        h.Frame();
        // The hook holds a pointer to this fixture and must not outlive it; the reset in TearDown
        // removes it.
        API::ShellHooks::Current().queueAlert = [this](API::AlertRequest alert) { alerts.push_back(std::move(alert)); };
    }

    void SignIn(API::TokenModel session = LoggedIn()) { ASSERT_TRUE(API::TokenFiles::WriteToken(session)); }
    // Static because SignIn uses it as a default argument, where no object is available to call it
    // on.
    static API::TokenModel LoggedIn() {
        API::TokenModel session;
        session.token = "tok";
        session.refreshToken = "ref";
        session.isLoggedIn = true;
        return session;
    }

    // May be called again during a test to change the answer to later requests.
    void ServeUser(const Json& record) { backend.On("GET", "/users/v2/user", FakeReply::Ok(record)); }
    // A finished tour, an email source and a nickname: the start-up routes this record to the home
    // scene.
    static Json Registered() {
        return Json{{"user_id", "u1"}, {"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}};
    }

    // Null until the root object exists, so the waiting conditions test it before using it.
    GameManager* Root() { return GameManager::GetInstance(); }
    // Launched without a stored login: the root object is on the login route.
    GameManager* Started() {
        Launch();
        // ASSERT cannot be used in a function that returns a value, so a timeout is only recorded
        // here and the result may be null.
        EXPECT_TRUE(Await([&] { return Root() && Root()->IsGameLaunched(); }));
        return Root();
    }
    // A registered user's start-up, settled on the home screen.
    GameManager* SignedInAtHome() {
        SignIn();
        ServeUser(Registered());
        // Registered before Launch under the path of the home panel, so the home scene gets the
        // small view that reports itself shown.
        h.Engine().GetResources().RegisterPrefab("Prefabs/Views/HomePanel",
                                                 [](engine::Object& o) { o.AddComponent<ReportingHome>(); });
        Launch();
        // A timeout here or below gives null without recording a failure, so the calling test has
        // to check the result.
        if (!Await([&] { return Root() && Root()->deepLinkManager && Root()->deepLinkManager->IsInitialized; }))
            return nullptr;
        GameManager* root = Root();
        if (!Await([&] { return ActiveIs(SceneType::HomeScene) && !root->sceneController->IsSwitching(); })) return nullptr;
        return root;
    }
    static std::string Fixture(const std::string& name) {
        auto bytes = platform::Files::ReadAll(std::string(QORV_TEST_FIXTURES_DIR) + "/endpoints/" + name);
        // A missing file fails the test but still gives an empty string, so the caller runs on.
        EXPECT_TRUE(bytes.has_value()) << name;
        return bytes.value_or("");
    }
    // The scene the controller has settled on, which can differ from the one the engine has
    // active; ActiveIs tells the latter. None means that there is no root or controller yet.
    SceneType Target() {
        GameManager* root = Root();
        return root && root->sceneController ? root->sceneController->CurrentScene() : SceneType::None;
    }
    // The SceneType values double as build indices, as they do when Launch loads the intro scene.
    bool ActiveIs(SceneType scene) {
        engine::Scene* active = h.Engine().Scenes().GetActiveScene();
        return active && active->BuildIndex() == static_cast<int>(scene);
    }
    // Frames in real time too, until pred holds.
    bool Await(const std::function<bool()>& pred, double seconds = 8) { return h.RunUntilReal(pred, seconds); }
    // The condition never holds, so this runs its full time. Use it before checking that something
    // did not happen, to give a late request or alert the chance to show up.
    void Settle(double seconds = 0.5) { h.RunUntilReal([] { return false; }, seconds); }
    size_t RequestsTo(const std::string& path) const {
        size_t n = 0;
        // Counts by exact path, whatever the method; each comparison adds 0 or 1.
        for (const auto& r : backend.Requests()) n += r.path == path;
        return n;
    }

    test::Harness h;
    test::FakeBackend backend;
    std::vector<API::AlertRequest> alerts;

private:
    AppConfig saved_;
};
