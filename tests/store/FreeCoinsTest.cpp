// The free-coins panel: the offer wall and rewarded videos of the two ad
// networks' sandboxes, and claiming what they credited as coins.

#include <string>
#include <vector>

#include "app/alerts/AlertView.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootSvcFixture.h"
#include "app/screens/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"
#include "store/AdsHelper.h"
#include "store/CoinsMovingAnimation.h"
#include "store/TapJoyView.h"

namespace {

using platform::Json;
using test::FakeReply;
using Fill = platform::OfferWallSandbox::Fill;

// Two zones, so the video test can pick index 1 and see that very zone named in the interstitial
// request; a single entry could not show that the pick was followed.
const std::vector<std::string> kZones = {"vz0a1b2c3d4e5f6a7b81", "vz0a1b2c3d4e5f6a7b82"};

// Expected texts are looked up by key in the language SetUp selects, so the tests hold no wording
// of their own.
std::string Text(const char* key) { return LocalizationManager::Instance().GetText(key); }

class FreeCoinsTest : public RootSvcTest {
protected:
    // AdsHelper::Of and the claim URL use the fixture's root and backend, so they come after the
    // base SetUp. The zone and app ids are filled in here because Configure, which the tests call
    // later, works from them.
    void SetUp() override {
        engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
        RootSvcTest::SetUp();
        LocalizationManager::Instance().SetLanguague("English");
        AppConfig::Instance()->remoteConfigURLForVideoAdClaim = backend.Url("/offers/claim");
        ads = AdsHelper::Of(root);
        ads->zoneIds = kZones;
        ads->appID = "app0a1b2c3d4e5f6a7b8c";
    }
    // Both networks set up for the user; their answers are in once this returns.
    void Configure() {
        // The first requests go out from these two calls. Fills, zone readiness and the zone pick
        // have to be set on the sandboxes beforehand, as the video test does, or the answers will
        // be for the wrong case.
        ads->ConfigureTapjoy();
        ads->ConfigureAdcolonyAds();
        Settle(0.2);
    }
    // The panel as the store's free-coins button opens it, settled in its place.
    TapJoyView* OpenPanel() {
        UIManager::Instance()->CreateSubScreen(TapJoyView::kPrefab, 2, std::nullopt, true);
        Settle(0.6);
        return engine::Object::FindObjectOfType<TapJoyView>(false);
    }
    // Presses one of the panel's buttons (the whole-app journey taps them on screen).
    bool Tap(TapJoyView* panel, const char* name) {
        // False means the object is missing, has no Button, or is hidden by itself or by a parent,
        // so a test that asserts on the tap stops there and not at some later expectation. One
        // frame is run after the press so that its effects can be read at once.
        engine::Object* o = panel->GetObject()->Find(std::string("Frame/") + name);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button || !o->ActiveInHierarchy()) return false;
        button->Press();
        h.Frame();
        return true;
    }
    // Each call lets 0.2 s pass before it looks, which makes it usable as an Await condition as
    // well. Null means that no alert is up.
    AlertView* ShownAlert() {
        Settle(0.2);
        AlertViewController& alerts = *UIManager::Instance()->alertViewController;
        return alerts.currentView.Get();
    }
    // Each comparison adds 1 or 0, so this is the total for the placement over the whole log. To
    // measure a single step, take the count before it and compare, as the "Sorry" branch of the
    // video test does.
    size_t Requests(const std::string& placement) const {
        size_t n = 0;
        for (const auto& c : Sandbox().adSetup.Log().Calls("RequestPlacementContent")) n += c.args[0] == placement;
        return n;
    }
    static platform::Sandboxes& Sandbox() { return platform::Services::Sandbox(); }
    // The payloads of the tracked events with this name, in the order they were logged. Size and
    // content can then be checked apart, which shows both that an event was sent once and what it
    // said.
    static std::vector<Json> Events(const std::string& name) {
        std::vector<Json> out;
        for (const auto& c : Sandbox().engagement.Log().Calls("TrackEvent"))
            if (c.args[0] == name) out.push_back(c.payload);
        return out;
    }
    // The wall's balance sits inside the score record, the video balance beside it at the top
    // level of the user. Coins are also written to the local model, so that the served user and
    // the model start from the same number and a later change can be put down to the claim.
    void ServeBalances(int wall, int video, int coins = 900) {
        Json record = Registered();
        record["score"] = {{"coins", coins}, {"tap_joy_balence", wall}};
        record["adColony_balence"] = video;
        ServeUser(record);
        root->dataHandler->userDataModel->score.coins = coins;
    }

