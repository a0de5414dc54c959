/*
 * Tests the services around the screens: sound playback, analytics and the Android permission
 * requests. All tests but the API level parse run on ShellTest and check effects from outside,
 * through the recording audio device, the sandbox's call logs, PlayerPrefs and the panels in the
 * scene. The storage permission tests set the device's state and answers before the flow begins,
 * then follow it to the point where the game starts. The sound tests set or delete the Sound
 * preference first, because playback depends on it.
 */
#include "app/sound/ATSoundManager.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/AnalyticsVocabulary.h"
#include "app/permissions/AndroidPermission.h"
#include "app/permissions/AndroidPermissionManager.h"
#include "app/permissions/StoragePermissionFlow.h"
#include <set>

#include "engine/audio/AudioSource.h"
#include "model/account/UserRecords.h"
#include "platform/Device.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "ShellFixture.h"

TEST_F(ShellTest, SoundFollowsThePreferenceAndBusySourcesGetTheirOwnObject) {
    // With the preference at 0, nothing reaches the audio device.
    platform::PlayerPrefs::SetInt("Sound", 0);
    sounds.PlaySound(ESoundEffect::button_tap);
    EXPECT_EQ(audio->PlayCount("button_tap"), 0);
    platform::PlayerPrefs::SetInt("Sound", 1);
    auto* shared = engine::Object::Create("Shared")->AddComponent<engine::AudioSource>();
    sounds.commonAudioSource = shared;
    sounds.PlaySound(ESoundEffect::button_tap);
    // The first tap occupies the shared source, so the second gets an object of its own, named
    // after the clip. That object goes away once the clip has ended, which the 0.3 s step covers.
    sounds.PlaySound(ESoundEffect::button_tap);
    EXPECT_EQ(audio->PlayCount("button_tap"), 2);
    EXPECT_NE(h.Find("Audio: button_tap"), nullptr);
    h.Step(0.3);
    EXPECT_EQ(h.Find("Audio: button_tap"), nullptr);
    sounds.PlaySound(ESoundEffect::store_pack_card_closing);
    sounds.PlaySound(static_cast<ESoundEffect>(40));
    // The two entries are the two taps, so neither of the calls just above played anything.
    EXPECT_EQ(audio->entries.size(), 2u);

    auto clip = sounds.GetAudioClip(ESoundEffect::tab_tap);
    // The sound runs on a source other than the one passed in, so a caller has to keep the
    // returned pointer to control it.
    engine::AudioSource* loop = ATSoundManager::Instance().PlaySound(shared, clip, true, 0);
    EXPECT_NE(loop, shared);
    h.Step(1.0);
    EXPECT_TRUE(loop->IsPlaying());
    ATSoundManager::Instance().PauseAllSound();
    EXPECT_FALSE(loop->IsPlaying());
    ATSoundManager::Instance().ResumeAllSound();
    EXPECT_TRUE(loop->IsPlaying());
    // Stops by clip, not by source: whoever knows the clip can silence the source that plays it.
    ATSoundManager::Instance().Stop(clip);
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(ShellTest, AnalyticsSendsTrimmedNamesAndTypedParametersInOrder) {
    // The spaces around the name are cut off. Values keep their JSON type, so the text "True"
    // stays quoted while the bool true does not. The parameters also keep the caller's order: a
    // sorted object would put SelectBy before isGuestUser.
    AnalyticsManager::FireAnalyticsEvent("  Pack ", {{"PackName", "Gold"}, {"Price", 250}, {"isGuestUser", "True"},
                                                     {"isFeatured", true}, {"SelectBy", std::vector<std::string>{"a"}}});
    auto call = platform::Services::Sandbox().engagement.Log().Last("TrackEvent");
    ASSERT_EQ(call.args.size(), 1u);
    EXPECT_EQ(call.args[0], "Pack");
    EXPECT_EQ(platform::DumpJson(call.payload),
              R"({"PackName":"Gold","Price":250,"isGuestUser":"True","isFeatured":true,"SelectBy":["a"]})");
    AnalyticsManager::FireAnalyticsEvent("RedeemCode");
    EXPECT_EQ(platform::DumpJson(platform::Services::Sandbox().engagement.Log().Last("TrackEvent").payload), "{}");

    UserDetailsResponseModel user;
    user.user_id = "u1";
    user.nick_name = "kim";
    user.score.level = 4;
    // With the three flags false the user counts as a guest: the ID goes out as an empty string
    // although the record holds u1, while the level is still sent.
    AnalyticsManager::FireUserInfo(user, "tok", false, false, false, "German");
    auto guest = platform::Services::Sandbox().engagement.Log().Last("SetUserInfo").payload;
    EXPECT_EQ(guest["appuID"], "");
    EXPECT_EQ(guest["isGuestUser"], "YES");
    EXPECT_EQ(guest["level"], 4);
    EXPECT_EQ(guest.begin().key(), "appuID");
    // With the first two flags true, the same record goes out with its ID and as VIP.
    AnalyticsManager::FireUserInfo(user, "tok", true, true, false, "German");
    auto registered = platform::Services::Sandbox().engagement.Log().Last("SetUserInfo").payload;
    EXPECT_EQ(registered["appuID"], "u1");
    EXPECT_EQ(registered["isVip"], "YES");
    EXPECT_EQ(registered["language"], "German");
}

// ApiLevel works on the text alone, so this test needs no fixture. In these cases the level is the
// number directly after the first dash: "API-29 (build)" gives 29, and the text behind the number
// is ignored. Without a dash, or with no digits after it, the result is 0.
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

// Walks the path from a denial over the explanation panel and the system settings back to the app.
// The game must start only at the very end, so started is checked both before and after the
// resume.
TEST_F(ShellTest, StoragePermissionDenyExplainAcceptSettingsResumeGrant) {
    auto& android = platform::Services::Sandbox().android;
    const char* storage = StoragePermissionFlow::kStoragePermission;
    platform::Device::Info().operatingSystem = "Android OS 10 / API-29";
    android.SetGranted(storage, false);
    android.SetDialogAnswer(storage, false);
    auto* flow = engine::Object::FindObjectOfType<StoragePermissionFlow>();
    ASSERT_NE(flow, nullptr);
    int started = 0;
    flow->startGame = [&] { ++started; };
    flow->Begin();
    h.Step(0.1);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("PermissionCounter"), 1);
    EXPECT_TRUE(h.Find("Canvas/TopCanvas/PermissionPanel")->ActiveSelf());
    // On Android, no rationale after a denial means that the system will not ask again. The accept
    // button therefore leads to the settings alert and not to another dialog.
    android.SetRationale(storage, false);
    ASSERT_TRUE(ui.Tap("Canvas/TopCanvas/PermissionPanel/Panel/AcceptButton"));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("PermissionCounter"), 2);
    EXPECT_TRUE(h.Find("Canvas/TopCanvas/PermissionSettingsAlert")->ActiveSelf());
    ASSERT_TRUE(ui.Tap("Canvas/TopCanvas/PermissionSettingsAlert/Panel/SettingsButton"));
    EXPECT_EQ(android.Log().Count("StartActivity"), 1u);
    // The grant happens outside the app, and the flow does not act on it by itself: started is
    // still 0 until the app resumes.
    android.SetGranted(storage, true);
    EXPECT_EQ(started, 0);
    // Pausing and resuming imitates the trip to the settings screen; on the return the flow finds
    // the permission granted and starts the game.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    h.Frame();
    EXPECT_EQ(started, 1);
}

