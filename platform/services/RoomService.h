#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/Event.h"

namespace platform {

// Why the connection to the rooms service ended.
enum class RoomDisconnectCause {
    None,
    DisconnectByClientLogic,  // the app asked for it
    Exception,                // the connection broke
    ServerTimeout,            // the service stopped answering
    MaxCcuReached,            // the service's concurrent-user limit
    OperationLimit,           // this client sent more than the service allows
    ClientTimeout,            // the service never answered the connection
    Kicked,                   // the service sent this client away
    ConnectFailed,            // the service could not be reached
};

// The four causes after which a battle cannot go on and the user is sent back.
inline bool EndsTheBattle(RoomDisconnectCause cause) {
    return cause == RoomDisconnectCause::Exception || cause == RoomDisconnectCause::ServerTimeout ||
           cause == RoomDisconnectCause::MaxCcuReached || cause == RoomDisconnectCause::OperationLimit;
}
const char* RoomDisconnectCauseName(RoomDisconnectCause cause);

// Who a remote call goes to. All includes the sender, who gets it through the
// queue like everyone else; OthersBuffered is also kept by the room for a
// member who joins later.
enum class RpcTarget { All, Others, OthersBuffered };

using RoomProperties = std::map<std::string, std::string>;
using RoomArg = std::variant<std::string, bool, int32_t>;

struct RoomPlayer {
    int actorNumber = 0;
    bool isLocal = false;
    bool isMaster = false;
    RoomProperties properties;
};

struct RoomCall {
    std::string name;
    std::vector<RoomArg> args;
    int senderActor = 0;
};

// What a room is made with.
struct RoomOptions {
    int maxPlayers = 2;
    bool isVisible = true;
    bool isOpen = true;
    RoomProperties customProperties;
    std::vector<std::string> lobbyProperties;  // the properties matchmaking may look at
};

// Where and as whom to connect: the configured service settings plus the
// session that proves who the user is.
struct RoomConnectSettings {
    std::string address;        // host:port of the service; empty for the sandbox
    std::string appId;
    std::string sessionToken;   // the backend session the service checks once
    int keepAliveSeconds = 5;   // a silent peer is lost after about 1.5 times this
};

// Codes a failed join or create comes with.
inline constexpr int16_t kRoomNoMatchFound = 32760;
inline constexpr int16_t kRoomGameFull = 32765;
inline constexpr int16_t kRoomGameIdAlreadyExists = 32766;
inline constexpr int16_t kRoomOperationNotAllowed = -2;

// The hosted real-time rooms service the battles are played through. Main
// thread only: every callback is raised from Poll, which the frame loop calls
// once a frame, and calls from one sender arrive in the order sent.
class RoomService {
public:
    virtual ~RoomService() = default;

    // False when the request is refused at once (no address, already connected).
    virtual bool Connect(const RoomConnectSettings& settings) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() const = 0;
    virtual bool IsConnectedAndReady() const = 0;
    virtual bool InRoom() const = 0;
    virtual void SetAutomaticallySyncScene(bool on) = 0;
    virtual bool AutomaticallySyncScene() const = 0;

    // Merged into the local player's properties and shown to the room.
    virtual bool SetLocalPlayerProperties(const RoomProperties& properties) = 0;
    virtual RoomProperties LocalPlayerProperties() const = 0;
    // A room whose properties equal expected, with room for one more of
    // maxPlayers; matching rooms are handed out in turn.
    virtual bool JoinRandomRoom(const RoomProperties& expected, int maxPlayers) = 0;
    virtual bool CreateRoom(const std::string& name, const RoomOptions& options) = 0;
    virtual void LeaveRoom() = 0;
    virtual std::string RoomName() const = 0;
    virtual int PlayerCount() const = 0;
    // The other members, in the order they joined; only those whose
    // properties are known.
    virtual std::vector<RoomPlayer> OtherPlayers() const = 0;
    // Hidden from matchmaking and closed to new players.
    virtual void HideAndCloseRoom() = 0;
    virtual bool IsMasterClient() const = 0;
    virtual bool Rpc(const std::string& name, RpcTarget target, const std::vector<RoomArg>& args = {}) = 0;

    // Runs the connection once; raises the callbacks that are due.
    virtual void Poll() = 0;

    // Callbacks, raised from Poll.
    engine::Event<> connected;
    engine::Event<> leftRoom;
    engine::Event<RoomDisconnectCause> disconnected;
    engine::Event<> joinedRoom;
    engine::Event<const RoomPlayer&> playerEntered;  // once its properties are known
    engine::Event<const RoomPlayer&> playerLeft;     // left or lost
    engine::Event<int16_t, const std::string&> joinRandomFailed;
    engine::Event<> readyForMatchmaking;
    engine::Event<const RoomPlayer&, const RoomProperties&> playerPropertiesChanged;  // (player, what changed)
    engine::Event<int16_t, const std::string&> createRoomFailed;
    engine::Event<const RoomCall&> callReceived;
};

// Whether the device may dim and lock the screen while the app is open.
enum class ScreenSleep { NeverSleep, SystemSetting };

class ScreenSleepSetting {
public:
    void Set(ScreenSleep value) {
        if (value == value_) return;
        value_ = value;
        changed.Raise(value);
    }
    ScreenSleep Get() const { return value_; }
    engine::Event<ScreenSleep> changed;

private:
    ScreenSleep value_ = ScreenSleep::SystemSetting;
};

}  // namespace platform
