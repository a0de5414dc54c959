#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/CallLog.h"
#include "platform/services/RoomService.h"

namespace platform {

// A remote call a scripted peer makes.
struct ScriptedCall {
    std::string name;
    RpcTarget target = RpcTarget::Others;
    std::vector<RoomArg> args;
    double after = 0;  // seconds after the peer joined (for scheduled sends)
};

// One opponent the sandbox plays. Times are game seconds.
struct RoomPeerScript {
    std::string name = "Peer";
    RoomProperties properties;
    // Already alone in a room with these properties, found by the app's random
    // join (which makes the peer the master); empty: the peer joins the app's room.
    std::optional<RoomProperties> hostsRoom;
    std::optional<double> joinAfter;   // after the app is alone in its room; none: only when told
    std::optional<double> leaveAfter;  // after joining; none: stays
    bool leaveIsLoss = false;          // leaves by being lost rather than by leaving
    std::vector<ScriptedCall> sends;                        // each `after` seconds after joining
    std::vector<ScriptedCall> bufferedBeforeJoin;           // kept by a hosted room for the joiner
    std::map<std::string, std::vector<ScriptedCall>> answers;  // to a call by name
};

// What the next operation of that kind does instead of succeeding.
enum class RoomOperation { Connect, JoinRandom, CreateRoom };

// The rooms service played by scripted peers: for tests, and on the desktop
// from a peer-script file and keys. Every call the app makes is in Log().
class RoomServiceSandbox : public RoomService {
public:
    // How long a lost peer takes to be noticed, in multiples of the keep-alive.
    static constexpr double kLossAfterKeepAlives = 1.5;

    const CallLog& Log() const { return log_; }

    // Scripting.
    int AddPeer(RoomPeerScript script);
    void ClearPeers();
    // Fills the peers and settings from the JSON peer-script file's text; false
    // (nothing changed) when it cannot be read.
    bool LoadScript(const std::string& jsonText, std::string* error = nullptr);
    // The next such operation is refused at once (false) or, with atOnce false,
    // fails through its callback (join and create only).
    void RefuseNext(RoomOperation op, bool atOnce = true);
    // Whether the app is the master when it joins a hosted room (normally the host is).
    void SetLocalMasterOnJoin(bool master) { localMasterOnJoin_ = master; }
    // Hands the master role to the app (true) or to the peer in the room (false).
    void MakeLocalMaster(bool master);
    void PeerJoin(int peer);
    void PeerLeave(int peer);
    void PeerLose(int peer);
    void PeerSend(int peer, const ScriptedCall& call);
    void PeerSetProperties(int peer, const RoomProperties& properties);
    // The peer currently in the app's room, or -1.
    int PeerInRoom() const;
    // The connection ends with this cause (not DisconnectByClientLogic: use Disconnect).
    void Drop(RoomDisconnectCause cause);

    // RoomService
    bool Connect(const RoomConnectSettings& settings) override;
    void Disconnect() override;
    bool IsConnected() const override { return connected_; }
    bool IsConnectedAndReady() const override { return connected_ && ready_ && !inRoom_; }
    bool InRoom() const override { return inRoom_; }
    void SetAutomaticallySyncScene(bool on) override;
    bool AutomaticallySyncScene() const override { return syncScene_; }
    bool SetLocalPlayerProperties(const RoomProperties& properties) override;
    RoomProperties LocalPlayerProperties() const override { return localProps_; }
    bool JoinRandomRoom(const RoomProperties& expected, int maxPlayers) override;
    bool CreateRoom(const std::string& name, const RoomOptions& options) override;
    void LeaveRoom() override;
    std::string RoomName() const override { return inRoom_ ? room_.name : std::string(); }
    int PlayerCount() const override { return inRoom_ ? static_cast<int>(room_.members.size()) : 0; }
    std::vector<RoomPlayer> OtherPlayers() const override;
    void HideAndCloseRoom() override;
    bool IsMasterClient() const override { return inRoom_ && room_.masterActor == localActor_; }
    bool Rpc(const std::string& name, RpcTarget target, const std::vector<RoomArg>& args = {}) override;
    void Poll() override;

private:
    struct Member {
        int actor = 0;
        int peer = -1;  // -1: the app
        bool lost = false;  // silent, not yet noticed by the service
    };
    struct Room {
        std::string name;
        RoomOptions options;
        std::vector<Member> members;
        int masterActor = 0;
        std::vector<RoomCall> buffered;  // others-buffered calls, for a later joiner
    };
    struct Timed {
        double at = 0;
        uint64_t epoch = 0;  // the room the event belongs to
        std::function<void()> fn;
    };

    double Now() const;
    void Queue(std::function<void()> fn) { due_.push_back(std::move(fn)); }
    void At(double delay, std::function<void()> fn);
    RoomPlayer PlayerOf(const Member& m) const;
    const Member* MemberOfPeer(int peer) const;
    void EnterRoom(Room room);
    void EndConnection(RoomDisconnectCause cause);
    void RemovePeer(int peer);
    void Deliver(int senderActor, const std::string& name, const std::vector<RoomArg>& args);
    void PeerReceives(int peer, const std::string& name, const std::vector<RoomArg>& args);
    void PeerCall(int peer, const ScriptedCall& call);
    bool Refused(RoomOperation op);

    CallLog log_;
    std::vector<RoomPeerScript> peers_;
    std::vector<bool> peerUsed_;
    bool connected_ = false;
    bool ready_ = false;
    bool inRoom_ = false;
    bool syncScene_ = false;
    bool localMasterOnJoin_ = false;
    int localActor_ = 0;
    int nextActor_ = 1;
    uint64_t epoch_ = 0;  // raised whenever the room or connection ends
    double keepAlive_ = 5;
    RoomProperties localProps_;
    Room room_;
    std::map<RoomOperation, bool> refusals_;  // op -> at once
    std::deque<std::function<void()>> due_;
    std::vector<Timed> timed_;
};

}  // namespace platform