TEST_F(ShellTest, SoundDetails) {
    auto& player = ATSoundManager::Instance();
    // With no stored preference, a source is still created for the sound.
    platform::PlayerPrefs::DeleteKey("Sound");
    auto clip = sounds.GetAudioClip(ESoundEffect::level_Up);
    // With a delay the source lives for the delay plus one clip length, even though the third
    // argument is true, as it was for the sound that went on until stopped in the first sound
    // test. The two steps below check 0.05 s on either side of that end.
    engine::AudioSource* delayed = player.PlaySound(nullptr, clip, true, 2.0f);
    engine::Ref<engine::AudioSource> ref(delayed);
    EXPECT_EQ(delayed->GetObject()->Name(), "Audio: level_Up");
    h.Step(2.0 + clip->length - 0.05);
    EXPECT_TRUE(ref);
    h.Step(0.1);
    EXPECT_FALSE(ref);

    player.LoadAudioClipToList("battle_lobby_music");
    player.LoadAudioClipToList("battle_lobby_music");
    // An empty name and an unknown one must not make the load fail.
    player.LoadAudioClipToList(std::vector<std::string>{"", "no_such_clip"});
    size_t listed = 0;
    for (const auto& [key, c] : player.SoundList()) listed += key == "battle_lobby_music";
    EXPECT_EQ(listed, 1u);
    // The player is a singleton, so the entry is taken out again and does not reach other tests.
    // PlayMusic below still finds the clip by its name.
    player.RemoveAudioClipFromList("battle_lobby_music");

    player.Stop(sounds.GetAudioClip(ESoundEffect::card_scroll));  // nobody plays it
    platform::PlayerPrefs::SetInt("Sound", 0);
    auto* music = engine::Object::Create("Music")->AddComponent<engine::AudioSource>();
    player.PlayMusic(music, "battle_lobby_music", false);
    EXPECT_FALSE(music->IsPlaying());
    platform::PlayerPrefs::SetInt("Sound", 1);
    player.PlayMusic(music, "battle_lobby_music", true);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->loop);
    player.Stop("battle_lobby_music");
    EXPECT_FALSE(music->IsPlaying());
}