    AdsHelper* ads = nullptr;
};

// One row of the video test: which sources have a video, and what a tap on the video button then
// does. networkStillReady is read 0.2 s after the tap, and in the OnlyTheNetwork row it is true
// although that network's video has just been shown.
struct VideoCase {
    const char* name;
    bool wallVideo, networkVideo;
    // False when the wall's video played. It is also true when neither source had one, so true
    // alone does not mean that a video was shown.
    bool returned;               // ShowVideo's answer, kept as isAdColony
    const char* shownOn;         // "wall", "network" or "none"
    bool networkStillReady;
};

class ShowVideoTest : public FreeCoinsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ShowVideoTest, TheWallsVideoComesFirstThenTheNetworksElseSorry) {
    const VideoCase& c = GetParam();
    // A held request leaves isTapjoyVideoAvailable false, which is checked below once Configure
    // has returned.
    if (!c.wallVideo) Sandbox().offerWall.SetFill(AdsHelper::kVideoPlacement, Fill::Hold);
    for (const auto& zone : kZones) Sandbox().ads.SetReady(zone, c.networkVideo);
    Sandbox().ads.SetZonePick(1);
    Configure();
    EXPECT_TRUE(ads->isAdcolonyConfigured);
    ASSERT_EQ(Sandbox().ads.Log().Last("RequestInterstitial").args, std::vector<std::string>{kZones[1]});
    EXPECT_EQ(ads->isTapjoyVideoAvailable, c.wallVideo);
    EXPECT_EQ(ads->isAdcolonyVideoAvailable, c.networkVideo);

    TapJoyView* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Tap(panel, "VideoButton"));
    EXPECT_EQ(panel->isAdColony, c.returned);
    // The wall's log is looked at first, so "network" also says that the wall's ShowContent was
    // not called.
    const std::string shown = Sandbox().offerWall.Log().Count("ShowContent") ? "wall"
                              : Sandbox().ads.Log().Count("Show")          ? "network"
                                                                           : "none";
    EXPECT_EQ(shown, c.shownOn);
    Settle(0.2);
    EXPECT_EQ(ads->isAdcolonyVideoAvailable, c.networkStillReady);
    AlertView* alert = ShownAlert();
    if (std::string(c.shownOn) == "none") {
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->Model()->title, Text("Sorry"));
        EXPECT_EQ(alert->Model()->description, Text("VideosNotAvailable"));
        // Its button asks both sources again.
        const size_t before = Requests(AdsHelper::kVideoPlacement);
        alert->RightButtonAction();
        EXPECT_EQ(Requests(AdsHelper::kVideoPlacement), before + 1);
    } else {
        EXPECT_EQ(alert, nullptr);
    }
}

