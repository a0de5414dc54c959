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
    // The order matters: the base fixture brings up the backend that ForBackend takes, the broker
    // gives the port and password the matcher logs in with, and the app's rooms service is swapped
    // last. If a step fails, its assertion ends the setup before the app is given the MQTT
    // service.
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
        // Start returning true does not yet mean a session with the broker, so the setup waits for
        // Connected() before a player can ask for a room.
        ASSERT_TRUE(Await([&] { return matcher->Connected(); }, 10));
        platform::Services::UseRooms(std::make_unique<platform::MqttRoomService>());
    }
    // GoogleTest runs this even when SetUp failed, so matcher may still be null here. Both clients
    // stop before the base fixture is torn down.
    void TearDown() override {
        guest.Disconnect();
        if (matcher) matcher->Stop();
        DemoJourney::TearDown();
    }
    static PackwarsViewController* Screen() { return PackwarsViewController::instance(); }
    // The battle screen, the app pointed at the broker, and a pack of the demo user's to play.
    void OpenOnTheBroker(PackDetail& pack) {
        // A failed ASSERT here only returns from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(StartHome());
        ASSERT_TRUE(OpenScene(SceneType::PackwarScene, [&] {
            PackwarUserbattleView* landing = Screen() ? Screen()->landing.Get() : nullptr;
            return landing && landing->isBattleEnabled && SpinnerHold::Count() == 0;
        }));
        AppConfig::Instance()->roomServiceAddress = broker.Address();
        pack.pmId = "bp_free";
        pack.pId = Pack(test::DemoBackend::kDemoUserId);
    }
    // Puts the record straight into the backend's state, with no purchase request. Each call makes
    // a new id, so one user can hold several packs of a kind.
    std::string Pack(const std::string& userId, const std::string& kind = "bp_free") {
        std::string id = backend::BackendState::NewId();
        server->WithState([&](backend::BackendState& state) { state.battlePacks.push_back({id, userId, kind, "", 1, 0, {}}); });
        return id;
    }
    // Short frames: the wait for an opponent runs on game time while the broker answers in real time.
    bool Run(const std::function<bool()>& until, double seconds = 30) {
        // The guest is a separate client that the app's frames do not serve, so it is polled
        // before each check of the condition.
        return h.RunUntilReal([&] {
            guest.Poll();
            return until();
        }, seconds, 0.02);
    }

    // Members are destroyed in reverse order: the guest, then the matcher, then the broker they
    // both talk to. Keep the broker first.
    test::RoomsBroker broker;
    std::unique_ptr<backend::MatchingService> matcher;
    platform::MqttRoomService guest;  // the second player, another client of the broker
};

TEST_F(BattleOnTheBroker, TheAppConnectsWithItsSessionAndWaitsAloneInARoomOfItsPacksKind) {
    PackDetail pack;
    ASSERT_NO_FATAL_FAILURE(OpenOnTheBroker(pack));
    // The recorder is attached before Init, so the failed join at the very start of matchmaking is
    // caught too.
    test::RoomEvents app(platform::Services::Rooms());
    BattleRoomManager::roomController()->Init(pack);
    LobbyUI* lobby = Screen()->lobby.Get();
    ASSERT_TRUE(Run([&] { return lobby->wait_timer != nullptr; })) << "the app waits alone in its room";
    EXPECT_TRUE(app.Has("joinRandomFailed:32760")) << "no room of its kind yet: it made one";
    // The room list comes from the matching service and not from the app, so it shows which user
    // and pack kind the service itself has on record.
    const std::vector<backend::MatchingService::RoomInfo> rooms = matcher->Rooms();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].userIds, std::vector<std::string>{test::DemoBackend::kDemoUserId}) << "the session the service verified";
    EXPECT_EQ(rooms[0].properties.at("PackId"), "bp_free");
    Screen()->LoadLandingScreen();
}

TEST_F(BattleOnTheBroker, AGuestWithAPackOfTheSameKindIsSeatedLoadedAndMadeTheSecondPlayerByTheBackend) {
    constexpr const char* kGuest = "5f1a0c0de0000000000000b1";
    PackDetail pack;
    ASSERT_NO_FATAL_FAILURE(OpenOnTheBroker(pack));
    // The guest needs a pack of its own in the backend: its id goes into the player properties and
    // is compared with the battle's second pack at the end.
    const std::string guestPack = Pack(kGuest);
    test::RoomEvents seen(guest);
    ASSERT_TRUE(guest.Connect({broker.Address(), "qorv-battles", "seed-guest-token", 5}));
    ASSERT_TRUE(Run([&] { return guest.IsConnectedAndReady(); }, 10));
    guest.SetLocalPlayerProperties({{"Nickname", "Visitor"}, {"UserId", kGuest}, {"ProfilePic", ""}, {"PackId", guestPack}});
    // The wait runs on the test clock; under load the broker's real-time answers may take many frames.
    BattleRoomManager::roomController()->wait_time = 600;
    // The app enters first and is alone when the guest joins, which makes the app the master that
    // loads the room and creates the battle.
    BattleRoomManager::roomController()->Init(pack);
    ASSERT_TRUE(Run([&] { return Screen()->lobby->wait_timer != nullptr; }, 10)) << "the app waits alone in its room";
    ASSERT_TRUE(guest.JoinRandomRoom({{"PackId", "bp_free"}}, 2));
    ASSERT_TRUE(Run([&] { return seen.Has("call:LoadRoom[]"); })) << "the master loads the room for both";
    // Matched by its beginning, because the battle id that follows the name is not known
    // beforehand.
    ASSERT_TRUE(Run([&] { return !seen.Starting("call:SendBattleIdToClient").empty(); })) << BackendLog("/packwar");
    PackwarGameController* game = Screen()->gameController.Get();
    EXPECT_TRUE(game->IsMasterClient());
    EXPECT_TRUE(game->isBattleInPVP);
    server->WithState([&](backend::BackendState& state) {
        ASSERT_EQ(state.battles.size(), 1u);
        EXPECT_EQ(state.battles[0].userTwoId, kGuest) << "the partner the service seated";
        EXPECT_EQ(state.battles[0].userTwoPackId, guestPack) << "with the pack it verified";
    });
    // The guest goes: the app plays on against the bot.
    guest.Disconnect();
    ASSERT_TRUE(Run([&] { return game->isBotPlaying; }, 30));
    Screen()->LoadLandingScreen();
}

}  // namespace
