// Deep-link routing, push data, launch intents and the push-token upload.

#include <any>
#include <string>
#include <vector>

#include "app/startup/StartupFixture.h"
#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/deeplinks/AndroidPushReference.h"
#include "app/analytics/EngagementCallback.h"
#include "app/deeplinks/NotificationManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "model/trade/TradeRecords.h"

namespace {

// Each test begins signed in at the home scene. A routed link then shows in three places the tests
// compare: the router's sceneType, the scene controller's Data, and the loads recorded in starts.
class DeepLinks : public StartupTest {
public:
    void SetUp() override {
        StartupTest::SetUp();
        root = SignedInAtHome();
        ASSERT_NE(root, nullptr);
        // Reaching the home scene loads scenes too. Clearing the list and only then adding the
        // listener leaves in starts just the loads the test itself causes.
        starts.clear();
        root->sceneController->OnSceneLoadingStart.Add([this](SceneType scene) { starts.push_back(scene); });
    }
    // This dereferences an optional, so a scene must have been requested with data before this,
    // Tab or Payload is called.
    const SceneController::SceneData& Data() { return *root->sceneController->Data(); }
    // The cast throws if the tab was stored as anything but an int, so a wrong type fails the test
    // instead of reading as some tab number.
    int Tab() { return std::any_cast<int>(Data().data->at("loadTab")); }
    const std::any& Payload() { return Data().data->at("Data"); }

    // Token uploads sent so far.
    size_t Puts() const {
        size_t n = 0;
        for (const auto& r : backend.Requests()) n += r.method == "PUT";
        return n;
    }

    GameManager* root = nullptr;
    std::vector<SceneType> starts;
};

// One row of the routing table: a link of this kind has to open this scene, with this number
// stored under loadTab.
struct KindCase {
    std::string kind;
    SceneType scene;
    int tab;
};

class Kinds : public DeepLinks, public ::testing::WithParamInterface<KindCase> {};

TEST_P(Kinds, EachKindOpensItsSceneAndTab) {
    const KindCase& c = GetParam();
    Others payload;
    payload.t = c.kind;
    // Each id gets its own value, so that a scene handed the wrong one fails: a friend link must
    // pass on following_id (f1), a follow link friend_id (f2).
    payload.contestId = "c7";
    payload.tradeId = "t9";
    payload.following_id = "f1";
    payload.friend_id = "f2";
    EXPECT_TRUE(root->deepLinkManager->SwitchScreen(payload));
    EXPECT_EQ(root->deepLinkManager->sceneType, c.scene);
    ASSERT_TRUE(root->sceneController->Data().has_value());
    EXPECT_EQ(Data().sceneId, c.scene);
    EXPECT_EQ(Tab(), c.tab);
    const std::any& data = Payload();
    if (c.scene == SceneType::ContestScene) {
        EXPECT_EQ(std::any_cast<std::string>(data), "c7");
    }
    // A bid passes a whole TradeResponse, not a bare string; its _id comes from the link's
    // tradeId.
    if (c.kind == "trade_Bid") {
        EXPECT_EQ(std::any_cast<TradeResponse>(data)._id, "t9");
    }
    if (c.kind == "friend") {
        EXPECT_EQ(std::any_cast<std::string>(data), "f1");
    }
    if (c.kind == "follow") {
        EXPECT_EQ(std::any_cast<std::string>(data), "f2");
    }
    if (c.kind == "newsFeed") {
        EXPECT_EQ(std::any_cast<std::string>(data), "newsFeed");
    }
    // The VIP tab gets the link object itself as its data.
    if (c.kind == "store_vip") {
        EXPECT_EQ(std::any_cast<Others>(data).t, "store_vip");
    }
}

// The scene alone does not settle the tab: contest_Winner opens the contest scene at tab 2,
// contest_Start the same scene at tab 0. The kind doubles as the test's name, so it must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Kinds,
    ::testing::Values(KindCase{"game_Completed", SceneType::ContestScene, 2}, KindCase{"contest_Winner", SceneType::ContestScene, 2},
                      KindCase{"season_Winner", SceneType::ContestScene, 2}, KindCase{"contest_Start", SceneType::ContestScene, 0},
                      KindCase{"season_Rewards", SceneType::ContestScene, 0}, KindCase{"contest_Rewards", SceneType::ContestScene, 0},
                      KindCase{"store_packs", SceneType::StoreScene, 0}, KindCase{"store_boxes", SceneType::StoreScene, 1},
                      KindCase{"store_coins", SceneType::StoreScene, 2}, KindCase{"store_vip", SceneType::StoreScene, 3},
                      KindCase{"trade_All", SceneType::TradeScene, 0}, KindCase{"trade_Feature", SceneType::TradeScene, 1},
                      KindCase{"trade_Create", SceneType::TradeScene, 2}, KindCase{"trade_Mine", SceneType::TradeScene, 3},
                      KindCase{"trade_Bid", SceneType::TradeScene, 3}, KindCase{"trade_Request", SceneType::TradeScene, 3},
                      KindCase{"trade_Reject", SceneType::TradeScene, 3}, KindCase{"trade_Success", SceneType::TradeScene, 3},
                      KindCase{"social", SceneType::SocialScene, 0}, KindCase{"friend", SceneType::SocialScene, 1},
                      KindCase{"follow", SceneType::SocialScene, 2}, KindCase{"settings", SceneType::SettingsScene, 0},
                      KindCase{"packBattle", SceneType::PackwarScene, 3}, KindCase{"newsFeed", SceneType::InboxScene, 1},
                      KindCase{"cardHunter", SceneType::CardHunterScene, 0}, KindCase{"mystatus", SceneType::ProfileScene, 0},
                      KindCase{"mycollection", SceneType::AlbumScene, 0}, KindCase{"inventory", SceneType::InventoryScene, 0},
                      KindCase{"referrer", SceneType::HomeScene, 0}, KindCase{"referral_compensation", SceneType::HomeScene, 0},
                      KindCase{"referree_compensation", SceneType::HomeScene, 0}),
    [](const auto& info) { return info.param.kind; });

