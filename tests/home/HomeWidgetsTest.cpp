/*
 * Tests the home screen together with a running root object: daily bonus, ad set-up, trade widget,
 * first-run tour and the scenes' top bars. HomeRootTest builds on the plain home fixture by adding
 * the root object, the screen stack and the top bar, and then scripts the hooks again, since
 * wiring the root object replaces them. A test sets the backend's replies, opens the screen, waits
 * for the exchange and then compares the widgets with the requests sent, the logged service calls
 * and the recorded scene switches. Hooks, configuration and scene content are shared by the whole
 * process, so the fixtures reset them when a test ends.
 */
#include "HomeFixture.h"
#include "account/tour/OnBoardingView.h"
#include "account/tour/TourPrefabs.h"
#include "app/alerts/AlertViewController.h"
#include "app/deeplinks/NotificationManager.h"
#include "app/root/GameManager.h"
#include "app/root/ShellWiring.h"
#include "app/root/ShellRoot.h"
#include "app/root/AndroidBack.h"
#include "app/screens/ShellPrefabs.h"
#include "app/screens/ShellScenes.h"
#include "app/screens/SideMenuPanel.h"
#include "app/screens/TopBar.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/vip/VIPManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"
#include "platform/Device.h"
#include "platform/PlayerPrefs.h"
#include "platform/text/Text.h"
#include "store/AdsHelper.h"
#include "store/DailyBonusData.h"
#include "store/RewardData.h"
#include "store/RewardPrefabs.h"
#include "support/AppJourney.h"
#include "trade/HomeTradeViewController.h"
#include "trade/TradeCell.h"
#include "trade/TradePrefabs.h"

namespace hometest {
namespace {

// The home screen under a running root object, with the scene's top bar, the
// screen stack and its alert queue, and the trade, tour and VIP routes.
class HomeRootTest : public HomeViewTest {
protected:
    // These point to components that belong to their engine objects; the fixture never deletes
    // them.
    GameManager* root = nullptr;
    TopPanel* bar = nullptr;
    UIManager* ui = nullptr;
    // The isHomeCurrent hook reads this at each call, so a test can leave home in the middle of
    // its run by changing it.
    bool homeCurrent = true;

    void SetUp() override {
        HomeViewTest::SetUp();
        // The scene handler starts before the screen stack exists, so the test opens the only home screen.
        h.Frame();
        RegisterTourPrefabs(h.Engine().GetResources());
        RegisterShellPrefabs(h.Engine().GetResources());  // the alert views
        RegisterTradePrefabs(h.Engine().GetResources());  // the tour's trade cell
        {
            // The data holder is set while the activation scope is still open, so the root object
            // comes to life with the same record the home screen will use.
            engine::Engine::ActivationScope scope;
            root = engine::Object::Create("GameManager")->AddComponent<GameManager>();
            root->dataHandler = data;
            ui = engine::Object::Create("UIManager")->AddComponent<UIManager>();
        }
        ui->Init();
        WireShell(root);
        // The root object took the services over; the test scripts them again.
        ScriptServices();
        ScriptHome();
        ShellRoot::Current().home.isHomeCurrent = [this] { return homeCurrent; };
        ShellRoot::ResetTopBar();
        ShellRoot::Current().topBar.hasTokenFile = [] { return false; };
        ShellRoot::Current().topBar.currentScreen = [] { return ScreenId::Home; };
        // A switch asked of the top bar is recorded here and not carried out, so the home scene
        // stays up for the checks. The trade widget goes another way, and its tests read the scene
        // controller's data.
        ShellRoot::Current().topBar.switchScene = [this](SceneType scene) { switchedTo.push_back(scene); };
        bar = Spawn<TopPanel>("Prefabs/Home/TopPanel");
        handler->topPanel = bar;
        handler->mainCanvas = canvas;
        AppConfig* config = AppConfig::Instance();
        // The rest of each path is appended to these addresses: "/trade/" becomes
        // "/trade/v1/new_trade", and "/inv" becomes "/inv/v2/user/rewards". The trade address
        // therefore needs its final slash.
        config->remoteConfigURLForTrade = home->backend.Url("/trade/");
        config->remoteConfigURLForOnboardingTrade = home->backend.Url("/onboardtrade");
        config->remoteConfigURLForPurchaseWithCoin = home->backend.Url("/inv");
        // These are defaults: user updates succeed and the trade list is empty. A test that needs
        // something else calls On again for the same method and path, and the later reply counts.
        home->backend.On("PUT", "/users/v2/user", test::FakeReply::Ok());
        home->backend.On("PUT", "/trade/v1/new_trade", test::FakeReply::Ok(platform::Json::array()));
    }
    void TearDown() override {
        ShellRoot::ResetTopBar();
        HomeViewTest::TearDown();
    }

    // An on_boarding of 0 is what makes this a tour user; stage and step say where the tour
    // resumes. The 10 coins come back in the update sent when the tour is skipped.
    static platform::Json TourRecord(int stage, int step, const std::string& source = "Guest") {
        platform::Json record = Record("Tia", 10, 0);
        record["on_boarding_stage"] = stage;
        record["on_boarding_step_count"] = step;
        record["source"] = source;
        return record;
    }
    // A view without a canvas group counts as open to input, because the lock is looked for on
    // that group alone.
    static bool Interactable(engine::Component* view) {
        auto* group = view->GetObject()->GetComponent<engine::CanvasGroup>();
        return !group || group->interactable;
    }
    HomeView* OpenWithRecord(const platform::Json& record) {
        home->backend.On("GET", "/users/v2/user", test::FakeReply::Ok(record));
        HomeView* view = Open();
        // The spinner is also hidden before the first request goes out, so the request count is
        // part of the condition; without it the wait could end at once. EXPECT is used because
        // gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(h.RunUntilReal([this] { return home->backend.RequestCount() > 0 && !spinnerShown; }, 5));
        h.Step(0.1);
        return view;
    }
    OnBoardingView* Tour() const { return engine::Object::FindObjectOfType<OnBoardingView>(true); }
    std::vector<test::FakeRequest> Sent(const std::string& method, const std::string& path) const {
        std::vector<test::FakeRequest> out;
        // The path is compared without the query, which stays in the request's target. Matches
        // keep the order in which they were sent, so index 0 is the first request and back() the
        // latest.
        for (const auto& r : home->backend.Requests())
            if (r.method == method && r.path == path) out.push_back(r);
        return out;
    }
    // The "attributes" field of each user update, parsed.
    std::vector<platform::Json> UserUpdates() const {
        std::vector<platform::Json> out;
        for (const auto& r : Sent("PUT", "/users/v2/user"))
            for (const auto& [name, value] : r.FormFields())
                if (name == "attributes") out.push_back(platform::Json::parse(value));
        return out;
    }

