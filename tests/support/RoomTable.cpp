/*
 * Plays scripted multiplayer scenarios against a RoomWorld and checks what the app's rooms service
 * reports. PlayRoomScenario first hooks a RoomEvents recorder to the service, which turns
 * callbacks into text lines, then drives the app and a peer and compares those lines and the
 * service's state with the expected ones. The small helpers bring the app to a known point,
 * connected or in a room, and use fatal assertions, so their callers wrap them in
 * ASSERT_NO_FATAL_FAILURE. Progress comes from RunUntil, which is given a condition and a time
 * limit.
 */
#include "support/RoomTable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/RoomWire.h"

namespace test {

using namespace platform;

namespace {

// Reads the id from the player's "UserId" custom property. A player without the property gives an
// empty string, so an event line for it would read "left:" with nothing after the colon.
std::string UserOf(const RoomPlayer& p) {
    auto it = p.properties.find("UserId");
    return it == p.properties.end() ? std::string() : it->second;
}

// A missing property and an empty one both come back as "", so callers can't tell them apart.
std::string Prop(const RoomPlayer& p, const char* key) {
    auto it = p.properties.find(key);
    return it == p.properties.end() ? std::string() : it->second;
}

}  // namespace

// The arguments follow the name as a JSON array, so a call without arguments still ends in
// brackets: "LoadRoom[]". With 12, 3 and true the text is "OnApplicationForeground[12,3,true]".
// Expected strings in the scenarios must match this form exactly.
std::string RoomCallText(const RoomCall& call) {
    return call.name + DumpJson(RoomArgsToJson(call.args));
}

// The handlers capture this, so the recorder has to stay at the same address while it is
// subscribed. It must also be built before the app connects, or the early lines that the scenarios
// compare would be lacking.
RoomEvents::RoomEvents(RoomService& s) {
    subs_.emplace_back(s.connected.Add([this] { Add("connected"); }));
    subs_.emplace_back(s.leftRoom.Add([this] { Add("leftRoom"); }));
    subs_.emplace_back(s.disconnected.Add([this](RoomDisconnectCause c) { Add(std::string("disconnected:") + RoomDisconnectCauseName(c)); }));
    subs_.emplace_back(s.joinedRoom.Add([this] { Add("joined"); }));
    subs_.emplace_back(s.playerEntered.Add([this](const RoomPlayer& p) { Add("entered:" + UserOf(p) + ":" + Prop(p, "Nickname")); }));
    subs_.emplace_back(s.playerLeft.Add([this](const RoomPlayer& p) { Add("left:" + UserOf(p)); }));
    subs_.emplace_back(s.joinRandomFailed.Add([this](int16_t code, const std::string&) { Add("joinRandomFailed:" + std::to_string(code)); }));
    subs_.emplace_back(s.readyForMatchmaking.Add([this] { Add("ready"); }));
    // These go to propertyChanges rather than lines, because the scenarios compare lines as whole
    // lists and a property update would otherwise break the match. One callback adds an entry for
    // each changed key.
    subs_.emplace_back(s.playerPropertiesChanged.Add([this](const RoomPlayer& p, const RoomProperties& changed) {
        for (const auto& [k, v] : changed) propertyChanges.push_back(UserOf(p) + ":" + k + "=" + v);
    }));
    subs_.emplace_back(s.createRoomFailed.Add([this](int16_t code, const std::string&) { Add("createRoomFailed:" + std::to_string(code)); }));
    subs_.emplace_back(s.callReceived.Add([this](const RoomCall& c) { Add("call:" + RoomCallText(c)); }));
}

bool RoomEvents::Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

std::vector<std::string> RoomEvents::Starting(const std::string& prefix) const {
    std::vector<std::string> out;
    // rfind with position 0 tests only the start of the line. The match is purely textual: "left"
    // would pick up both "left:<id>" and "leftRoom", while "left:" picks up the first alone.
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// A new scenario has to be added here as well as to RoomScenarioName and the switch in
// PlayRoomScenario; the enum alone doesn't put it in this list.
std::vector<RoomScenario> AllRoomScenarios() {
    return {RoomScenario::JoinAlone,     RoomScenario::JoinSecond,  RoomScenario::PeerEnters, RoomScenario::MasterHandOver,
            RoomScenario::MemberLost,    RoomScenario::BufferedReplay, RoomScenario::Targets, RoomScenario::LandingCauses};
}

std::string RoomScenarioName(RoomScenario s) {
    switch (s) {
        case RoomScenario::JoinAlone: return "JoinAloneCreatesAfterFailedRandomJoin";
        case RoomScenario::JoinSecond: return "JoinSecond";
        case RoomScenario::PeerEnters: return "PeerEntersWithItsProperties";
        case RoomScenario::MasterHandOver: return "MasterHandOver";
        case RoomScenario::MemberLost: return "MemberLost";
        case RoomScenario::BufferedReplay: return "BufferedCallsReplayedToLateJoiner";
        case RoomScenario::Targets: return "AllAndOthersTargets";
        case RoomScenario::LandingCauses: return "LandingCauses";
    }
    return "Unknown";
}

namespace {

// Upper limit in seconds for an expected event. Steps that depend on how fast a loss or drop is
// noticed use their own limits instead.
constexpr double kWait = 20;
const std::string kKind = "kind-gold";

// Connected, ready and with the four properties the battle sets.
void ConnectApp(RoomWorld& w, RoomEvents& ev) {
    RoomService& app = w.App();
    ASSERT_TRUE(app.Connect(w.AppSettings()));
    ASSERT_TRUE(w.RunUntil([&] { return ev.Has("ready"); }, kWait)) << "never ready";
    app.SetAutomaticallySyncScene(true);
    ASSERT_TRUE(app.SetLocalPlayerProperties(
        {{"Nickname", "appuser"}, {"UserId", w.AppUserId()}, {"ProfilePic", "http://127.0.0.1/p.png"}, {"PackId", ""}}));
}

// Follows the path of a player who finds no open room: the random join has to fail first, and only
// then is a room created. The room carries the same PackId that the random join filters on, and
// lists it as a lobby property, so that a later search by kind can match it.
void JoinAlone(RoomWorld& w, RoomEvents& ev) {
    RoomService& app = w.App();
    ASSERT_TRUE(app.JoinRandomRoom({{"PackId", kKind}}, 2));
    ASSERT_TRUE(w.RunUntil([&] { return !ev.Starting("joinRandomFailed").empty(); }, kWait));
    RoomOptions options;
    options.maxPlayers = 2;
    options.customProperties = {{"PackId", kKind}};
    options.lobbyProperties = {"PackId"};
    ASSERT_TRUE(app.CreateRoom("4711", options));
    ASSERT_TRUE(w.RunUntil([&] { return ev.Has("joined"); }, kWait));
}

void JoinSecond(RoomWorld& w, RoomEvents& ev) {
    ASSERT_TRUE(w.App().JoinRandomRoom({{"PackId", kKind}}, 2));
    // Waiting for either outcome ends the wait as soon as the join fails, rather than after the
    // full limit; the next assertion then tells the two apart.
    ASSERT_TRUE(w.RunUntil([&] { return ev.Has("joined") || !ev.Starting("joinRandomFailed").empty(); }, kWait));
    ASSERT_TRUE(ev.Has("joined"));
}

// Takes the text as RoomCallText gives it, without the "call:" prefix that the app's recorder
// adds.
bool PeerGot(RoomWorld& w, int peer, const std::string& text) {
    auto got = w.PeerGot(peer);
    return std::find(got.begin(), got.end(), text) != got.end();
}

}  // namespace

void PlayRoomScenario(RoomWorld& w, RoomScenario scenario) {
    RoomService& app = w.App();
    RoomEvents ev(app);
    switch (scenario) {
        case RoomScenario::JoinAlone: {
            // A fatal assertion inside a helper only returns from that helper. The wrapper makes
            // this function stop too, so later steps don't run on a half-built connection.
            ASSERT_NO_FATAL_FAILURE(ConnectApp(w, ev));
            ASSERT_NO_FATAL_FAILURE(JoinAlone(w, ev));
            // Comparing the whole list checks the order and also that no other event was raised in
            // between.
            EXPECT_EQ(ev.lines, (std::vector<std::string>{"connected", "ready", "joinRandomFailed:32760", "joined"}));
            EXPECT_TRUE(app.InRoom());
            EXPECT_EQ(app.PlayerCount(), 1);
            EXPECT_TRUE(app.IsMasterClient());
            EXPECT_TRUE(app.OtherPlayers().empty());
            break;
        }
        case RoomScenario::JoinSecond: {
            // The peer has to be hosting before the app searches, otherwise the random join would
            // find no room of this kind.
            const int peer = w.HostingPeer("rival", kKind);
            ASSERT_NO_FATAL_FAILURE(ConnectApp(w, ev));
            ASSERT_NO_FATAL_FAILURE(JoinSecond(w, ev));
            EXPECT_EQ(ev.lines, (std::vector<std::string>{"connected", "ready", "joined"}));
            EXPECT_EQ(app.PlayerCount(), 2);
            EXPECT_FALSE(app.IsMasterClient());
            ASSERT_EQ(app.OtherPlayers().size(), 1u);
            EXPECT_EQ(UserOf(app.OtherPlayers()[0]), w.PeerUserId(peer));
            EXPECT_EQ(Prop(app.OtherPlayers()[0], "Nickname"), "rival");
            EXPECT_TRUE(app.OtherPlayers()[0].isMaster);
            break;
        }
        case RoomScenario::PeerEnters: {
            const int peer = w.JoiningPeer("latecomer");
            ASSERT_NO_FATAL_FAILURE(ConnectApp(w, ev));
            ASSERT_NO_FATAL_FAILURE(JoinAlone(w, ev));
            w.PeerJoinsApp(peer, kKind);
            const std::string entered = "entered:" + w.PeerUserId(peer) + ":latecomer";
            ASSERT_TRUE(w.RunUntil([&] { return ev.Has(entered); }, kWait));
            EXPECT_EQ(ev.lines.back(), entered);
            EXPECT_EQ(app.PlayerCount(), 2);
            EXPECT_TRUE(app.IsMasterClient());
            break;
        }
        case RoomScenario::MasterHandOver: {
            const int peer = w.HostingPeer("host", kKind);
            ASSERT_NO_FATAL_FAILURE(ConnectApp(w, ev));
            ASSERT_NO_FATAL_FAILURE(JoinSecond(w, ev));
            // Establishes the starting point: the later check for mastership proves a hand-over
            // only if the app was not master before the peer left.
            ASSERT_FALSE(app.IsMasterClient());
            w.PeerLeaves(peer);
            const std::string left = "left:" + w.PeerUserId(peer);
            ASSERT_TRUE(w.RunUntil([&] { return ev.Has(left); }, kWait));
            EXPECT_TRUE(app.IsMasterClient());
            EXPECT_EQ(app.PlayerCount(), 1);
            EXPECT_TRUE(app.InRoom());
            break;
        }
        case RoomScenario::MemberLost: {
            const int peer = w.JoiningPeer("fragile");
            ASSERT_NO_FATAL_FAILURE(ConnectApp(w, ev));
            ASSERT_NO_FATAL_FAILURE(JoinAlone(w, ev));
            w.PeerJoinsApp(peer, kKind);
            // Waits for both the count and the event, so the peer is fully in the room before it
            // is cut off.
            ASSERT_TRUE(w.RunUntil([&] { return app.PlayerCount() == 2 && !ev.Starting("entered").empty(); }, kWait));
            w.PeerIsLost(peer);
            const std::string left = "left:" + w.PeerUserId(peer);
            // This expectation is not fatal, so the player count and the master state are still
            // checked and reported when the loss is noticed too late.
            EXPECT_TRUE(w.RunUntil([&] { return ev.Has(left); }, w.LossBound())) << "not seen as lost in time";
            EXPECT_EQ(app.PlayerCount(), 1);
            EXPECT_TRUE(app.IsMasterClient());
            break;
        }
        case RoomScenario::BufferedReplay: {
            const int peer = w.HostingPeer("early", kKind);
            // All three calls go out before the app connects. Only the two OthersBuffered ones may
            // be replayed to it on joining, in the order sent; the plain Others call between them
            // must not appear.
            w.PeerSends(peer, {"SendBattleIdToClient", RpcTarget::OthersBuffered, {std::string("battle-1")}});
            w.PeerSends(peer, {"CheckTurnCompletionAtMaster", RpcTarget::Others, {}});
            w.PeerSends(peer, {"OnApplicationForeground", RpcTarget::OthersBuffered, {int32_t{12}, int32_t{3}, true}});
            ASSERT_NO_FATAL_FAILURE(ConnectApp(w, ev));
            ASSERT_NO_FATAL_FAILURE(JoinSecond(w, ev));
            ASSERT_TRUE(w.RunUntil([&] { return ev.Starting("call:").size() >= 2; }, kWait));
            // A call sent to the others at once reached nobody: nobody else was there.
            w.RunUntil([] { return false; }, 0.5);
            EXPECT_EQ(ev.Starting("call:"), (std::vector<std::string>{"call:SendBattleIdToClient[\"battle-1\"]",
                                                                      "call:OnApplicationForeground[12,3,true]"}));
            break;
        }
        case RoomScenario::Targets: {
            const int peer = w.JoiningPeer("partner");
            ASSERT_NO_FATAL_FAILURE(ConnectApp(w, ev));
            ASSERT_NO_FATAL_FAILURE(JoinAlone(w, ev));
            w.PeerJoinsApp(peer, kKind);
            ASSERT_TRUE(w.RunUntil([&] { return !ev.Starting("entered").empty(); }, kWait));
            ASSERT_TRUE(app.Rpc("LoadRoom", RpcTarget::All));
            ASSERT_TRUE(app.Rpc("CheckTurnCompletionAtMaster", RpcTarget::Others));
            // The two conditions look at different sides: All must come back to the app itself,
            // while Others must reach the peer.
            ASSERT_TRUE(w.RunUntil([&] { return ev.Has("call:LoadRoom[]") && PeerGot(w, peer, "CheckTurnCompletionAtMaster[]"); }, kWait));
            // Needs no wait of its own: LoadRoom was sent before the call the peer has just been
            // seen to receive, so it should already be there.
            EXPECT_TRUE(PeerGot(w, peer, "LoadRoom[]"));
            w.PeerSends(peer, {"IsMasterCompletedTurn", RpcTarget::Others, {false}});
            w.PeerSends(peer, {"SendConfirmedCardToOpponent", RpcTarget::OthersBuffered, {std::string("{\"turnState\":1}")}});
            // Three calls are the app's own LoadRoom plus the two from the peer. The extra half
            // second that follows gives an unwanted fourth call time to show up.
            ASSERT_TRUE(w.RunUntil([&] { return ev.Starting("call:").size() >= 3; }, kWait));
            w.RunUntil([] { return false; }, 0.5);
            // The app's own "others" call never came back to it, and the peer's came in order.
            EXPECT_EQ(ev.Starting("call:"), (std::vector<std::string>{"call:LoadRoom[]", "call:IsMasterCompletedTurn[false]",
                                                                      "call:SendConfirmedCardToOpponent[\"{\\\"turnState\\\":1}\"]"}));
            break;
        }
        case RoomScenario::LandingCauses: {
            for (RoomDisconnectCause cause : {RoomDisconnectCause::OperationLimit, RoomDisconnectCause::MaxCcuReached,
                                              RoomDisconnectCause::ServerTimeout, RoomDisconnectCause::Exception}) {
                SCOPED_TRACE(RoomDisconnectCauseName(cause));
                // One recorder serves all the rounds. Without clearing, the "ready" or
                // "disconnected:" of the previous cause would satisfy this round's waits at once.
                ev.lines.clear();
                w.ArrangeDrop(cause);
                ASSERT_TRUE(app.Connect(w.AppSettings()));
                auto dropped = [&] { return !ev.Starting("disconnected:").empty(); };
                ASSERT_TRUE(w.RunUntil([&] { return ev.Has("ready") || dropped(); }, kWait));
                // A cause can strike at two points. If the service already refused the connection,
                // there is no room to join; otherwise the app gets into a room first and is then
                // dropped from it.
                if (!dropped()) {
                    ASSERT_NO_FATAL_FAILURE(JoinAlone(w, ev));
                    w.CauseDrop(cause);
                }
                const std::string line = std::string("disconnected:") + RoomDisconnectCauseName(cause);
                ASSERT_TRUE(w.RunUntil(dropped, 40));
                // Keeps running briefly after the first disconnect, so that a second report of the
                // same drop would make the one-line comparison below fail.
                w.RunUntil([] { return false; }, 0.2);
                EXPECT_EQ(ev.Starting("disconnected:"), std::vector<std::string>{line});
                EXPECT_TRUE(EndsTheBattle(cause));
                // leftRoom must be raised exactly when a room had been joined: both are present
                // after a drop from a room, and both are absent after a refused connection.
                EXPECT_EQ(ev.Has("leftRoom"), ev.Has("joined"));
                EXPECT_FALSE(app.IsConnected());
                EXPECT_FALSE(app.InRoom());
            }
            break;
        }
    }
}

}  // namespace test