TEST_F(DeepLinks, UnknownKindsAndAddressesAreNotRouted) {
    const std::vector<std::string> unrouted = {"case_breaker_active", "stadium", ""};
    for (const std::string& kind : unrouted) {
        Others payload;
        payload.t = kind;
        EXPECT_FALSE(root->deepLinkManager->SwitchScreen(payload)) << kind;
    }
    EXPECT_FALSE(root->deepLinkManager->LoadPayLoadData("{not json"));
    Others url;
    // A url link never counts as routed, even when it works: the address goes to the system's
    // opener and SwitchScreen still returns false.
    url.t = "url";
    EXPECT_FALSE(root->deepLinkManager->SwitchScreen(url));
    url.url = "https://example.org/a";
    EXPECT_FALSE(root->deepLinkManager->SwitchScreen(url));
    // For these two only the opener's list matters: after four calls with a url link it holds a
    // single entry, the https address.
    url.url = "file:///etc/passwd";
    root->deepLinkManager->SwitchScreen(url);
    url.url = "javascript:alert(1)";
    root->deepLinkManager->SwitchScreen(url);
    const auto& opened = platform::Services::Sandbox().urlOpener.Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/a");
    EXPECT_TRUE(starts.empty());
}

// For a guest these kinds count as handled, so SwitchScreen returns true although no scene starts
// to load.
TEST_F(DeepLinks, SocialKindsDoNothingForAGuest) {
    root->dataHandler->userDataModel->source = "Guest";
    for (const char* kind : {"social", "friend", "follow"}) {
        Others payload;
        payload.t = kind;
        EXPECT_TRUE(root->deepLinkManager->SwitchScreen(payload));
    }
    EXPECT_TRUE(starts.empty());
}

TEST_F(DeepLinks, ALogoutRaisedInsideTheAppSignsOut) {
    // Any leftover text will do here; it shows that handling a link also empties the pending
    // payload.
    root->payLoadData = "x";
    EXPECT_TRUE(root->deepLinkManager->LoadPayLoadData(R"({"t":"logout"})"));
    EXPECT_TRUE(root->payLoadData.empty());
    EXPECT_FALSE(API::TokenFiles::HasToken());
}