    std::vector<SceneType> switchedTo;
};

// ---- Daily bonus ----

struct BonusCase {
    // A bonus status and what the panel must make of it. The available field holds a localization
    // key, while the timer field holds the finished text and is compared only when the timer
    // shows.
    const char* name;
    DailyRewardsStatus status;
    bool claimShown;
    bool timerShown;
    const char* available;
    const char* timer;  // shown text while the timer shows
};

// Builds on HomeTest and so has no root object, backend or session; the status goes straight into
// the panel through SetView.
class DailyBonusPanelTest : public HomeTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(DailyBonusPanelTest, ShowsTheClaimOrTheCountdown) {
    auto* home = Spawn<HomeView>("Prefabs/Views/HomePanel");
    ASSERT_NE(home, nullptr);
    RewardData* panel = home->dailyRewardPanel.Get();
    ASSERT_NE(panel, nullptr);
    panel->SetView(GetParam().status);
    EXPECT_EQ(panel->claimButton->GetObject()->ActiveSelf(), GetParam().claimShown);
    EXPECT_EQ(panel->timerText->GetObject()->ActiveSelf(), GetParam().timerShown);
    EXPECT_EQ(panel->availableText->text, LocalizationManager::Instance().GetText(GetParam().available));
    if (GetParam().timerShown) {
        EXPECT_EQ(panel->timerText->text, GetParam().timer);
    }
}

// The three parts go in as given, and hours are not folded into days: 27, 59 and 9 are expected to
// show as "27:59:09".
DailyRewardsStatus Bonus(bool claimable, int h, int m, int s) {
    DailyRewardsStatus status;
    status.isClaimOn = claimable;
    status.remainingTime = {h, m, s};
    return status;
}

// The claim flag outranks the time: with three hours left in the record but the flag set, the
// button shows and the timer does not.
INSTANTIATE_TEST_SUITE_P(
    States, DailyBonusPanelTest,
    ::testing::Values(BonusCase{"Due", Bonus(true, 0, 0, 0), true, false, "AvailableNow!", ""},
                      BonusCase{"DueWithTimeLeftInTheRecord", Bonus(true, 3, 0, 0), true, false, "AvailableNow!", ""},
                      BonusCase{"HoursLeft", Bonus(false, 5, 4, 3), false, true, "AvailableSoon", "05:04:03"},
                      BonusCase{"MoreThanADay", Bonus(false, 27, 59, 9), false, true, "AvailableSoon", "27:59:09"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeRootTest, CountdownRunsOutIntoTheClaimAndTheFirstReminderStays) {
    HomeView* view = Open();
    h.Frame();
    RewardData* panel = view->dailyRewardPanel.Get();
    panel->SetView(Bonus(false, 0, 1, 2));
    // One minute and two seconds make 62 seconds, kept by the root object for the reminder.
    EXPECT_FLOAT_EQ(root->totalsecounds, 62.0f);
    // The extra 0.05 s keeps the checks off the edge of a tick. After 1.05 s, 61 seconds are left,
    // after 3.05 s it is 59, and the last step ends at 63.05 s, past the 62.
    h.Step(1.05);
    EXPECT_EQ(panel->timerText->text, "00:01:01");
    h.Step(2.0);
    EXPECT_EQ(panel->timerText->text, "00:00:59");
    h.Step(60.0);
    EXPECT_TRUE(panel->claimButton->GetObject()->ActiveSelf());
    EXPECT_FALSE(panel->timerText->GetObject()->ActiveSelf());
    // When the countdown runs out, the text is set in capitals, unlike the text SetView writes for
    // a bonus that is due from the start.
    EXPECT_EQ(panel->availableText->text, platform::Text::ToUpper(LocalizationManager::Instance().GetText("AvailableNow!")));
    EXPECT_FLOAT_EQ(root->totalsecounds, 62.0f);  // the first reminder of the run is kept
}

TEST_F(HomeRootTest, TheRootObjectsBonusShowsAtStartAndItsChangesOnlyWhileHomeIsCurrent) {
    home->backend.On("GET", "/users/v2/user", test::FakeReply::Silent(30));
    // The status has to be in place before the screen opens, because the screen shows it at its
    // start without waiting for a change event.
    root->dailyRewardStatus = Bonus(false, 1, 2, 3);
    HomeView* view = Open();
    h.Frame();
    RewardData* panel = view->dailyRewardPanel.Get();
    EXPECT_EQ(panel->timerText->text, "01:02:03");
    root->OnDailyBonusChanged.Raise(Bonus(true, 0, 0, 0));
    EXPECT_TRUE(panel->claimButton->GetObject()->ActiveSelf());
    // From here on, changes must pass the panel by: the claim button from the previous event stays
    // although the new status has nine hours left.
    homeCurrent = false;
    root->OnDailyBonusChanged.Raise(Bonus(false, 9, 0, 0));
    EXPECT_TRUE(panel->claimButton->GetObject()->ActiveSelf());
}

// ---- Claiming the daily bonus ----

constexpr int kClaimStamp = 1700000000;

// The home screen with the bonus due, the claim answered by reply.
class DailyBonusClaimTest : public HomeRootTest {
protected:
    // The reward replies must be registered before the screen opens, since the screen asks for the
    // status as it starts. The two waits at the end then make sure that the request has gone out
    // and that the button can be tapped.
    void SetUp() override {
        HomeRootTest::SetUp();
        RegisterRewardPrefabs(h.Engine().GetResources());
        root->apiHandler = API::APIHandler::FindOrCreate();
        home->backend.On("GET", "/users/v2/user", test::FakeReply::Silent(30));
        // An expiry equal to the server's time leaves zero seconds, which makes the bonus due.
        home->backend.On("GET", "/inv/v2/user/rewards", Granted(100, "coins", 0));
        view = Open();
        h.Frame();
        panel = view->dailyRewardPanel.Get();
        ASSERT_TRUE(h.RunUntilReal([this] { return Sent("GET", "/inv/v2/user/rewards").size() == 1; }, 5));
        // The answer comes on its own time; the button shows once it is in.
        ASSERT_TRUE(h.RunUntilReal([this] { return panel->claimButton->GetObject()->ActiveInHierarchy(); }, 5));
    }
    // Builds the reply for both the status request and the claim, which share one shape. With 24 *
    // 3600 seconds left, the expiry lies 86400 after the stamp and the panel shows "24:00:00".
    static test::FakeReply Granted(int reward, const char* type, int secondsLeft, double delay = 0) {
        test::FakeReply reply = test::FakeReply::Ok({{"rwrd", reward}, {"typ", type}, {"exp_at", kClaimStamp + secondsLeft}});
        reply.timestamp = std::to_string(kClaimStamp);
        reply.delaySeconds = delay;
        return reply;
    }
    // Goes through a tap on the object, not a direct call of the panel's action, so the button has
    // to be on show.
    bool TapClaim() { return test::AppJourney::TapObject(h, panel->claimButton->GetObject()); }
    DailyBonusData* PopUp() const { return engine::Object::FindObjectOfType<DailyBonusData>(false); }
    size_t Claims() const { return Sent("POST", "/inv/user/rewards").size(); }

    HomeView* view = nullptr;
    RewardData* panel = nullptr;
};

TEST_F(DailyBonusClaimTest, TheClaimCarriesTheZoneAndATapWhileItIsOutSendsNothing) {
    // The device information is shared by the whole process, so the old value is kept and put back
    // at the end; otherwise the changed zone would reach later tests.
    const platform::DeviceInfo saved = platform::Device::Info();
    platform::DeviceInfo device = saved;
    // 330 minutes east of UTC are five and a half hours, sent as "05:30:00".
    device.utcOffsetMinutes = 330;
    platform::Device::Set(device);
    // The answer is delayed by a second, so that the state of the panel can be looked at while the
    // claim is out.
    home->backend.On("POST", "/inv/user/rewards", Granted(100, "coins", 24 * 3600, 1.0));
    ASSERT_TRUE(TapClaim());
    ASSERT_TRUE(h.RunUntilReal([this] { return Claims() == 1; }, 5));
    EXPECT_EQ(Sent("POST", "/inv/user/rewards")[0].body, R"({"attributes":{"timeZone":"05:30:00"}})");
    EXPECT_TRUE(panel->IsClaiming());
    EXPECT_FALSE(panel->claimButton->GetObject()->ActiveSelf());
    EXPECT_FALSE(panel->claimButton->interactable);
    EXPECT_EQ(panel->availableText->text, RewardData::ClaimedText());
    // The countdown restarted at 00:00:00 runs out while the claim is out: the button stays away.
    h.Step(1.5);
    EXPECT_FALSE(panel->claimButton->GetObject()->ActiveSelf());
    // The hidden button cannot be tapped, so the action is called directly; it must refuse by
    // itself while a claim is out.
    panel->RewardsTapAction();
    ASSERT_TRUE(h.RunUntilReal([this] { return !panel->IsClaiming(); }, 5));
    // Counted after the first claim has come to its end, by which time a second request would have
    // shown up in the list.
    EXPECT_EQ(Claims(), 1u);
    EXPECT_EQ(EventCount("SpecialBounsClaim"), 1u);
    platform::Device::Set(saved);
}

// One kind of grant, with the amounts it must add to the user's score and the number of coin
// events it must send.
struct ClaimCase {
    const char* name;
    const char* type;
    int secondsLeft;
    int coinsGained, xpGained;
    const char* timer;  // on the pop-up and the panel right after the answer
    size_t coinEvents;
};

class DailyBonusGrantTest : public DailyBonusClaimTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(DailyBonusGrantTest, TheGrantAddsItsKindAndOpensThePopUpWithTheNextCountdown) {
    const ClaimCase& c = GetParam();
    // The totals are read before the tap because the grant is added to this same record. With 150
    // coins it goes from 1000000 to 1000150, and with 150 points from 300 to 450.
    const int coins = data->userDataModel->score.coins, xp = data->userDataModel->score.xp_points;
    home->backend.On("POST", "/inv/user/rewards", Granted(150, c.type, c.secondsLeft));
    ASSERT_TRUE(TapClaim());
    ASSERT_TRUE(h.RunUntilReal([this] { return PopUp() != nullptr; }, 5));
    DailyBonusData* popup = PopUp();
    EXPECT_TRUE(popup->GetObject()->IsChildOf(topCanvas));
    EXPECT_EQ(popup->CoinsText->text, "150");
    EXPECT_EQ(popup->DescriptionText->text, LocalizationManager::Instance().GetText("MoreAvailableSoon"));
    EXPECT_EQ(popup->TimerText->text, c.timer);
    EXPECT_EQ(panel->timerText->text, c.timer);
    EXPECT_TRUE(panel->timerText->GetObject()->ActiveSelf());
    EXPECT_FALSE(panel->claimButton->GetObject()->ActiveSelf());
    // The button is hidden but takes input again, so nothing is left blocked when the countdown
    // brings it back.
    EXPECT_TRUE(panel->claimButton->interactable);
    EXPECT_EQ(panel->availableText->text, LocalizationManager::Instance().GetText("AvailableSoon"));
    EXPECT_EQ(data->userDataModel->score.coins - coins, c.coinsGained);
    EXPECT_EQ(data->userDataModel->score.xp_points - xp, c.xpGained);
    // This event belongs to coins; a grant of experience sends none, while the claim event below
    // is sent for either kind.
    EXPECT_EQ(EventCount("CoinsAcquisition"), c.coinEvents);
    EXPECT_EQ(EventCount("SpecialBounsClaim"), 1u);
    // The pop-up counts down on its own, from a second after it opened.
    h.Step(1.05);
    EXPECT_NE(popup->TimerText->text, c.timer);
}

// Twenty-five hours stay "25:00:00", as the hours are not cut at a day.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DailyBonusGrantTest,
    ::testing::Values(ClaimCase{"Coins", "coins", 24 * 3600, 150, 0, "24:00:00", 1},
                      ClaimCase{"Experience", "xp", 24 * 3600, 0, 150, "24:00:00", 0},
                      ClaimCase{"TwentyFiveHours", "coins", 25 * 3600, 150, 0, "25:00:00", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyBonusClaimTest, ARefusedClaimOpensNoPopUpAndGivesTheButtonBack) {
    const int coins = data->userDataModel->score.coins;
    home->backend.On("POST", "/inv/user/rewards", test::FakeReply::Status(500, "down"));
    ASSERT_TRUE(TapClaim());
    // The claim flag falls on a refusal too; if it stayed up, the panel would ignore every later
    // tap.
    ASSERT_TRUE(h.RunUntilReal([this] { return !panel->IsClaiming(); }, 5));
    h.Step(0.2);
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_TRUE(panel->claimButton->GetObject()->ActiveSelf());
    EXPECT_TRUE(panel->claimButton->interactable);
    EXPECT_FALSE(panel->timerText->GetObject()->ActiveSelf());
    EXPECT_EQ(data->userDataModel->score.coins, coins);
    // The claim event stands for a bonus that was granted, so a refusal must not send it.
    EXPECT_EQ(EventCount("SpecialBounsClaim"), 0u);
    // The backend is asked again what is due.
    EXPECT_TRUE(h.RunUntilReal([this] { return Sent("GET", "/inv/v2/user/rewards").size() == 2; }, 5));
}

TEST_F(DailyBonusClaimTest, TheBackKeyClosesThePopUpWhichCountsDownToZeroAndStops) {
    // The pop-up is opened without a claim, which leaves its own countdown and closing as the
    // things under test.
    auto* popup = Spawn<DailyBonusData>(DailyBonusData::kPrefab);
    ASSERT_NE(popup, nullptr);
    DailyRewardsStatus status;
    status.reward_value = 40;
    status.remainingTime = {0, 0, 2};
    popup->SetData(status);
    EXPECT_EQ(popup->TimerText->text, "00:00:02");
    // Two seconds are on the timer and 3.05 pass, so it has reached zero; the next 2.05 s show
    // that it stops there and does not go below.
    h.Step(3.05);
    EXPECT_EQ(popup->TimerText->text, "00:00:00");
    h.Step(2.05);
    EXPECT_EQ(popup->TimerText->text, "00:00:00");
    int closed = 0;
    popup->onClosed = [&closed] { ++closed; };
    engine::Object::Create("Back")->AddComponent<AndroidBack>()->OnBackPressed();
    // The pop-up is looked for after a frame, which gives the engine time to carry out its
    // destruction. The callback must have run exactly once by then.
    h.Frame();
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST(DailyBonusCovers, TheCoversTextNamesEachKindInTheRightNumber) {
    // A plain test has no fixture, so it needs its own engine and sets the language itself.
    test::Harness h;
    LocalizationManager::Instance().SetLanguague("English");
    auto up = [](const char* key) { return platform::Text::ToUpper(LocalizationManager::Instance().GetText(key)); };
    const std::string got = up("yougot") + " ";
    auto n = [](int v) { return "<color=#FFFFFFFF>" + std::to_string(v) + "</color>"; };
    // With one kind won, the number and the noun stand without a space; with both kinds there is
    // one. The number of the nouns is chosen for both together: as soon as either count is above
    // one both are plural, so 1 and 2 give "1 SLEEVES & 2 HARDCOVERS", leaving the colour tags
    // aside.
    struct Case {
        int base, insert;
        std::string text;
    } cases[] = {
        {0, 0, ""},
        {1, 0, got + n(1) + up("Sleeve")},
        {3, 0, got + n(3) + up("Sleeves")},
        {0, 1, got + n(1) + up("HardCover")},
        {0, 2, got + n(2) + up("Hardcovers")},
        {1, 1, got + n(1) + " " + up("Sleeve") + " & " + n(1) + " " + up("HardCover")},
        {1, 2, got + n(1) + " " + up("Sleeves") + " & " + n(2) + " " + up("Hardcovers")},
        {2, 1, got + n(2) + " " + up("Sleeves") + " & " + n(1) + " " + up("Hardcovers")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyBonusData::CoversText(c.base, c.insert), c.text) << c.base << " " << c.insert;
    // The singular text has a space inside, which the table above cannot show because it looks up
    // the same key.
    EXPECT_EQ(up("HardCover"), "HARD COVER");

    // Nothing won leaves the pop-up's text as it was.
    RegisterRewardPrefabs(h.Engine().GetResources());
    engine::Object* o = engine::Instantiate(h.Engine().GetResources().Load<engine::Prefab>(DailyBonusData::kPrefab));
    auto* popup = o->GetComponent<DailyBonusData>();
    popup->DescriptionText->text = "kept";
    popup->SetCoversInfo(0, 0);
    EXPECT_EQ(popup->DescriptionText->text, "kept");
    popup->SetCoversInfo(0, 3);
    EXPECT_EQ(popup->DescriptionText->text, got + n(3) + up("Hardcovers"));
}

// ---- The user record's reply ----

TEST_F(HomeRootTest, RecordReplyConfiguresBothAdNetworksForTheUserOnce) {
    HomeView* view = OpenWithRecord(Record("Mia", 5));
    // This is a reference to the sandbox's live log, so the later wait sees calls made after this
    // line.
    const auto& ads = platform::Services::Sandbox().adSetup;
    EXPECT_EQ(ads.Placements(), (std::set<std::string>{"store_video_unit", "Store"}));
    // Each of the two placements asks for its content once.
    EXPECT_EQ(ads.Log().Count("RequestPlacementContent"), 2u);
    EXPECT_EQ(ads.OfferWallUserId(), "u1");
    ASSERT_EQ(ads.Log().Count("ConfigureVideoAds"), 1u);
    // The app id comes from the configuration's setting; the log says only that one was given.
    EXPECT_EQ(ads.Log().Last("ConfigureVideoAds").args, (std::vector<std::string>{"app id set", "u1", "portrait"}));
    EXPECT_EQ(ads.Log().Last("ConfigureVideoAds").payload["zones"].size(), 2u);
    // The helper sits on the root object and so outlives the home screen; that is how the second
    // screen finds the networks already set up.
    EXPECT_EQ(root->GetObject()->GetComponent<AdsHelper>(), AdsHelper::Of(root));

    // A second home screen configures nothing twice but tells the wall the user again.
    engine::Destroy(view->GetObject());
    h.Frame();
    Open();
    ASSERT_TRUE(h.RunUntilReal([&ads] { return ads.Log().Count("SetOfferWallUserId") == 2; }, 5));
    EXPECT_EQ(ads.Log().Count("CreatePlacement"), 2u);
    EXPECT_EQ(ads.Log().Count("ConfigureVideoAds"), 1u);
    EXPECT_EQ(ads.Log().Count("SetOfferWallUserId"), 2u);
}

TEST_F(HomeRootTest, FailedRecordStillConfiguresTheAdsForTheCachedUser) {
    // The fixture's cached record has no id, so one is given here to tell which record the ads are
    // set up from.
    data->userDataModel->user_id = "cached-id";
    home->backend.On("GET", "/users/v2/user", test::FakeReply::Status(500, "down"));
    HomeView* view = Open();
    ASSERT_TRUE(h.RunUntilReal([] { return platform::Services::Sandbox().adSetup.Log().Count("SetOfferWallUserId") > 0; }, 5));
    EXPECT_EQ(platform::Services::Sandbox().adSetup.VideoUserId(), "cached-id");
    EXPECT_FALSE(spinnerShown);
    EXPECT_EQ(view->playerNameText->text, "CACHED");
    // A failed record skips the steps that need a fresh one: no trades are asked for and no user
    // information is sent.
    EXPECT_TRUE(Sent("PUT", "/trade/v1/new_trade").empty());
    EXPECT_EQ(platform::Services::Sandbox().engagement.Log().Count("SetUserInfo"), 0u);
}

TEST_F(HomeRootTest, UserInfoCarriesThePushDeviceToken) {
    // The token has to be there before the record arrives, because it is sent along with the user
    // information at that point.
    engine::Object::Create(NotificationManager::kObjectName)->AddComponent<NotificationManager>()->deviceToken = "push-7";
    OpenWithRecord(Record("Mia", 5));
    const auto info = platform::Services::Sandbox().engagement.Log().Last("SetUserInfo").payload;
    ASSERT_TRUE(info.is_object());
    EXPECT_EQ(info.value("token", ""), "push-7");
}

TEST_F(HomeRootTest, StartAsksForTheVIPStatus) {
    root->vipManager = root->GetObject()->AddComponent<VIPManager>();
    // With the record held back, the status request can only come from the screen's start and not
    // from the handling of the reply.
    home->backend.On("GET", "/users/v2/user", test::FakeReply::Silent(30));
    Open();
    ASSERT_TRUE(h.RunUntilReal([this] { return !Sent("GET", "/inv/user_role").empty(); }, 5));
}

TEST_F(HomeRootTest, TeamLogoFillsBothImagesAndAMissingLogoLeavesThem) {
    // The logo is read from this folder under the team's id, so team "17" needs the file
    // "17_logo.png" before the record arrives.
    const std::string folder = AppConfig::Instance()->LogoImagesPath();
    ASSERT_TRUE(platform::Files::EnsureDirectory(folder));
    auto png = platform::Files::ReadAll(std::string(QORV_TEST_FIXTURES_DIR) + "/endpoints/banner.png");
    ASSERT_TRUE(png);
    ASSERT_TRUE(platform::Files::WriteAtomic(folder + "/17_logo.png", *png));
    platform::Json record = Record("Mia", 5);
    record["team_id"] = "17";
    HomeView* view = OpenWithRecord(record);
    ASSERT_NE(view->teamLogo->sprite, nullptr);
    EXPECT_EQ(view->teamLogoMask->sprite, view->teamLogo->sprite);

    auto shown = view->teamLogo->sprite;
    // There is no file for this team; the images must then keep the logo they show instead of
    // becoming empty.
    view->SetTeamHelmet("99");
    EXPECT_EQ(view->teamLogo->sprite, shown);
}

// ---- The trade widget ----

TEST_F(HomeRootTest, TradeWidgetAsksForTheActiveOwnTradesAtTheUsersLevel) {
    HomeView* view = OpenWithRecord(Record("Mia", 5));
    ASSERT_TRUE(h.RunUntilReal([view] { return view->homeTradeViewControllerObj->tradeModels.has_value(); }, 5));
    const auto sent = Sent("PUT", "/trade/v1/new_trade");
    ASSERT_EQ(sent.size(), 1u);
    // The first page of ten is asked for. The level in the body is 2, from the fresh record and
    // not the 1 of the cached one, so the request must wait for the reply.
    EXPECT_NE(sent[0].target.find("?t=0&l=10&type=alert"), std::string::npos);
    const auto body = platform::Json::parse(sent[0].body);
    EXPECT_EQ(body["attributes"]["level"], 2);
    EXPECT_EQ(body["attributes"]["is_featured"], false);
    EXPECT_EQ(body["attributes"]["filter_card_type"], 0);
    EXPECT_EQ(body["attributes"]["keyword"], "");
}

// The statuses become trades in the same order, with ids counted from zero: the second status
// belongs to "t1".
struct WidgetCase {
    const char* name;
    std::vector<const char*> statuses;  // of the replied trades, in order
    int replyStatus;
    const char* shownTradeId;           // empty: no cell
    bool noTradesShown;
    bool badgeShown;
};

class HomeTradeWidgetTest : public HomeRootTest, public ::testing::WithParamInterface<WidgetCase> {};

TEST_P(HomeTradeWidgetTest, ShowsTheFirstRunningTradeOrTheNoTradesButton) {
    const WidgetCase& c = GetParam();
    platform::Json trades = platform::Json::array();
    for (size_t i = 0; i < c.statuses.size(); ++i)
        trades.push_back({{"_id", "t" + std::to_string(i)},
                          {"status", c.statuses[i]},
                          {"expires_at", 2000000000},
                          {"user_info", {{"user_id", "u9"}, {"nick_name", "owner" + std::to_string(i)}}}});
    test::FakeReply reply = c.replyStatus == 200 ? test::FakeReply::Ok(trades) : test::FakeReply::Status(c.replyStatus, "down");
    home->backend.On("PUT", "/trade/v1/new_trade", reply);
    HomeView* view = OpenWithRecord(Record("Mia", 5));
    HomeTradeViewController* widget = view->homeTradeViewControllerObj.Get();
    ASSERT_TRUE(h.RunUntilReal([this] { return !Sent("PUT", "/trade/v1/new_trade").empty(); }, 5));
    // A list that arrives is kept before it is shown; a failed one leaves no trace to wait for.
    if (c.replyStatus == 200) {
        ASSERT_TRUE(h.RunUntilReal([widget] { return widget->tradeModels.has_value(); }, 20));
    }
    h.Step(0.2);
    // The failed reply expects neither button nor cell: an unknown list must not be shown as an
    // empty one.
    EXPECT_EQ(widget->noTradesObject->ActiveSelf(), c.noTradesShown);
    TradeCell* cell = widget->Cell();
    // The cell exists even when there is no trade to show; it is then switched off, not missing.
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetObject()->ActiveSelf(), std::string(c.shownTradeId) != "");
    if (std::string(c.shownTradeId) != "") {
        ASSERT_TRUE(cell->tradeModel);
        EXPECT_EQ(cell->tradeModel->_id, c.shownTradeId);
        EXPECT_EQ(cell->tradeCellType, ETradeCellType::Alerts);
        EXPECT_EQ(cell->tradeCountText->ActiveSelf(), c.badgeShown);
    }
}

// In the first case "closed" is passed over, "waiting" is the first running trade and so "t1" is
// shown, and "pending" makes a second one, which brings up the badge. A single running trade shows
// no badge.
INSTANTIATE_TEST_SUITE_P(
    Replies, HomeTradeWidgetTest,
    ::testing::Values(WidgetCase{"ClosedWaitingPending", {"closed", "waiting", "pending"}, 200, "t1", false, true},
                      WidgetCase{"OnePending", {"pending"}, 200, "t0", false, false},
                      WidgetCase{"NothingRunning", {"closed", "rejected", "successful"}, 200, "", true, false},
                      WidgetCase{"Empty", {}, 200, "", true, false},
                      WidgetCase{"FailedReplyChangesNothing", {}, 500, "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeRootTest, TappingTheWidgetsTradeOpensItOnTheMyTradesTab) {
    home->backend.On("PUT", "/trade/v1/new_trade",
                     test::FakeReply::Ok(platform::Json::array(
                         {{{"_id", "t7"}, {"status", "waiting"}, {"expires_at", 2000000000}}})));
    HomeView* view = OpenWithRecord(Record("Mia", 5));
    HomeTradeViewController* widget = view->homeTradeViewControllerObj.Get();
    ASSERT_TRUE(h.RunUntilReal([widget] { return widget->Cell() && widget->Cell()->tradeModel; }, 5));
    widget->Cell()->OnSelectCell();
    h.Step(0.1);
    // The tap leaves its target scene and arguments with the controller, where the trade scene
    // would pick them up; the tab number and the trade travel in one table.
    ASSERT_TRUE(controller->Data().has_value());
    EXPECT_EQ(controller->Data()->sceneId, SceneType::TradeScene);
    const DataTable& table = *controller->Data()->data;
    EXPECT_EQ(std::any_cast<int>(table.at("loadTab")), 3);
    auto trade = std::any_cast<std::shared_ptr<TradeResponse>>(table.at("Data"));
    EXPECT_EQ(trade, widget->Cell()->tradeModel);  // the very object the widget shows
}

TEST_F(HomeRootTest, TheNoTradesButtonOpensTheComposeTab) {
    // The default empty trade list from the set-up is what brings the button up here.
    HomeView* view = OpenWithRecord(Record("Mia", 5));
    HomeTradeViewController* widget = view->homeTradeViewControllerObj.Get();
    ASSERT_TRUE(h.RunUntilReal([widget] { return widget->noTradesObject->ActiveSelf(); }, 5));
    widget->noTradesObject->GetComponent<engine::Button>()->onClick.Raise();
    ASSERT_TRUE(controller->Data().has_value());
    EXPECT_EQ(controller->Data()->sceneId, SceneType::TradeScene);
    EXPECT_EQ(std::any_cast<int>(controller->Data()->data->at("loadTab")), 2);
}

// ---- The first-run tour ----

struct TourCase {
    // A saved tour position, and whether the widget's placeholder stays visible there.
    int stage, step;
    bool placeholderShown;
};

class HomeTourTest : public HomeRootTest, public ::testing::WithParamInterface<TourCase> {};

TEST_P(HomeTourTest, TourLocksHomeAndTheBarAndHidesThePlaceholderOnlyAtStageThree) {
    // The bot's trade is refused, so stage three adds no cell; the lock and the placeholder must
    // not depend on it.
    home->backend.On("POST", "/onboardtrade", test::FakeReply::Status(500, "no bot"));
    HomeView* view = OpenWithRecord(TourRecord(GetParam().stage, GetParam().step));
    EXPECT_EQ(view->homeTradeViewControllerObj->noTradesObject->ActiveSelf(), GetParam().placeholderShown);
    EXPECT_FALSE(Interactable(view));
    EXPECT_FALSE(Interactable(bar));
    EXPECT_TRUE(Sent("PUT", "/trade/v1/new_trade").empty());  // no alerts during the tour
    ASSERT_TRUE(h.RunUntil([this] { return Tour() != nullptr; }, 1));
    // The tour hangs under the top canvas, apart from the home screen, so locking the screen's
    // input does not lock the tour as well.
    EXPECT_EQ(Tour()->GetObject()->Parent(), topCanvas);
}

INSTANTIATE_TEST_SUITE_P(Stages, HomeTourTest,
                         ::testing::Values(TourCase{1, 0, true}, TourCase{1, 1, true}, TourCase{2, 3, true},
                                           TourCase{3, 0, false}, TourCase{4, 1, true}));

TEST_F(HomeRootTest, RegisteredUserKeepsInputAndGetsNoTour) {
    HomeView* view = OpenWithRecord(Record("Mia", 5));
    // Gives a tour time to appear before its absence is checked.
    h.Step(0.5);
    EXPECT_TRUE(Interactable(view));
    EXPECT_TRUE(Interactable(bar));
    EXPECT_EQ(Tour(), nullptr);
}

TEST_F(HomeRootTest, WelcomeShowsTwoSecondsInAndItsTapSavesStepOneAndShowsTheStoreButton) {
    OpenWithRecord(TourRecord(1, 0));
    ASSERT_TRUE(h.RunUntil([this] { return Tour() != nullptr; }, 1));
    OnBoardingView* tour = Tour();
    // The steps end at 1.5 s and 2.1 s after the tour is found, on either side of the two seconds
    // the welcome waits.
    h.Step(1.5);
    EXPECT_FALSE(tour->go_BubbleGuide->ActiveSelf());
    h.Step(0.6);
    ASSERT_TRUE(tour->go_BubbleGuide->ActiveSelf());
    EXPECT_TRUE(tour->go_SkipButton->ActiveSelf());
    EXPECT_EQ(tour->txt_Title->text, LocalizationManager::Instance().GetText("Tour_welcome_Title"));
    tour->TapButtonAction();
    ASSERT_TRUE(h.RunUntilReal([this] { return UserUpdates().size() == 1; }, 5));
    const auto saved = UserUpdates()[0];
    // The save names the step being entered, so a tap at 1/0 stores 1/1, while on_boarding stays 0
    // until the tour is over.
    EXPECT_EQ(saved, (platform::Json{{"on_boarding", 0}, {"on_boarding_stage", 1}, {"on_boarding_step_count", 1},
                                     {"source", "Guest"}}));
    // The store button comes only after the save has been answered, so sending the update is not
    // enough to wait for.
    ASSERT_TRUE(h.RunUntilReal([tour] { return tour->storeButton->GetObject()->ActiveSelf(); }, 5));
    EXPECT_EQ(tour->txt_Title->text, LocalizationManager::Instance().GetText("Tour_explore_Title"));
}

TEST_F(HomeRootTest, ResumeAtStepOneSavesTheSamePositionAndTheStoreButtonLeavesThroughTheBar) {
    OpenWithRecord(TourRecord(1, 1, "Email"));
    ASSERT_TRUE(h.RunUntil([this] { return Tour() != nullptr; }, 1));
    OnBoardingView* tour = Tour();
    ASSERT_TRUE(h.RunUntilReal([tour] { return tour->storeButton->GetObject()->ActiveSelf(); }, 5));
    // Resuming saves once by itself. This count is the base for the next one: a double tap on the
    // store button may bring it to two, not three.
    ASSERT_EQ(UserUpdates().size(), 1u);
    EXPECT_EQ(UserUpdates()[0]["on_boarding_step_count"], 1);
    EXPECT_EQ(UserUpdates()[0]["source"], "Email");  // the account's own source, not a guest's

    tour->StoreButtonAction();
    tour->StoreButtonAction();  // the first tap only
    ASSERT_TRUE(h.RunUntilReal([this] { return !switchedTo.empty(); }, 5));
    EXPECT_EQ(switchedTo, (std::vector<SceneType>{SceneType::StoreScene}));
    ASSERT_EQ(UserUpdates().size(), 2u);
    EXPECT_EQ(UserUpdates()[1]["on_boarding_stage"], 2);
    EXPECT_EQ(UserUpdates()[1]["on_boarding_step_count"], 0);
    // The shared record moves on together with the saved position, so the next screen reads the
    // new stage without asking the backend.
    EXPECT_EQ(data->userDataModel->on_boarding_stage, 2);
    h.Frame();
    EXPECT_EQ(Tour(), nullptr);
}

// A save that fails leaves nobody locked out: the popup, the skip button and the store
// button come back, and the store button's own save goes on once the backend answers.
TEST_F(HomeRootTest, AFailedSaveStillOffersTheStoreButtonWhoseTapRetries) {
    home->backend.On("PUT", "/users/v2/user", test::FakeReply::Status(500, "down"));
    OpenWithRecord(TourRecord(1, 1));
    ASSERT_TRUE(h.RunUntil([this] { return Tour() != nullptr; }, 1));
    OnBoardingView* tour = Tour();
    // Waiting for the alert tells that the failure has been handled; the request alone would show
    // only that the save was sent.
    ASSERT_TRUE(h.RunUntilReal([this] { return ui->alertViewController->GetAlertQueueCount() > 0; }, 5));  // the refusal reached the app
    h.Step(0.5);
    EXPECT_TRUE(tour->storeButton->GetObject()->ActiveSelf());
    EXPECT_TRUE(tour->go_BubbleGuide->ActiveSelf());
    EXPECT_TRUE(tour->go_SkipButton->ActiveSelf());

    // The store button's save fails too: back at 1/1 with the button, nothing switched.
    tour->StoreButtonAction();
    ASSERT_FALSE(tour->storeButton->interactable);  // held while the save is out
    // The button comes back only once the refusal is handled.
    ASSERT_TRUE(h.RunUntilReal([this, tour] { return UserUpdates().size() == 2 && tour->storeButton->interactable; }, 5));
    h.Step(0.2);
    EXPECT_TRUE(switchedTo.empty());
    // The tap moves towards 2/0, and the failed save takes both the tour's own position and the
    // shared record back to 1/1. Without that, a retry would start from a place the backend never
    // stored.
    EXPECT_EQ(tour->stageIndex, 1);
    EXPECT_EQ(tour->stepCount, 1);
    EXPECT_EQ(data->userDataModel->on_boarding_stage, 1);
    EXPECT_TRUE(tour->storeButton->GetObject()->ActiveSelf());
    EXPECT_TRUE(tour->storeButton->interactable);

    // The new reply replaces the failing one, so the same button now gets through without the tour
    // being opened again.
    home->backend.On("PUT", "/users/v2/user", test::FakeReply::Ok());
    tour->StoreButtonAction();
    ASSERT_TRUE(h.RunUntilReal([this] { return !switchedTo.empty(); }, 5));
    EXPECT_EQ(switchedTo, (std::vector<SceneType>{SceneType::StoreScene}));
    EXPECT_EQ(UserUpdates().back()["on_boarding_stage"], 2);
    EXPECT_EQ(UserUpdates().back()["on_boarding_step_count"], 0);
}

TEST_F(HomeRootTest, StageThreeShowsTheBotTradeBelowTheCentreWithItsPopupAndTradeButton) {
    home->backend.On("POST", "/onboardtrade",
                     test::FakeReply::Ok({{"_id", "bot"}, {"bids_count", 0}, {"user_info", {{"nick_name", "Bot"}}}}));
    OpenWithRecord(TourRecord(3, 0));
    // The cell is made when the bot's trade arrives, so both the tour and its cell are waited for.
    ASSERT_TRUE(h.RunUntilReal([this] { return Tour() && Tour()->go_TradeCell; }, 5));
    OnBoardingView* tour = Tour();
    EXPECT_EQ(tour->tradeResponseData._id, "bot");
    engine::Object* cell = tour->go_TradeCell.Get();
    // The cell is placed on the scene's main canvas and not inside the tour, so it needs removing
    // when the step ends.
    EXPECT_EQ(cell->Parent(), canvas);
    EXPECT_EQ(engine::RectTransform::Ensure(cell)->anchoredPosition.y, -50);
    ASSERT_NE(cell->GetComponent<TradeCell>(), nullptr);
    EXPECT_EQ(cell->GetComponent<TradeCell>()->userName->text, "BOT");
    EXPECT_EQ(cell->GetComponent<TradeCell>()->tradeCellType, ETradeCellType::Alerts);
    EXPECT_FALSE(spinnerShown);
    h.Step(2.1);
    EXPECT_TRUE(tour->go_BubbleGuide->ActiveSelf());
    EXPECT_EQ(tour->txt_Title->text, LocalizationManager::Instance().GetText("Tour_itsTimeToTrade_Title"));
    EXPECT_TRUE(tour->go_TradeButton->ActiveSelf());

    // A reference that notices destruction is taken before the button is tapped, because the plain
    // cell pointer is no longer valid afterwards.
    engine::Ref<engine::Object> cellRef(cell);
    tour->TradeButtonAction(true);
    ASSERT_TRUE(h.RunUntilReal([this] { return !switchedTo.empty(); }, 5));
    EXPECT_EQ(switchedTo, (std::vector<SceneType>{SceneType::TradeScene}));
    EXPECT_EQ(UserUpdates().back()["on_boarding_stage"], 4);
    h.Frame();
    EXPECT_FALSE(cellRef);  // the bot trade's cell goes with the step
}

TEST_F(HomeRootTest, FailedBotTradeShowsNoCellAndStopsTheSpinner) {
    home->backend.On("POST", "/onboardtrade", test::FakeReply::Status(500, "no bot"));
    OpenWithRecord(TourRecord(3, 0));
    // The spinner is down before the request too, so both conditions are needed to know that the
    // refusal has been handled.
    ASSERT_TRUE(h.RunUntilReal([this] { return !Sent("POST", "/onboardtrade").empty() && !spinnerShown; }, 5));
    // Three seconds go past the popup's two-second wait, so a missing popup is due to the failed
    // trade and not to looking too early.
    h.Step(3);
    ASSERT_NE(Tour(), nullptr);
    EXPECT_FALSE(Tour()->go_TradeCell);
    EXPECT_FALSE(Tour()->go_BubbleGuide->ActiveSelf());
}

// Where the account comes from and whether home is current when the tour is skipped, followed by
// the outcomes: sign-up prompt, session mark and switch to the home scene.
struct SkipCase {
    const char* source;
    bool home;
    bool promptShown;
    bool guestGameSession;
    bool switchesHome;
};

class TourSkipTest : public HomeRootTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(TourSkipTest, SkipGivesInputBackAndMarksTheSession) {
    // A stored 0 allows the sign-up prompt; the cases that expect none must hold it back for other
    // reasons and leave the 0 in place.
    platform::PlayerPrefs::SetInt("ONBOARDPOPUP", 0);
    HomeView* view = OpenWithRecord(TourRecord(1, 1, GetParam().source));
    ASSERT_TRUE(h.RunUntil([this] { return Tour() != nullptr; }, 1));
    OnBoardingView* tour = Tour();
    // Set before the skip, since the outcome depends on which screen is current when the alert is
    // answered.
    homeCurrent = GetParam().home;
    tour->SkipButtonAction();
    tour->SkipButtonAction();  // within the debounce
    // Two taps in a row must leave one question in the queue and one event in the log.
    ASSERT_EQ(ui->alertViewController->GetAlertQueueCount(), 1);
    auto alert = ui->alertViewController->alertQueue.front();
    EXPECT_EQ(alert->buttonTitles, (std::vector<std::string>{"No", "Yes"}));
    EXPECT_EQ(EventCount("SkipTour"), 1u);
    // True is the answer "Yes"; until it comes the tour stays open.
    alert->buttonTapped(true);
    ASSERT_TRUE(h.RunUntilReal([this] { return Tour() == nullptr; }, 5));

    const auto last = UserUpdates().back();
    EXPECT_EQ(last["on_boarding"], 1);
    // The closing update also carries the score, here the 10 coins of the tour record, besides
    // setting on_boarding to 1.
    EXPECT_EQ(last["score"]["coins"], 10);
    EXPECT_EQ(last["source"], GetParam().source);  // the account's own source
    EXPECT_TRUE(Interactable(view));
    EXPECT_TRUE(Interactable(bar));
    auto token = API::TokenFiles::ReadToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->isGuestGameSession, GetParam().guestGameSession);
    EXPECT_EQ(prompts.size(), GetParam().promptShown ? 1u : 0u);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("ONBOARDPOPUP"), GetParam().promptShown ? 1 : 0);
    EXPECT_EQ(switchedTo.size(), GetParam().switchesHome ? 1u : 0u);
    if (!switchedTo.empty()) {
        EXPECT_EQ(switchedTo[0], SceneType::HomeScene);
    }
}

// The prompt needs a guest who is at home. A guest elsewhere is sent home without it, an email
// account is sent home even from there, and a social account gets neither the session mark nor the
// switch.
INSTANTIATE_TEST_SUITE_P(Sources, TourSkipTest,
                         ::testing::Values(SkipCase{"Guest", true, true, true, false},
                                           SkipCase{"Guest", false, false, true, true},
                                           SkipCase{"Social", true, false, false, false},
                                           SkipCase{"Email", true, false, true, true}),
                         [](const auto& info) {
                             return std::string(info.param.source) + (info.param.home ? "AtHome" : "Elsewhere");
                         });

TEST_F(HomeRootTest, SkipAnsweredNoKeepsTheTourAndTheLock) {
    HomeView* view = OpenWithRecord(TourRecord(1, 1));
    ASSERT_TRUE(h.RunUntil([this] { return Tour() != nullptr; }, 1));
    Tour()->SkipButtonAction();
    ui->alertViewController->alertQueue.front()->buttonTapped(false);
    // Gives a wrongly accepted skip a second to close the tour or unlock the screen before both
    // are checked.
    h.Step(1);
    EXPECT_NE(Tour(), nullptr);
    EXPECT_FALSE(Interactable(view));
    EXPECT_FALSE(Interactable(bar));
}

TEST_F(HomeRootTest, FinishingTheTourMarksAGameSessionAndGivesInputBack) {
    HomeView* view = OpenWithRecord(TourRecord(4, 3));
    ASSERT_TRUE(h.RunUntil([this] { return Tour() != nullptr; }, 1));
    OnBoardingView* tour = Tour();
    tour->OnFinishOnBoarding();
    // Finishing marks the session and unlocks the screen at once, before any frame runs. The
    // closing popup is still up; its tap then removes the tour and switches to the home scene,
    // even though home is already showing.
    EXPECT_TRUE(API::TokenFiles::ReadToken()->isGuestGameSession);
    EXPECT_TRUE(Interactable(view));
    EXPECT_TRUE(Interactable(bar));
    h.Frame();
    EXPECT_EQ(tour->txt_Title->text, LocalizationManager::Instance().GetText("Tour_awesome_Title"));
    tour->TapButtonAction();
    h.Frame();
    EXPECT_EQ(Tour(), nullptr);
    EXPECT_EQ(switchedTo, (std::vector<SceneType>{SceneType::HomeScene}));
}

TEST(TourPositionNameTest, NamesEachPositionForTheSkipEvent) {
    struct Case {
        int stage, step;
        const char* name;
    };
    // Several steps may share a name, as 2/3 and 2/4 do. A position outside the known ones gives
    // an empty name, not that of a neighbour.
    for (const Case& c : {Case{1, 0, "welcome"}, Case{1, 1, "explore"}, Case{2, 3, "buyPack"}, Case{2, 4, "buyPack"},
                          Case{2, 9, "GotoHome"}, Case{3, 0, "itsTimeToTrade"}, Case{4, 1, "placeYourBid"},
                          Case{4, 2, "confirmBid"}, Case{4, 7, ""}, Case{0, 0, ""}})
        EXPECT_EQ(OnBoardingView::PositionName(c.stage, c.step), c.name) << c.stage << "/" << c.step;
}

}  // namespace
}  // namespace hometest

namespace hometest {
namespace {

// Each scene as the app builds it, with the home area's scene parts added.
class HomeScenesTest : public HomeTest, public ::testing::WithParamInterface<SceneType> {
protected:
    // The prefabs and scenes are registered first and the top bar is then added to the scenes; all
    // of it must be done before a test loads one.
    void SetUp() override {
        RegisterShellPrefabs(h.Engine().GetResources());
        ShellScenes::Register(h.Engine().Scenes());
        RegisterTopBarScenes();
        ShellRoot::ResetTopBar();
        ShellRoot::Current().topBar.hasTokenFile = [] { return false; };
    }
    void TearDown() override {
        // The added content is kept outside the engine, so it would still be there for the next
        // test. It is removed from every scene type, whichever one the test loaded.
        for (int i = 0; i < kSceneTypeCount; ++i) ShellScenes::RemoveContent(static_cast<SceneType>(i), "TopPanel");
        ShellRoot::ResetTopBar();
        ShellRoot::Reset();
    }
    static SceneHandler* Handler() { return engine::Object::FindObjectOfType<SceneHandler>(true); }
};

TEST_P(HomeScenesTest, FeatureScenesCarryTheirTopBarAndSideMenuInFrontOfTheScreen) {
    h.Engine().Scenes().LoadScene(static_cast<int>(GetParam()));
    h.Frame();
    SceneHandler* handler = Handler();
    ASSERT_NE(handler, nullptr);
    // The handler knows its bar by a more general type, so the cast also checks that the right
    // kind was put in.
    auto* bar = dynamic_cast<TopPanel*>(handler->topPanel.Get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetObject()->Parent(), handler->topCanvas.Get());
    EXPECT_EQ(bar->GetObject()->GetSiblingIndex(), 0);  // beneath the alerts and popups that follow
    ASSERT_TRUE(bar->sideMenu);
    EXPECT_FALSE(bar->sideMenu->GetObject()->ActiveSelf());
    // The search takes in inactive objects too, so a second hidden bar would also be found.
    EXPECT_EQ(engine::Object::FindObjectsOfType<TopPanel>(true).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, HomeScenesTest,
                         ::testing::Values(SceneType::HomeScene, SceneType::ProfileScene, SceneType::StoreScene,
                                           SceneType::TradeScene, SceneType::InboxScene, SceneType::SettingsScene,
                                           SceneType::CardHunterScene, SceneType::LoginScene),
                         [](const auto& info) { return std::string(SceneTypeName(info.param)); });

TEST_F(HomeTest, StartUpScenesHaveNoTopBar) {
    RegisterShellPrefabs(h.Engine().GetResources());
    ShellScenes::Register(h.Engine().Scenes());
    RegisterTopBarScenes();
    h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::Launch));
    h.Frame();
    EXPECT_EQ(engine::Object::FindObjectOfType<TopPanel>(true), nullptr);
    // This fixture has no clean-up of its own for scene content, so the test does it here. The
    // check before it is an EXPECT, which goes on after a failure and lets the removal run.
    for (int i = 0; i < kSceneTypeCount; ++i) ShellScenes::RemoveContent(static_cast<SceneType>(i), "TopPanel");
}

}  // namespace
}  // namespace hometest
