// From the intro scene to the first feature scene.

#include <atomic>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/root/ShellWiring.h"
#include "app/root/AndroidBack.h"
#include "app/startup/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/Object.h"
#include "platform/PlayerPrefs.h"

namespace {

// One start-up: the record is what the backend serves, while guestId and the two flags go into the
// stored token. Since expected has no default value, a row has to spell out the fields before it
// as well.
struct RouteCase {
    // Becomes part of the test's name, so it must be unique in the suite and free of spaces and
    // punctuation.
    std::string name;
    platform::Json record;
    std::string guestId;
    bool isSignedUp = false;
    bool isGuestGameSession = false;
    SceneType expected;
    // The main screen on show; None where the scene carries its screens or has no main screen yet.
    ScreenId screen = ScreenId::None;
};

std::vector<RouteCase> RouteCases() {
    using J = platform::Json;
    // While on_boarding is 0 the stage decides: 0 opens login, 1 and 3 home, 2 the store and 4
    // trade. With on_boarding at 1 the kind of user decides. A guest gets home only with a guest
    // id, a game session and no sign-up: "g1", false, true goes home, and changing either flag
    // leads to login.
    return {
        {"RegisteredUserGoesHome", J{{"user_id", "u1"}, {"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}}, "",
         false, false, SceneType::HomeScene, ScreenId::Home},
        {"TourStageZeroOpensLoginWithoutKeepingTheRecord", J{{"on_boarding", 0}, {"on_boarding_stage", 0}}, "", false,
         false, SceneType::LoginScene},
        {"TourStageOneGoesHome", J{{"on_boarding", 0}, {"on_boarding_stage", 1}}, "", false, false, SceneType::HomeScene,
         ScreenId::Home},
        {"TourStageTwoOpensTheStore", J{{"on_boarding", 0}, {"on_boarding_stage", 2}}, "", false, false,
         SceneType::StoreScene, ScreenId::Store},
        {"TourStageThreeGoesHome", J{{"on_boarding", 0}, {"on_boarding_stage", 3}}, "", false, false, SceneType::HomeScene,
         ScreenId::Home},
        {"TourStageFourOpensTrade", J{{"on_boarding", 0}, {"on_boarding_stage", 4}}, "", false, false,
         SceneType::TradeScene, ScreenId::Trade},
        {"BareGuestRecordOpensLogin", J{{"type", "GUEST"}, {"on_boarding", 1}}, "", false, false, SceneType::LoginScene},
        {"GuestGameGoesHome", J{{"source", "Guest"}, {"on_boarding", 1}}, "g1", false, true, SceneType::HomeScene,
         ScreenId::Home},
        {"GuestWithoutGameOpensLogin", J{{"source", "Guest"}, {"on_boarding", 1}}, "g1", false, false,
         SceneType::LoginScene},
        {"SignedUpGuestOpensLogin", J{{"source", "Guest"}, {"on_boarding", 1}}, "g1", true, true, SceneType::LoginScene},
        {"GuestNameWithoutGuestIdOpensLogin", J{{"nick_name", "Kai"}, {"source", "Guest"}, {"on_boarding", 1}}, "", false,
         false, SceneType::LoginScene},
    };
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second gtest Test
// base next to the one from StartupTest.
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
    // By the time the deep link manager is initialized the route has been chosen, so the target
    // can be read below while the transition may still be running.
    ASSERT_TRUE(Await([&] { return Root() && Root()->deepLinkManager && Root()->deepLinkManager->IsInitialized; }));
    EXPECT_TRUE(Root()->IsGameLaunched());
    EXPECT_EQ(Target(), c.expected);
    // The target alone does not prove arrival: the scene must be active and the controller done
    // switching before the screen is checked.
    ASSERT_TRUE(Await([&] { return ActiveIs(c.expected) && !Root()->sceneController->IsSwitching(); }))
        << "the transition to the target never ended";
    EXPECT_EQ(UIManager::Instance()->GetCurrentScreenID(), c.screen);
    if (c.screen != ScreenId::None) {
        EXPECT_NE(UIManager::Instance()->CurrentView(), nullptr);
    }
    // Where a scene has a main screen but the row expects none on show, an alert must tell the
    // user so. Scenes for which MainScreenOf yields nothing skip this.
    if (SceneHandler::MainScreenOf(c.expected) && c.screen == ScreenId::None) {
        AlertView* alert = UIManager::Instance()->alertViewController->CurrentAlertView();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->descriptionText->text, LocalizationManager::Instance().GetText("ScreenNotAvailable"));
    }
    // Also holds when the alert above is up, because that one does not come through the recorded
    // hook.
    EXPECT_TRUE(alerts.empty());
    // Exactly one request on each route, whether it ends at login or on a feature scene.
    EXPECT_EQ(RequestsTo("/avatars"), 1u);
}

// A session that has to end at login. The stored token, the served record or the raw reply is what
// makes it hopeless, and retries is also the exact number of alerts the test allows.
struct DeadEndCase {
    std::string name;
    platform::Json record;
    std::string token = "tok";
    // Served as the whole reply in place of the record, when given.
    std::string reply = "";
    // Retry alerts answered before the session ends.
    int retries = 0;
};

class StartupDeadEnd : public StartupTest, public ::testing::WithParamInterface<DeadEndCase> {};

// Retrying cannot help these sessions: they end on the login scene, signed out, without a retry alert.
TEST_P(StartupDeadEnd, LogsOutToLoginInsteadOfOfferingARetry) {
    const DeadEndCase& c = GetParam();
    API::TokenModel session = LoggedIn();
    session.token = c.token;
    SignIn(session);
    // The raw form can carry a body that no Json value could express, such as one cut off in the
    // middle.
    if (c.reply.empty()) ServeUser(c.record);
    else backend.On("GET", "/users/v2/user", FakeReply::Raw(200, c.reply, "application/json"));
    Launch();
    ASSERT_TRUE(Await([&] { return Root() && Root()->IsGameLaunched(); }));
    for (int i = 0; i < c.retries; ++i) {
        // The list only grows, so turn i waits for alert number i + 1: the first turn for one
        // alert, a second for two.
        ASSERT_TRUE(Await([&] { return alerts.size() > static_cast<size_t>(i); })) << "no retry offered";
        EXPECT_EQ(alerts.back().title, LocalizationManager::Instance().GetText("NoInternet"));
        ASSERT_TRUE(alerts.back().buttonTapped);
        // Passing true accepts the offer and makes the start-up ask for the record again.
        alerts.back().buttonTapped(true);
    }
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::LoginScene) && !Root()->sceneController->IsSwitching(); }));
    // Leaves time for a surplus alert to arrive before the exact count is taken.
    Settle(0.3);
    EXPECT_FALSE(API::TokenFiles::HasToken());
    EXPECT_EQ(alerts.size(), static_cast<size_t>(c.retries));
    EXPECT_EQ(UIManager::Instance()->alertViewController->CurrentAlertView(), nullptr);
    // An empty bearer is never sent: only the launch view's own fetch, which stays unsent too.
    if (c.token.empty()) {
        EXPECT_EQ(RequestsTo("/users/v2/user"), 0u);
    }
}

