/*
 * Runs the battle rooms as a state machine fed by MQTT messages. The library's thread enters at
 * OnMessage, which takes mutex_ for the whole of one message; Handle then picks the step by topic.
 * Hello makes the client entry that the later steps need, Join or Create reserves a place, and
 * Entered makes the member visible. Forget undoes all of it. Answers go to one client through
 * Send, while room state goes out as retained messages. Private steps expect mutex_ to be held and
 * never lock it; the public readers lock it themselves.
 */
#include "tools/backend/MatchingService.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "platform/services/RoomWire.h"
#include "tools/backend/BackendServer.h"

namespace backend {

using platform::Json;

namespace {

// At least once: a message may arrive twice, which is why Hello and Entered ignore a repeat.
constexpr int kQos = 1;
// These three go out as the "code" of joinFailed and createFailed events.
constexpr int16_t kNoMatchFound = 32760;
constexpr int16_t kGameIdAlreadyExists = 32766;
constexpr int16_t kNotAllowed = -2;
// Both the default and the upper bound for the "max" a creator asks for.
constexpr int kMaxPlayers = 2;
constexpr size_t kMaxNameLength = 64;

// Reads the steady clock, so only differences between two results mean anything, and a change of
// the system time cannot stretch or shrink a rate window.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Gives two digits per byte, so 8 bytes make 16 characters; 0xaf becomes "af". Each thread seeds
// its own generator once.
std::string RandomHex(size_t bytes) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char* kDigits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes; ++i) {
        const auto b = static_cast<unsigned>(random() & 0xff);
        out += kDigits[b >> 4];
        out += kDigits[b & 0xf];
    }
    return out;
}

// "qorv/c/<cid>/<what>" -> cid, what.
bool SplitClientTopic(const std::string& topic, std::string& cid, std::string& what) {
    static const std::string kPrefix = "qorv/c/";
    // "qorv/c/ab/props" yields "ab" and "props". Everything after the second slash goes to what,
    // and an empty id, as in "qorv/c//req", is refused.
    if (topic.rfind(kPrefix, 0) != 0) return false;
    const size_t slash = topic.find('/', kPrefix.size());
    if (slash == std::string::npos) return false;
    cid = topic.substr(kPrefix.size(), slash - kPrefix.size());
    what = topic.substr(slash + 1);
    return !cid.empty();
}

}  // namespace

MatchingService::MatchingService(Options options) : options_(std::move(options)) {}

// The callbacks hold a raw pointer to this object, so the library's thread must end before the
// members go.
MatchingService::~MatchingService() { Stop(); }

// Replaces the three callbacks and keeps the other options as given. The lambdas hold the server
// by reference, so it must outlive the service. Handlers call them with mutex_ held, so nothing
// they run may call Rooms, BoundUsers or another method that locks it.
MatchingService::Options MatchingService::ForBackend(BackendServer& server, Options options) {
    options.userForToken = [&server](const std::string& token) {
        std::optional<std::string> id;
        server.WithState([&](BackendState& state) {
            if (UserAccount* user = state.UserForToken(token)) id = user->Id();
        });
        return id;
    };
    options.holdsPack = [&server](const std::string& userId, const std::string& packId, const std::string& kind) {
        bool holds = false;
        // "PackId" names a battle pack the user has not yet played.
        server.WithState([&](BackendState& state) {
            for (const BattlePack& p : state.battlePacks)
                if (p.id == packId && p.ownerId == userId && p.usedAt == 0 && (kind.empty() || p.kind == kind)) holds = true;
        });
        return holds;
    };
    // The backend creates a two-player battle only between the users seated together.
    options.partnersChanged = [&server](const std::string& userId, const std::string& partnerId) {
        server.WithState([&](BackendState& state) {
            // Pairs are stored both ways and the old one is undone first. From A:B and B:A, a call
            // with (A, "") removes both entries, and one with (A, C) leaves A:C and C:A. B's entry
            // goes only if it still points back at A.
            auto mine = state.roomPartners.find(userId);
            if (mine != state.roomPartners.end()) {
                auto theirs = state.roomPartners.find(mine->second);
                if (theirs != state.roomPartners.end() && theirs->second == userId) state.roomPartners.erase(theirs);
                state.roomPartners.erase(mine);
            }
            if (partnerId.empty()) return;
            state.roomPartners[userId] = partnerId;
            state.roomPartners[partnerId] = userId;
        });
    };
    return options;
}

