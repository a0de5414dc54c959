/*
 * Runs the room service sandbox on the test clock, first through a shared table of scenarios and
 * then through cases of its own. An adapter turns the table's steps into sandbox calls: a peer is
 * scripted, added, and then told to join, send, leave or vanish, while the app's side goes through
 * the ordinary service interface. The other room cases script a refusal, a drop or a peer's
 * timetable, let the harness advance time, and compare the event lines a recorder collected.
 */
#include <gtest/gtest.h>

#include "platform/services/RoomWire.h"
#include "platform/services/Services.h"
#include "support/CaseName.h"
#include "support/Harness.h"
#include "support/RoomTable.h"

using namespace platform;

namespace {

// The table's world played by the sandbox's scripted peers, on the test clock.
class SandboxWorld : public test::RoomWorld {
public:
    // Members initialise in declaration order, so the harness is up before the sandbox reference
    // below is bound.
    test::Harness h;
    RoomServiceSandbox& rooms = Services::Sandbox().rooms;

    RoomService& App() override { return Services::Rooms(); }
    RoomConnectSettings AppSettings() override { return {"", "qorv-test", "session", 5}; }
    std::string AppUserId() override { return "app-user"; }
    int HostingPeer(const std::string& nickname, const std::string& kind) override {
        // The peer's own PackId stays "pack-" plus the nickname, while the room it hosts gets kind
        // as its PackId.
        RoomPeerScript p = Script(nickname);
        p.hostsRoom = RoomProperties{{"PackId", kind}};
        return rooms.AddPeer(p);
    }
    int JoiningPeer(const std::string& nickname) override { return rooms.AddPeer(Script(nickname)); }
    void PeerJoinsApp(int peer, const std::string&) override { rooms.PeerJoin(peer); }
    void PeerSends(int peer, const ScriptedCall& call) override { rooms.PeerSend(peer, call); }
    void PeerLeaves(int peer) override { rooms.PeerLeave(peer); }
    void PeerIsLost(int peer) override { rooms.PeerLose(peer); }
    // The peer argument is ignored: the result covers what all scripted peers received, as the
    // second logged argument followed by the payload in JSON.
    std::vector<std::string> PeerGot(int) override {
        std::vector<std::string> out;
        for (const ServiceCall& c : rooms.Log().Calls("PeerReceived")) out.push_back(c.args[1] + DumpJson(c.payload));
        return out;
    }
    // Rebuilds the id that Script gave out. This holds while AddPeer numbers peers from 0 in the
    // order they are added and each Script result goes to one AddPeer, so the third peer is handle
    // 2 and "user-2".
    std::string PeerUserId(int peer) override { return "user-" + std::to_string(peer); }
    void CauseDrop(RoomDisconnectCause cause) override { rooms.Drop(cause); }
    bool RunUntil(const std::function<bool()>& pred, double seconds) override { return h.RunUntil(pred, seconds); }
    // Derived from the sandbox's own constant, so a change there moves the limit too; a constant
    // of 2 would give 11.
    double LossBound() override { return 5 * RoomServiceSandbox::kLossAfterKeepAlives + 1; }

private:
    RoomPeerScript Script(const std::string& nickname) {
        RoomPeerScript p;
        p.name = nickname;
        p.properties = {{"Nickname", nickname}, {"UserId", "user-" + std::to_string(next_++)}, {"PackId", "pack-" + nickname}};
        return p;
    }
    int next_ = 0;
};

class RoomTableOnSandbox : public ::testing::TestWithParam<test::RoomScenario> {};

TEST_P(RoomTableOnSandbox, Plays) {
    SandboxWorld world;
    test::PlayRoomScenario(world, GetParam());
}

// Makes one test per table entry. googletest needs the generated names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, RoomTableOnSandbox, ::testing::ValuesIn(test::AllRoomScenarios()),
                         [](const auto& info) { return test::RoomScenarioName(info.param); });

class RoomSandboxTest : public ::testing::Test {
protected:
    test::Harness h;
    RoomServiceSandbox& rooms = Services::Sandbox().rooms;
    test::RoomEvents ev{rooms};

    // A failed assert returns from this helper alone, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise the test would run on without a connection.
    void Ready() {
        ASSERT_TRUE(rooms.Connect({"", "qorv-test", "secret-token", 5}));
        ASSERT_TRUE(h.RunUntil([&] { return rooms.IsConnectedAndReady(); }, 1));
    }
};

TEST_F(RoomSandboxTest, RefusalsAtOnceAndThroughCallbacks) {
    // With one argument the refusal shows in the call's own return value. It is used up by that
    // call, so the Connect inside Ready succeeds.
    rooms.RefuseNext(RoomOperation::Connect);
    EXPECT_FALSE(rooms.Connect({"", "qorv-test", "secret-token", 5}));
    ASSERT_NO_FATAL_FAILURE(Ready());
    rooms.RefuseNext(RoomOperation::JoinRandom);
    EXPECT_FALSE(rooms.JoinRandomRoom({{"PackId", "k"}}, 2));
    // Passing false moves the refusal to the callback: CreateRoom returns true and the failure
    // arrives as an event once time advances.
    rooms.RefuseNext(RoomOperation::CreateRoom, false);
    ASSERT_TRUE(rooms.CreateRoom("12", {}));
    ASSERT_TRUE(h.RunUntil([&] { return !ev.Starting("createRoomFailed").empty(); }, 1));
    EXPECT_EQ(ev.Starting("createRoomFailed"), std::vector<std::string>{"createRoomFailed:32766"});
    EXPECT_FALSE(rooms.InRoom());
    // A retry with a fresh name goes through.
    ASSERT_TRUE(rooms.CreateRoom("13", {}));
    ASSERT_TRUE(h.RunUntil([&] { return ev.Has("joined"); }, 1));
    // The session token never reaches the log.
    for (const ServiceCall& c : rooms.Log().Calls())
        for (const std::string& a : c.args) EXPECT_EQ(a.find("secret-token"), std::string::npos);
}