// Stage 5 and on_boarding 2 lie just outside the values that RouteCases sends somewhere, stages 0
// to 4 and tour states 0 and 1. A line break inside a bearer would begin a new header line in the
// request. The last two rows leave the record empty, because their raw reply is served in its
// place.
INSTANTIATE_TEST_SUITE_P(
    Sessions, StartupDeadEnd,
    ::testing::Values(
        DeadEndCase{"EmptyBearer", platform::Json{{"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}}, ""},
        DeadEndCase{"BearerWithALineBreak",
                    platform::Json{{"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}}, "tok\nX-Other: 1"},
        DeadEndCase{"TourStageFive", platform::Json{{"on_boarding", 0}, {"on_boarding_stage", 5}}},
        DeadEndCase{"OtherTourState", platform::Json{{"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 2}}},
        DeadEndCase{"EmailUserWithoutNickname", platform::Json{{"source", "Email"}, {"on_boarding", 1}}},
        // A reply that comes back twice without a readable record: one retry, then the session ends.
        DeadEndCase{"UserRecordDataNull", {}, "tok", R"({"status":200,"message":"ok","data":null})", 1},
        DeadEndCase{"UserRecordThatDoesNotRead", {}, "tok", R"({"status":200,"message":"ok","data":{"user_id":)", 1}),
    [](const auto& info) { return info.param.name; });

// ValuesIn copies the rows, so the temporary vector may go away after this statement.
INSTANTIATE_TEST_SUITE_P(Rows, StartupRouting, ::testing::ValuesIn(RouteCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(StartupTest, ALogoutDuringTheTourStoreSwitchReachesLogin) {
    SignIn();
    ServeUser(platform::Json{{"on_boarding", 0}, {"on_boarding_stage", 2}});
    Launch();
    // Waits for the target and not for the active scene, so that the logout can fall into the
    // switch to the store.
    ASSERT_TRUE(Await([&] { return Target() == SceneType::StoreScene; }));
    Root()->Logout();
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::LoginScene) && !Root()->sceneController->IsSwitching(); }));
    // A store switch that finished late would replace the login scene within this time, which the
    // next check would notice.
    Settle(0.5);
    EXPECT_TRUE(ActiveIs(SceneType::LoginScene));
    EXPECT_FALSE(API::TokenFiles::HasToken());
    EXPECT_EQ(UIManager::Instance()->alertViewController->CurrentAlertView(), nullptr);
}

// A refused session alert in the launch scene goes with that scene; it must not come back on the home
// screen, where its OK would sign the user out.
TEST_F(StartupTest, ALaunchSceneAlertDoesNotComeBackOnTheHomeScreen) {
    SignIn();
    h.Engine().GetResources().RegisterPrefab("Prefabs/Views/HomePanel",
                                             [](engine::Object& o) { o.AddComponent<ReportingHome>(); });
    // Atomic, so the count is right whatever thread the backend answers on.
    std::atomic<int> asked{0};
    backend.On("GET", "/users/v2/user", [&asked](const test::FakeRequest&) {
        // The first request is the launch view's own and is refused, which raises the alert. The
        // second comes from the start-up and gets the record that routes home.
        return ++asked == 1 ? FakeReply::Status(401, "Session expired") : FakeReply::Ok(Registered());
    });
    Launch();
    // Has to follow Launch, which has just put the recorder in place of the real queue.
    WireShell(nullptr);  // the real alert queue, not the recorder
    AlertViewController& queue = *UIManager::Instance()->alertViewController;
    ASSERT_TRUE(Await([&] { return queue.CurrentAlertView() != nullptr; }));
    EXPECT_EQ(queue.CurrentAlertView()->Model()->description, "Session expired");
    // Makes sure of the starting point: the alert is up while the launch scene is still the active
    // one.
    EXPECT_TRUE(ActiveIs(SceneType::Launch));
    // The start-up's own request routes home and the launch scene goes, its alert with it.
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::HomeScene) && !Root()->sceneController->IsSwitching(); }));
    EXPECT_EQ(queue.CurrentAlertView(), nullptr);
    EXPECT_EQ(queue.GetAlertQueueCount(), 0);
    // The next alert on the home screen is the one asked for there.
    AndroidBack::QuitGame();
    ASSERT_NE(queue.CurrentAlertView(), nullptr);
    EXPECT_EQ(queue.CurrentAlertView()->Model()->title, LocalizationManager::Instance().GetText("QuitGame"));
    // The alert on show counts as queued, so 1 means that nothing else waits behind it.
    EXPECT_EQ(queue.GetAlertQueueCount(), 1);
    // Declines to quit. Had the old alert been the one answered here, the token would be gone and
    // login would open.
    queue.CurrentAlertView()->LeftButtonAction();
    Settle(0.3);
    EXPECT_TRUE(API::TokenFiles::HasToken());
    EXPECT_TRUE(ActiveIs(SceneType::HomeScene));
}

TEST_F(StartupTest, WithoutATokenFileTheLoginSceneOpensWithoutTheAvatarSettings) {
    Launch();
    ASSERT_TRUE(Await([&] { return Root() && Root()->IsGameLaunched(); }));
    EXPECT_EQ(Target(), SceneType::LoginScene);
    // Gives a stray request time to reach the backend before the counts below are expected to be
    // zero.
    Settle(0.2);
    EXPECT_EQ(RequestsTo("/avatars"), 0u);
    EXPECT_EQ(RequestsTo("/users/v2/user"), 0u);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(platform::PlayerPrefs::GetInt(GameManager::kOnboardPopUpKey, -1), 0);
}

TEST_F(StartupTest, ATokenNotLoggedInOpensLoginAndAsksForTheAvatarSettings) {
    API::TokenModel session = LoggedIn();
    // The file exists but its session is not logged in. That is enough for the avatar settings to
    // be fetched, unlike in the test above, where there is no file.
    session.isLoggedIn = false;
    SignIn(session);
    Launch();
    // The coins come with the avatar reply, which may arrive after the launch flag is set, so both
    // are waited for.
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
    // Nothing may move on while the alert waits for an answer.
    Settle(0.3);
    EXPECT_TRUE(ActiveIs(SceneType::Launch));
    // The controller has not picked a route yet and still names the intro scene, although the
    // engine already shows the launch scene.
    EXPECT_EQ(Target(), SceneType::Video);
    // A copy, because another alert could make the vector grow and move its elements.
    const API::AlertRequest failure = alerts.back();
    EXPECT_EQ(failure.description, LocalizationManager::Instance().GetText("CheckYourInternet"));
    ASSERT_TRUE(failure.buttonTapped);
    // Several requests may have gone out by now, so the retry is measured against this count.
    const size_t before = RequestsTo("/users/v2/user");
    // Changed before the tap, since the tap is what sends the next request.
    ServeUser(Registered());
    failure.buttonTapped(true);
    ASSERT_TRUE(Await([&] { return Target() == SceneType::HomeScene; }));
    EXPECT_EQ(RequestsTo("/users/v2/user"), before + 1);
}

TEST_F(StartupTest, ASecondRootObjectRemovesItselfAndTheFirstKeepsItsState) {
    Launch();
    ASSERT_TRUE(Await([&] { return Root() && Root()->IsGameLaunched(); }));
    GameManager* first = Root();
    // Marks the first root object, so the check at the end would notice if the copy had taken its
    // place or reset its state.
    first->storeDriven = "ClickOnStore";
    engine::Object* copy = engine::Object::Create("GameManager");
    copy->AddComponent<GameManager>();
    // Two frames, so that the copy can start and find the first root, and its removal can take
    // effect.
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
    // Plain pointers to the parts, kept for comparison: a second Initialize that made new ones
    // would show different addresses.
    auto* vip = root->vipManager.Get();
    auto* api = root->apiHandler.Get();
    auto* data = root->dataHandler.get();
    // One blank entry is enough to make the optional hold a value. The second Initialize keeps the
    // data handler itself but must empty this field.
    root->dataHandler->levelDetails = std::vector<LevelsDetail>{{}};
    root->Initialize();
    EXPECT_EQ(root->vipManager.Get(), vip);
    EXPECT_EQ(root->apiHandler.Get(), api);
    EXPECT_EQ(root->dataHandler.get(), data);
    EXPECT_FALSE(root->dataHandler->levelDetails.has_value());
    // No token file: the cached achievements are not asked for again.
    EXPECT_EQ(root->achievementController->requests, 1);
}

// A push or link payload that is waiting when the app starts, with the scene it should lead to for
// a registered user or a guest.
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
        // Together with the guest source in the record, these two fields make a guest who would go
        // home without a payload.
        session.guestId = "g1";
        session.isGuestGameSession = true;
        ServeUser(platform::Json{{"source", "Guest"}, {"on_boarding", 1}});
    } else {
        ServeUser(Registered());
    }
    SignIn(session);
    Launch();
    ASSERT_NE(Root(), nullptr);
    // The timing matters: the root object exists only after Launch, and the payload has to be set
    // before the deep link manager initializes and uses it.
    Root()->payLoadData = c.payload;
    ASSERT_TRUE(Await([&] { return Root()->deepLinkManager && Root()->deepLinkManager->IsInitialized; }));
    // Only the chosen target is checked; the transition to it may still be running.
    EXPECT_EQ(Target(), c.expected);
}

// Without a usable payload the usual route stands, so an unknown kind and a cut-off text both end
// at home. A guest may be sent to the store but not to trade, where the same kind takes a
// registered user.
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
    // Gives a wrongly accepted logout the time to delete the token and switch to login.
    Settle(0.2);
    EXPECT_TRUE(API::TokenFiles::HasToken());
    // The payload is used up even though it was refused, so it cannot be acted on later.
    EXPECT_TRUE(Root()->payLoadData.empty());
    EXPECT_NE(Target(), SceneType::LoginScene);
}

}  // namespace

