/*
 * Tests room matching end to end, with real clients talking to a matching service through an MQTT
 * broker. RoomsStack brings up the broker, the backend and the matcher, and MqttWorld puts the
 * app's room service and any number of peer clients on top of it. The tests act through the
 * clients, then compare what those report with the matcher's own list of rooms. Replies arrive
 * later, so nearly every step is followed by a wait that polls the peers until a condition holds
 * or time runs out.
 */
#include <gtest/gtest.h>

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <thread>

#include "platform/json/Json.h"
#include "platform/services/MqttRoomService.h"
#include "platform/services/Services.h"
#include "support/Harness.h"
#include "support/RoomTable.h"
#include "support/RoomsBroker.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/MatchingService.h"

using namespace platform;

namespace {

// Seconds, kept short because the scenarios that lose a connection have to wait for it to run out;
// LossBound is derived from it.
constexpr int kKeepAlive = 5;

// A broker, the backend and its matching service, each started for one test.
class RoomsStack {
public:
    // Members are destroyed in reverse order, so the matcher goes first and the server and the
    // broker it works with outlive it.
    test::RoomsBroker broker;
    backend::BackendServer server{{}};
    std::unique_ptr<backend::MatchingService> matcher;

    // The default of 60 is low enough for CauseDrop to exceed with a burst of 200 calls. Failures
    // here are EXPECTs because ASSERT macros cannot be used in a constructor.
    explicit RoomsStack(int operationsPerSecond = 60) {
        EXPECT_TRUE(broker.Running()) << broker.Error();
        std::string error;
        EXPECT_TRUE(server.Start(0, &error)) << error;
        backend::MatchingService::Options o;
        // The broker must be running by now, as its port and the matcher's password are read from
        // it.
        o.port = broker.Port();
        o.username = test::RoomsBroker::kMatcherUser;
        o.password = broker.MatcherPassword();
        o.operationsPerSecond = operationsPerSecond;
        matcher = std::make_unique<backend::MatchingService>(backend::MatchingService::ForBackend(server, o));
        EXPECT_TRUE(matcher->Start(&error)) << error;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Start can return before the matcher has reached the broker, and a client that came
        // earlier might find nobody to answer it.
        while (!matcher->Connected() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(matcher->Connected());
    }
    ~RoomsStack() {
        // A scenario may have left the broker paused, and the matcher should not have to shut down
        // against a broker that does not respond.
        broker.Resume();
        matcher->Stop();
    }

    struct User {
        std::string id;
        std::string token;
    };
    // A signed-in user, holding one pack of the kind when one is given.
    User NewUser(const std::string& packKind = "", std::string* packId = nullptr) {
        User u;
        // The account, its session and its pack are made in one visit to the state, and only
        // copies of the id and token leave it. packId is written only when a pack kind is given.
        server.WithState([&](backend::BackendState& state) {
            backend::UserAccount& account = state.CreateUser("Guest", server.Now());
            u.id = account.Id();
            u.token = state.IssueSession(account).first;
            if (!packKind.empty()) {
                backend::BattlePack pack;
                pack.id = backend::BackendState::NewId();
                pack.ownerId = u.id;
                pack.kind = packKind;
                state.battlePacks.push_back(pack);
                if (packId) *packId = pack.id;
            }
        });
        return u;
    }
    RoomConnectSettings Settings(const User& u) const { return {broker.Address(), "qorv-battles", u.token, kKeepAlive}; }
};

// The events object is built on *service, so service has to be declared first; it is also
// destroyed last.
struct Peer {
    RoomsStack::User user;
    std::unique_ptr<MqttRoomService> service = std::make_unique<MqttRoomService>();
    std::unique_ptr<test::RoomEvents> events = std::make_unique<test::RoomEvents>(*service);
};

// The table's world on the real broker and matching service: the app's
// service is the run's rooms service, each peer another client in this process.
class MqttWorld : public test::RoomWorld {
public:
    test::Harness h;
    RoomsStack stack;
    // Its initializer uses stack, which therefore has to be declared above it.
    RoomsStack::User appUser = stack.NewUser();
    std::vector<std::unique_ptr<Peer>> peers;

    // Runs once the harness and the stack are built, and makes the MQTT client the one that App()
    // returns.
    MqttWorld() { Services::UseRooms(std::make_unique<MqttRoomService>()); }

