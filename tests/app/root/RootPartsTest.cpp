// The root object's smaller parts: the cloud service start, the Facebook activation on resume,
// the battle packs cleared by initialization, the persistence component and the permission entries.

#include <string>
#include <vector>

#include "app/startup/StartupFixture.h"
#include "app/root/DontDestroy.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "platform/Device.h"

namespace {

class RootParts : public StartupTest {
protected:
    // Returns null if initialization does not finish in time, so callers assert on the result
    // before using it. The root is fetched anew on each try because it may not exist yet when the
    // wait begins.
    GameManager* Initialized() {
        Launch();
        return Await([&] { return Root() && Root()->isInstalize; }) ? Root() : nullptr;
    }
};

TEST_F(RootParts, TheCloudServiceStartsWithTheConfiguredOptionsAndLogsAMissingDependency) {
    auto& push = platform::Services::Sandbox().push;
    std::vector<std::string> errors;
    // The sink writes into a local vector by reference. Setting an empty sink at the end of the
    // test detaches it before the vector goes out of scope.
    engine::Debug::SetSink([&errors](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    // Set before the launch, because the service is started during startup and reads the status
    // then.
    push.dependencyStatus = "missing";
    GameManager* root = Initialized();
    ASSERT_NE(root, nullptr);
    // The error has to contain the status itself, here the word "missing", and it may come some
    // time after initialization.
    ASSERT_TRUE(Await([&] {
        for (const auto& e : errors)
            if (e.find("missing") != std::string::npos) return true;
        return false;
    }));
    // The options are compared in the same run that reported the missing dependency, so they are
    // passed on in that case too.
    const auto init = push.Log().Last("Initialize");
    AppConfig* config = AppConfig::Instance();
    EXPECT_EQ(init.payload["appId"], config->cloudAppId);
    EXPECT_EQ(init.payload["projectId"], config->cloudProjectId);
    EXPECT_EQ(init.payload["apiKey"], config->cloudApiKey);
    EXPECT_EQ(init.payload["storageBucket"], config->cloudStorageBucket);
    EXPECT_GE(push.Log().Count("CheckDependencies"), 1u);
    // An available service writes nothing.
    errors.clear();
    push.dependencyStatus = "available";
    // Starts the service again on the same root. The errors were cleared just before, so only
    // messages from this second start are looked at.
    root->StartCloudService();
    // The absence of a message cannot be awaited, so the test gives the check a fixed time to
    // finish. Errors that do not mention "cloud" are tolerated.
    Settle(0.2);
    for (const auto& e : errors) EXPECT_EQ(e.find("cloud"), std::string::npos) << e;
    engine::Debug::SetSink({});
}

TEST_F(RootParts, ResumingActivatesTheFacebookServiceInitializingItFirstWhenNeeded) {
    GameManager* root = Initialized();
    ASSERT_NE(root, nullptr);
    auto& facebook = platform::Services::Sandbox().facebook;
    // Launching may already have activated the service, so later counts are compared with this one
    // and not with zero.
    const size_t activations = facebook.Log().Count("ActivateApp");
    root->OnPauseFacebookSettings(true);  // going away: nothing
    Settle(0.1);
    EXPECT_EQ(facebook.Log().Count("ActivateApp"), activations);
    root->OnPauseFacebookSettings(false);
    // The first resume has to initialize the service, so its activation may arrive later and is
    // awaited. The second resume below is checked without waiting.
    ASSERT_TRUE(Await([&] { return facebook.Log().Count("ActivateApp") == activations + 1; }));
    EXPECT_EQ(facebook.Log().Count("Initialize"), 1u);
    EXPECT_TRUE(facebook.IsInitialized());
    root->OnPauseFacebookSettings(false);  // already initialized: activates at once
    EXPECT_EQ(facebook.Log().Count("ActivateApp"), activations + 2);
    EXPECT_EQ(facebook.Log().Count("Initialize"), 1u);
}

TEST_F(RootParts, InitializeEmptiesTheBattlePacksJustBought) {
    GameManager* root = Initialized();
    ASSERT_NE(root, nullptr);
    // Two default entries stand in for bought packs. Initialize is then run a second time on a
    // root that has already finished its startup.
    root->packWarPacks.resize(2);
    root->Initialize();
    EXPECT_TRUE(root->packWarPacks.empty());
}

TEST_F(RootParts, AnObjectWithDontDestroySurvivesASceneChange) {
    GameManager* root = Initialized();
    ASSERT_NE(root, nullptr);
    // A Ref turns false once its object is destroyed, so it can be tested after the scene change,
    // when a raw pointer could dangle.
    engine::Ref<engine::Object> kept(engine::Object::Create("Kept"));
    kept->AddComponent<DontDestroy>();
    engine::Ref<engine::Object> dropped(engine::Object::Create("Dropped"));
    h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::LoginScene));
    h.Frame();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
}

TEST_F(RootParts, ThePermissionEntriesReachTheIntroFlow) {
    // API level 29 keeps the flow in play, since from 33 on it would be skipped. The refused
    // permission and the refusing dialog keep it from finishing.
    platform::Device::Info().operatingSystem = "Android OS 10 / API-29 (build)";
    platform::Services::Sandbox().android.SetGranted(StoragePermissionFlow::kStoragePermission, false);
    platform::Services::Sandbox().android.SetDialogAnswer(StoragePermissionFlow::kStoragePermission, false);
    // Launches without waiting for initialization, unlike the other tests here, because the flow
    // is examined while the permission is still refused.
    Launch();
    h.Step(0.2);
    GameManager* root = Root();
    ASSERT_NE(root, nullptr);
    auto* flow = engine::Object::FindObjectOfType<StoragePermissionFlow>(true);
    ASSERT_NE(flow, nullptr);
    auto& android = platform::Services::Sandbox().android;
    root->GoToAppDetails();
    EXPECT_TRUE(flow->isGoneToAppDetails);
    ASSERT_EQ(android.Log().Count("StartActivity"), 1u);
    // The arguments are logged in the order action, package URI, category, and the package name is
    // the one the device reports.
    EXPECT_EQ(android.Log().Last("StartActivity").args,
              (std::vector<std::string>{"android.settings.APPLICATION_DETAILS_SETTINGS",
                                        "package:" + platform::Device::Info().packageName,
                                        "android.intent.category.DEFAULT", "268435456"}));
    // The remaining entries are called on the same flow, and each is recognized by the flag it
    // leaves there. A refused answer passed to PermissionCallBack marks the alert as displayed.
    root->LoadPermissionPopUp();
    EXPECT_TRUE(flow->canCheckForPermission);
    root->PermissionCallBack(false);
    EXPECT_TRUE(flow->isPermissionAlertDisplayed);
}

}  // namespace
