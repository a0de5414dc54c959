// The whole app on the real rooms service: MQTT against a mosquitto broker and
// the local backend's matching service, both started for the test.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/util/SpinnerHold.h"
#include "app/util/Timer.h"
#include "battle/BattleRoomController.h"
#include "battle/LobbyUI.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarLockedCardView.h"
#include "battle/PackwarUserbattleView.h"
#include "battle/PackwarsViewController.h"
#include "model/AppConfig.h"
#include "platform/services/MqttRoomService.h"
#include "platform/services/Services.h"
#include "support/DemoJourney.h"
#include "support/RoomTable.h"
#include "support/RoomsBroker.h"
#include "tools/backend/BackendState.h"
#include "tools/backend/MatchingService.h"

namespace {

class BattleOnTheBroker : public test::DemoJourney {
protected:
    void SetUp() override {
        DemoJourney::SetUp();
        ASSERT_TRUE(broker.Running()) << broker.Error();
        backend::MatchingService::Options o;
        o.port = broker.Port();
        o.username = test::RoomsBroker::kMatcherUser;
        o.password = broker.MatcherPassword();
        matcher = std::make_unique<backend::MatchingService>(backend::MatchingService::ForBackend(*server, o));
        std::string error;
        ASSERT_TRUE(matcher->Start(&error)) << error;
        ASSERT_TRUE(Await([&] { return matcher->Connected(); }, 10));
        platform::Services::UseRooms(std::make_unique<platform::MqttRoomService>());
    }
    void TearDown() override {
        if (matcher) matcher->Stop();
        DemoJourney::TearDown();
    }
    static PackwarsViewController* Screen() { return PackwarsViewController::instance(); }
    std::string Pack(const std::string& userId, const std::string& kind = "bp_free") {
        std::string id = backend::BackendState::NewId();
        server->WithState([&](backend::BackendState& state) { state.battlePacks.push_back({id, userId, kind, "", 1, 0, {}}); });
        return id;
    }
    bool Run(const std::function<bool()>& until, double seconds = 30) { return h.RunUntilReal(until, seconds, 0.1); }

    test::RoomsBroker broker;
    std::unique_ptr<backend::MatchingService> matcher;
};

TEST_F(BattleOnTheBroker, TheAppConnectsWithItsSessionAndWaitsAloneInARoomOfItsPacksKind) {
    ASSERT_TRUE(StartHome());
    ASSERT_TRUE(OpenScene(SceneType::PackwarScene, [&] {
        PackwarUserbattleView* landing = Screen() ? Screen()->landing.Get() : nullptr;
        return landing && landing->isBattleEnabled && SpinnerHold::Count() == 0;
    }));
    AppConfig::Instance()->roomServiceAddress = broker.Address();
    PackDetail pack;
    pack.pmId = "bp_free";
    pack.pId = Pack(test::DemoBackend::kDemoUserId);
    test::RoomEvents app(platform::Services::Rooms());
    BattleRoomManager::roomController()->Init(pack);
    LobbyUI* lobby = Screen()->lobby.Get();
    ASSERT_TRUE(Run([&] { return lobby->wait_timer != nullptr; })) << "the app waits alone in its room";
    EXPECT_TRUE(app.Has("joinRandomFailed:32760")) << "no room of its kind yet: it made one";
    const std::vector<backend::MatchingService::RoomInfo> rooms = matcher->Rooms();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].userIds, std::vector<std::string>{test::DemoBackend::kDemoUserId}) << "the session the service verified";
    EXPECT_EQ(rooms[0].properties.at("PackId"), "bp_free");
    Screen()->LoadLandingScreen();
}

}  // namespace
