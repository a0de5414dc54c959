// The intro when storage permission is refused: the explanation, then the denied
// or settings panel, until a retry or the app settings let the game start.

#include <string>

#include "app/startup/StartupFixture.h"
#include "app/analytics/EngagementCallback.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "platform/Device.h"
#include "platform/PlayerPrefs.h"
#include "support/UiDriver.h"

namespace {

constexpr const char* kPanels = "Canvas/TopCanvas/";

// The storage permission is refused from the start, and each test plays the person and the system
// through the Android sandbox. Panels are looked up by path under kPanels.
class PermissionRefused : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        platform::Device::Info().operatingSystem = "Android OS 10 / API-29 (build)";
        // Both settings are needed: without the grant the game has to ask, and the second line
        // makes the system dialog answer no until a test changes it.
        android().SetGranted(StoragePermissionFlow::kStoragePermission, false);
        android().SetDialogAnswer(StoragePermissionFlow::kStoragePermission, false);
    }
    static platform::AndroidSandbox& android() { return platform::Services::Sandbox().android; }
    bool Shown(const std::string& panel) {
        engine::Object* o = h.Find(kPanels + panel);
        // A panel can exist and still be hidden, so being found is not enough; its parents have to
        // be active too.
        return o && o->ActiveInHierarchy();
    }
    bool Tap(const std::string& panel, const std::string& button) {
        bool tapped = ui.Tap(kPanels + panel + "/Panel/" + button);
        // Gives the tap a moment to take effect, so callers can check panels and counts straight
        // after it.
        h.Step(0.1);
        return tapped;
    }
    // Root() can still be null early in a launch, hence the check before isInstalize is read.
    bool GameStarted() { return Root() && Root()->isInstalize; }
    bool LaunchSceneLoads() {
        return Await([&] { return ActiveIs(SceneType::Launch) || (Root() && Root()->IsGameLaunched()); });
    }
    size_t Requests() const { return android().Log().Count("RequestPermissionWithAnswer"); }

    test::UiDriver ui{h};
};

TEST_F(PermissionRefused, TheFirstRefusalExplainsAndNothingStarts) {
    Launch();
    h.Step(0.2);
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("PermissionCounter"), 1);
    EXPECT_TRUE(Shown("PermissionPanel"));
    EXPECT_FALSE(Shown("PermissionDeniedAlert"));
    EXPECT_FALSE(Shown("PermissionSettingsAlert"));
    // Two more seconds without an answer, to show that the game waits for the person and does not
    // move on by itself.
    h.Step(2.0);
    EXPECT_FALSE(GameStarted());
    EXPECT_TRUE(ActiveIs(SceneType::Video));
}

// After the explanation is accepted, Android either asks again (and is refused
// again: the denied panel) or no longer offers the request (the settings panel).
// From there the user retries or goes to the app settings and comes back.
struct RefusalCase {
    const char* name;
    bool androidStillAsks;
    const char* panel;
    const char* button;
};

class RefusalPaths : public PermissionRefused, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalPaths, TheGameStartsOnceThePermissionIsGranted) {
    const RefusalCase& c = GetParam();
    Launch();
    h.Step(0.2);
    ASSERT_TRUE(Shown("PermissionPanel"));
    // Decides what the accept button below leads to. With the rationale on, Android is asked again
    // and refuses, giving the denied panel; with it off no request is made and the settings panel
    // comes up.
    android().SetRationale(StoragePermissionFlow::kStoragePermission, c.androidStillAsks);
    ASSERT_TRUE(Tap("PermissionPanel", "AcceptButton"));
    EXPECT_FALSE(Shown("PermissionPanel"));
    // The counter goes to 2 on both paths, even where no second request reached Android, so it
    // does not count system dialogs.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("PermissionCounter"), 2);
    // One request came from the launch. Accepting adds a second only if Android still offers the
    // dialog.
    EXPECT_EQ(Requests(), c.androidStillAsks ? 2u : 1u);
    ASSERT_TRUE(Shown(c.panel));
    EXPECT_FALSE(GameStarted());

