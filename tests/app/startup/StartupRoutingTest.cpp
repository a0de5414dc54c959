// From the intro scene to the first feature scene.

#include <string>
#include <vector>

#include "StartupFixture.h"
#include "app/startup/LoadingBar.h"
#include "engine/Object.h"
#include "platform/PlayerPrefs.h"

namespace {

struct RouteCase {
    std::string name;
    platform::Json record;
    std::string guestId;
    bool isSignedUp = false;
    bool isGuestGameSession = false;
    SceneType expected;  // None: no scene, the start-up failure alert instead
};

std::vector<RouteCase> RouteCases() {
    using J = platform::Json;
    return {
        {"RegisteredUserGoesHome", J{{"user_id", "u1"}, {"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}}, "",
         false, false, SceneType::HomeScene},
        {"TourStageZeroOpensLoginWithoutKeepingTheRecord", J{{"on_boarding", 0}, {"on_boarding_stage", 0}}, "", false,
         false, SceneType::LoginScene},
        {"TourStageOneGoesHome", J{{"on_boarding", 0}, {"on_boarding_stage", 1}}, "", false, false, SceneType::HomeScene},
        {"TourStageTwoOpensTheStore", J{{"on_boarding", 0}, {"on_boarding_stage", 2}}, "", false, false,
         SceneType::StoreScene},
        {"TourStageThreeGoesHome", J{{"on_boarding", 0}, {"on_boarding_stage", 3}}, "", false, false, SceneType::HomeScene},
        {"TourStageFourOpensTrade", J{{"on_boarding", 0}, {"on_boarding_stage", 4}}, "", false, false,
         SceneType::TradeScene},
        {"TourStageFiveOpensNothing", J{{"on_boarding", 0}, {"on_boarding_stage", 5}}, "", false, false, SceneType::None},
        {"OtherTourStateOpensNothing", J{{"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 2}}, "", false, false,
         SceneType::None},
        {"BareGuestRecordOpensLogin", J{{"type", "GUEST"}, {"on_boarding", 1}}, "", false, false, SceneType::LoginScene},
        {"GuestGameGoesHome", J{{"source", "Guest"}, {"on_boarding", 1}}, "g1", false, true, SceneType::HomeScene},
        {"GuestWithoutGameOpensLogin", J{{"source", "Guest"}, {"on_boarding", 1}}, "g1", false, false,
         SceneType::LoginScene},
        {"SignedUpGuestOpensLogin", J{{"source", "Guest"}, {"on_boarding", 1}}, "g1", true, true, SceneType::LoginScene},
        {"GuestNameWithoutGuestIdOpensLogin", J{{"nick_name", "Kai"}, {"source", "Guest"}, {"on_boarding", 1}}, "", false,
         false, SceneType::LoginScene},
        {"AnythingElseOpensNothing", J{{"source", "Email"}, {"on_boarding", 1}}, "", false, false, SceneType::None},
    };
}

class StartupRouting : public StartupTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(StartupRouting, TheUserRecordPicksTheFirstScene) {
    const RouteCase& c = GetParam();
    API::TokenModel session = LoggedIn();
    session.guestId = c.guestId;
    session.isSignedUp = c.isSignedUp;
    session.isGuestGameSession = c.isGuestGameSession;
    SignIn(session);
    ServeUser(c.record);
    Launch();
    ASSERT_TRUE(Await([&] { return Root() && Root()->deepLinkManager && Root()->deepLinkManager->IsInitialized; }));
    Settle(0.2);
    EXPECT_TRUE(Root()->IsGameLaunched());
    if (c.expected == SceneType::None) {
        EXPECT_TRUE(ActiveIs(SceneType::Launch));
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, LocalizationManager::Instance().GetText("NoInternet"));
    } else {
        EXPECT_EQ(Target(), c.expected);
        EXPECT_TRUE(alerts.empty());
    }
    EXPECT_EQ(RequestsTo("/avatars"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, StartupRouting, ::testing::ValuesIn(RouteCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(StartupTest, WithoutATokenFileTheLoginSceneOpensWithoutTheAvatarSettings) {
    Launch();
    ASSERT_TRUE(Await([&] { return Root() && Root()->IsGameLaunched(); }));
    EXPECT_EQ(Target(), SceneType::LoginScene);
    Settle(0.2);
    EXPECT_EQ(RequestsTo("/avatars"), 0u);
    EXPECT_EQ(RequestsTo("/users/v2/user"), 0u);
    EXPECT_EQ(platform::PlayerPrefs::GetInt(GameManager::kOnboardPopUpKey, -1), 0);
}

TEST_F(StartupTest, ATokenNotLoggedInOpensLoginAndAsksForTheAvatarSettings) {
    API::TokenModel session = LoggedIn();
    session.isLoggedIn = false;
    SignIn(session);
    Launch();
    ASSERT_TRUE(Await([&] { return Root() && Root()->IsGameLaunched() && Root()->SignUpCoins == 5000; }));
    EXPECT_EQ(Target(), SceneType::LoginScene);
    EXPECT_EQ(Root()->TradeCost, 40);
    EXPECT_EQ(platform::PlayerPrefs::GetString(GameManager::kAvatarTimestampKey), "d1");
    // Only the launch view's own fetch: the start-up asks for no record.
    EXPECT_EQ(RequestsTo("/users/v2/user"), 1u);
}

TEST_F(StartupTest, AFailedUserRecordOffersToTryAgainAndTheRetryRoutes) {
    SignIn();
    backend.On("GET", "/users/v2/user", FakeReply::Raw(500, "oops", "text/plain"));
    Launch();
    ASSERT_TRUE(Await([&] { return !alerts.empty() && alerts.back().title == LocalizationManager::Instance().GetText("NoInternet"); }));
    Settle(0.3);
    EXPECT_TRUE(ActiveIs(SceneType::Launch));
    EXPECT_EQ(Target(), SceneType::Video);
    const API::AlertRequest failure = alerts.back();
    EXPECT_EQ(failure.description, LocalizationManager::Instance().GetText("CheckYourInternet"));
    ASSERT_TRUE(failure.buttonTapped);
    const size_t before = RequestsTo("/users/v2/user");
    ServeUser(Registered());
    failure.buttonTapped(true);
    ASSERT_TRUE(Await([&] { return Target() == SceneType::HomeScene; }));
    EXPECT_EQ(RequestsTo("/users/v2/user"), before + 1);
}

TEST_F(StartupTest, ASecondRootObjectRemovesItselfAndTheFirstKeepsItsState) {
    Launch();
    ASSERT_TRUE(Await([&] { return Root() && Root()->IsGameLaunched(); }));
    GameManager* first = Root();
    first->storeDriven = "ClickOnStore";
    engine::Object* copy = engine::Object::Create("GameManager");
    copy->AddComponent<GameManager>();
    h.Frame();
    h.Frame();
    EXPECT_EQ(engine::Object::FindObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_EQ(Root(), first);
    EXPECT_EQ(Root()->storeDriven, "ClickOnStore");
}

TEST_F(StartupTest, InitializeMakesItsPartsOnce) {
    Launch();
    ASSERT_TRUE(Await([&] { return Root() && Root()->isInstalize; }));
    GameManager* root = Root();
    ASSERT_TRUE(root->vipManager);
    ASSERT_TRUE(root->apiHandler);
    ASSERT_NE(root->sceneController, nullptr);
    ASSERT_NE(root->deepLinkManager, nullptr);
    ASSERT_NE(root->achievementController, nullptr);
    ASSERT_NE(root->dataHandler, nullptr);
    ASSERT_NE(root->dataHandler->timestamps, nullptr);
    EXPECT_EQ(root->apiHandler->GetObject()->Name(), "APIHandler");
    auto* vip = root->vipManager.Get();
    auto* api = root->apiHandler.Get();
    auto* data = root->dataHandler.get();
    root->dataHandler->levelDetails = std::vector<LevelsDetail>{{}};
    root->Initialize();
    EXPECT_EQ(root->vipManager.Get(), vip);
    EXPECT_EQ(root->apiHandler.Get(), api);
    EXPECT_EQ(root->dataHandler.get(), data);
    EXPECT_FALSE(root->dataHandler->levelDetails.has_value());
    // No token file: the cached achievements are not asked for again.
    EXPECT_EQ(root->achievementController->requests, 1);
}

struct PayloadCase {
    std::string name;
    std::string payload;
    bool guest;
    SceneType expected;
};

class PendingPayload : public StartupTest, public ::testing::WithParamInterface<PayloadCase> {};

TEST_P(PendingPayload, RoutesOnceAtStartUp) {
    const PayloadCase& c = GetParam();
    API::TokenModel session = LoggedIn();
    if (c.guest) {
        session.guestId = "g1";
        session.isGuestGameSession = true;
        ServeUser(platform::Json{{"source", "Guest"}, {"on_boarding", 1}});
    } else {
        ServeUser(Registered());
    }
    SignIn(session);
    Launch();
    ASSERT_NE(Root(), nullptr);
    Root()->payLoadData = c.payload;
    ASSERT_TRUE(Await([&] { return Root()->deepLinkManager && Root()->deepLinkManager->IsInitialized; }));
    EXPECT_EQ(Target(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PendingPayload,
    ::testing::Values(PayloadCase{"RegisteredUserGoesToTheStore", R"({"t":"store_packs"})", false, SceneType::StoreScene},
                      PayloadCase{"RegisteredUserGoesToTheTrade", R"({"t":"trade_Bid","tradeId":"t9"})", false,
                                  SceneType::TradeScene},
                      PayloadCase{"RegisteredUserWithAnUnknownKindGoesHome", R"({"t":"stadium"})", false,
                                  SceneType::HomeScene},
                      PayloadCase{"RegisteredUserWithBrokenJsonGoesHome", R"({"t":)", false, SceneType::HomeScene},
                      PayloadCase{"GuestWithATradePushGoesHome", R"({"t":"trade_Bid"})", true, SceneType::HomeScene},
                      PayloadCase{"GuestWithAStorePushGoesToTheStore", R"({"t":"store_packs"})", true,
                                  SceneType::StoreScene}),
    [](const auto& info) { return info.param.name; });

TEST_F(StartupTest, ALogoutPayloadFromOutsideDoesNotSignTheUserOut) {
    SignIn();
    ServeUser(Registered());
    Launch();
    Root()->payLoadData = R"({"t":"logout"})";
    ASSERT_TRUE(Await([&] { return Root()->deepLinkManager && Root()->deepLinkManager->IsInitialized; }));
    Settle(0.2);
    EXPECT_TRUE(API::TokenFiles::HasToken());
    EXPECT_TRUE(Root()->payLoadData.empty());
    EXPECT_NE(Target(), SceneType::LoginScene);
}

}  // namespace

namespace {

TEST_F(StartupTest, ALaunchViewGoneBeforeItsRepliesIgnoresThem) {
    SignIn();
    FakeReply slow = FakeReply::Ok(Registered());
    slow.delaySeconds = 0.5;
    backend.On("GET", "/users/v2/user", slow);
    Launch();
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectByName("LoadingView") != nullptr; }));
    engine::Destroy(engine::Object::FindObjectByName("LoadingView"));
    ASSERT_TRUE(Await([&] { return RequestsTo("/catalog/v3/appBundle") > 0 || Root()->dataHandler->userDataModel; }));
    Settle(0.5);
    // The record still reached the holder; the gone view started nothing.
    EXPECT_TRUE(Root()->dataHandler->userDataModel.has_value());
    EXPECT_FALSE(Root()->IsGameLaunched());
}

TEST_F(StartupTest, WithoutALoginTheBarFillsOnceTheDownloadsFinish) {
    Launch();
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectByName("LoadingView") != nullptr; }));
    auto* bar = engine::Object::FindObjectOfType<LoadingBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(Await([&] { return bar->loadingBarType == GameLoadingBarType::FirstLaunchAPICalls; }));
    EXPECT_EQ(bar->Value(), 100);
    ASSERT_TRUE(Await([&] { return Root()->IsGameLaunched(); }));
}

}  // namespace