// BothReady settles the order: both flags are true, the wall's video plays and the network's stays
// ready for later. NeitherReady is the row that takes the "Sorry" branch.
INSTANTIATE_TEST_SUITE_P(
    Sources, ShowVideoTest,
    ::testing::Values(VideoCase{"BothReady", true, true, false, "wall", true},
                      VideoCase{"OnlyTheNetwork", false, true, true, "network", true},
                      VideoCase{"NeitherReady", false, false, true, "none", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FreeCoinsTest, TheOfferWallShowsOnceAndIsAskedForAgain) {
    Configure();
    ASSERT_TRUE(ads->isTapjoyBannerAvailable);
    TapJoyView* panel = OpenPanel();
    ASSERT_TRUE(Tap(panel, "OfferWallButton"));
    EXPECT_EQ(Sandbox().offerWall.Log().Last("ShowContent").args, std::vector<std::string>{"Store"});
    ASSERT_EQ(Events("Tapjoy").size(), 1u);
    EXPECT_EQ(Events("Tapjoy")[0], (Json{{"type", "offerwall"}}));
    // Counts run over the whole test and include the request behind the availability asserted
    // above: two once the wall has been shown, three after it is dismissed.
    EXPECT_EQ(Requests("Store"), 2u);
    Sandbox().offerWall.RaiseContentDismissed("Store");
    Settle(0.2);
    EXPECT_EQ(Requests("Store"), 3u);
}

TEST_F(FreeCoinsTest, AnEmptyPlacementIsAskedAgainLaterEachTimeAndOneSorryIsQueued) {
    Sandbox().offerWall.SetFill(AdsHelper::kVideoPlacement, Fill::NoContent);
    ads->ConfigureTapjoy();
    // The steps stop just short of each retry and then just past it. At 1.9 s there is still one
    // request and at 2.2 s there are two; at 6.0 s there are still two and at 6.3 s three.
    h.Step(0.1);
    EXPECT_EQ(Requests(AdsHelper::kVideoPlacement), 1u);
    // 2 s, then 4 s, then 8 s between the requests.
    h.Step(1.8);
    EXPECT_EQ(Requests(AdsHelper::kVideoPlacement), 1u);
    h.Step(0.3);
    EXPECT_EQ(Requests(AdsHelper::kVideoPlacement), 2u);
    h.Step(3.8);
    EXPECT_EQ(Requests(AdsHelper::kVideoPlacement), 2u);
    h.Step(0.3);
    EXPECT_EQ(Requests(AdsHelper::kVideoPlacement), 3u);
    EXPECT_DOUBLE_EQ(ads->RetryDelay(AdsHelper::kVideoPlacement), 8.0);
    // Content is made available while the 8 s wait is running. The request at the end of that wait
    // finds it, which sets the video flag and puts the delay back to 0.
    Sandbox().offerWall.SetFill(AdsHelper::kVideoPlacement, Fill::Content);
    h.Step(8.1);
    EXPECT_TRUE(ads->isTapjoyVideoAvailable);
    EXPECT_DOUBLE_EQ(ads->RetryDelay(AdsHelper::kVideoPlacement), 0.0);

    // A failing wall and taps on it queue one "Sorry".
    Sandbox().offerWall.SetFill("Store", Fill::Fail);
    Sandbox().offerWall.RaiseRequestFailed("Store", "no fill");
    h.Step(0.1);
    ads->ShowBanner();
    ads->ShowBanner();
    // The failure and the two taps are three occasions for the same notice. The whole list is
    // compared, so a duplicate would fail here, and so would a notice left by the empty video
    // placement earlier in the test.
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text("ContentNotAvailable")});
}

struct BalanceCase {
    const char* name;
    int wall, video;
    int offered;  // 0: the no-rewards notice
};

class ClaimBalanceTest : public FreeCoinsTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(ClaimBalanceTest, TheClaimOffersTheWallsBalanceElseTheVideosElseNothing) {
    const BalanceCase& c = GetParam();
    ServeBalances(c.wall, c.video);
    TapJoyView* panel = OpenPanel();
    ASSERT_TRUE(Tap(panel, "ClaimButton"));
    AlertView* alert = nullptr;
    // The tap fetches the user from the backend before anything is offered, so the alert has to be
    // waited for. The lambda leaves it in alert for the checks below.
    ASSERT_TRUE(Await([&] { return (alert = ShownAlert()) != nullptr; }));
    EXPECT_EQ(alert->Model()->title, Text("message"));
    if (c.offered > 0) {
        EXPECT_EQ(alert->Model()->description,
                  Text("youhave") + " " + std::to_string(c.offered) + " " + Text("coinsreadytoclaim"));
        EXPECT_EQ(alert->Model()->alertType, AlertType::Confirmation);
        EXPECT_EQ(alert->Model()->buttonTitles, (std::vector<std::string>{"No", "Yes"}));
    } else {
        EXPECT_EQ(alert->Model()->description, Text("NoRewards") + Text("WatchAVideo"));
        EXPECT_EQ(alert->Model()->alertType, AlertType::Information);
    }
    // The same choice asked of the local user model, now that the fetch has been answered; it
    // gives 0 when neither balance holds anything.
    EXPECT_EQ(TapJoyView::ClaimableBalance(*root->dataHandler->userDataModel), c.offered);
}

