/*
 * Plays the rooms service inside the process, with scripted peers that host, join, call, leave or
 * go silent. Methods change the room state at once and queue the matching events, which Poll
 * raises later. Delayed peer actions wait in timed_ until engine time reaches them. Leaving a room
 * or ending the connection raises epoch_, which voids timed work and peer calls belonging to the
 * earlier room. A peer is known by its index in peers_, and -1 stands for the local member.
 */
#include "platform/services/RoomServiceSandbox.h"

#include <algorithm>

#include "engine/Time.h"
#include "platform/json/Json.h"
#include "platform/services/RoomWire.h"

namespace platform {

const char* RoomDisconnectCauseName(RoomDisconnectCause cause) {
    switch (cause) {
        case RoomDisconnectCause::None: return "None";
        case RoomDisconnectCause::DisconnectByClientLogic: return "DisconnectByClientLogic";
        case RoomDisconnectCause::Exception: return "Exception";
        case RoomDisconnectCause::ServerTimeout: return "ServerTimeout";
        case RoomDisconnectCause::MaxCcuReached: return "MaxCcuReached";
        case RoomDisconnectCause::OperationLimit: return "OperationLimit";
        case RoomDisconnectCause::ClientTimeout: return "ClientTimeout";
        case RoomDisconnectCause::Kicked: return "Kicked";
        case RoomDisconnectCause::ConnectFailed: return "ConnectFailed";
    }
    return "None";
}

double RoomServiceSandbox::Now() const { return engine::Time::unscaledTime; }

// The delay becomes an absolute time, stored with the current epoch. Poll drops the entry unrun if
// the epoch has moved on, so callers need no check of their own for a room that was left.
void RoomServiceSandbox::At(double delay, std::function<void()> fn) {
    timed_.push_back({Now() + delay, epoch_, std::move(fn)});
}

// The returned index is the peer's handle in the other peer methods. peers_ and peerUsed_ share
// it, so both have to grow and be cleared together.
int RoomServiceSandbox::AddPeer(RoomPeerScript script) {
    peers_.push_back(std::move(script));
    peerUsed_.push_back(false);
    return static_cast<int>(peers_.size()) - 1;
}

void RoomServiceSandbox::ClearPeers() {
    peers_.clear();
    peerUsed_.clear();
}

// One refusal is kept per operation, and a second call replaces the first. With atOnce the refused
// method returns false; without it the method returns true and the failure event comes from Poll.
void RoomServiceSandbox::RefuseNext(RoomOperation op, bool atOnce) { refusals_[op] = atOnce; }

bool RoomServiceSandbox::Refused(RoomOperation op) {
    auto it = refusals_.find(op);
    if (it == refusals_.end() || !it->second) return false;
    refusals_.erase(it);
    return true;
}

namespace {

// A refusal that fails through the callback rather than at once.
bool TakeLateRefusal(std::map<RoomOperation, bool>& refusals, RoomOperation op) {
    auto it = refusals.find(op);
    if (it == refusals.end() || it->second) return false;
    refusals.erase(it);
    return true;
}

}  // namespace

// Returns a copy, so an event queued with it shows the player as it was then, whatever changes
// before Poll. A peer number that is not negative has to be a valid index into peers_.
RoomPlayer RoomServiceSandbox::PlayerOf(const Member& m) const {
    RoomPlayer p;
    p.actorNumber = m.actor;
    p.isLocal = m.peer < 0;
    p.isMaster = m.actor == room_.masterActor;
    p.properties = m.peer < 0 ? localProps_ : peers_[static_cast<size_t>(m.peer)].properties;
    return p;
}

const RoomServiceSandbox::Member* RoomServiceSandbox::MemberOfPeer(int peer) const {
    if (!inRoom_) return nullptr;
    for (const Member& m : room_.members)
        if (m.peer == peer) return &m;
    return nullptr;
}

int RoomServiceSandbox::PeerInRoom() const {
    if (!inRoom_) return -1;
    for (const Member& m : room_.members)
        if (m.peer >= 0) return m.peer;
    return -1;
}

bool RoomServiceSandbox::Connect(const RoomConnectSettings& settings) {
    // The session token is a secret: the log keeps only that one was given.
    log_.Record("Connect", {settings.appId, settings.sessionToken.empty() ? "" : "session"});
    if (connected_) return false;
    if (Refused(RoomOperation::Connect)) return false;
    // connected_ stays false on this path, so the app can call Connect again after ConnectFailed.
    if (TakeLateRefusal(refusals_, RoomOperation::Connect)) {
        Queue([this] { disconnected.Raise(RoomDisconnectCause::ConnectFailed); });
        return true;
    }
    connected_ = true;
    ready_ = false;
    keepAlive_ = settings.keepAliveSeconds;
    const uint64_t epoch = epoch_;
    Queue([this] { connected.Raise(); });
    // Queued behind connected. If a connected handler disconnects, the epoch has changed by the
    // time this runs and readiness is not announced.
    Queue([this, epoch] {
        if (epoch != epoch_ || !connected_) return;
        ready_ = true;
        readyForMatchmaking.Raise();
    });
    return true;
}

void RoomServiceSandbox::Disconnect() {
    log_.Record("Disconnect");
    if (connected_) EndConnection(RoomDisconnectCause::DisconnectByClientLogic);
}

void RoomServiceSandbox::Drop(RoomDisconnectCause cause) {
    log_.Record("Dropped", {RoomDisconnectCauseName(cause)});
    if (connected_) EndConnection(cause);
}

// The state is cleared here while the events wait for Poll, so Connect is accepted again even
// before disconnected is raised.
void RoomServiceSandbox::EndConnection(RoomDisconnectCause cause) {
    const bool wasInRoom = inRoom_;
    connected_ = ready_ = inRoom_ = false;
    room_ = {};
    ++epoch_;
    if (wasInRoom) Queue([this] { leftRoom.Raise(); });
    Queue([this, cause] { disconnected.Raise(cause); });
}

void RoomServiceSandbox::SetAutomaticallySyncScene(bool on) {
    log_.Record("SetAutomaticallySyncScene", {on ? "true" : "false"});
    syncScene_ = on;
}

// The merged set outlives rooms and connections. The event pairs the full set with just the passed
// keys: with a already set, passing b gives a player holding both and a change holding only b.
bool RoomServiceSandbox::SetLocalPlayerProperties(const RoomProperties& properties) {
    log_.Record("SetLocalPlayerProperties", {}, ToJsonObject(properties));
    if (!connected_) return false;
    for (const auto& [k, v] : properties) localProps_[k] = v;
    if (inRoom_) {
        for (const Member& m : room_.members)
            if (m.peer < 0) {
                RoomPlayer me = PlayerOf(m);
                Queue([this, me, properties] { playerPropertiesChanged.Raise(me, properties); });
            }
    }
    return true;
}

// joinedRoom is queued ahead of the kept calls, so the app learns that it is in a room before the
// first of them arrives.
void RoomServiceSandbox::EnterRoom(Room room) {
    room_ = std::move(room);
    inRoom_ = true;
    Queue([this] { joinedRoom.Raise(); });
    for (const RoomCall& call : room_.buffered) {
        RoomCall c = call;
        Queue([this, c] { callReceived.Raise(c); });
    }
}

// Takes the first unused hosting peer, in the order added, whose room has every expected property
// with an equal value. Extra room properties do not matter: expected mode=duel fits a room with
// mode=duel and map=2, and an empty expected fits any host. Finding none still returns true and is
// reported through joinRandomFailed.
bool RoomServiceSandbox::JoinRandomRoom(const RoomProperties& expected, int maxPlayers) {
    Json payload = ToJsonObject(expected);
    payload["maxPlayers"] = maxPlayers;
    log_.Record("JoinRandomRoom", {}, payload);
    if (!IsConnectedAndReady()) return false;
    if (Refused(RoomOperation::JoinRandom)) return false;
    if (TakeLateRefusal(refusals_, RoomOperation::JoinRandom)) {
        Queue([this] { joinRandomFailed.Raise(kRoomOperationNotAllowed, "Operation not allowed"); });
        return true;
    }
    for (size_t i = 0; i < peers_.size(); ++i) {
        const RoomPeerScript& p = peers_[i];
        if (peerUsed_[i] || !p.hostsRoom) continue;
        const bool matches = std::all_of(expected.begin(), expected.end(), [&](const auto& kv) {
            auto at = p.hostsRoom->find(kv.first);
            return at != p.hostsRoom->end() && at->second == kv.second;
        });
        if (!matches || maxPlayers < 2) continue;
        peerUsed_[i] = true;
        Room room;
        room.name = "sandbox-" + p.name;
        room.options.maxPlayers = maxPlayers;
        room.options.customProperties = *p.hostsRoom;
        // The host was there first and gets the lower actor number: if nextActor_ is 4, the peer
        // becomes 4 and this client 5.
        const int peerActor = nextActor_++;
        localActor_ = nextActor_++;
        room.members = {{peerActor, static_cast<int>(i)}, {localActor_, -1}};
        room.masterActor = localMasterOnJoin_ ? localActor_ : peerActor;
        for (const ScriptedCall& c : p.bufferedBeforeJoin) room.buffered.push_back({c.name, c.args, peerActor});
        EnterRoom(std::move(room));
        const int peer = static_cast<int>(i);
        for (const ScriptedCall& c : p.sends) At(c.after, [this, peer, c] { PeerCall(peer, c); });
        if (p.leaveAfter)
            At(*p.leaveAfter, [this, peer] { peers_[static_cast<size_t>(peer)].leaveIsLoss ? PeerLose(peer) : PeerLeave(peer); });
        return true;
    }
    Queue([this] { joinRandomFailed.Raise(kRoomNoMatchFound, "No match found"); });
    return true;
}

bool RoomServiceSandbox::CreateRoom(const std::string& name, const RoomOptions& options) {
    Json payload = ToJsonObject(options.customProperties);
    payload["maxPlayers"] = options.maxPlayers;
    payload["isVisible"] = options.isVisible;
    payload["isOpen"] = options.isOpen;
    log_.Record("CreateRoom", {name}, payload);
    if (!IsConnectedAndReady() || options.maxPlayers < 1) return false;
    if (Refused(RoomOperation::CreateRoom)) return false;
    if (TakeLateRefusal(refusals_, RoomOperation::CreateRoom)) {
        Queue([this] { createRoomFailed.Raise(kRoomGameIdAlreadyExists, "A game with the specified id already exist."); });
        return true;
    }
    Room room;
    room.name = name;
    room.options = options;
    localActor_ = nextActor_++;
    room.members = {{localActor_, -1}};
    room.masterActor = localActor_;
    EnterRoom(std::move(room));
    // Peers that host a room of their own or have no joinAfter stay out. PeerJoin checks for a
    // seat when the delay ends, so a room closed or filled meanwhile turns the peer away.
    for (size_t i = 0; i < peers_.size(); ++i) {
        if (peerUsed_[i] || peers_[i].hostsRoom || !peers_[i].joinAfter) continue;
        const int peer = static_cast<int>(i);
        At(*peers_[i].joinAfter, [this, peer] { PeerJoin(peer); });
    }
    return true;
}

void RoomServiceSandbox::LeaveRoom() {
    log_.Record("LeaveRoom");
    if (!inRoom_) return;
    inRoom_ = false;
    room_ = {};
    // Raised before the copy is taken: peer actions of the room just left lapse, while the
    // readiness event below stays valid unless another leave or a disconnect comes first.
    ++epoch_;
    const uint64_t epoch = epoch_;
    Queue([this] { leftRoom.Raise(); });
    Queue([this, epoch] {
        if (epoch == epoch_ && connected_) readyForMatchmaking.Raise();
    });
}

std::vector<RoomPlayer> RoomServiceSandbox::OtherPlayers() const {
    std::vector<RoomPlayer> out;
    if (!inRoom_) return out;
    for (const Member& m : room_.members)
        if (m.peer >= 0) out.push_back(PlayerOf(m));
    return out;
}

void RoomServiceSandbox::HideAndCloseRoom() {
    log_.Record("HideAndCloseRoom");
    if (!inRoom_) return;
    room_.options.isOpen = false;
    room_.options.isVisible = false;
}

// Without peers, false leaves the master as it was. With several, the last in join order gets the
// role because the loop runs to its end.
void RoomServiceSandbox::MakeLocalMaster(bool master) {
    if (!inRoom_) return;
    if (master) {
        room_.masterActor = localActor_;
        return;
    }
    for (const Member& m : room_.members)
        if (m.peer >= 0) room_.masterActor = m.actor;
}

bool RoomServiceSandbox::Rpc(const std::string& name, RpcTarget target, const std::vector<RoomArg>& args) {
    log_.Record("Rpc", {name, RpcTargetName(target)}, RoomArgsToJson(args));
    if (!inRoom_) return false;
    // The sender's own copy is queued before the peers receive the call, so their scripted answers
    // come after it.
    if (target == RpcTarget::All) Queue([this, name, args] { Deliver(localActor_, name, args); });
    if (target == RpcTarget::OthersBuffered) room_.buffered.push_back({name, args, localActor_});
    for (const Member& m : room_.members)
        if (m.peer >= 0 && !m.lost) PeerReceives(m.peer, name, args);
    return true;
}

void RoomServiceSandbox::Deliver(int senderActor, const std::string& name, const std::vector<RoomArg>& args) {
    callReceived.Raise(RoomCall{name, args, senderActor});
}

void RoomServiceSandbox::PeerReceives(int peer, const std::string& name, const std::vector<RoomArg>& args) {
    const RoomPeerScript& p = peers_[static_cast<size_t>(peer)];
    log_.Record("PeerReceived", {p.name, name}, RoomArgsToJson(args));
    auto it = p.answers.find(name);
    if (it == p.answers.end()) return;
    for (const ScriptedCall& answer : it->second) PeerCall(peer, answer);
}

// Queues a peer's call for the app. The actor number is copied because the member may be gone when
// the queue runs: a call sent just before the peer left is still delivered, while one from a room
// this client has left is dropped.
void RoomServiceSandbox::PeerCall(int peer, const ScriptedCall& call) {
    if (peer < 0 || static_cast<size_t>(peer) >= peers_.size()) return;
    RoomPeerScript& p = peers_[static_cast<size_t>(peer)];
    const Member* m = MemberOfPeer(peer);
    // A peer alone in its own room: the room keeps what is buffered for the joiner.
    if (!m && p.hostsRoom && !peerUsed_[static_cast<size_t>(peer)] && call.target == RpcTarget::OthersBuffered)
        p.bufferedBeforeJoin.push_back(call);
    if (!m || m->lost) return;
    if (call.target == RpcTarget::OthersBuffered) room_.buffered.push_back({call.name, call.args, m->actor});
    const int actor = m->actor;
    const uint64_t epoch = epoch_;
    Queue([this, epoch, actor, call] {
        if (epoch == epoch_) Deliver(actor, call.name, call.args);
    });
}

void RoomServiceSandbox::PeerSend(int peer, const ScriptedCall& call) { PeerCall(peer, call); }

// A full room refuses by member count: with maxPlayers 2, this client and one peer make 2 >= 2. A
// refused peer is not marked used and may try again, while an admitted one stays used even after
// it leaves.
void RoomServiceSandbox::PeerJoin(int peer) {
    if (peer < 0 || static_cast<size_t>(peer) >= peers_.size()) return;
    const RoomPeerScript& p = peers_[static_cast<size_t>(peer)];
    if (!inRoom_ || peerUsed_[static_cast<size_t>(peer)] ||
        static_cast<int>(room_.members.size()) >= room_.options.maxPlayers || !room_.options.isOpen) {
        log_.Record("PeerRefused", {p.name});
        return;
    }
    peerUsed_[static_cast<size_t>(peer)] = true;
    Member m{nextActor_++, peer};
    room_.members.push_back(m);
    RoomPlayer player = PlayerOf(m);
    Queue([this, player] { playerEntered.Raise(player); });
    for (const RoomCall& c : room_.buffered)
        if (c.senderActor != m.actor) PeerReceives(peer, c.name, c.args);
    for (const ScriptedCall& c : p.sends) At(c.after, [this, peer, c] { PeerCall(peer, c); });
    if (p.leaveAfter)
        At(*p.leaveAfter, [this, peer] { peers_[static_cast<size_t>(peer)].leaveIsLoss ? PeerLose(peer) : PeerLeave(peer); });
}

// Finding no member is normal, since a loss timer may fire after the peer has already left. The
// player is copied before the erase, and a master's role passes to this client before playerLeft
// is raised.
void RoomServiceSandbox::RemovePeer(int peer) {
    if (!inRoom_) return;
    auto it = std::find_if(room_.members.begin(), room_.members.end(), [peer](const Member& m) { return m.peer == peer; });
    if (it == room_.members.end()) return;
    RoomPlayer player = PlayerOf(*it);
    const bool wasMaster = it->actor == room_.masterActor;
    room_.members.erase(it);
    if (wasMaster) room_.masterActor = localActor_;
    player.isMaster = false;
    Queue([this, player] { playerLeft.Raise(player); });
}

void RoomServiceSandbox::PeerLeave(int peer) { RemovePeer(peer); }

// Until the timer ends the member keeps its seat and still shows in OtherPlayers, but Rpc skips it
// and PeerCall sends nothing for it. The lost flag also keeps a second call from starting another
// timer.
void RoomServiceSandbox::PeerLose(int peer) {
    if (!inRoom_) return;
    for (Member& m : room_.members)
        if (m.peer == peer && !m.lost) {
            // Silent from now on; the service notices once the keep-alive runs out.
            m.lost = true;
            At(keepAlive_ * kLossAfterKeepAlives, [this, peer] { RemovePeer(peer); });
        }
}

void RoomServiceSandbox::PeerSetProperties(int peer, const RoomProperties& properties) {
    if (peer < 0 || static_cast<size_t>(peer) >= peers_.size()) return;
    for (const auto& [k, v] : properties) peers_[static_cast<size_t>(peer)].properties[k] = v;
    if (const Member* m = MemberOfPeer(peer)) {
        RoomPlayer player = PlayerOf(*m);
        Queue([this, player, properties] { playerPropertiesChanged.Raise(player, properties); });
    }
}

// Due entries are moved out of timed_ first and called after the scan, because a callback such as
// a join schedules more and would upset the iteration. What they queue still goes out in the batch
// below. Entries due together run in the order added, not by time.
void RoomServiceSandbox::Poll() {
    const double now = Now();
    std::vector<std::function<void()>> ready;
    for (auto it = timed_.begin(); it != timed_.end();) {
        if (it->epoch != epoch_) {
            it = timed_.erase(it);
        } else if (it->at <= now + 1e-9) {
            // The tolerance covers rounding: 0.1 + 0.2 is stored slightly above 0.3 and still
            // counts as due at 0.3.
            ready.push_back(std::move(it->fn));
            it = timed_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fn : ready) fn();
    // What these callbacks queue waits for the next poll.
    std::deque<std::function<void()>> batch;
    batch.swap(due_);
    for (auto& fn : batch) fn();
}

namespace {

// A missing key and a value that is not a number both read as unset. For joinAfter unset differs
// from 0: the first never joins by itself, the second joins on the next Poll.
std::optional<double> Seconds(const Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

// Only the name is required. An absent target or args keeps what ScriptedCall starts with, but one
// that is present and unreadable fails the call.
bool ReadCall(const Json& o, ScriptedCall& out) {
    if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) return false;
    out.name = o["name"].get<std::string>();
    if (o.contains("target") && !(o["target"].is_string() && ParseRpcTarget(o["target"].get<std::string>(), out.target)))
        return false;
    if (o.contains("args") && !RoomArgsFromJson(o["args"], out.args)) return false;
    out.after = Seconds(o, "after").value_or(0);
    return true;
}

bool ReadCalls(const Json& list, std::vector<ScriptedCall>& out) {
    if (list.is_null()) return true;
    if (!list.is_array()) return false;
    for (const Json& c : list) {
        ScriptedCall call;
        if (!ReadCall(c, call)) return false;
        out.push_back(std::move(call));
    }
    return true;
}

}  // namespace

bool RoomServiceSandbox::LoadScript(const std::string& jsonText, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    Json root;
    if (!ParseJson(jsonText, root) || !root.is_object()) return fail("the peer script is not a JSON object");
    // Peers are collected here and installed only once the whole script has been read, so a script
    // rejected through fail leaves the present peers and localMasterOnJoin_ as they were.
    std::vector<RoomPeerScript> peers;
    const Json list = root.value("peers", Json::array());
    if (!list.is_array()) return fail("\"peers\" is not a list");
    for (const Json& o : list) {
        if (!o.is_object()) return fail("a peer is not an object");
        RoomPeerScript p;
        p.name = o.value("name", std::string("Peer"));
        p.properties = RoomPropertiesFromJson(o.value("properties", Json::object()));
        if (o.contains("hostsRoom")) p.hostsRoom = RoomPropertiesFromJson(o["hostsRoom"]);
        p.joinAfter = Seconds(o, "joinAfter");
        p.leaveAfter = Seconds(o, "leaveAfter");
        p.leaveIsLoss = o.value("lost", false);
        if (!ReadCalls(o.value("sends", Json()), p.sends) ||
            !ReadCalls(o.value("bufferedBeforeJoin", Json()), p.bufferedBeforeJoin))
            return fail("a peer's call is not readable");
        const Json answers = o.value("answers", Json::object());
        if (!answers.is_object()) return fail("\"answers\" is not an object");
        for (const auto& [name, calls] : answers.items())
            if (!ReadCalls(calls, p.answers[name])) return fail("a peer's answer is not readable");
        peers.push_back(std::move(p));
    }
    // Indexes start from 0 again, so handles from before the load no longer name the same peers. A
    // script without a peers key clears them all.
    ClearPeers();
    for (auto& p : peers) AddPeer(std::move(p));
    localMasterOnJoin_ = root.value("localMasterOnJoin", false);
    return true;
}

}  // namespace platform