namespace {

TEST_F(StartupTest, ALaunchViewGoneBeforeItsRepliesIgnoresThem) {
    SignIn();
    FakeReply slow = FakeReply::Ok(Registered());
    // The delay leaves time to destroy the view while its request is still under way.
    slow.delaySeconds = 0.5;
    backend.On("GET", "/users/v2/user", slow);
    Launch();
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectByName("LoadingView") != nullptr; }));
    engine::Destroy(engine::Object::FindObjectByName("LoadingView"));
    // Ends as soon as the record has arrived or the catalog has been asked for, whichever comes
    // first.
    ASSERT_TRUE(Await([&] { return RequestsTo("/catalog/v3/appBundle") > 0 || Root()->dataHandler->userDataModel; }));
    // Another half second for anything that the destroyed view might still set going.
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
    // Without a login no user record is needed, so the bar gets to this stage once the downloads
    // are done.
    ASSERT_TRUE(Await([&] { return bar->loadingBarType == GameLoadingBarType::FirstLaunchAPICalls; }));
    // Read before any further frame, because the bar goes away with the launch scene. This is the
    // target, not the fill shown so far.
    EXPECT_EQ(bar->Value(), 100);
    ASSERT_TRUE(Await([&] { return Root()->IsGameLaunched(); }));
}

}  // namespace