// A failed start destroys the client and leaves mosq_ null, so it may be tried again; after a
// successful one, call Stop first.
bool MatchingService::Start(std::string* error) {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
    // A broker closes an existing connection when another arrives with the same client id, so each
    // start takes a fresh one.
    cid_ = "qorv-matcher-" + RandomHex(8);
    mosq_ = mosquitto_new(cid_.c_str(), true, this);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        if (mosq_) mosquitto_destroy(mosq_);
        mosq_ = nullptr;
        return false;
    };
    if (!mosq_) return fail("the MQTT client could not be made");
    // The protocol version has to be chosen before connecting.
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    if (!options_.username.empty())
        mosquitto_username_pw_set(mosq_, options_.username.c_str(), options_.password.c_str());
    // Set before connecting, so that the broker's first answer already reaches OnConnect, which
    // subscribes.
    mosquitto_connect_callback_set(mosq_, &MatchingService::OnConnect);
    mosquitto_message_callback_set(mosq_, &MatchingService::OnMessage);
    // Waits 1, 2, 3, 4 and then 5 seconds between attempts; false makes the delay grow linearly,
    // not exponentially.
    mosquitto_reconnect_delay_set(mosq_, 1, 5, false);
    const int rc = mosquitto_connect(mosq_, options_.host.c_str(), options_.port, options_.keepAliveSeconds);
    if (rc != MOSQ_ERR_SUCCESS) return fail(std::string("the broker cannot be reached: ") + mosquitto_strerror(rc));
    if (mosquitto_loop_start(mosq_) != MOSQ_ERR_SUCCESS) return fail("the MQTT thread could not start");
    // The network connection stands, but the broker has yet to accept it; Connected turns true
    // only once OnConnect has run.
    return true;
}

// Does nothing when not started, so the destructor may call it after an explicit Stop.
void MatchingService::Stop() {
    if (!mosq_) return;
    mosquitto_disconnect(mosq_);
    // Without force this waits for the thread to end, which needs the disconnect above. mutex_
    // must not be held here: a handler waiting for it would never finish.
    mosquitto_loop_stop(mosq_, false);
    mosquitto_destroy(mosq_);
    mosq_ = nullptr;
    std::lock_guard lock(mutex_);
    connected_ = false;
}

bool MatchingService::Connected() const {
    std::lock_guard lock(mutex_);
    return connected_;
}

// Runs after every reconnect too. The session is a clean one, so the broker has kept no
// subscriptions and they are made again here.
void MatchingService::OnConnect(mosquitto* mosq, void* self, int rc) {
    auto* s = static_cast<MatchingService*>(self);
    {
        std::lock_guard lock(s->mutex_);
        s->connected_ = rc == 0;
    }
    if (rc != 0) return;
    // The service's own roster and property topics match none of these filters, so it does not
    // hear itself.
    for (const char* filter : {"qorv/c/+/hello", "qorv/c/+/props", "qorv/c/+/req", "qorv/c/+/will", "qorv/r/+/m/+"})
        mosquitto_subscribe(mosq, nullptr, filter, kQos);
}

void MatchingService::OnMessage(mosquitto*, void* self, const mosquitto_message* m) {
    auto* s = static_cast<MatchingService*>(self);
    // Copied by length, since an MQTT payload need not end in a zero byte.
    std::string payload(static_cast<const char*>(m->payload), static_cast<size_t>(std::max(m->payloadlen, 0)));
    std::lock_guard lock(s->mutex_);
    s->Handle(m->topic ? m->topic : "", payload);
}

void MatchingService::Publish(const std::string& topic, const std::string& text, bool retain) {
    mosquitto_publish(mosq_, nullptr, topic.c_str(), static_cast<int>(text.size()), text.data(), kQos, retain);
}

// Not retained: a later subscriber is not handed an old event.
void MatchingService::Send(const std::string& cid, const Json& ev) {
    Publish("qorv/u/" + cid + "/ev", platform::DumpJson(ev), false);
}

