#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "model/account/UserRecords.h"
#include "model/battle/WarDetails.h"
#include "model/store/StoreRecords.h"
#include "platform/services/RoomService.h"

class LobbyUI;
class PackwarGameController;
class Timer;

// The room session a battle pack starts: connects to the rooms service with
// the user's properties, joins or creates a two-player room for the pack's
// kind, waits 15 s for an opponent and then plays against the bot, lets the
// master load the room for both apps, and carries the battle's remote calls.
class BattleRoomController : public engine::Behaviour {
public:
    static constexpr const char* kWaitTimer = "PVP_TIMER";
    static constexpr float kWaitTime = 15.0f;
    static constexpr float kMasterWait = 2.0f;
    static constexpr int kMaxRoomName = 9999;

    PackDetail userpack;  // the pack entered with
    std::string pId, pmId;
    std::optional<UserDetailsResponseModel> userDetails;
    engine::Ref<PackwarGameController> gameController;
    engine::Ref<LobbyUI> lobby;
    engine::Ref<Timer> wait_timer;
    int64_t start_timestamp = 0;
    float wait_time = kWaitTime;
    bool isRoomLoaded = false;
    int32_t connectingToBackgroundUser = 0;
    bool isConnecting = false;  // a session runs: from Init to Disconnect
    int initCount = 0;          // entries made, for the screen and its tests

    // Starts a session with the owned pack; one at a time, so a second tap
    // while one runs does nothing.
    void Init(const PackDetail& pack);
    void ConnectToRoomService();
    // Leaves the service, ends the wait, hides the lobby and removes the alert on screen.
    void Disconnect();
    bool IsMasterClient() const;
    bool IsConnected() const;
    int OtherPlayerCount() const;
    void SetCustomProperties(const platform::RoomProperties& properties);
    // The first other player's properties; a "ProfilePic" that is not an http
    // or https address is left out. (Its "Nickname" names a cached picture only
    // through the shell's safe join, which refuses a path.)
    platform::RoomProperties OpponentProperties();
    bool IsGameCompleted();
    void ShowNetworkAlert();
    void HideLobby();

    // Senders.
    void OnMyCardConfirmed(const std::string& json);
    void OnCardsExchageSuccess(EBattleStatus status);
    void SendBattleId(const std::string& id);
    void SendClientContinuingWithBotToMaster();
    void CheckTurnCompletedAtMasterEnd();
    void OnOpponentInForeground(int seconds, int round, bool turnCompleted);
    void OnApplicationBackGround(bool inForeground, bool myTurn);

    // The wait.
    void TimeOver();
    void StartBotGame();
    void CheckMasterStatus();
    void WaitingForMaster();
    void LoadRoom();

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Listen();
    void CreateRoom();
    void JoinRandom();
    void JoinedAlone();
    void ShowOpponent();
    void Received(const platform::RoomCall& call);
    void OnDisconnected(platform::RoomDisconnectCause cause);
    PackwarGameController* Game();
    void GoToLanding();
    void DestroyWaitTimer();
    std::vector<engine::ScopedSubscription> subscriptions_;
};

// Reaches the room controller of the battle screen on show.
class BattleRoomManager {
public:
    static BattleRoomController* roomController();
    static void SetRoomController(BattleRoomController* controller);
};
