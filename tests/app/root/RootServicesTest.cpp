// The root object's services: downloads, pictures, the spinner, the user tests,
// VIP time, the tick and logout.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/StartupFixture.h"
#include "account/signin/SocialNetworkingManager.h"
#include "app/alerts/AlertViewController.h"
#include "app/screens/NavigationController.h"
#include "app/screens/TopPanel.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "platform/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// Starts each test from an app that is already up and running, so a test body can call the root
// object directly. The helpers below record what the callbacks deliver and count the spinners on
// show.
class RootServices : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // A failed fatal check in SetUp makes the test framework skip the test body, so the tests
        // use root without checking it for null again.
        root = Started();
        ASSERT_NE(root, nullptr);
        // This is only a path. The folder isn't created here, so a test can tell whether a call
        // made it.
        folder = h.CacheDir() + "/pictures";
    }
    // Results of one DownloadFile call.
    struct Calls {
        // Tells "no answer yet" from "answered with no picture", since last is null in both cases.
        int count = 0;
        std::shared_ptr<engine::Sprite> last;
    };
    // The callback holds its own share of the record, so an answer that arrives after the test has
    // let go of its pointer still writes to live memory. A null parent leaves the download without
    // an object to carry the spinner.
    std::shared_ptr<Calls> Download(const std::string& url, const std::string& name, engine::Object* parent = nullptr) {
        auto calls = std::make_shared<Calls>();
        root->DownloadFile(url, folder, name, parent, [calls](std::shared_ptr<engine::Sprite> s) {
            ++calls->count;
            calls->last = std::move(s);
        });
        return calls;
    }
    // Survives the scene switch the start-up began.
    static engine::Object* Persistent(const std::string& name) {
        engine::Object* o = engine::Object::Create(name);
        engine::DontDestroyOnLoad(o);
        return o;
    }
    int Spinners(engine::Object* parent) {
        int n = 0;
        // Looks at direct children only. One already marked for destruction is left out, so a
        // spinner counts as gone from the moment its removal is ordered. The condition adds 1 or 0
        // to the sum.
        for (engine::Object* child : parent->Children()) n += child->Name() == GameManager::kSpinnerName && !child->IsDestroying();
        return n;
    }
    GameManager* root = nullptr;
    std::string folder;
};