// Null stands for "in no room": an empty key is never in the map, as keys come from RandomHex. The
// pointer holds until that room is erased.
MatchingService::Room* MatchingService::FindRoom(const std::string& key) {
    auto it = rooms_.find(key);
    return it == rooms_.end() ? nullptr : &it->second;
}

void MatchingService::Handle(const std::string& topic, const std::string& payload) {
    if (topic.rfind("qorv/r/", 0) == 0) {
        // qorv/r/<key>/m/<cid>: the broker vouches for the cid.
        const size_t keyEnd = topic.find('/', 7);
        // In "qorv/r/k1/m/ab" the key starts at 7 and keyEnd is 9, which leaves "k1" as key and
        // "ab" as sender.
        if (keyEnd == std::string::npos || topic.compare(keyEnd, 3, "/m/") != 0) return;
        Json body;
        if (!platform::ParseJson(payload, body) || !body.is_object()) return;
        RoomCall(topic.substr(7, keyEnd - 7), topic.substr(keyEnd + 3), body);
        return;
    }
    std::string cid, what;
    if (!SplitClientTopic(topic, cid, what) || cid == cid_) return;
    // Handled before parsing, so a departure counts whatever its payload is.
    if (what == "will") {
        Forget(cid);
        return;
    }
    Json body;
    if (!platform::ParseJson(payload, body) || !body.is_object()) return;
    // Comes before the session lookup, because it is what creates the session.
    if (what == "hello") {
        Hello(cid, body);
        return;
    }
    auto it = clients_.find(cid);
    if (it == clients_.end()) return;  // no proven session: nothing is taken from it
    // On false the client has been erased and it no longer points to anything, so return at once.
    if (!CountOperation(cid, it->second)) return;
    if (what == "props")
        SetProps(cid, it->second, body);
    else if (what == "req")
        Request(cid, it->second, body);
}

// Counts in windows of one second that start with the first operation after the last window ran
// out. With a limit of 60, the 60th operation in a window passes and the 61st drops the client.
// After false, the client reference is dangling.
bool MatchingService::CountOperation(const std::string& cid, Client& client) {
    const double now = WallSeconds();
    if (now - client.windowStart >= 1.0) {
        client.windowStart = now;
        client.operations = 0;
    }
    if (++client.operations <= options_.operationsPerSecond) return true;
    Drop(cid, "OperationLimit");
    return false;
}

// Ends the binding on this side only: the client is told why, then loses its room and its entry.
// References to that entry are invalid afterwards.
void MatchingService::Drop(const std::string& cid, const char* cause) {
    Send(cid, {{"ev", "drop"}, {"cause", cause}});
    Forget(cid);
}

void MatchingService::Hello(const std::string& cid, const Json& body) {
    if (clients_.count(cid)) return;  // proven once per connection
    const std::string token = body.value("token", std::string());
    // With no userForToken set, every hello is refused.
    std::optional<std::string> user = token.empty() || !options_.userForToken ? std::nullopt : options_.userForToken(token);
    if (!user) {
        Send(cid, {{"ev", "drop"}, {"cause", "Kicked"}});
        return;
    }
    // One connection per user: the newer one stays.
    auto bound = users_.find(*user);
    // Done before the limit is checked, so the old connection's slot is free again: with all 10000
    // places taken, a user who reconnects still gets in.
    if (bound != users_.end()) Drop(bound->second, "Kicked");
    if (clients_.size() >= options_.maxUsers) {
        Send(cid, {{"ev", "drop"}, {"cause", "MaxCcuReached"}});
        return;
    }
    Client& c = clients_[cid];
    c.userId = *user;
    c.windowStart = WallSeconds();
    users_[*user] = cid;
    Send(cid, {{"ev", "welcome"}, {"userId", *user}});
}

// Works on a copy, so client.props keeps what the client claimed and the pack is checked anew at
// each publication.
std::map<std::string, std::string> MatchingService::ShownProps(const Client& client, const Room* room) const {
    std::map<std::string, std::string> shown = client.props;
    // Who a member is, and which pack it brings, are what the service checked.
    shown["UserId"] = client.userId;
    auto pack = shown.find("PackId");
    if (pack != shown.end() && !pack->second.empty()) {
        std::string kind;
        if (room) {
            // The room's "PackId" names a kind, while a member's names one pack. A member's pack
            // of another kind is left out; with no kind, any unplayed pack of the user passes.
            auto k = room->properties.find("PackId");
            if (k != room->properties.end()) kind = k->second;
        }
        // Without a holdsPack callback no pack can be confirmed, so none is shown.
        if (!options_.holdsPack || !options_.holdsPack(client.userId, pack->second, kind)) shown.erase(pack);
    }
    return shown;
}

