/*
 * Runs the home screen by itself, without the root object, against the fake backend and the hooks
 * the fixture scripts. Each test first decides how the user record is answered, then opens the
 * screen and moves the engine's clock with Step and Frame; replies that really travel are awaited
 * with RunUntilReal. A record held back for thirty seconds leaves the launch timeline and the
 * cached record to be seen alone. The rest covers filling the summary from a fresh record, the
 * guest prompt and the card hunt settings.
 */
#include "HomeFixture.h"
#include "home/ADSBannersView.h"
#include "app/root/DataHandler.h"
#include "home/HomeView.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/root/ShellRoot.h"
#include "app/screens/TopPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/PlayerPrefs.h"

namespace hometest {
namespace {

TEST_F(HomeViewTest, SceneIsReportedLoadedAfterFourTenthsOfASecondWithoutAnyReply) {
    home->backend.On("GET", "/users/v2/user", test::FakeReply::Silent(30));
    const double start = engine::Time::time;
    HomeView* view = Open();
    // The two steps stand on either side of the limit: nothing may be reported at 0.35 s, and
    // exactly one report must be there at 0.45 s.
    h.Step(0.35);
    EXPECT_TRUE(loadedAt.empty());
    h.Step(0.1);
    ASSERT_EQ(loadedAt.size(), 1u);
    EXPECT_NEAR(loadedAt[0] - start, 0.4, 2.5 * test::Harness::kFrame);  // the screen starts on the next frame
    // The cached record is on show meanwhile.
    EXPECT_EQ(view->playerNameText->text, "CACHED");
    // Exactly one million is still written out in full; one coin more turns into "1.0M", as the
    // fresh record's test shows.
    EXPECT_EQ(view->coinsText->text, "1000000");
    // The cached record has 300 points and each level ends at 1000, so the bar stands at 300 /
    // 1000 = 0.3.
    EXPECT_FLOAT_EQ(view->levelImage->fillAmount, 0.3f);
    EXPECT_TRUE(view->middleSection->ActiveSelf());
}

TEST_F(HomeViewTest, LaunchTimelinePlacesAndThenShowsTheBannerPanel) {
    home->backend.On("GET", "/users/v2/user", test::FakeReply::Silent(30));
    HomeView* view = Open();
    h.Step(0.5);
    ASSERT_TRUE(view->bannerAdsPanel);
    // The panel hangs under the top canvas, not under the home screen, so it does not vanish just
    // because its parent does; the screen has to destroy it, which the end of the test checks.
    EXPECT_EQ(topCanvas->GetChild(0), view->bannerAdsPanel.Get());  // drawn beneath the rest
    EXPECT_FALSE(view->bannerAdsPanel->ActiveSelf());
    h.Step(4.0);
    EXPECT_EQ(platform::Services::Sandbox().engagement.Log().Count("ShowActivity"), 1u);
    EXPECT_FALSE(view->bannerAdsPanel->ActiveSelf());
    h.Step(2.0);
    EXPECT_TRUE(view->bannerAdsPanel->ActiveSelf());
    EXPECT_TRUE(view->bannerAdsPanel->GetComponent<ADSBannersView>()->isEnableAllowed);

    // The reference is taken before the screen goes, because the screen's own field is gone with
    // it. It turns false once its object is destroyed, where a plain pointer would dangle.
    engine::Ref<engine::Object> panel(view->bannerAdsPanel.Get());
    engine::Destroy(view->GetObject());
    h.Frame();
    h.Frame();
    EXPECT_FALSE(panel);  // the home screen takes its panel with it
}

TEST_F(HomeViewTest, HomeShowsTheTopBarsTickerAndDecorations) {
    home->backend.On("GET", "/users/v2/user", test::FakeReply::Silent(30));
    ShellRoot::ResetTopBar();
    ShellRoot::Current().topBar.hasTokenFile = [] { return false; };
    auto* bar = Spawn<TopPanel>("Prefabs/Home/TopPanel");
    // Both are switched off by hand, so finding them active later can only be the home screen's
    // doing. The bar must also be in the handler before the screen starts.
    bar->go_TextScroll->SetActive(false);
    bar->topLeftImage->SetActive(false);
    handler->topPanel = bar;
    Open();
    h.Frame();
    EXPECT_TRUE(bar->go_TextScroll->ActiveSelf());
    EXPECT_TRUE(bar->topLeftImage->ActiveSelf());
    EXPECT_TRUE(bar->topRightImage->ActiveSelf());
    ShellRoot::ResetTopBar();
}

TEST_F(HomeViewTest, LeavingEarlyStopsTheRemainingSteps) {
    home->backend.On("GET", "/users/v2/user", test::FakeReply::Silent(30));
    HomeView* view = Open();
    // This stops short of the report at 0.4 s, and the seven seconds that follow run past the
    // moment the banner panel would show. The one child left under the top canvas is the
    // "Existing" object from the set-up.
    h.Step(0.2);
    engine::Destroy(view->GetObject());
    h.Step(7);
    EXPECT_TRUE(loadedAt.empty());
    EXPECT_EQ(topCanvas->ChildCount(), 1u);
}

TEST_F(HomeViewTest, TheUsersPictureComesFromTheRootServiceAsTheirOwn) {
    platform::Json record = Record("Mia", 5);
    record["profile_picture"] = "https://cdn.example.test/users/u1/me.png";
    home->backend.On("GET", "/users/v2/user", test::FakeReply::Ok(record));
    HomeView* view = Open();
    ASSERT_TRUE(h.RunUntilReal([view] { return view->playerNameText->text == "MIA"; }, 5));
    ASSERT_FALSE(pictureAsks.empty());
    // The cached record may have asked for a picture earlier, so the last request is compared. It
    // carries the nickname as the record spells it, while the label shows it in capitals.
    EXPECT_EQ(pictureAsks.back(), (PictureAsk{"https://cdn.example.test/users/u1/me.png", true, "Mia"}));
    EXPECT_EQ(view->profilePic->sprite->name, "picture of Mia");
    EXPECT_TRUE(downloads.empty());
}

TEST_F(HomeViewTest, FreshRecordAndScoreChangesFillTheSummary) {
    home->backend.On("GET", "/users/v2/user", test::FakeReply::Ok(Record("Mia", 1000001)));
    HomeView* view = Open();
    ASSERT_TRUE(h.RunUntilReal([view] { return view->playerNameText->text == "MIA"; }, 5));
    EXPECT_EQ(view->coinsText->text, "1.0M");
    EXPECT_EQ(view->teamNameText->text, "");
    EXPECT_EQ(view->friendsCountText->text, "4");
    EXPECT_EQ(view->cardsCountText->text, "7");
    EXPECT_EQ(view->tradesCountText->text, "3");
    EXPECT_EQ(view->levelNumber->text, "2");
    EXPECT_FLOAT_EQ(view->levelImage->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(view->levelImage->color.r, 1.0f);
    // The label is read right after the event with no frame between, so the screen has to handle
    // score changes at once.
    data->OnScoreUpdate.Raise(ScoreType::Coins, 999, true);
    EXPECT_EQ(view->coinsText->text, "999");
    data->OnScoreUpdate.Raise(ScoreType::Level, 3, true);
    EXPECT_EQ(view->levelNumber->text, "3");
    data->OnScoreUpdate.Raise(ScoreType::Cards, 8, true);
    EXPECT_EQ(view->cardsCountText->text, "8");
}

TEST_F(HomeViewTest, GuestGetsTheSignUpPromptOnceWhenThePreferenceSaysSo) {
    registered = false;
    platform::PlayerPrefs::SetInt("ONBOARDPOPUP", 0);
    HomeView* view = Open();
    h.Frame();
    // The first call shows the prompt and stores 1, which makes the second call do nothing.
    view->LoadOnboardingView();
    view->LoadOnboardingView();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("ONBOARDPOPUP"), 1);
    EXPECT_NE(prompts[0].find("|image"), std::string::npos);
    EXPECT_EQ(prompts[0].find('@'), std::string::npos);

    // A missing preference is not the same as a stored 0: with the key deleted no prompt comes.
    platform::PlayerPrefs::DeleteKey("ONBOARDPOPUP");
    prompts.clear();
    view->LoadOnboardingView();
    EXPECT_TRUE(prompts.empty());
}

TEST_F(HomeViewTest, TourUsersGetNoPromptAndAnInputlessScreen) {
    registered = false;
    platform::PlayerPrefs::SetInt("ONBOARDPOPUP", 0);
    home->backend.On("GET", "/users/v2/user", test::FakeReply::Ok(Record("Tia", 10, 0)));
    HomeView* view = Open();
    ASSERT_TRUE(h.RunUntilReal([view] { return view->playerNameText->text == "TIA"; }, 5));
    EXPECT_TRUE(prompts.empty());
    // The preference stays at 0, so the tour does not use up the prompt.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("ONBOARDPOPUP"), 0);
}

// Nothing calls it by hand: the screen's launch animation asks once the screen is on show.
TEST_F(HomeViewTest, TheLaunchAnimationAsksForTheCardHuntSettings) {
    home->backend.On("GET", "/cdsettings",
                     test::FakeReply::Raw(200, R"({"status":200,"message":"OK","data":{"key":"k2","style":"night"}})"));
    home->backend.On("GET", "/users/v2/user", test::FakeReply::Silent(30));
    HomeView* view = Open();
    h.Frame();
    // This plays the end of the animation; the settings request must follow from it, since the
    // test does not make it itself.
    view->LoadingAnimationCompleted();
    ASSERT_TRUE(h.RunUntilReal([] { return platform::PlayerPrefs::GetString("CDStyle") == "night"; }, 5));
    EXPECT_EQ(HomeView::CardHunterKey(), "k2");
}

TEST_F(HomeViewTest, CardHuntKeyStaysOutOfPreferencesAndTheStyleIsKept) {
    home->backend.On("GET", "/cdsettings",
                     test::FakeReply::Raw(200, R"({"status":200,"message":"OK","data":{"key":"secret-key","style":"dark"}})"));
    home->backend.On("GET", "/users/v2/user", test::FakeReply::Silent(30));
    HomeView* view = Open();
    h.Frame();
    view->DownloadCardHunterSettings();
    ASSERT_TRUE(h.RunUntilReal([] { return HomeView::CardHunterKey() == "secret-key"; }, 5));
    EXPECT_EQ(platform::PlayerPrefs::GetString("CDStyle"), "dark");
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("CDSettings"));
    auto file = platform::Files::ReadAll(platform::PlayerPrefs::FilePath());
    ASSERT_TRUE(file);
    // The whole file is searched, so the key may not turn up under another preference name either.
    // The style from the same reply is meant to be stored, the key stays in memory.
    EXPECT_EQ(file->find("secret-key"), std::string::npos);
}

}  // namespace
}  // namespace hometest
