// The one wiring function: what the composition root connects, and a second root object
// (a reloaded intro scene) leaving the first one's connections in place.

#include <string>

#include "app/deeplinks/NotificationManager.h"
#include "app/root/ShellWiring.h"
#include "app/screens/ShellRoot.h"
#include "app/startup/StartupFixture.h"
#include "app/vip/VIPManager.h"
#include "engine/Object.h"
#include "net/ShellHooks.h"

namespace {

class ShellWiring : public StartupTest {
protected:
    // Waits for the root object to report that it is initialized, not merely for it to exist.
    // Gives null when that doesn't happen in time, so callers check the result first.
    GameManager* Initialized() {
        Launch();
        return Await([&] { return Root() && Root()->isInstalize; }) ? Root() : nullptr;
    }
    static void IntentPayload(const std::string& payload) {
        platform::Services::Sandbox().android.SetIntentExtra(NotificationManager::kPayloadExtra, payload);
    }
};

TEST_F(ShellWiring, TheAppsRootObjectAndItsServicesAreConnected) {
    GameManager* root = Initialized();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ShellRoot::VIPTimer(), root->vipManager.Get());
    EXPECT_EQ(ShellRoot::Controller(), root->sceneController.get());
    // The region is set after the wiring is done, so the hook must read it from the root object at
    // the time of the call.
    root->region = "Deutsch";
    EXPECT_EQ(API::ShellHooks::Current().region(), "Deutsch");
    // The push service made beside the root object keeps its payload on the root object.
    IntentPayload(R"({"t":"store_coins"})");
    NotificationManager::Instance()->DidLaunchedFromRemoteNotification();
    EXPECT_EQ(root->payLoadData, R"({"t":"store_coins"})");
}

TEST_F(ShellWiring, ASecondRootObjectLeavesTheFirstConnectedAndItsServicesServeTheFirst) {
    GameManager* first = Initialized();
    ASSERT_NE(first, nullptr);
    auto* second = engine::Object::Create("GameManager")->AddComponent<GameManager>();
    auto* push = engine::Object::Create("SecondPush")->AddComponent<NotificationManager>();
    ShellServices services;
    services.push = push;
    // Wires the second root together with its own push service. The root must be turned away while
    // the service is still connected, to the first root.
    WireShell(second, services);
    // Gives the new components a frame to run their own start code, which must not take over the
    // connections either.
    h.Frame();
    EXPECT_EQ(Root(), first);
    EXPECT_EQ(ShellRoot::VIPTimer(), first->vipManager.Get());
    first->region = "Italiano";
    EXPECT_EQ(API::ShellHooks::Current().region(), "Italiano");
    IntentPayload(R"({"t":"store_packs"})");
    // Called on the second service, yet the payload has to arrive at the first root object.
    push->DidLaunchedFromRemoteNotification();
    EXPECT_EQ(first->payLoadData, R"({"t":"store_packs"})");
}

TEST_F(ShellWiring, AServiceNobodyConnectedKeepsNothingAndTakesTheIntentOnce) {
    auto* push = engine::Object::Create("LonePush")->AddComponent<NotificationManager>();
    IntentPayload(R"({"t":"store_packs"})");
    push->DidLaunchedFromRemoteNotification();
    // Coming back from a pause is another moment at which the intent may be read. With no root
    // connected, the payload must be gone from the intent and both calls must pass without harm.
    push->OnApplicationPause(false);
    EXPECT_FALSE(platform::Services::Sandbox().android.GetIntentStringExtra(NotificationManager::kPayloadExtra));
}

}  // namespace