// Merges: keys that are not named keep their values. Outside a room they are only stored, and
// Entered publishes them later.
void MatchingService::SetProps(const std::string& cid, Client& client, const Json& props) {
    for (const auto& [k, v] : platform::RoomPropertiesFromJson(props)) client.props[k] = v;
    if (Room* room = FindRoom(client.roomKey)) PublishProps(*room, cid, client);
}

void MatchingService::PublishProps(const Room& room, const std::string& cid, const Client& client) {
    Json shown = Json::object();
    for (const auto& [k, v] : ShownProps(client, &room)) shown[k] = v;
    // Retained on a topic per member, so whoever subscribes later still gets the latest set;
    // RemoveFromRoom clears it.
    Publish("qorv/r/" + room.key + "/p/" + cid, platform::DumpJson(shown), true);
}

// Sends the whole roster each time, replacing the retained one. A member who is still joining
// takes up a place but is not listed.
void MatchingService::PublishRoster(const Room& room) {
    Json members = Json::array();
    for (const Member& m : room.members)
        if (m.seated) members.push_back({{"actor", m.actor}, {"cid", m.cid}});
    Json roster = {{"name", room.name}, {"master", room.master}, {"open", room.open}, {"visible", room.visible},
                   {"max", room.maxPlayers}, {"members", members}};
    Publish("qorv/r/" + room.key + "/roster", platform::DumpJson(roster), true);
}

void MatchingService::Request(const std::string& cid, Client& client, const Json& body) {
    const std::string op = body.value("op", std::string());
    if (op == "join") {
        Join(cid, client, body);
    } else if (op == "create") {
        Create(cid, client, body);
    } else if (op == "entered") {
        Entered(cid, client, body.value("key", std::string()));
    } else if (op == "leave") {
        // Harmless outside a room, and "left" is sent either way.
        RemoveFromRoom(cid, client);
        Send(cid, {{"ev", "left"}});
    } else if (op == "close") {
        // Any member may close the room, not just the master. Join passes over it from then on, as
        // nothing sets these flags back to true.
        Room* room = FindRoom(client.roomKey);
        if (!room) return;
        room->open = room->visible = false;
        PublishRoster(*room);
    }
}

void MatchingService::Join(const std::string& cid, Client& client, const Json& body) {
    auto failed = [&](int code, const char* msg) { Send(cid, {{"ev", "joinFailed"}, {"code", code}, {"msg", msg}}); };
    if (!client.roomKey.empty()) return failed(kNotAllowed, "Already in a room");
    const auto expected = platform::RoomPropertiesFromJson(body.value("props", Json::object()));
    // Zero, also the default, accepts rooms of any size.
    const int max = body.value("max", 0);
    // Matching rooms in the order they were made, handed out in turn from
    // after the one this filter got last.
    std::vector<Room*> matching;
    for (auto& entry : rooms_) {
        Room& room = entry.second;  // a plain reference: clang 14 lambdas cannot capture a structured binding
        // Members still joining count as well, so one seated and one joining fill a room for two.
        if (!room.open || !room.visible || static_cast<int>(room.members.size()) >= room.maxPlayers) continue;
        if (max > 0 && room.maxPlayers != max) continue;
        // A property matches only if the room also lists its name in lobby; an equal value alone
        // is not enough. An empty filter fits every room that got this far.
        const bool fits = std::all_of(expected.begin(), expected.end(), [&](const auto& kv) {
            auto p = room.properties.find(kv.first);
            return std::find(room.lobby.begin(), room.lobby.end(), kv.first) != room.lobby.end() &&
                   p != room.properties.end() && p->second == kv.second;
        });
        if (fits) matching.push_back(&room);
    }
    if (matching.empty()) return failed(kNoMatchFound, "No match found");
    // rooms_ is ordered by random key, so the order of creation has to be restored.
    std::sort(matching.begin(), matching.end(), [](const Room* a, const Room* b) { return a->serial < b->serial; });
    const std::string filter = platform::DumpJson(body.value("props", Json::object())) + "/" + std::to_string(max);
    uint64_t& cursor = cursors_[filter];
    // With serials 3, 5 and 8 and a cursor of 5, the room with 8 is chosen; with the cursor at 8
    // none is later and it wraps round to 3. A new filter's cursor is 0, below the first serial,
    // so it starts at the oldest room.
    Room* chosen = matching.front();
    for (Room* r : matching)
        if (r->serial > cursor) {
            chosen = r;
            break;
        }
    cursor = chosen->serial;
    Seat(cid, *chosen);
}