    const std::string button = c.button;
    if (button == "OkButton") {
        // Retry: this time the user allows it in the system dialog.
        android().SetDialogAnswer(StoragePermissionFlow::kStoragePermission, true);
        ASSERT_TRUE(Tap(c.panel, "OkButton"));
        // The third request, after those of the launch and the accept button; the only row with a
        // retry is one where Android still asks.
        EXPECT_EQ(Requests(), 3u);
    } else {
        ASSERT_TRUE(Tap(c.panel, "SettingsButton"));
        ASSERT_EQ(android().Log().Count("StartActivity"), 1u);
        EXPECT_EQ(android().Log().Last("StartActivity").args,
                  (std::vector<std::string>{"android.settings.APPLICATION_DETAILS_SETTINGS",
                                            "package:" + platform::Device::Info().packageName,
                                            "android.intent.category.DEFAULT", "268435456"}));
        EXPECT_FALSE(Shown(c.panel));
        android().SetGranted(StoragePermissionFlow::kStoragePermission, true);
        // The grant alone changes nothing: it is noticed when the app resumes, which the pause and
        // resume below stand for.
        EXPECT_FALSE(GameStarted());
        engine::Application::SetPaused(true);
        engine::Application::SetPaused(false);
        h.Step(0.1);
    }
    EXPECT_TRUE(GameStarted());
    EXPECT_TRUE(LaunchSceneLoads());
}

INSTANTIATE_TEST_SUITE_P(
    Intro, RefusalPaths,
    ::testing::Values(RefusalCase{"DeniedThenRetry", true, "PermissionDeniedAlert", "OkButton"},
                      RefusalCase{"DeniedThenSettings", true, "PermissionDeniedAlert", "SettingsButton"},
                      RefusalCase{"NotOfferedThenSettings", false, "PermissionSettingsAlert", "SettingsButton"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PermissionRefused, ReturningFromTheSettingsStillRefusedShowsTheSettingsPanelAgain) {
    Launch();
    h.Step(0.2);
    // Accepting the explanation now leads straight to the settings panel, with no second system
    // dialog.
    android().SetRationale(StoragePermissionFlow::kStoragePermission, false);
    ASSERT_TRUE(Tap("PermissionPanel", "AcceptButton"));
    ASSERT_TRUE(Tap("PermissionSettingsAlert", "SettingsButton"));
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    h.Step(0.1);
    EXPECT_TRUE(Shown("PermissionSettingsAlert"));
    EXPECT_FALSE(GameStarted());
    // Only a return from the app settings checks again, not every resume.
    ASSERT_TRUE(Tap("PermissionSettingsAlert", "OkButton"));
    // The OK button on this panel checks the permission once more. It is still refused, so the
    // panel stays up or comes back.
    EXPECT_TRUE(Shown("PermissionSettingsAlert"));
    android().SetGranted(StoragePermissionFlow::kStoragePermission, true);
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    h.Step(0.1);
    // The permission is there and the app has resumed, but the trip to the settings was used up by
    // the earlier resume, so this one does not look. The OK button then does.
    EXPECT_FALSE(GameStarted());
    ASSERT_TRUE(Tap("PermissionSettingsAlert", "OkButton"));
    EXPECT_TRUE(GameStarted());
}

TEST_F(PermissionRefused, ACampaignActionBeforeTheRouterExistsIsIgnored) {
    Launch();
    h.Step(0.2);
    ASSERT_NE(Root(), nullptr);
    // The explanation is still waiting for an answer, so the game has not started and there is no
    // router to hand a link to.
    ASSERT_EQ(Root()->deepLinkManager, nullptr);
    engine::Object* target = engine::Object::FindObjectByName(EngagementCallback::kObjectName);
    ASSERT_NE(target, nullptr);
    // The same action is sent twice, once straight to the callback object and once through the
    // engagement service, so both ways in have to cope without a router.
    EXPECT_TRUE(target->SendMessage(EngagementCallback::kCampaignAction, std::string(R"({"deepLink":"{\"t\":\"store_vip\"}"})")));
    platform::Services::Sandbox().engagement.InjectCampaignAction(Json{{"deepLink", R"({"t":"store_vip"})"}});
    h.Step(0.2);
    // The link is not saved for later either: nothing is left that could open the store once the
    // game starts.
    EXPECT_TRUE(Root()->payLoadData.empty());
    EXPECT_FALSE(GameStarted());
}

}  // namespace
