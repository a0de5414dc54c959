#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

struct mosquitto;
struct mosquitto_message;

namespace backend {

class BackendServer;

// The rooms of the real-time battles, kept by a client of the MQTT broker:
// it verifies each app's session once and binds the connection to that user,
// matches by room property in turn, seats at most two players a room, keeps
// the master and hands it over, publishes the retained roster and each
// member's verified properties, keeps the buffered calls for a joiner, and
// sends away clients that are refused (kick, operation limit, user limit).
// The topics are the ones the app's MqttRoomService describes.
class MatchingService {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 1883;
        std::string username;  // the broker account whose ACL reaches every topic
        std::string password;
        int keepAliveSeconds = 10;
        size_t maxUsers = 10000;       // connections bound at once
        int operationsPerSecond = 60;  // per client, requests and calls together
        size_t maxBufferedCalls = 200; // per room; the oldest go first
        // The user id a session token belongs to, if any.
        std::function<std::optional<std::string>(const std::string& token)> userForToken;
        // Whether the user holds the pack, of that kind when kind is not empty.
        std::function<bool(const std::string& userId, const std::string& packId, const std::string& kind)> holdsPack;
        // Two users now sit in one room (partner set), or a user sits with no one (partner empty).
        std::function<void(const std::string& userId, const std::string& partnerId)> partnersChanged;
    };

    struct RoomInfo {
        std::string name;
        std::string key;
        std::map<std::string, std::string> properties;
        std::vector<std::string> userIds;  // seated, in the order they came
        std::string masterUserId;
        bool open = true;
        bool visible = true;
        size_t bufferedCalls = 0;
    };

    explicit MatchingService(Options options);
    ~MatchingService();
    MatchingService(const MatchingService&) = delete;
    MatchingService& operator=(const MatchingService&) = delete;

    // Connects and serves on the library's thread; false when the broker cannot be reached.
    bool Start(std::string* error = nullptr);
    void Stop();
    bool Connected() const;

    // Verification backed by the backend's sessions and packs.
    static Options ForBackend(BackendServer& server, Options options);

    // The app's configuration text with its rooms service pointed at the broker.
    static std::optional<std::string> PointAppConfigAt(const std::string& configText, const std::string& brokerAddress);

    std::vector<RoomInfo> Rooms() const;
    void SetMaxUsers(size_t n);
    size_t BoundUsers() const;

private:
    struct Call {
        int from = 0;
        std::string name;
        platform::Json args;
    };
    struct Member {
        std::string cid;
        int actor = 0;
        bool seated = false;  // shown to the room; false while the joiner subscribes
    };
    struct Room {
        std::string name;
        std::string key;
        uint64_t serial = 0;
        int maxPlayers = 2;
        bool open = true;
        bool visible = true;
        std::map<std::string, std::string> properties;
        std::vector<std::string> lobby;
        std::vector<Member> members;
        int master = 0;
        int nextActor = 1;
        std::vector<Call> buffered;
    };
    struct Client {
        std::string userId;
        std::map<std::string, std::string> props;
        std::string roomKey;
        double windowStart = 0;
        int operations = 0;
    };

    static void OnConnect(mosquitto*, void* self, int rc);
    static void OnMessage(mosquitto*, void* self, const ::mosquitto_message* message);
    void Handle(const std::string& topic, const std::string& payload);
    void Hello(const std::string& cid, const platform::Json& body);
    void Request(const std::string& cid, Client& client, const platform::Json& body);
    void SetProps(const std::string& cid, Client& client, const platform::Json& props);
    void RoomCall(const std::string& key, const std::string& cid, const platform::Json& body);
    bool CountOperation(const std::string& cid, Client& client);
    void Join(const std::string& cid, Client& client, const platform::Json& body);
    void Create(const std::string& cid, Client& client, const platform::Json& body);
    void Seat(const std::string& cid, Room& room);
    void Entered(const std::string& cid, Client& client, const std::string& key);
    void RemoveFromRoom(const std::string& cid, Client& client);
    void Forget(const std::string& cid);
    void Drop(const std::string& cid, const char* cause);
    std::map<std::string, std::string> ShownProps(const Client& client, const Room* room) const;
    void PublishRoster(const Room& room);
    void PublishProps(const Room& room, const std::string& cid, const Client& client);
    void Send(const std::string& cid, const platform::Json& ev);
    void Publish(const std::string& topic, const std::string& text, bool retain);
    Room* FindRoom(const std::string& key);

    Options options_;
    mosquitto* mosq_ = nullptr;
    std::string cid_;
    mutable std::mutex mutex_;
    bool connected_ = false;
    std::map<std::string, Client> clients_;     // by client id, bound ones
    std::map<std::string, std::string> users_;  // user id -> client id
    std::map<std::string, Room> rooms_;         // by key
    std::map<std::string, uint64_t> cursors_;   // matchmaking filter -> serial of the room handed out last
    uint64_t nextSerial_ = 1;
};

}  // namespace backend
