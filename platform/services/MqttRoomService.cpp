/*
 * Talks to a matching service through an MQTT 5 broker: requests go out on topics under this
 * client's id, answers come to its inbox, and roster, properties and calls come on the room's
 * topics. The library's callbacks only fill arrived_; Poll runs the network loop, then that work,
 * then what waits in due_, so nothing advances without it. The path is Connect, hello, welcome,
 * join or create, joined, then TryFinishJoin once the roster and its members' properties are in.
 * End tears a connection down and raises connection_, which tells Poll to drop the old one's
 * remaining work.
 */
#include "platform/services/MqttRoomService.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/Log.h"
#include "platform/crypto/Uuid.h"
#include "platform/services/CallLog.h"
#include "platform/services/RoomWire.h"

namespace platform {

namespace {

// At-least-once delivery: messages are acknowledged, and the same one may arrive twice.
constexpr int kQos = 1;
// MQTT 5 reason code: disconnect, but publish the will, so the service hears at once.
constexpr int kDisconnectWithWill = 0x04;

double WallSeconds() {
    using namespace std::chrono;
    // A steady clock, so only differences between two readings mean something, and setting the
    // system time does not disturb the connect timeout.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void InitLibrary() {
    // The library's set-up is process-wide, so the flag lets any number of services be built while
    // it runs once.
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

// Splits at the last colon: "host:1883" gives "host" and 1883. Five digits at most keep stoi
// within int; 70000 gets that far and then fails the port range.
bool SplitAddress(const std::string& address, std::string& host, int& port) {
    const size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = address.substr(0, colon);
    const std::string digits = address.substr(colon + 1);
    if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return false;
    port = std::stoi(digits);
    return port > 0 && port <= 65535;
}

// Only the causes listed here can be named by the service; any other text counts as Kicked.
RoomDisconnectCause CauseNamed(const std::string& name) {
    for (RoomDisconnectCause c : {RoomDisconnectCause::Kicked, RoomDisconnectCause::OperationLimit, RoomDisconnectCause::MaxCcuReached})
        if (name == RoomDisconnectCauseName(c)) return c;
    return RoomDisconnectCause::Kicked;
}

}  // namespace

// Functions in the shape the C library calls; self is the service pointer given to mosquitto_new.
struct MqttCallbacks {
    // Inside the library's loop nothing may end the connection, so what
    // arrives is handled once the loop has returned.
    static void Connect(mosquitto*, void* self, int rc, int, const mosquitto_property*) {
        auto* s = static_cast<MqttRoomService*>(self);
        s->arrived_.push_back([s, rc] { s->OnConnected(rc); });
    }
    static void Disconnect(mosquitto*, void* self, int rc, const mosquitto_property*) {
        auto* s = static_cast<MqttRoomService*>(self);
        s->arrived_.push_back([s, rc] { s->OnDropped(rc); });
    }
    static void Message(mosquitto*, void* self, const mosquitto_message* m, const mosquitto_property*) {
        auto* s = static_cast<MqttRoomService*>(self);
        // Copied because the library frees the message once the callback returns, and the handler
        // runs later.
        std::string payload(static_cast<const char*>(m->payload), static_cast<size_t>(std::max(m->payloadlen, 0)));
        std::string topic = m->topic ? m->topic : "";
        s->arrived_.push_back([s, topic, payload] { s->HandleMessage(topic, payload); });
    }
};

MqttRoomService::MqttRoomService() { InitLibrary(); }

MqttRoomService::~MqttRoomService() {
    // Frees the client without telling listeners; neither leftRoom nor disconnected follows.
    if (mosq_) mosquitto_destroy(mosq_);
}

// False means no attempt is under way and no event follows. True means the result comes later
// through connected or disconnected, even when the connect call itself fails at once.
bool MqttRoomService::Connect(const RoomConnectSettings& settings) {
    std::string host;
    int port = 0;
    if (mosq_ || !SplitAddress(settings.address, host, port) || settings.sessionToken.empty()) return false;
    // The id is part of the inbox and request topics, so a new one for each connection keeps late
    // answers to an old connection out.
    cid_ = "qorv-" + Uuid::NewV4();
    mosq_ = mosquitto_new(cid_.c_str(), true, this);
    if (!mosq_) return false;
    // Has to be set before connecting; the no-local subscription and the disconnect reason code
    // used below exist only in MQTT 5.
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    mosquitto_connect_v5_callback_set(mosq_, &MqttCallbacks::Connect);
    mosquitto_disconnect_v5_callback_set(mosq_, &MqttCallbacks::Disconnect);
    mosquitto_message_v5_callback_set(mosq_, &MqttCallbacks::Message);
    // The will tells the matching service this client is gone when the broker
    // stops hearing from it (a killed app, a lost network).
    const std::string will = "qorv/c/" + cid_ + "/will";
    // The will travels in the connect packet, so it must be set before connecting. 4 is the length
    // of "lost".
    mosquitto_will_set_v5(mosq_, will.c_str(), 4, "lost", kQos, false, nullptr);
    appId_ = settings.appId;
    token_ = settings.sessionToken;
    connected_ = ready_ = frozen_ = false;
    connectStarted_ = WallSeconds();
    const int rc = mosquitto_connect_bind_v5(mosq_, host.c_str(), port, std::max(settings.keepAliveSeconds, 5), nullptr, nullptr);
    if (rc != MOSQ_ERR_SUCCESS) {
        // Nobody listens there: the attempt ends through the callback, as a failed one does.
        mosquitto_destroy(mosq_);
        // Cleared so that a later Connect is accepted and Poll leaves the freed client alone.
        mosq_ = nullptr;
        Queue([this] { disconnected.Raise(RoomDisconnectCause::ConnectFailed); });
    }
    return true;
}

void MqttRoomService::OnConnected(int rc) {
    if (rc != 0) {
        End(RoomDisconnectCause::ConnectFailed);
        return;
    }
    connected_ = true;
    const std::string inbox = "qorv/u/" + cid_ + "/#";
    mosquitto_subscribe_v5(mosq_, nullptr, inbox.c_str(), kQos, 0, nullptr);
    // Subscribed first, so the service's answer finds the inbox open.
    Publish("qorv/c/" + cid_ + "/hello", Json{{"token", token_}, {"appId", appId_}});
    // The token is needed for the hello only and is not kept; the next Connect brings its own.
    token_.clear();
    // Only the link to the broker is up at this point. Matchmaking waits for the service's
    // welcome, which sets ready_.
    connected.Raise();
}

void MqttRoomService::OnDropped(int rc) {
    // rc 0 is a disconnect this side asked for, and End reports that itself.
    if (!mosq_ || rc == 0) return;
    End(rc == MOSQ_ERR_KEEPALIVE ? RoomDisconnectCause::ServerTimeout : RoomDisconnectCause::Exception);
}

// Does nothing when there is no connection, so a second call raises no second event. mosq_ is
// cleared first, which also makes Publish a no-op from here on.
void MqttRoomService::End(RoomDisconnectCause cause) {
    if (!mosq_) return;
    // Read before ClearRoom resets joined_, since it decides whether leftRoom is due.
    const bool wasInRoom = joined_;
    mosquitto* m = mosq_;
    mosq_ = nullptr;
    ++connection_;
    arrived_.clear();
    // With these three causes the link is already lost or was never made, so there is nobody to
    // say goodbye to.
    if (cause != RoomDisconnectCause::Exception && cause != RoomDisconnectCause::ServerTimeout &&
        cause != RoomDisconnectCause::ConnectFailed) {
        mosquitto_disconnect_v5(m, kDisconnectWithWill, nullptr);
        // One turn of the loop, without waiting, lets the disconnect packet go out before the
        // client is destroyed.
        mosquitto_loop(m, 0, 1);
    }
    mosquitto_destroy(m);
    connected_ = ready_ = false;
    cid_.clear();
    userId_.clear();
    ClearRoom();
    // Queued rather than raised, so listeners run after the state is cleared and hear leftRoom
    // before disconnected.
    if (wasInRoom) Queue([this] { leftRoom.Raise(); });
    Queue([this, cause] { disconnected.Raise(cause); });
}

void MqttRoomService::Disconnect() { End(RoomDisconnectCause::DisconnectByClientLogic); }

// Forgets the room but not localProps_, which belong to the player and outlast it.
void MqttRoomService::ClearRoom() {
    pendingRoom_ = joined_ = leaving_ = false;
    roomKey_.clear();
    roomName_.clear();
    actor_ = masterActor_ = 0;
    members_.clear();
    memberProps_.clear();
    heldCalls_.clear();
}

void MqttRoomService::Publish(const std::string& topic, const Json& body, bool retain) {
    if (!mosq_) return;
    const std::string text = DumpJson(body);
    mosquitto_publish_v5(mosq_, nullptr, topic.c_str(), static_cast<int>(text.size()), text.data(), kQos, retain, nullptr);
}

void MqttRoomService::Request(const Json& body) { Publish("qorv/c/" + cid_ + "/req", body); }

bool MqttRoomService::SetLocalPlayerProperties(const RoomProperties& properties) {
    if (!IsConnected()) return false;
    // Merged here at once, though only the given keys are sent. Inside a room, the set that comes
    // back for this client replaces localProps_ as a whole.
    for (const auto& [k, v] : properties) localProps_[k] = v;
    Publish("qorv/c/" + cid_ + "/props", ToJsonObject(properties));
    return true;
}

// True means only that the request was made; the answer comes as joinedRoom or joinRandomFailed.
bool MqttRoomService::JoinRandomRoom(const RoomProperties& expected, int maxPlayers) {
    if (!IsConnectedAndReady()) return false;
    pendingRoom_ = true;
    Request({{"op", "join"}, {"props", ToJsonObject(expected)}, {"max", maxPlayers}});
    return true;
}

bool MqttRoomService::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (!IsConnectedAndReady() || options.maxPlayers < 1) return false;
    pendingRoom_ = true;
    Json lobby = Json::array();
    for (const auto& p : options.lobbyProperties) lobby.push_back(p);
    Request({{"op", "create"}, {"name", name}, {"max", options.maxPlayers}, {"visible", options.isVisible},
             {"open", options.isOpen}, {"props", ToJsonObject(options.customProperties)}, {"lobby", lobby}});
    return true;
}

// leaving_ holds back a second request while the first is unanswered. The room's state stays until
// the service's "left" event clears it.
void MqttRoomService::LeaveRoom() {
    if (!InRoom() || leaving_) return;
    leaving_ = true;
    Request({{"op", "leave"}});
}

void MqttRoomService::HideAndCloseRoom() {
    if (InRoom()) Request({{"op", "close"}});
}

bool MqttRoomService::Rpc(const std::string& name, RpcTarget target, const std::vector<RoomArg>& args) {
    if (!InRoom()) return false;
    // The sender's id goes into the topic and not the body; receivers look it up in the roster to
    // find the actor number.
    Publish("qorv/r/" + roomKey_ + "/m/" + cid_,
            {{"n", name}, {"a", RoomArgsToJson(args)}, {"b", target == RpcTarget::OthersBuffered}});
    // The broker leaves the sender out (no-local); "all" reaches it through the queue.
    if (target == RpcTarget::All) {
        RoomCall call{name, args, actor_};
        Queue([this, call] { callReceived.Raise(call); });
    }
    return true;
}

RoomPlayer MqttRoomService::PlayerOf(const Member& m) const {
    RoomPlayer p;
    p.actorNumber = m.actor;
    p.isLocal = m.actor == actor_;
    p.isMaster = m.actor == masterActor_;
    auto it = memberProps_.find(m.cid);
    if (it != memberProps_.end()) p.properties = it->second;
    return p;
}

// Members whose properties have not come yet are left out, so a player is not listed before
// joinedRoom or playerEntered tells of it.
std::vector<RoomPlayer> MqttRoomService::OtherPlayers() const {
    std::vector<RoomPlayer> out;
    if (!InRoom()) return out;
    for (const Member& m : members_)
        if (m.actor != actor_ && m.announced) out.push_back(PlayerOf(m));
    return out;
}

void MqttRoomService::HandleMessage(const std::string& topic, const std::string& payload) {
    Json body;
    if (payload.empty() || !ParseJson(payload, body) || !body.is_object()) return;  // a cleared retained message
    if (topic == "qorv/u/" + cid_ + "/ev") {
        HandleEvent(body);
        return;
    }
    const std::string room = "qorv/r/" + roomKey_ + "/";
    // rfind with position 0 is a starts-with test. Messages from a room already left fail it, or
    // find roomKey_ empty, and are dropped.
    if (roomKey_.empty() || topic.rfind(room, 0) != 0) return;
    const std::string rest = topic.substr(room.size());
    if (rest == "roster")
        HandleRoster(body);
    else if (rest.rfind("p/", 0) == 0)
        HandleProperties(rest.substr(2), body);
    else if (rest.rfind("m/", 0) == 0)
        HandleCall(rest.substr(2), body);
}

void MqttRoomService::HandleEvent(const Json& ev) {
    const std::string kind = ev.value("ev", std::string());
    if (kind == "welcome") {
        ready_ = true;
        userId_ = ev.value("userId", std::string());
        readyForMatchmaking.Raise();
    } else if (kind == "joined") {
        pendingRoom_ = true;
        // Needed before the room's messages arrive, because HandleMessage matches their topics
        // against it.
        roomKey_ = ev.value("key", std::string());
        roomName_ = ev.value("room", std::string());
        actor_ = ev.value("actor", 0);
        const std::string filter = "qorv/r/" + roomKey_ + "/#";
        mosquitto_subscribe_v5(mosq_, nullptr, filter.c_str(), kQos, MQTT_SUB_OPT_NO_LOCAL, nullptr);
        // Subscribed before the service shows this client to the room.
        Request({{"op", "entered"}, {"key", roomKey_}});
    } else if (kind == "joinFailed" || kind == "createFailed") {
        pendingRoom_ = false;
        const auto code = static_cast<int16_t>(ev.value("code", 0));
        const std::string message = ev.value("msg", std::string());
        (kind == "joinFailed" ? joinRandomFailed : createRoomFailed).Raise(code, message);
    } else if (kind == "call") {
        RoomCall call;
        call.name = ev.value("n", std::string());
        call.senderActor = ev.value("from", 0);
        if (!RoomArgsFromJson(ev.value("a", Json::array()), call.args)) return;
        // A call that comes before the join is complete waits in heldCalls_, and TryFinishJoin
        // delivers it after joinedRoom.
        if (joined_) callReceived.Raise(call);
        else heldCalls_.push_back(std::move(call));
    } else if (kind == "left") {
        // Built before ClearRoom, which empties roomKey_.
        const std::string filter = "qorv/r/" + roomKey_ + "/#";
        mosquitto_unsubscribe_v5(mosq_, nullptr, filter.c_str(), nullptr);
        const bool was = joined_;
        ClearRoom();
        if (was) leftRoom.Raise();
        // The connection outlives the room, so another join or create may follow at once.
        readyForMatchmaking.Raise();
    } else if (kind == "drop") {
        End(CauseNamed(ev.value("cause", std::string())));
    }
}

// A roster is the full list and not a change, so arrivals and departures are found by comparing
// ids with the list held so far.
void MqttRoomService::HandleRoster(const Json& roster) {
    const Json list = roster.value("members", Json::array());
    if (!list.is_array()) return;
    std::vector<Member> next;
    for (const Json& m : list) {
        if (!m.is_object()) continue;
        // announced is carried over for known ids; without that, each new roster would announce
        // the same players again.
        Member member{m.value("actor", 0), m.value("cid", std::string()), false};
        for (const Member& old : members_)
            if (old.cid == member.cid) member.announced = old.announced;
        next.push_back(std::move(member));
    }
    masterActor_ = roster.value("master", 0);
    // Those who are gone: left, lost or sent away.
    std::vector<RoomPlayer> gone;
    // Must run before the erase below, because PlayerOf copies the properties of those who left
    // from memberProps_.
    for (const Member& old : members_) {
        const bool stays = std::any_of(next.begin(), next.end(), [&](const Member& m) { return m.cid == old.cid; });
        if (!stays && old.announced && old.actor != actor_) gone.push_back(PlayerOf(old));
    }
    for (const Member& old : members_)
        if (std::none_of(next.begin(), next.end(), [&](const Member& m) { return m.cid == old.cid; })) memberProps_.erase(old.cid);
    members_ = std::move(next);
    // Raised after members_ is replaced, so a handler asking for OtherPlayers no longer finds
    // those who left.
    if (joined_) {
        for (RoomPlayer& p : gone) {
            p.isMaster = false;
            playerLeft.Raise(p);
        }
    }
    TryFinishJoin();
}

// The message holds the member's whole set. With a=1, b=2 known and a=1, b=3 arriving, changed
// holds only b=3; a key that has gone is dropped without being listed.
void MqttRoomService::HandleProperties(const std::string& cid, const Json& props) {
    RoomProperties next = RoomPropertiesFromJson(props);
    RoomProperties changed;
    // The lookup creates the entry even for an empty set, and TryFinishJoin counts a member as
    // known by that entry alone.
    RoomProperties& known = memberProps_[cid];
    for (const auto& [k, v] : next) {
        auto it = known.find(k);
        if (it == known.end() || it->second != v) changed[k] = v;
    }
    const bool first = memberProps_.count(cid) && known.empty() && !next.empty();
    known = next;
    if (cid == cid_) localProps_ = next;
    auto m = std::find_if(members_.begin(), members_.end(), [&](const Member& x) { return x.cid == cid; });
    if (joined_ && m != members_.end() && m->announced && !changed.empty() && !first) playerPropertiesChanged.Raise(PlayerOf(*m), changed);
    TryFinishJoin();
}

void MqttRoomService::HandleCall(const std::string& cid, const Json& body) {
    // Only a member the service seated may speak in the room.
    auto m = std::find_if(members_.begin(), members_.end(), [&](const Member& x) { return x.cid == cid; });
    if (m == members_.end()) return;
    RoomCall call;
    call.name = body.value("n", std::string());
    // Taken from the roster, so a number claimed in the body has no effect.
    call.senderActor = m->actor;
    if (call.name.empty() || !RoomArgsFromJson(body.value("a", Json::array()), call.args)) return;
    if (joined_) callReceived.Raise(call);
    else heldCalls_.push_back(std::move(call));
}

// Called after each roster and each property set, because they may come in any order; whichever
// completes the picture finishes the join.
void MqttRoomService::TryFinishJoin() {
    auto known = [this](const Member& m) { return memberProps_.count(m.cid) > 0; };
    if (!joined_) {
        if (!pendingRoom_) return;
        const bool inRoster = std::any_of(members_.begin(), members_.end(), [this](const Member& m) { return m.cid == cid_; });
        if (!inRoster || !std::all_of(members_.begin(), members_.end(), known)) return;
        // Set before the event, so a joinedRoom handler already finds itself in the room with the
        // others listed.
        joined_ = true;
        pendingRoom_ = false;
        for (Member& m : members_) m.announced = true;
        joinedRoom.Raise();
        std::vector<RoomCall> held;
        // Swapped out first, because a handler that ends the connection clears heldCalls_ while
        // this loop runs.
        held.swap(heldCalls_);
        for (const RoomCall& c : held) callReceived.Raise(c);
        return;
    }
    // Another player counts as entered once its properties are known.
    for (Member& m : members_) {
        if (m.announced || !known(m)) continue;
        m.announced = true;
        playerEntered.Raise(PlayerOf(m));
    }
}

void MqttRoomService::Poll() {
    if (mosq_ && !frozen_) {
        // A timeout of 0 takes what is ready and returns, so the caller's frame does not wait for
        // the network.
        const int rc = mosquitto_loop(mosq_, 0, 64);
        const uint64_t connection = connection_;
        std::vector<std::function<void()>> arrived;
        // End clears arrived_, perhaps from inside one of these functions; the local list keeps
        // the running one alive.
        arrived.swap(arrived_);
        for (auto& fn : arrived) {
            // A handler may have ended the connection; the rest is for the old one.
            if (connection != connection_) break;
            fn();
        }
        // What arrived before the error has been handled by now. A keep-alive failure keeps its
        // code and ends as ServerTimeout; other errors count as a lost connection and end as
        // Exception.
        if (mosq_ && connection == connection_ && rc != MOSQ_ERR_SUCCESS && rc != MOSQ_ERR_NO_CONN)
            OnDropped(rc == MOSQ_ERR_KEEPALIVE ? rc : MOSQ_ERR_CONN_LOST);
        // The limit covers the whole way from Connect to the welcome, so a broker that answers
        // without a matching service behind it also times out.
        if (mosq_ && !ready_ && WallSeconds() - connectStarted_ > kClientTimeoutSeconds) End(RoomDisconnectCause::ClientTimeout);
    }
    std::deque<std::function<void()>> batch;
    // Runs without a connection too, which is how a failed Connect gets reported. Work added to
    // due_ meanwhile waits for the next Poll, so handlers that queue more cannot keep this one
    // going.
    batch.swap(due_);
    for (auto& fn : batch) fn();
}

}  // namespace platform