TEST_F(DeepLinks, TheCurrentSceneReloadsWithTheNewTab) {
    Others payload;
    payload.t = "referrer";
    EXPECT_TRUE(root->deepLinkManager->SwitchScreen(payload));
    // Home again: no new target, the same scene passes through the transition scene.
    EXPECT_TRUE(starts.empty());
    // The switch has been accepted but not carried out yet: the current scene is still Home while
    // IsSwitching is already true and the new tab is already stored.
    EXPECT_EQ(root->sceneController->CurrentScene(), SceneType::HomeScene);
    EXPECT_TRUE(root->sceneController->IsSwitching());
    EXPECT_EQ(Tab(), 0);
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::Transition); }));
}

TEST_F(DeepLinks, PushDataIsRoutedAfterStartUpAndDroppedBefore) {
    NotificationManager* push = NotificationManager::Instance();
    ASSERT_NE(push, nullptr);
    // The link travels as a JSON string inside the JSON, hence the doubled quoting: once the outer
    // text is parsed, BK_DATA reads {"t":"newsFeed"} and is parsed in turn.
    push->onRemoteNotificationReceived(R"({"BK_DATA":"{\"t\":\"newsFeed\"}"})");
    EXPECT_EQ(root->deepLinkManager->sceneType, SceneType::InboxScene);
    // Puts the router back to its state before start-up. sceneType is reset as well, since the
    // push above left InboxScene there and only a None that stays None proves the next push was
    // dropped.
    root->deepLinkManager->IsInitialized = false;
    root->deepLinkManager->sceneType = SceneType::None;
    push->onRemoteNotificationReceived(R"({"t":"store_coins"})");
    EXPECT_EQ(root->deepLinkManager->sceneType, SceneType::None);
}

// Push data comes from outside the app, while it runs as at launch: it cannot sign the user out.
TEST_F(DeepLinks, ALogoutPushWhileRunningKeepsTheUserSignedIn) {
    NotificationManager* push = NotificationManager::Instance();
    ASSERT_NE(push, nullptr);
    ASSERT_TRUE(API::TokenFiles::HasToken());
    // Both shapes are tried, the link nested under BK_DATA and at the top level. LoadPayLoadData
    // does sign out for the same link, so the refusal depends on the link having come in as a
    // push.
    for (const char* data : {R"({"BK_DATA":"{\"t\":\"logout\"}"})", R"({"t":"logout"})"}) {
        push->onRemoteNotificationReceived(data);
        Settle(0.2);
        EXPECT_TRUE(API::TokenFiles::HasToken()) << data;
        EXPECT_NE(root->sceneController->CurrentScene(), SceneType::LoginScene) << data;
    }
}

TEST_F(DeepLinks, AnIntentPayloadIsTakenOnceAndPausingDropsIt) {
    NotificationManager* push = NotificationManager::Instance();
    auto& android = platform::Services::Sandbox().android;
    android.SetIntentExtra(NotificationManager::kPayloadExtra, R"({"t":"store_packs"})");
    // By the end of this pause and resume the extra has been routed and removed from the intent.
    // Left there, the next resume would open the store again.
    push->OnApplicationPause(true);
    push->OnApplicationPause(false);
    EXPECT_EQ(root->deepLinkManager->sceneType, SceneType::StoreScene);
    EXPECT_FALSE(android.GetIntentStringExtra(NotificationManager::kPayloadExtra).has_value());
    EXPECT_TRUE(root->payLoadData.empty());
    // A payload still waiting when the app is paused is thrown away, not kept for the return.
    root->payLoadData = R"({"t":"store_coins"})";
    push->OnApplicationPause(true);
    EXPECT_TRUE(root->payLoadData.empty());
}