// The balances are not added together: with 120 on the wall and 30 from videos the offer is 120,
// not 150.
INSTANTIATE_TEST_SUITE_P(
    Balances, ClaimBalanceTest,
    ::testing::Values(BalanceCase{"WallOnly", 120, 0, 120}, BalanceCase{"VideoWhenTheWallIsEmpty", 0, 30, 30},
                      BalanceCase{"WallBeforeVideo", 120, 30, 120}, BalanceCase{"Nothing", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FreeCoinsTest, DecliningSendsNothingAndTheButtonWorksAgain) {
    ServeBalances(0, 30);
    TapJoyView* panel = OpenPanel();
    // Counted once the panel is open, so that earlier fetches of the user do not enter into it.
    const size_t fetched = backend.CountTo("GET", "/users/v2/user");
    ASSERT_TRUE(Tap(panel, "ClaimButton"));
    EXPECT_TRUE(panel->IsClaiming());
    // Called directly and not through the button, so the claim in progress itself has to turn the
    // second one away. The fetch count below goes up by one, not two.
    panel->ClaimTapJoyCoins();  // a second tap while the first is out
    AlertView* alert = nullptr;
    ASSERT_TRUE(Await([&] { return (alert = ShownAlert()) != nullptr; }));
    EXPECT_EQ(backend.CountTo("GET", "/users/v2/user"), fetched + 1);
    // The left button is "No" and the right one "Yes", as the titles in the balance test show.
    alert->LeftButtonAction();
    Settle(0.3);
    EXPECT_EQ(backend.CountTo("GET", "/offers/claim"), 0u);
    EXPECT_FALSE(panel->IsClaiming());
    EXPECT_TRUE(panel->claimButton->interactable);
}

TEST_F(FreeCoinsTest, AGrantedClaimReplacesTheScoreAnnouncesTheCoinsAndFliesThemInFromTheBottom) {
    ServeBalances(0, 30, 900);
    // The reply carries a score of its own: 900 + 30 = 930 coins, and a level of 2. Checking the
    // level too shows that the score was taken from the reply and not worked out by adding 30
    // locally.
    backend.On("GET", "/offers/claim",
               FakeReply::Ok({{"level_updated", false}, {"score", {{"coins", 930}, {"level", 2}, {"tap_joy_balence", 0}}}}));
    // An announcement carries the new total, 930, and not the 30 gained. Other kinds of score are
    // left out, and a second coins announcement would make the list too long.
    std::vector<int> announced;
    auto sub = root->dataHandler->OnScoreUpdate.Add([&](ScoreType kind, int32_t value, bool) {
        if (kind == ScoreType::Coins) announced.push_back(value);
    });
    TapJoyView* panel = OpenPanel();
    // The last video came from the video-ad network.
    panel->isAdColony = true;
    ASSERT_TRUE(Tap(panel, "ClaimButton"));
    AlertView* alert = nullptr;
    ASSERT_TRUE(Await([&] { return (alert = ShownAlert()) != nullptr; }));
    alert->RightButtonAction();
    // The flight lasts about a second: caught as it starts.
    CoinsMovingAnimation* flight = nullptr;
    ASSERT_TRUE(Await([&] {
        flight = engine::Object::FindObjectOfType<CoinsMovingAnimation>(false);
        return flight != nullptr;
    }));
    EXPECT_TRUE(flight->GetObject()->IsChildOf(topCanvas));
    EXPECT_FALSE(panel->IsClaiming());
    EXPECT_EQ(backend.CountTo("GET", "/offers/claim"), 1u);
    EXPECT_EQ(root->dataHandler->userDataModel->score.coins, 930);
    EXPECT_EQ(root->dataHandler->userDataModel->score.level, 2);
    EXPECT_EQ(announced, std::vector<int>{930});
    ASSERT_EQ(Events("Adcolony").size(), 1u);
    EXPECT_EQ(Events("Adcolony")[0], (Json{{"type", "claim"}}));
    ASSERT_EQ(Events("CoinsAcquisition").size(), 1u);
    // Amount is the balance that was claimed, and Source follows the isAdColony set on the panel
    // above.
    EXPECT_EQ(Events("CoinsAcquisition")[0], (Json{{"Amount", 30}, {"Source", "Adcolony"}}));
}

TEST_F(FreeCoinsTest, ARefusedClaimChangesNothing) {
    ServeBalances(50, 0, 900);
    backend.On("GET", "/offers/claim", FakeReply::Status(500, "down"));
    TapJoyView* panel = OpenPanel();
    ASSERT_TRUE(Tap(panel, "ClaimButton"));
    AlertView* alert = nullptr;
    ASSERT_TRUE(Await([&] { return (alert = ShownAlert()) != nullptr; }));
    alert->RightButtonAction();
    // Both conditions are needed. The backend counts the request before the panel has dealt with
    // the refusal, so the count alone could let the checks below run too early and pass without
    // proving anything.
    ASSERT_TRUE(Await([&] { return backend.CountTo("GET", "/offers/claim") == 1 && !panel->IsClaiming(); }));
    EXPECT_EQ(root->dataHandler->userDataModel->score.coins, 900);
    EXPECT_TRUE(Events("CoinsAcquisition").empty());
    EXPECT_EQ(engine::Object::FindObjectOfType<CoinsMovingAnimation>(false), nullptr);
}

}  // namespace