TEST_F(RootServices, AnEmptyAddressAnswersNoneAtOnceAndMakesNoFolder) {
    auto calls = Download("", "a.png");
    // No frame runs between the call and this check, so the callback must have been called before
    // DownloadFile returned.
    EXPECT_EQ(calls->count, 1);
    EXPECT_EQ(calls->last, nullptr);
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(RootServices, ADownloadIsStoredAndShownWithOneSpinnerPerParent) {
    backend.On("GET", "/img/a.png", FakeReply::Raw(200, Fixture("banner.png"), "image/png"));
    engine::Object* parent = Persistent("Parent");
    auto first = Download(backend.Url("/img/a.png"), "a.png", parent);
    // Asks for the same file under the same parent while the first request is still open. Both
    // callers must get their own answer, yet share one spinner.
    auto second = Download(backend.Url("/img/a.png"), "a.png", parent);
    EXPECT_EQ(Spinners(parent), 1);
    ASSERT_TRUE(Await([&] { return first->count == 1 && second->count == 1; }));
    // The wait above ends as soon as both counters reach 1. The extra time gives a repeated
    // callback the chance to show up as a count of 2.
    Settle(0.2);
    EXPECT_EQ(first->count, 1);
    ASSERT_NE(first->last, nullptr);
    EXPECT_EQ(first->last->name, "a.png");
    EXPECT_TRUE(fs::exists(folder + "/a.png"));
    EXPECT_EQ(Spinners(parent), 0);
}

TEST_F(RootServices, ACachedFileShowsNoSpinner) {
    fs::create_directories(folder);
    // Puts the picture where a finished download would have left it. The address used below has no
    // prepared reply in this test, so a sprite can come only from this file.
    ASSERT_TRUE(platform::Files::WriteAtomic(folder + "/c.png", Fixture("banner.png")));
    engine::Object* parent = Persistent("Parent");
    auto calls = Download(backend.Url("/img/none.png"), "c.png", parent);
    // Checked straight after the call, before the answer is awaited, because a spinner that came
    // and went would no longer be seen later.
    EXPECT_EQ(Spinners(parent), 0);
    ASSERT_TRUE(Await([&] { return calls->count == 1; }));
    EXPECT_NE(calls->last, nullptr);
}

TEST_F(RootServices, OfflineWithNothingCachedAnswersNoneOnce) {
    // Must come before the request, which is made with the network already reported as gone.
    platform::Services::Sandbox().connectivity.SetReachability(platform::NetworkReachability::NotReachable);
    auto calls = Download(backend.Url("/img/a.png"), "a.png");
    Settle(0.5);
    // Checking after a fixed time instead of waiting for the first answer catches both faults: 0
    // for a caller left waiting, 2 for one answered twice.
    EXPECT_EQ(calls->count, 1);
    EXPECT_EQ(calls->last, nullptr);
}

TEST_F(RootServices, ANameThatLeavesItsFolderIsRefused) {
    // Joined to the folder, the name would lead from CacheDir/pictures/../escape.png to
    // CacheDir/escape.png, which is the path checked at the end.
    auto calls = Download(backend.Url("/img/a.png"), "../escape.png");
    Settle(0.3);
    EXPECT_EQ(calls->count, 1);
    EXPECT_EQ(calls->last, nullptr);
    EXPECT_FALSE(fs::exists(h.CacheDir() + "/escape.png"));
}

TEST_F(RootServices, ProfilePictures) {
    AppConfig* config = AppConfig::Instance();
    // A running total over the three requests below, so each step expects one more than the last.
    // The callback refers to these locals, which is why the last request is awaited before the
    // test ends.
    int calls = 0;
    std::shared_ptr<engine::Sprite> got;
    auto record = [&](std::shared_ptr<engine::Sprite> s) { ++calls, got = std::move(s); };
    // Another user's picture named like the own social picture: the placeholder, nothing fetched.
    root->GetProfilePic(backend.Url("/pics/fbpic"), false, "", record);
    // The placeholder is handed over during the call itself, with no waiting.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, root->dummySprite);
    EXPECT_EQ(RequestsTo("/pics/fbpic"), 0u);
    // A cached picture comes from the folder.
    fs::create_directories(config->ProfilePicsPath());
    ASSERT_TRUE(platform::Files::WriteAtomic(config->ProfilePicsPath() + "/p1.png", Fixture("banner.png")));
    // The last part of the address, p1.png, is the file name looked up in the pictures folder. A
    // hit is answered within the call, so the total is 2 at once.
    root->GetProfilePic(backend.Url("/pics/p1.png"), false, "", record);
    EXPECT_EQ(calls, 2);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name, "p1.png");
    // A failed download falls back to the placeholder.
    root->GetProfilePic(backend.Url("/pics/missing.png"), false, "", record);
    // This one has to be awaited: the placeholder can be given only after the download has failed.
    ASSERT_TRUE(Await([&] { return calls == 3; }));
    EXPECT_EQ(got, root->dummySprite);
}

TEST_F(RootServices, TeamImagesAndNames) {
    int calls = 0;
    // Starts as a real sprite, so finding null afterwards proves that the callback ran and
    // delivered null.
    std::shared_ptr<engine::Sprite> got = std::make_shared<engine::Sprite>();
    root->GetTeamLogo("", [&](std::shared_ptr<engine::Sprite> s) { ++calls, got = s; });
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(calls, 1);
    root->GetTeamLogo("77", [&](std::shared_ptr<engine::Sprite>) { ++calls; });
    root->GetTeamLogo("../../x", [&](std::shared_ptr<engine::Sprite>) { ++calls; });
    // Still 1 from the empty id: neither of the two later calls has answered by the time it
    // returns.
    EXPECT_EQ(calls, 1);
    TeamDetailsModel team;
    team.id = 3;
    team.name = "Cologne";
    root->allTeams = {team};
    // Compares with the team's own full name rather than a literal, so the test holds however that
    // name is put together. An id that isn't in the list gives an empty string.
    EXPECT_EQ(root->GetTeamName(3), root->allTeams[0].FullTeamName());
    EXPECT_EQ(root->GetTeamName(4), "");
}

TEST_F(RootServices, OneSpinnerAtATime) {
    engine::Object* parent = Persistent("Top");
    EXPECT_FALSE(root->IsLoaderIsRunning());
    root->StartLoadingSpinner(parent);
    // A second start under the same parent must change nothing; the count below stays at 1.
    root->StartLoadingSpinner(parent);
    EXPECT_TRUE(root->IsLoaderIsRunning());
    EXPECT_EQ(Spinners(parent), 1);
    // Stops the spinner through the network layer's hook and not through the root object, which
    // shows that the hook reaches the same spinner.
    API::ShellHooks::StopLoadingSpinner();
    EXPECT_FALSE(root->IsLoaderIsRunning());
    h.Frame();
    EXPECT_EQ(Spinners(parent), 0);
    // A spinner gone with its parent counts as not shown.
    root->StartLoadingSpinner(parent);
    // Nobody calls stop here. The running state must follow the spinner object itself, or it would
    // stay true for good and block the next start.
    engine::Destroy(parent);
    h.Frame();
    EXPECT_FALSE(root->IsLoaderIsRunning());
}