TEST_F(DeepLinks, TheTokenIsSentOnceAndAgainAfterLogout) {
    // The reply is set up before the token is injected, because the injection leads to the upload
    // by itself.
    backend.On("PUT", "/users/v2/user", FakeReply::Ok());
    platform::Services::Sandbox().push.InjectToken("dev-1");
    ASSERT_TRUE(Await([&] { return backend.CountTo("PUT", "/users/v2/user") >= 1; }));
    // The wait above ends at the first request; this pause leaves room for a second one, which
    // must not come.
    Settle(0.3);
    EXPECT_EQ(Puts(), 1u);
    auto fields = backend.LastTo("PUT", "/users/v2/user").FormFields();
    ASSERT_EQ(fields.size(), 1u);
    // The body is one form field whose value is a JSON text, with the sign-in source next to the
    // token.
    EXPECT_EQ(fields[0].second, R"({"source":"Email","device_token":"dev-1"})");
    // Logout empties deviceToken and, without a new injection, leads to another upload, so the
    // count goes from 1 to 2.
    NotificationManager::Instance()->OnLogout();
    EXPECT_TRUE(NotificationManager::Instance()->deviceToken.empty());
    ASSERT_TRUE(Await([&] { return Puts() == 2; }));
}

TEST_F(DeepLinks, AFailingTokenUploadWaitsLongerEachTime) {
    backend.On("PUT", "/users/v2/user", FakeReply::Status(500, "down"));
    platform::Services::Sandbox().push.InjectToken("dev-1");
    NotificationManager* push = NotificationManager::Instance();
    // RetryDelay stays at 0 until an upload fails, then holds the wait before the next try:
    // kFirstRetrySeconds after the first failure, twice that after the second.
    ASSERT_TRUE(Await([&] { return push->RetryDelay() > 0; }));
    EXPECT_DOUBLE_EQ(push->RetryDelay(), NotificationManager::kFirstRetrySeconds);
    const size_t first = Puts();
    // Read when the test notices the failure, which can be slightly after the wait began. The
    // measured gap may therefore come out a little short, and the 0.05 below allows for it.
    const double failedAt = engine::Time::unscaledTime;
    ASSERT_TRUE(Await([&] { return Puts() > first; }, 20));
    EXPECT_GE(engine::Time::unscaledTime - failedAt, NotificationManager::kFirstRetrySeconds - 0.05);
    ASSERT_TRUE(Await([&] { return push->RetryDelay() == 2 * NotificationManager::kFirstRetrySeconds; }, 20));
}

TEST_F(DeepLinks, AFailingUploadStreakShowsOneAlertAndANewStreakItsOwn) {
    backend.On("PUT", "/users/v2/user", FakeReply::Status(500, "down"));
    // Picks out the upload alerts by their description, which repeats the body of the failing
    // reply, so other alerts do not disturb the count.
    auto downAlerts = [&] {
        size_t n = 0;
        for (const auto& a : alerts) n += a.description == "down";
        return n;
    };
    platform::Services::Sandbox().push.InjectToken("dev-1");
    // Requests are counted as they go out, so at the third one its own answer may still be on the
    // way; the short pause lets it arrive before the alerts are counted.
    ASSERT_TRUE(Await([&] { return Puts() >= 3; }, 30));
    Settle(0.2);
    EXPECT_EQ(downAlerts(), 1u);

    // Success ends the streak; after a logout the next user's failures alert once more.
    backend.On("PUT", "/users/v2/user", FakeReply::Ok());
    NotificationManager* push = NotificationManager::Instance();
    // Both conditions are needed to know the streak is over: the token has been accepted and the
    // delay is back to 0.
    ASSERT_TRUE(Await([&] { return push->mIsTokenUpdated && push->RetryDelay() == 0; }, 30));
    // The failing reply goes in before OnLogout, since the logout sets off the next upload and a
    // success there would start no new streak.
    backend.On("PUT", "/users/v2/user", FakeReply::Status(500, "down"));
    push->OnLogout();
    const size_t before = Puts();
    ASSERT_TRUE(Await([&] { return Puts() >= before + 2; }, 30));
    Settle(0.2);
    // At least two more failing uploads added a single alert: 1 from the first streak and 1 from
    // this one.
    EXPECT_EQ(downAlerts(), 2u);
}

struct CampaignCase {
    const char* name;
    std::string text;         // what the service calls the callback with
    SceneType routedTo;       // None: nothing routed
};