TEST_F(RoomSandboxTest, ScriptedPeerJoinsAnswersAndLeavesOnTime) {
    std::string error;
    ASSERT_TRUE(rooms.LoadScript(R"({"peers":[{"name":"Rival","properties":{"Nickname":"Rival","UserId":"u9"},
        "joinAfter":3,"leaveAfter":4,
        "answers":{"CheckTurnCompletionAtMaster":[{"name":"IsMasterCompletedTurn","target":"others","args":[false]}]},
        "sends":[{"after":1,"name":"OnApplicationForeground","target":"othersBuffered","args":[9,2,true]}]}]})",
                                 &error))
        << error;
    ASSERT_NO_FATAL_FAILURE(Ready());
    ASSERT_TRUE(rooms.CreateRoom("77", {}));
    // The peer is due at 3, so at 2.9 the app is still alone; the next wait reaches 3.4.
    h.Step(2.9);
    EXPECT_EQ(rooms.PlayerCount(), 1);
    ASSERT_TRUE(h.RunUntil([&] { return ev.Has("entered:u9:Rival"); }, 0.5));
    ASSERT_TRUE(rooms.Rpc("CheckTurnCompletionAtMaster", RpcTarget::Others));
    ASSERT_TRUE(h.RunUntil([&] { return ev.Has("call:IsMasterCompletedTurn[false]"); }, 0.5));
    ASSERT_TRUE(h.RunUntil([&] { return ev.Has("call:OnApplicationForeground[9,2,true]"); }, 1.5));
    ASSERT_TRUE(h.RunUntil([&] { return ev.Has("left:u9"); }, 3.5));
    EXPECT_EQ(rooms.PlayerCount(), 1);
}

TEST_F(RoomSandboxTest, UnreadableScriptsChangeNothing) {
    // Added before the bad scripts, so a failed load that cleared the peers would show when handle
    // 0 joins at the end.
    rooms.AddPeer({});
    // The texts go wrong at different depths: no JSON at all, the wrong top-level type, peers as
    // an object, and a bad send inside a peer.
    for (const char* text : {"", "[]", R"({"peers":{}})", R"({"peers":[{"sends":[{"name":"X","args":[1.5]}]}]})",
                             R"({"peers":[{"sends":[{"name":"X","target":"everyone"}]}]})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(rooms.LoadScript(text));
    }
    ASSERT_NO_FATAL_FAILURE(Ready());
    ASSERT_TRUE(rooms.CreateRoom("1", {}));
    rooms.PeerJoin(0);
    EXPECT_EQ(rooms.PlayerCount(), 2);
}

TEST_F(RoomSandboxTest, AClosedRoomTakesNoOneAndTheAppCanBeDroppedOrMadeMaster) {
    const int a = rooms.AddPeer({});
    ASSERT_NO_FATAL_FAILURE(Ready());
    ASSERT_TRUE(rooms.CreateRoom("5", {}));
    rooms.HideAndCloseRoom();
    rooms.PeerJoin(a);
    EXPECT_EQ(rooms.PlayerCount(), 1);
    EXPECT_EQ(rooms.Log().Count("PeerRefused"), 1u);
    rooms.Drop(RoomDisconnectCause::Kicked);
    ASSERT_TRUE(h.RunUntil([&] { return ev.Has("disconnected:Kicked"); }, 1));
    EXPECT_FALSE(EndsTheBattle(RoomDisconnectCause::Kicked));
    EXPECT_FALSE(EndsTheBattle(RoomDisconnectCause::DisconnectByClientLogic));
    EXPECT_FALSE(rooms.Rpc("LoadRoom", RpcTarget::All));
}

TEST_F(RoomSandboxTest, DisconnectAskedForLeavesTheRoomFirst) {
    ASSERT_NO_FATAL_FAILURE(Ready());
    ASSERT_TRUE(rooms.CreateRoom("5", {}));
    ASSERT_TRUE(h.RunUntil([&] { return ev.Has("joined"); }, 1));
    rooms.Disconnect();
    // The state flips at once, while the events still need the clock to advance.
    EXPECT_FALSE(rooms.IsConnected());
    ASSERT_TRUE(h.RunUntil([&] { return !ev.Starting("disconnected").empty(); }, 1));
    // The joined and disconnected lines awaited above guarantee at least two entries, so end() - 2
    // stays inside the vector.
    EXPECT_EQ(std::vector<std::string>(ev.lines.end() - 2, ev.lines.end()),
              (std::vector<std::string>{"leftRoom", "disconnected:DisconnectByClientLogic"}));
}

TEST(ScreenSleepTest, RaisesOnlyOnChange) {
    test::Harness h;
    ScreenSleepSetting& s = Services::ScreenSleepTimeout();
    std::vector<ScreenSleep> seen;
    auto sub = s.changed.Add([&](ScreenSleep v) { seen.push_back(v); });
    EXPECT_EQ(s.Get(), ScreenSleep::SystemSetting);
    // Three calls raise two events, because the repeated NeverSleep equals the current value.
    s.Set(ScreenSleep::NeverSleep);
    s.Set(ScreenSleep::NeverSleep);
    s.Set(ScreenSleep::SystemSetting);
    EXPECT_EQ(seen, (std::vector<ScreenSleep>{ScreenSleep::NeverSleep, ScreenSleep::SystemSetting}));
    sub.Remove();
}

}  // namespace
