/*
 * Runs the storage permission flow against a scripted Android sandbox and checks at which point
 * the game may start. The flow tests set the operating system string and the grant first, hang a
 * counter on startGame and then call Begin. Taps on the panels carry the flow on, while the
 * sandbox's call log, the stored PermissionCounter and the active panels show which branch it
 * took. The last test leaves the flow aside and checks the permission names handed to a plain
 * request.
 */
#include "app/permissions/AndroidPermission.h"
#include "app/permissions/AndroidPermissionManager.h"
#include "app/permissions/StoragePermissionFlow.h"
#include "platform/Device.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "app/screens/ShellFixture.h"

// The level is the number that follows a dash, so "Android OS 10 / API-29 (build)" gives 29 and
// not 10. A string without a dash, or with dashes but no digits behind them, gives 0, and "a-31-b"
// shows that the letters "API" are not required.
TEST(StoragePermissionTest, ApiLevelParse) {
    struct Case {
        const char* os;
        int level;
    };
    for (Case c : {Case{"Android OS 10 / API-29 (build)", 29}, Case{"Android OS 13 / API-33", 33}, Case{"Linux", 0},
                   Case{"x-y-z", 0}, Case{"a-31-b", 31}}) {
        EXPECT_EQ(StoragePermissionFlow::ApiLevel(c.os), c.level) << c.os;
    }
}

TEST_F(ShellTest, StoragePermissionDenyExplainAcceptSettingsResumeGrant) {
    auto& android = platform::Services::Sandbox().android;
    const char* storage = StoragePermissionFlow::kStoragePermission;
    platform::Device::Info().operatingSystem = "Android OS 10 / API-29";
    android.SetGranted(storage, false);
    // The system dialog will answer no, so the request made by Begin ends in a denial: the counter
    // reaches 1 and the explaining panel opens.
    android.SetDialogAnswer(storage, false);
    auto* flow = engine::Object::FindObjectOfType<StoragePermissionFlow>();
    ASSERT_NE(flow, nullptr);
    int started = 0;
    flow->startGame = [&] { ++started; };
    flow->Begin();
    h.Step(0.1);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("PermissionCounter"), 1);
    EXPECT_TRUE(h.Find("Canvas/TopCanvas/PermissionPanel")->ActiveSelf());
    // With the rationale off, the next denial leads to the settings alert. The test below keeps it
    // on and gets the denied alert instead.
    android.SetRationale(storage, false);
    ASSERT_TRUE(ui.Tap("Canvas/TopCanvas/PermissionPanel/Panel/AcceptButton"));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("PermissionCounter"), 2);
    EXPECT_TRUE(h.Find("Canvas/TopCanvas/PermissionSettingsAlert")->ActiveSelf());
    ASSERT_TRUE(ui.Tap("Canvas/TopCanvas/PermissionSettingsAlert/Panel/SettingsButton"));
    EXPECT_EQ(android.Log().Count("StartActivity"), 1u);
    // Changing the grant does not call startGame by itself; the game starts only after the pause,
    // resume and frame that follow.
    android.SetGranted(storage, true);
    EXPECT_EQ(started, 0);
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    h.Frame();
    EXPECT_EQ(started, 1);
}

TEST_F(ShellTest, StoragePermissionSecondDenialShowsTheDeniedPanel) {
    auto& android = platform::Services::Sandbox().android;
    const char* storage = StoragePermissionFlow::kStoragePermission;
    platform::Device::Info().operatingSystem = "Android OS 9 / API-28";
    android.SetGranted(storage, false);
    android.SetDialogAnswer(storage, false);
    android.SetRationale(storage, true);
    auto* flow = engine::Object::FindObjectOfType<StoragePermissionFlow>();
    int started = 0;
    flow->startGame = [&] { ++started; };
    flow->Begin();
    h.Step(0.1);
    ASSERT_TRUE(ui.Tap("Canvas/TopCanvas/PermissionPanel/Panel/AcceptButton"));
    h.Step(0.1);
    EXPECT_TRUE(h.Find("Canvas/TopCanvas/PermissionDeniedAlert")->ActiveSelf());
    // One request comes from Begin and one from the accept button.
    EXPECT_EQ(android.Log().Count("RequestPermissionWithAnswer"), 2u);
    // The answer must change before OK is tapped, so that the flow finds the permission granted
    // this time and starts the game.
    android.SetDialogAnswer(storage, true);
    ASSERT_TRUE(ui.Tap("Canvas/TopCanvas/PermissionDeniedAlert/Panel/OkButton"));
    h.Step(0.1);
    EXPECT_EQ(started, 1);
}

// The permission is still refused here, yet Begin calls startGame before it returns: no frame is
// stepped, no request is logged and the counter key is never written.
TEST_F(ShellTest, StoragePermissionIsSkippedFromApiLevel33) {
    platform::Services::Sandbox().android.SetGranted(StoragePermissionFlow::kStoragePermission, false);
    platform::Device::Info().operatingSystem = "Android OS 13 / API-33";
    auto* flow = engine::Object::FindObjectOfType<StoragePermissionFlow>();
    int started = 0;
    flow->startGame = [&] { ++started; };
    flow->Begin();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(platform::Services::Sandbox().android.Log().Count("RequestPermissionWithAnswer"), 0u);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("PermissionCounter"));
}

TEST_F(ShellTest, APermissionRequestNamesEveryPermissionInOrder) {
    AndroidPermissionManager::RequestPermissions({&AndroidPermission::ACCESS_FINE_LOCATION, &AndroidPermission::CAMERA});
    auto call = platform::Services::Sandbox().android.Log().Last("RequestPermissions");
    EXPECT_EQ(call.args, (std::vector<std::string>{"android.permission.ACCESS_FINE_LOCATION", "android.permission.CAMERA"}));
    // The total is pinned, so adding or removing a permission means changing this number too.
    EXPECT_EQ(AndroidPermission::All().size(), 138u);
    // These two values lack the usual "android.permission." prefix, so a value cannot be built
    // from the constant's name alone.
    EXPECT_EQ(AndroidPermission::SET_ALARM.permissionValue, "com.android.alarm.permission.SET_ALARM");
    EXPECT_EQ(AndroidPermission::READ_VOICEMAIL.permissionValue, "com.android.voicemail.permission.READ_VOICEMAIL");
}