class Campaigns : public DeepLinks, public ::testing::WithParamInterface<CampaignCase> {};

TEST_P(Campaigns, OnlyACampaignWithADeepLinkIsRouted) {
    const CampaignCase& c = GetParam();
    engine::Object* target = engine::Object::FindObjectByName(EngagementCallback::kObjectName);
    ASSERT_NE(target, nullptr);
    // Cleared first, so that None afterwards means this campaign routed nothing and a scene means
    // this campaign routed it.
    root->deepLinkManager->sceneType = SceneType::None;
    // The callback is found by its name, and true means it was there to take the message. A
    // campaign without a link is therefore still received, merely not routed.
    EXPECT_TRUE(target->SendMessage(EngagementCallback::kCampaignAction, c.text));
    EXPECT_EQ(root->deepLinkManager->sceneType, c.routedTo);
    EXPECT_TRUE(root->payLoadData.empty());
    if (c.routedTo == SceneType::StoreScene) {
        EXPECT_EQ(Tab(), 2);
    }
    // These callbacks get the same text, deep link and malformed input included, and have to
    // accept it.
    for (const char* quiet : {EngagementCallback::kActivityAppeared, EngagementCallback::kActivityDismissed,
                              EngagementCallback::kUserInfoUpdated, EngagementCallback::kUserInfoUploaded})
        EXPECT_TRUE(target->SendMessage(quiet, c.text)) << quiet;
}

// The link may be a string holding JSON or a JSON object, and both lead to a scene. An empty text,
// a text that is not JSON and an object without deepLink all leave the router at None.
INSTANTIATE_TEST_SUITE_P(
    EngagementCallbacks, Campaigns,
    ::testing::Values(CampaignCase{"deepLink", R"({"deepLink":"{\"t\":\"store_coins\"}"})", SceneType::StoreScene},
                      CampaignCase{"deepLinkObject", R"({"deepLink":{"t":"newsFeed"}})", SceneType::InboxScene},
                      CampaignCase{"noDeepLink", R"({"title":"Hi"})", SceneType::None},
                      CampaignCase{"empty", "", SceneType::None},
                      CampaignCase{"notJson", "deepLink", SceneType::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeepLinks, TheServicesCampaignActionReachesTheCallbackByName) {
    // This enters at the service's end, while the table above calls the object directly, so it
    // also covers the object and method names the service sends to. Delivery is awaited, not
    // expected within the call.
    platform::Services::Sandbox().engagement.InjectCampaignAction(Json{{"deepLink", R"({"t":"store_vip"})"}});
    ASSERT_TRUE(Await([&] { return root->deepLinkManager->sceneType == SceneType::StoreScene; }));
    EXPECT_EQ(Tab(), 3);
}

TEST_F(DeepLinks, PushCallbacksOnlyLogWhatTheyGetAndNeverTheWholeToken) {
    std::vector<std::string> lines;
    // The sink writes into the local vector, so it has to be taken off again before that goes out
    // of scope.
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    auto logged = [&](const std::string& part) {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    };
    auto& push = platform::Services::Sandbox().push;
    push.InjectToken("secret-device-token-9876");
    push.InjectMessage({{"BK_DATA", "x"}, {"title", "Hello"}});
    engine::Object* target = engine::Object::FindObjectByName(NotificationManager::kObjectName);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->SendMessage(AndroidPushReference::kNotificationReceived, std::string("a notification")));
    Settle(0.2);
    engine::Debug::SetSink({});
    // Of the token only an ellipsis and the last four characters are logged, here 9876. For a
    // token as short as abc that tail would be the whole of it, so MaskedToken gives three
    // asterisks instead.
    EXPECT_TRUE(logged("push token refreshed: \u20269876"));
    EXPECT_FALSE(logged("secret-device-token"));
    EXPECT_TRUE(logged(R"(push data received: {"BK_DATA":"x","title":"Hello"})"));
    EXPECT_TRUE(logged("push notification received: a notification"));
    EXPECT_EQ(AndroidPushReference::MaskedToken("abc"), "***");
}

}  // namespace