TEST_F(RootServices, IsRegisteredUser) {
    struct Row {
        int onBoarding;
        std::string source;
        bool registered;
    };
    // The source and the onboarding step decide together. With step 1 a social account counts and
    // a guest doesn't, step 0 doesn't count even with an e-mail source, and step 2 counts even for
    // a guest.
    const std::vector<Row> rows = {{1, "Social", true}, {1, "Guest", false}, {0, "Email", false}, {2, "Guest", true}};
    // Asked before this test has set any user data, the answer must be no.
    EXPECT_FALSE(root->IsRegisteredUser());
    for (const Row& r : rows) {
        UserDetailsResponseModel user;
        user.on_boarding = r.onBoarding;
        user.source = r.source;
        root->dataHandler->userDataModel = user;
        // The streamed values name the failing row, since all rows share this one check.
        EXPECT_EQ(root->IsRegisteredUser(), r.registered) << r.onBoarding << " " << r.source;
    }
}

TEST_F(RootServices, EnableVIPAddsEachUnit) {
    // A remaining time of zero leaves VIP switched off.
    root->EnableVIP(0);
    EXPECT_FALSE(root->vipManager->isUserVIPEnabled);
    // 86400 + 3600 + 60 + 1 = 90061 seconds, that is one day, one hour, one minute and one second.
    // Having 1 in every unit shows up a unit that is dropped or swapped.
    root->EnableVIP(86400 + 3600 + 60 + 1);
    VIPManager& vip = *root->vipManager;
    EXPECT_TRUE(vip.isUserVIPEnabled);
    // The first tick runs at once and takes the second.
    h.Frame();
    EXPECT_EQ(vip.days, 1);
    EXPECT_EQ(vip.hours, 1);
    EXPECT_EQ(vip.minutes, 1);
    EXPECT_EQ(vip.seconds, 0);
}

TEST_F(RootServices, ThemeAndRewardReminder) {
    // The type is accepted as a number or as a name. Going to regular in between makes sure that
    // the later "special" really changes something.
    root->SetThemeType("2");
    EXPECT_EQ(root->themeType, EThemeType::special);
    root->SetThemeType("regular");
    EXPECT_EQ(root->themeType, EThemeType::regular);
    root->SetThemeType("special");
    EXPECT_EQ(root->themeType, EThemeType::special);
    // An unknown name is ignored and the type set before it stays.
    root->SetThemeType("gold");
    EXPECT_EQ(root->themeType, EThemeType::special);
    root->SetLocalNotificationForRewards(30);
    // The second call doesn't replace the first: after 30 and then 60 the stored total is still
    // 30.
    root->SetLocalNotificationForRewards(60);
    EXPECT_FLOAT_EQ(root->totalsecounds, 30);
}

TEST_F(RootServices, TheTickCountsTheDailyBonusDownAndTheSeconds) {
    struct Case {
        RemainingHours from, to;
        bool claimable;
    };
    // Each row is one tick from a remaining time to the next. 1:00:00 is 3600 seconds and becomes
    // 3599, or 0:59:59. Negative parts are raised to zero before the second is taken: one minute
    // and -4 seconds ends at 0:59, not at 0:55.
    const Case cases[] = {
        {{1, 0, 0}, {0, 59, 59}, false},   // borrows from the hours
        {{0, 2, 0}, {0, 1, 59}, false},    // from the minutes
        {{2, 0, 30}, {2, 0, 29}, false},
        {{0, 0, 1}, {0, 0, 0}, true},      // runs out
        {{0, 0, 0}, {0, 0, 0}, true},
        {{0, 0, -5}, {0, 0, 0}, true},     // a negative remainder settles to zero
        {{-1, 0, 0}, {0, 0, 0}, true},
        {{0, -3, -2}, {0, 0, 0}, true},
        {{0, 1, -4}, {0, 0, 59}, false},   // still time left in the minutes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.h << ":" << c.from.m << ":" << c.from.s);
        DailyRewardsStatus status;
        status.remainingTime = c.from;
        // Starts as not claimable, so a true value afterwards must come from the tick.
        status.isClaimOn = false;
        root->dailyRewardStatus = status;
        const double before = root->elapsedTime;
        // Clears the fraction of a second gathered so far. Otherwise it could join the step below
        // and cause a second tick.
        root->timeDelta = 0;
        // Slightly more than one second and well short of two, so exactly one tick falls due, as
        // the check on elapsedTime confirms.
        h.Step(1.05);
        EXPECT_EQ(root->elapsedTime, before + 1);
        const RemainingHours t = root->dailyRewardStatus->remainingTime;
        EXPECT_EQ(t.h, c.to.h);
        EXPECT_EQ(t.m, c.to.m);
        EXPECT_EQ(t.s, c.to.s);
        EXPECT_EQ(root->dailyRewardStatus->isClaimOn, c.claimable);
    }
}