    RoomService& App() override { return Services::Rooms(); }
    RoomConnectSettings AppSettings() override { return stack.Settings(appUser); }
    std::string AppUserId() override { return appUser.id; }
    // Returns the peer's index in peers, the handle the other peer methods take. The room is ready
    // for others on return, because the call waits for "joined".
    int HostingPeer(const std::string& nickname, const std::string& kind) override {
        const int i = JoiningPeer(nickname);
        RoomOptions options;
        options.customProperties = {{"PackId", kind}};
        // Lists PackId for the lobby, the key that JoinRandomRoom filters on when a peer looks for
        // a kind.
        options.lobbyProperties = {"PackId"};
        EXPECT_TRUE(peers[static_cast<size_t>(i)]->service->CreateRoom("host-" + nickname, options));
        EXPECT_TRUE(RunUntil([&] { return peers[static_cast<size_t>(i)]->events->Has("joined"); }, 10));
        return i;
    }
    int JoiningPeer(const std::string& nickname) override {
        auto p = std::make_unique<Peer>();
        p->user = stack.NewUser();
        EXPECT_TRUE(p->service->Connect(stack.Settings(p->user)));
        Peer& peer = *p;
        // The peer must be in the list before the wait, since RunUntil polls only the peers it
        // finds there. The reference taken above stays good because the move hands over the
        // pointer and leaves the object where it is.
        peers.push_back(std::move(p));
        EXPECT_TRUE(RunUntil([&] { return peer.events->Has("ready"); }, 10));
        peer.service->SetLocalPlayerProperties({{"Nickname", nickname}, {"UserId", peer.user.id}, {"PackId", ""}});
        return static_cast<int>(peers.size()) - 1;
    }
    // Only sends the request; whether a seat was found shows in later polls.
    void PeerJoinsApp(int peer, const std::string& kind) override {
        EXPECT_TRUE(peers[static_cast<size_t>(peer)]->service->JoinRandomRoom({{"PackId", kind}}, 2));
    }
    void PeerSends(int peer, const ScriptedCall& call) override {
        MqttRoomService& s = *peers[static_cast<size_t>(peer)]->service;
        // Counted before the call goes out: the matcher may keep it before Rpc returns.
        const size_t before = Buffered(s.RoomName());
        EXPECT_TRUE(s.Rpc(call.name, call.target, call.args));
        // Calls to other targets are not kept by the room, so the buffered count would never rise
        // for them and the wait would fail.
        if (call.target != RpcTarget::OthersBuffered) return;
        // Kept by the room before anything later happens.
        EXPECT_TRUE(RunUntil([&] { return Buffered(s.RoomName()) > before; }, 10));
    }
    void PeerLeaves(int peer) override { peers[static_cast<size_t>(peer)]->service->LeaveRoom(); }
    // Unlike PeerLeaves this sends no leave, so the others learn of it only when the connection is
    // given up as lost.
    void PeerIsLost(int peer) override { peers[static_cast<size_t>(peer)]->service->Freeze(); }
    std::vector<std::string> PeerGot(int peer) override {
        std::vector<std::string> out;
        // Cuts off the five characters of "call:", so "call:Ready" becomes "Ready".
        for (const std::string& l : peers[static_cast<size_t>(peer)]->events->Starting("call:")) out.push_back(l.substr(5));
        return out;
    }
    std::string PeerUserId(int peer) override { return peers[static_cast<size_t>(peer)]->user.id; }
    void ArrangeDrop(RoomDisconnectCause cause) override {
        stack.broker.Resume();
        // For MaxCcuReached the limit is set to the number of users already bound, so with one
        // peer bound it is 1 and the app's own connection is one too many. For the other causes
        // 10000 lifts a limit set earlier.
        stack.matcher->SetMaxUsers(cause == RoomDisconnectCause::MaxCcuReached ? stack.matcher->BoundUsers() : 10000);
    }
    void CauseDrop(RoomDisconnectCause cause) override {
        switch (cause) {
            case RoomDisconnectCause::OperationLimit:
                // Sent in one go, so 200 calls meet a limit of 60 a second.
                for (int i = 0; i < 200; ++i) App().Rpc("Flood", RpcTarget::Others, {i});
                break;
            // A paused broker falls silent, and the client has to notice by timeout; killing it
            // breaks the connection instead.
            case RoomDisconnectCause::ServerTimeout: stack.broker.Pause(); break;
            case RoomDisconnectCause::Exception: stack.broker.Kill(); break;
            // Other causes need no push here; the user limit, for one, is already in place from
            // ArrangeDrop.
            default: break;
        }
    }
    bool RunUntil(const std::function<bool()>& pred, double seconds) override {
        return h.RunUntilReal([&] {
            // Polled before the condition is tested, so that pred sees what arrived in this same
            // frame.
            for (auto& p : peers) p->service->Poll();
            return pred();
        }, seconds);
    }
    // An MQTT broker gives up on a client after one and a half keep-alive periods. With 5 seconds
    // that is 7.5, and 4 more for the news to spread make 11.5.
    double LossBound() override { return kKeepAlive * 1.5 + 4; }

