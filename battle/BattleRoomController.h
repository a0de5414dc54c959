#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/store/StoreRecords.h"

// The room session a battle pack starts. Here it takes the pack the user
// entered with (its own pId and kind pmId) and returns to the landing; the
// matchmaking lobby takes its place once rooms are joined.
class BattleRoomController : public engine::Behaviour {
public:
    PackDetail packDetail;  // the pack entered with
    std::string pId, pmId;
    bool isConnecting = false;
    int initCount = 0;  // entries made, for the screen and its tests

    // Starts a session with the owned pack; one at a time, so a second tap
    // while one runs does nothing.
    void Init(const PackDetail& pack);
    // Ends the session, if any.
    void Disconnect();
};

// Reaches the room controller of the battle screen on show.
class BattleRoomManager {
public:
    static BattleRoomController* roomController();
    static void SetRoomController(BattleRoomController* controller);
};