TEST_F(RootServices, LogoutWithFilesAndWithout) {
    // The second round runs after the first has removed the token, the picture and the preference
    // key, so it shows that logging out copes when there is nothing left to delete.
    for (bool withFiles : {true, false}) {
        SCOPED_TRACE(withFiles);
        AppConfig* config = AppConfig::Instance();
        const std::string picture = config->ProfilePicsPath() + "/" + FBManager::FB_PROFILE_IMAGE_NAME;
        if (withFiles) {
            SignIn();
            fs::create_directories(config->ProfilePicsPath());
            ASSERT_TRUE(platform::Files::WriteAtomic(picture, "x"));
            platform::PlayerPrefs::SetInt(GameManager::kOnboardPopUpKey, 1);
        }
        root->vipManager->isUserVIPEnabled = true;
        UIManager::Instance()->alertViewController->CreateAlert("T", "D", AlertType::Information, {"OK"}, nullptr);
        NavigationController& stack = *UIManager::Instance()->UINatigationController();
        stack.mainScreenStack.push_back({"Prefabs/Views/HomePanel", std::nullopt, ScreenId::Home});
        // The two stacks are filled by hand, so that finding them empty later is the work of the
        // logout.
        stack.subScreenViewStack.emplace_back(engine::Object::Create("Sub"));
        // Signed in with Google: the sign-in scene's manager remembers it.
        SocialNetworkingManager* social = SocialNetworkingManager::Instance();
        // The manager may not exist at this point, in which case one is made here to hold the
        // active network.
        if (!social) social = engine::Object::Create("SocialNetworkingManager")->AddComponent<SocialNetworkingManager>();
        social->currentActiveSN = VeltraSN::Veltra_GPlus;
        auto& google = platform::Services::Sandbox().google;
        // The log keeps the calls of earlier rounds, so the test compares with the number before
        // this logout rather than with a fixed 1.
        const size_t logoutsBefore = google.Log().Calls("Logout").size();
        root->Logout();
        EXPECT_TRUE(stack.mainScreenStack.empty());
        EXPECT_TRUE(stack.subScreenViewStack.empty());
        EXPECT_EQ(UIManager::Instance()->GetCurrentScreenID(), ScreenId::None);
        EXPECT_EQ(google.Log().Calls("Logout").size(), logoutsBefore + 1);
        EXPECT_FALSE(root->vipManager->isUserVIPEnabled);
        EXPECT_FALSE(API::TokenFiles::HasToken());
        EXPECT_FALSE(fs::exists(picture));
        EXPECT_FALSE(platform::PlayerPrefs::HasKey(GameManager::kOnboardPopUpKey));
        EXPECT_TRUE(UIManager::Instance()->alertViewController->alertQueue.empty());
        EXPECT_EQ(Target(), SceneType::LoginScene);
        // Lets the switch to the login scene finish before the next round sets up its objects,
        // which the switch could otherwise take away.
        Await([&] { return !root->sceneController->IsSwitching(); }, 5);
    }
}

TEST_F(RootServices, TheAvatarSettingsAreAskedForOncePerRun) {
    SignIn();
    root->DownloadAvatarImages();
    Settle(0.3);
    // Logging out must not clear the mark that the settings were already requested. The second
    // call therefore sends nothing, and the total stays at 1.
    root->Logout();
    root->DownloadAvatarImages();
    Settle(0.3);
    EXPECT_EQ(RequestsTo("/avatars"), 1u);
}

TEST_F(RootServices, HexColours) {
    engine::Color white = GameManager::ConvertHexToColor("");
    // With channels of at most 1, the product is 1 only when all four are 1, so one check covers
    // opaque white.
    EXPECT_FLOAT_EQ(white.r * white.g * white.b * white.a, 1);
    engine::Color red = GameManager::ConvertHexToColor("#FF000080");
    EXPECT_FLOAT_EQ(red.r, 1);
    EXPECT_FLOAT_EQ(red.g, 0);
    // The last two digits are the alpha: hexadecimal 80 is 128, which gives 128 / 255, about 0.5.
    EXPECT_FLOAT_EQ(red.a, 128 / 255.0f);
    // The 0x prefix works like the hash sign, and six digits without an alpha part give a fully
    // opaque colour.
    engine::Color opaque = GameManager::ConvertHexToColor("0xFF0000");
    EXPECT_FLOAT_EQ(opaque.r, 1);
    EXPECT_FLOAT_EQ(opaque.a, 1);
}

}  // namespace
