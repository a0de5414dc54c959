#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/services/RoomService.h"

struct mosquitto;
struct mosquitto_message;

namespace platform {

// The rooms service over MQTT 5 (libmosquitto) against a broker with the
// matching service as a client of it. Nothing runs between frames: Poll reads
// and writes the socket without waiting and raises what came in, so every
// callback is on the main thread.
//
// Topics, by who may publish them (the broker's ACL ties "<cid>" to the
// connection's client id):
//   qorv/c/<cid>/hello|props|req|will   this client, to the matching service
//   qorv/r/<room>/m/<cid>               this client's remote calls in a room
//   qorv/u/<cid>/ev                     the service, to this client only
//   qorv/r/<room>/roster, /p/<cid>      the service: retained roster and verified properties
class MqttRoomService : public RoomService {
public:
    // Seconds without the service's welcome after which the connection gives up.
    static constexpr double kClientTimeoutSeconds = 10;

    MqttRoomService();
    ~MqttRoomService() override;
    MqttRoomService(const MqttRoomService&) = delete;
    MqttRoomService& operator=(const MqttRoomService&) = delete;

    // This connection's client id; empty while not connected.
    const std::string& ClientId() const { return cid_; }
    // The user the service verified the session of; empty before its welcome.
    const std::string& VerifiedUserId() const { return userId_; }
    // Tests: the connection stops answering (no reads, writes or keep-alive)
    // as a killed app's would, while its socket stays open.
    void Freeze() { frozen_ = true; }

    bool Connect(const RoomConnectSettings& settings) override;
    void Disconnect() override;
    bool IsConnected() const override { return mosq_ && connected_; }
    bool IsConnectedAndReady() const override { return IsConnected() && ready_ && !InRoom() && !pendingRoom_; }
    bool InRoom() const override { return IsConnected() && joined_; }
    void SetAutomaticallySyncScene(bool on) override { syncScene_ = on; }
    bool AutomaticallySyncScene() const override { return syncScene_; }
    bool SetLocalPlayerProperties(const RoomProperties& properties) override;
    RoomProperties LocalPlayerProperties() const override { return localProps_; }
    bool JoinRandomRoom(const RoomProperties& expected, int maxPlayers) override;
    bool CreateRoom(const std::string& name, const RoomOptions& options) override;
    void LeaveRoom() override;
    std::string RoomName() const override { return InRoom() ? roomName_ : std::string(); }
    int PlayerCount() const override { return InRoom() ? static_cast<int>(members_.size()) : 0; }
    std::vector<RoomPlayer> OtherPlayers() const override;
    void HideAndCloseRoom() override;
    bool IsMasterClient() const override { return InRoom() && masterActor_ == actor_; }
    bool Rpc(const std::string& name, RpcTarget target, const std::vector<RoomArg>& args = {}) override;
    void Poll() override;

private:
    struct Member {
        int actor = 0;
        std::string cid;
        bool announced = false;  // entered raised (or present when this client joined)
    };

    friend struct MqttCallbacks;
    void OnConnected(int rc);
    void OnDropped(int rc);
    void HandleMessage(const std::string& topic, const std::string& payload);
    void HandleEvent(const Json& ev);
    void HandleRoster(const Json& roster);
    void HandleProperties(const std::string& cid, const Json& props);
    void HandleCall(const std::string& cid, const Json& call);
    void TryFinishJoin();
    void Publish(const std::string& topic, const Json& body, bool retain = false);
    void Request(const Json& body);
    // Ends the connection: leaves the room, then reports the cause.
    void End(RoomDisconnectCause cause);
    void ClearRoom();
    RoomPlayer PlayerOf(const Member& m) const;
    void Queue(std::function<void()> fn) { due_.push_back(std::move(fn)); }

    mosquitto* mosq_ = nullptr;
    std::string cid_;
    std::string userId_;
    std::string appId_;
    std::string token_;
    bool connected_ = false;  // the broker took the connection
    bool ready_ = false;      // the service verified the session
    bool frozen_ = false;
    bool syncScene_ = false;
    double connectStarted_ = 0;
    RoomProperties localProps_;

    // The room: reserved by the service (pendingRoom_), then joined once the
    // roster holds this client and every other member's properties are known.
    bool pendingRoom_ = false;
    bool joined_ = false;
    bool leaving_ = false;
    std::string roomKey_;
    std::string roomName_;
    int actor_ = 0;
    int masterActor_ = 0;
    std::vector<Member> members_;                         // this client included
    std::map<std::string, RoomProperties> memberProps_;   // by client id
    std::vector<RoomCall> heldCalls_;                     // arrived before the join finished

    std::deque<std::function<void()>> due_;
    std::vector<std::function<void()>> arrived_;  // from the library's loop, handled after it
    uint64_t connection_ = 0;                      // raised when a connection ends
};

}  // namespace platform