void MatchingService::Create(const std::string& cid, Client& client, const Json& body) {
    auto failed = [&](int code, const char* msg) { Send(cid, {{"ev", "createFailed"}, {"code", code}, {"msg", msg}}); };
    if (!client.roomKey.empty()) return failed(kNotAllowed, "Already in a room");
    std::string name = body.value("name", std::string());
    if (name.empty()) name = RandomHex(8);
    if (name.size() > kMaxNameLength) return failed(kNotAllowed, "The room name is too long");
    // Names are unique among the rooms that exist now; a name is free again once its room is gone.
    for (const auto& [key, room] : rooms_)
        if (room.name == name) return failed(kGameIdAlreadyExists, "A game with the specified id already exist.");
    Room room;
    room.name = name;
    room.key = RandomHex(16);
    room.serial = nextSerial_++;
    // A "max" of 5 becomes 2, and 0 becomes 1.
    room.maxPlayers = std::clamp(body.value("max", kMaxPlayers), 1, kMaxPlayers);
    room.open = body.value("open", true);
    room.visible = body.value("visible", true);
    room.properties = platform::RoomPropertiesFromJson(body.value("props", Json::object()));
    const Json lobby = body.value("lobby", Json::array());
    if (lobby.is_array())
        for (const Json& l : lobby)
            if (l.is_string()) room.lobby.push_back(l.get<std::string>());
    // Copied first, so the map's key does not depend on a room that is being moved from.
    const std::string key = room.key;
    Seat(cid, rooms_.emplace(key, std::move(room)).first->second);
}

// Reserves the place without showing it; the client answers "joined" with an "entered" request
// once it is ready. Actor numbers are not reused within a room: if 2 leaves, the next to come is
// 3.
void MatchingService::Seat(const std::string& cid, Room& room) {
    Member m{cid, room.nextActor++, false};
    if (room.members.empty()) room.master = m.actor;
    room.members.push_back(m);
    clients_[cid].roomKey = room.key;
    Send(cid, {{"ev", "joined"}, {"room", room.name}, {"key", room.key}, {"actor", m.actor}});
}

void MatchingService::Entered(const std::string& cid, Client& client, const std::string& key) {
    Room* room = FindRoom(key);
    // A late "entered" for a room the client has since left is ignored.
    if (!room || client.roomKey != key) return;
    auto m = std::find_if(room->members.begin(), room->members.end(), [&](const Member& x) { return x.cid == cid; });
    if (m == room->members.end() || m->seated) return;
    m->seated = true;
    // The joiner's properties, then what was buffered for it, then the roster
    // that shows it to the others: each reaches the joiner in this order.
    PublishProps(*room, cid, client);
    // The joiner's own calls are left out by actor number. A client that left and came back has a
    // new number, so it does receive its earlier ones.
    for (const Call& c : room->buffered)
        if (c.from != m->actor) Send(cid, {{"ev", "call"}, {"from", c.from}, {"n", c.name}, {"a", c.args}});
    PublishRoster(*room);
    // Partners are reported only when both are seated, so it is the second to enter who triggers
    // it.
    if (options_.partnersChanged)
        for (const Member& other : room->members)
            if (other.cid != cid && other.seated) options_.partnersChanged(client.userId, clients_[other.cid].userId);
}