// The rationale stays available here, so the second denial leads to the denied panel and not to
// the settings alert. Its OK button asks once more, and the changed answer then starts the game.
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
    android.SetDialogAnswer(storage, true);
    ASSERT_TRUE(ui.Tap("Canvas/TopCanvas/PermissionDeniedAlert/Panel/OkButton"));
    h.Step(0.1);
    EXPECT_EQ(started, 1);
}

TEST_F(ShellTest, StoragePermissionIsSkippedFromApiLevel33) {
    // The permission is withheld, yet the game starts, because at level 33 the flow does not ask
    // for it. startGame is called within Begin, so no frame is needed, and the denial counter is
    // not even created.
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
    EXPECT_EQ(AndroidPermission::All().size(), 138u);
    // Some values do not begin with android.permission, so a value cannot be built from the
    // constant's name and one fixed prefix.
    EXPECT_EQ(AndroidPermission::SET_ALARM.permissionValue, "com.android.alarm.permission.SET_ALARM");
    EXPECT_EQ(AndroidPermission::READ_VOICEMAIL.permissionValue, "com.android.voicemail.permission.READ_VOICEMAIL");
}

TEST_F(ShellTest, VocabularyNamesReachTheServiceUnchanged) {
    AnalyticsManager::FirePage(AnalyticsPages::CONTACT_SUPPORT);
    // The constant's name and its text differ where the text has a character that an identifier
    // cannot hold: WinPercent is sent as Win%, and CONTACT_SUPPORT is sent with a slash.
    AnalyticsManager::FirePage(AnalyticsPages::PackBattle_Leaderboard_WinPercent);
    AnalyticsManager::FireActivity(AnalyticsActivities::tradeInitiate);
    // A reference to the live log, so the Terminate call made further down shows up in it as well.
    const auto& log = platform::Services::Sandbox().engagement.Log();
    auto pages = log.Calls("TrackPageView");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].args, (std::vector<std::string>{"CONTACT/SUPPORT", "{}"}));
    EXPECT_EQ(pages[1].args, (std::vector<std::string>{"PackBattle_Leaderboard_Win%", "{}"}));
    EXPECT_EQ(log.Last("ShowActivity").args, (std::vector<std::string>{"tradeInitiate", "-1"}));
    // A set drops repeats, so its size falls below the list's when two constants share a text:
    // three names with one repeat give 2 against 3.
    auto distinct = [](const auto& names) {
        std::set<std::string> seen(std::begin(names), std::end(names));
        return seen.size() == std::size(names);
    };
    EXPECT_TRUE(distinct(AnalyticsEvents::All));
    EXPECT_TRUE(distinct(AnalyticsPages::All));
    EXPECT_TRUE(distinct(AnalyticsActivities::All));
    AnalyticsManager::EngagementTerminate();
    EXPECT_EQ(log.Count("Terminate"), 1u);
}