    // Asks the matcher, not the client. A room it does not list counts as 0, which gives PeerSends
    // a usable starting point.
    size_t Buffered(const std::string& roomName) {
        for (const auto& r : stack.matcher->Rooms())
            if (r.name == roomName) return r.bufferedCalls;
        return 0;
    }
};

class RoomTableOnBroker : public ::testing::TestWithParam<test::RoomScenario> {};

// Each scenario gets a world of its own, and with it a new broker, backend and matcher, so a
// killed broker does not affect the next one.
TEST_P(RoomTableOnBroker, Plays) {
    MqttWorld world;
    test::PlayRoomScenario(world, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, RoomTableOnBroker, ::testing::ValuesIn(test::AllRoomScenarios()),
                         [](const auto& info) { return test::RoomScenarioName(info.param); });

class MatchingTest : public ::testing::Test {
protected:
    MqttWorld w;

    // A peer alone in a fresh room of its own of this kind, or seated by a random join.
    int Seek(const std::string& nickname, const std::string& kind) {
        const int i = w.JoiningPeer(nickname);
        Peer& p = *w.peers[static_cast<size_t>(i)];
        p.service->JoinRandomRoom({{"PackId", kind}}, 2);
        // Waits for either outcome, since a failed search is normal here and leads to a room of
        // the peer's own.
        EXPECT_TRUE(w.RunUntil([&] { return p.events->Has("joined") || !p.events->Starting("joinRandomFailed").empty(); }, 10));
        if (!p.events->Has("joined")) {
            RoomOptions o;
            o.customProperties = {{"PackId", kind}};
            o.lobbyProperties = {"PackId"};
            p.service->CreateRoom(nickname, o);
            EXPECT_TRUE(w.RunUntil([&] { return p.events->Has("joined"); }, 10));
        }
        return i;
    }
    MqttRoomService& S(int i) { return *w.peers[static_cast<size_t>(i)]->service; }
};

TEST_F(MatchingTest, SamePackKindMeetsOtherKindsNeverAndAThirdIsNotLetIn) {
    const int a = Seek("a", "gold");
    const int b = Seek("b", "silver");
    // "a" found no gold room and made one, and "b" did the same for silver, so the only room open
    // to "c" is that of "a".
    const int c = Seek("c", "gold");
    EXPECT_EQ(S(a).RoomName(), S(c).RoomName());
    EXPECT_NE(S(b).RoomName(), S(a).RoomName());
    EXPECT_EQ(S(b).PlayerCount(), 1);
    ASSERT_TRUE(w.RunUntil([&] { return S(a).PlayerCount() == 2; }, 10));
    // A third of the kind finds the room full and makes its own.
    const int d = Seek("d", "gold");
    EXPECT_NE(S(d).RoomName(), S(a).RoomName());
    for (const auto& r : w.stack.matcher->Rooms()) EXPECT_LE(r.userIds.size(), 2u) << r.name;
    // A closed room is not handed out either.
    S(d).HideAndCloseRoom();
    // "d" sits alone, so a seat is free and only the closing can keep "e" out. The matcher must
    // have taken it in before "e" searches, or the two would race.
    ASSERT_TRUE(w.RunUntil([&] {
        for (const auto& r : w.stack.matcher->Rooms())
            if (r.name == S(d).RoomName()) return !r.open && !r.visible;
        return false;
    }, 10));
    const int e = Seek("e", "gold");
    EXPECT_NE(S(e).RoomName(), S(d).RoomName());
}

TEST_F(MatchingTest, MembersShowTheVerifiedUserAndOnlyAPackTheyHold) {
    std::string goldPack;
    RoomsStack::User holder = w.stack.NewUser("gold", &goldPack);
    // The app claims someone else's id and a pack it does not hold.
    w.App().Connect(w.stack.Settings(w.appUser));
    ASSERT_TRUE(w.RunUntil([&] { return w.App().IsConnectedAndReady(); }, 10));
    w.App().SetLocalPlayerProperties({{"UserId", holder.id}, {"PackId", goldPack}, {"Nickname", "liar"}});
    RoomOptions o;
    o.customProperties = {{"PackId", "gold"}};
    o.lobbyProperties = {"PackId"};
    ASSERT_TRUE(w.App().CreateRoom("9", o));
    ASSERT_TRUE(w.RunUntil([&] { return w.App().InRoom(); }, 10));
    // The holder joins with its own pack.
    Peer p;
    p.user = holder;
    ASSERT_TRUE(p.service->Connect(w.stack.Settings(holder)));
    // This peer is not in w.peers, so RunUntil does not poll it and each condition has to do so
    // itself.
    ASSERT_TRUE(w.RunUntil([&] { p.service->Poll(); return p.service->IsConnectedAndReady(); }, 10));
    p.service->SetLocalPlayerProperties({{"UserId", holder.id}, {"PackId", goldPack}});
    p.service->JoinRandomRoom({{"PackId", "gold"}}, 2);
    ASSERT_TRUE(w.RunUntil([&] { p.service->Poll(); return p.service->InRoom() && !w.App().OtherPlayers().empty(); }, 10));
    // Each side sees the other: the peer's list holds the app, and the app's list holds the peer.
    const RoomPlayer liar = p.service->OtherPlayers().at(0);
    // The claimed user id is replaced by that of the session and the pack not held is dropped,
    // while the nickname is passed on as given.
    EXPECT_EQ(liar.properties.at("UserId"), w.appUser.id);
    EXPECT_EQ(liar.properties.count("PackId"), 0u);
    EXPECT_EQ(liar.properties.at("Nickname"), "liar");
    const RoomPlayer honest = w.App().OtherPlayers().at(0);
    EXPECT_EQ(honest.properties.at("UserId"), holder.id);
    EXPECT_EQ(honest.properties.at("PackId"), goldPack);
    EXPECT_EQ(w.stack.matcher->Rooms().at(0).userIds, (std::vector<std::string>{w.appUser.id, holder.id}));
    // The backend learns who sits with whom, and forgets it when one leaves.
    auto partners = [&] {
        std::map<std::string, std::string> seen;
        w.stack.server.WithState([&](backend::BackendState& state) { seen = state.roomPartners; });
        return seen;
    };
    // Partners are entered in both directions, one entry for each of the two users.
    EXPECT_EQ(partners(), (std::map<std::string, std::string>{{w.appUser.id, holder.id}, {holder.id, w.appUser.id}}));
    p.service->LeaveRoom();
    EXPECT_TRUE(w.RunUntil([&] { p.service->Poll(); return partners().empty(); }, 10));
}

TEST_F(MatchingTest, ASessionTheBackendDoesNotKnowIsSentAway) {
    test::RoomEvents ev(w.App());
    ASSERT_TRUE(w.App().Connect({w.stack.broker.Address(), "qorv-battles", "not-a-session", kKeepAlive}));
    ASSERT_TRUE(w.RunUntil([&] { return !ev.Starting("disconnected").empty(); }, 10));
    // The client reports "connected" before its session is judged, so the refusal arrives as a
    // disconnect and not as a failed connect.
    EXPECT_EQ(ev.lines, (std::vector<std::string>{"connected", "disconnected:Kicked"}));
    EXPECT_EQ(w.stack.matcher->BoundUsers(), 0u);
}

// A raw MQTT client that tries to speak for another: the broker's ACL lets it
// publish only under its own client id.
TEST_F(MatchingTest, AClientCannotPublishAsAnother) {
    const int victim = Seek("victim", "gold");
    const int partner = Seek("partner", "gold");
    ASSERT_TRUE(w.RunUntil([&] { return S(victim).PlayerCount() == 2 && S(partner).PlayerCount() == 2; }, 10));
    RoomsStack::User evilUser = w.stack.NewUser();
    mosquitto* evil = mosquitto_new("evil-client", true, nullptr);
    ASSERT_NE(evil, nullptr);
    // The protocol version has to be chosen before connecting.
    mosquitto_int_option(evil, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    ASSERT_EQ(mosquitto_connect(evil, "127.0.0.1", w.stack.broker.Port(), 30), MOSQ_ERR_SUCCESS);
    bool welcomed = false;
    mosquitto_user_data_set(evil, &welcomed);
    mosquitto_message_callback_set(evil, [](mosquitto*, void* done, const mosquitto_message* m) {
        // An MQTT payload has no terminating zero, so its length must be passed along.
        std::string text(static_cast<const char*>(m->payload), static_cast<size_t>(m->payloadlen));
        if (text.find("welcome") != std::string::npos) *static_cast<bool*>(done) = true;
    });
    mosquitto_subscribe(evil, nullptr, "qorv/u/evil-client/#", 1);
    auto publish = [&](const std::string& topic, const std::string& text, bool retain = false) {
        mosquitto_publish(evil, nullptr, topic.c_str(), static_cast<int>(text.size()), text.data(), 1, retain);
    };
    // Uses the real room key and client ids, so that the messages below are turned away for their
    // sender and not for a wrong address.
    const std::string key = [&] {
        for (const auto& r : w.stack.matcher->Rooms())
            if (r.name == S(victim).RoomName()) return r.key;
        return std::string();
    }();
    const std::string victimCid = S(victim).ClientId();
    // Four messages in another's name: a call from the victim, a drop event for the partner, the
    // victim's request to leave, and an empty roster that the broker would retain for the room.
    publish("qorv/r/" + key + "/m/" + victimCid, R"({"n":"SendInfoToMaster","a":[],"b":false})");
    publish("qorv/u/" + S(partner).ClientId() + "/ev", R"({"ev":"drop","cause":"Kicked"})");
    publish("qorv/c/" + victimCid + "/req", R"({"op":"leave"})");
    publish("qorv/r/" + key + "/roster", R"({"master":99,"members":[]})", true);
    // Then a hello of its own: once it is answered, what came before has been dealt with.
    publish("qorv/c/evil-client/hello", platform::DumpJson({{"token", evilUser.token}}));
    ASSERT_TRUE(w.RunUntil([&] {
        // This client has no network thread, so its traffic moves only while this loop is called.
        mosquitto_loop(evil, 0, 16);
        return welcomed;
    }, 10));
    // The condition never holds, so this runs for the full half second and gives any message that
    // got through time to reach the peers.
    w.RunUntil([] { return false; }, 0.5);
    mosquitto_disconnect(evil);
    mosquitto_destroy(evil);
    Peer& p = *w.peers[static_cast<size_t>(partner)];
    // Each forged message has its counterpart here: no call arrived, no drop was obeyed, and the
    // counts of 2 rule out both the leave and the empty roster.
    EXPECT_TRUE(p.events->Starting("call:").empty());
    EXPECT_TRUE(p.events->Starting("disconnected").empty());
    EXPECT_TRUE(S(partner).IsConnected());
    EXPECT_EQ(S(victim).PlayerCount(), 2);
    EXPECT_EQ(S(partner).PlayerCount(), 2);
    EXPECT_EQ(w.stack.matcher->Rooms().at(0).userIds.size(), 2u);
}

TEST_F(MatchingTest, ASecondConnectionOfTheSameUserSendsTheFirstAway) {
    const int first = Seek("twice", "gold");
    Peer again;
    again.user = w.peers[static_cast<size_t>(first)]->user;
    ASSERT_TRUE(again.service->Connect(w.stack.Settings(again.user)));
    // The new client is polled by hand, as it is not in w.peers; the first one is peer 0 and is
    // polled by RunUntil.
    ASSERT_TRUE(w.RunUntil([&] {
        again.service->Poll();
        return again.service->IsConnectedAndReady() && !w.peers[0]->events->Starting("disconnected").empty();
    }, 10));
    EXPECT_EQ(w.peers[0]->events->Starting("disconnected"), std::vector<std::string>{"disconnected:Kicked"});
    // The first client was alone in its room, so the room goes with it, and the new connection
    // does not take over the seat.
    EXPECT_TRUE(w.stack.matcher->Rooms().empty());
}

// 200 apps with ten pack kinds between them meet in 100 rooms.
TEST(MatchingLoadTest, TwoHundredClientsFillAHundredRooms) {
    test::Harness h;
    // Well above the default of 60, so that the operation limit does not get in the way of the
    // crowd.
    RoomsStack stack(1000);
    constexpr int kClients = 200;
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < kClients; ++i) {
        auto p = std::make_unique<Peer>();
        p->user = stack.NewUser();
        ASSERT_TRUE(p->service->Connect(stack.Settings(p->user)));
        peers.push_back(std::move(p));
    }
    const auto started = std::chrono::steady_clock::now();
    auto pollAll = [&] {
        for (auto& p : peers) p->service->Poll();
    };
    // Clients 0 to 99 create and 100 to 199 search, so both halves spread evenly: client 105 looks
    // for "kind-5", which 5, 15 and so on up to 95 have opened.
    auto kind = [](int i) { return "kind-" + std::to_string(i % 10); };
    // The first hundred open a room each, ten of every kind; then the other
    // hundred look for one all at once and must each find a seat.
    ASSERT_TRUE(h.RunUntilReal([&] {
        pollAll();
        for (auto& p : peers)
            if (!p->service->IsConnectedAndReady()) return false;
        return true;
    }, 60));
    for (int i = 0; i < kClients / 2; ++i) {
        RoomOptions o;
        o.customProperties = {{"PackId", kind(i)}};
        o.lobbyProperties = {"PackId"};
        peers[static_cast<size_t>(i)]->service->CreateRoom("r" + std::to_string(i), o);
    }
    // All rooms must exist before the search begins, or a seeker could fail only because it came
    // too early.
    ASSERT_TRUE(h.RunUntilReal([&] {
        pollAll();
        for (int i = 0; i < kClients / 2; ++i)
            if (!peers[static_cast<size_t>(i)]->service->InRoom()) return false;
        return true;
    }, 60));
    for (int i = kClients / 2; i < kClients; ++i) peers[static_cast<size_t>(i)]->service->JoinRandomRoom({{"PackId", kind(i)}}, 2);
    const bool allIn = h.RunUntilReal([&] {
        pollAll();
        // A failed search will not mend itself, so it ends the wait at once by returning true.
        // allIn then holds as well, and the check for joinRandomFailed after the wait is what
        // reports it.
        for (auto& p : peers)
            if (!p->service->InRoom() || !p->events->Starting("joinRandomFailed").empty()) return !p->events->Starting("joinRandomFailed").empty();
        size_t full = 0;
        for (const auto& r : stack.matcher->Rooms()) full += r.userIds.size() == 2;
        return full == kClients / 2;
    }, 120);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Printed before the assertion, so the figures appear even when the wait ran out.
    std::printf("[ figures  ] %d clients matched into %zu rooms in %.2f s\n", kClients, stack.matcher->Rooms().size(), seconds);
    ASSERT_TRUE(allIn);
    for (auto& p : peers) EXPECT_TRUE(p->events->Starting("joinRandomFailed").empty());
    std::set<std::string> names;
    for (const auto& r : stack.matcher->Rooms()) {
        EXPECT_EQ(r.userIds.size(), 2u) << r.name;
        EXPECT_FALSE(r.masterUserId.empty()) << r.name;
        names.insert(r.name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kClients / 2));
    // Each member sees one master, and the two agree.
    ASSERT_TRUE(h.RunUntilReal([&] {
        pollAll();
        for (auto& p : peers)
            if (p->service->PlayerCount() != 2) return false;
        return true;
    }, 30));
    std::map<std::string, int> masters;
    // Adding 0 still creates the room's entry, so a room where neither member is master shows up
    // as 0 instead of being passed over; two masters would give 2.
    for (auto& p : peers) masters[p->service->RoomName()] += p->service->IsMasterClient() ? 1 : 0;
    for (const auto& [room, n] : masters) EXPECT_EQ(n, 1) << room;
}

}  // namespace