// Only records calls for later joiners and sends nothing on. Calls without the "b" flag still
// count towards the sender's limit.
void MatchingService::RoomCall(const std::string& key, const std::string& cid, const Json& body) {
    auto it = clients_.find(cid);
    // The sender must be in the very room the topic names.
    if (it == clients_.end() || it->second.roomKey != key) return;
    if (!CountOperation(cid, it->second)) return;
    Room* room = FindRoom(key);
    if (!room || !body.value("b", false)) return;
    auto m = std::find_if(room->members.begin(), room->members.end(), [&](const Member& x) { return x.cid == cid; });
    if (m == room->members.end()) return;
    const Json args = body.value("a", Json::array());
    room->buffered.push_back({m->actor, body.value("n", std::string()), args.is_array() ? args : Json::array()});
    // With a limit of 200, the 201st call pushes out the first. Calls of members who have left
    // stay in the buffer.
    if (room->buffered.size() > options_.maxBufferedCalls) room->buffered.erase(room->buffered.begin());
}

// May be called for a client in no room; the key is cleared in any case, so the client can join
// again.
void MatchingService::RemoveFromRoom(const std::string& cid, Client& client) {
    Room* room = FindRoom(client.roomKey);
    client.roomKey.clear();
    if (!room) return;
    auto m = std::find_if(room->members.begin(), room->members.end(), [&](const Member& x) { return x.cid == cid; });
    if (m == room->members.end()) return;
    // Read before the erase, which invalidates m.
    const bool wasMaster = m->actor == room->master;
    room->members.erase(m);
    if (options_.partnersChanged) options_.partnersChanged(client.userId, "");
    // An empty retained message makes the broker delete the one it holds for that topic.
    Publish("qorv/r/" + room->key + "/p/" + cid, "", true);
    if (room->members.empty()) {
        // Cleared while the room still exists, since its key is needed for the topic.
        Publish("qorv/r/" + room->key + "/roster", "", true);
        rooms_.erase(room->key);
        return;
    }
    // The master role goes to the one who stays.
    if (wasMaster) room->master = room->members.front().actor;
    PublishRoster(*room);
}

// The one place where a client entry is removed. The room comes first, because leaving it still
// needs the client's user id.
void MatchingService::Forget(const std::string& cid) {
    auto it = clients_.find(cid);
    if (it == clients_.end()) return;
    RemoveFromRoom(cid, it->second);
    auto u = users_.find(it->second.userId);
    // When Hello replaces a connection, cid refers to the string inside this very entry and dies
    // with it. So cid is not read after this, and the client is erased by iterator.
    if (u != users_.end() && u->second == cid) users_.erase(u);
    clients_.erase(it);
}

// Other members of the configuration are kept. Text that is not a JSON object gives nullopt.
std::optional<std::string> MatchingService::PointAppConfigAt(const std::string& text, const std::string& address) {
    Json parsed;
    if (!platform::ParseJson(text, parsed) || !parsed.is_object()) return std::nullopt;
    parsed["roomServiceAddress"] = address;
    return parsed.dump(2) + "\n";
}

// Returns copies in the order the rooms were made, so the caller needs no lock to read them.
std::vector<MatchingService::RoomInfo> MatchingService::Rooms() const {
    std::lock_guard lock(mutex_);
    std::vector<RoomInfo> out;
    std::vector<const Room*> ordered;
    for (const auto& [key, room] : rooms_) ordered.push_back(&room);
    std::sort(ordered.begin(), ordered.end(), [](const Room* a, const Room* b) { return a->serial < b->serial; });
    for (const Room* room : ordered) {
        RoomInfo info{room->name, room->key, room->properties, {}, {}, room->open, room->visible, room->buffered.size()};
        // Members who are still joining are listed too, whether seated or not.
        for (const Member& m : room->members) {
            auto c = clients_.find(m.cid);
            const std::string user = c == clients_.end() ? std::string() : c->second.userId;
            info.userIds.push_back(user);
            if (m.actor == room->master) info.masterUserId = user;
        }
        out.push_back(std::move(info));
    }
    return out;
}

// A lower limit sends nobody away; it only holds back later hellos.
void MatchingService::SetMaxUsers(size_t n) {
    std::lock_guard lock(mutex_);
    options_.maxUsers = n;
}

// Counts connections whose hello was accepted, in a room or not.
size_t MatchingService::BoundUsers() const {
    std::lock_guard lock(mutex_);
    return clients_.size();
}

}  // namespace backend
