#include "battle/BattleRoomController.h"

#include "battle/PackwarsViewController.h"
#include "engine/Log.h"
#include "engine/ui/PerEngine.h"

namespace {
engine::Ref<BattleRoomController>& Current() { return engine::PerRunValue<engine::Ref<BattleRoomController>>(); }
}  // namespace

BattleRoomController* BattleRoomManager::roomController() { return Current().Get(); }
void BattleRoomManager::SetRoomController(BattleRoomController* controller) { Current() = engine::Ref<BattleRoomController>(controller); }

void BattleRoomController::Init(const PackDetail& pack) {
    if (isConnecting) return;
    isConnecting = true;
    ++initCount;
    packDetail = pack;
    pId = pack.pId;
    pmId = pack.pmId;
    engine::Debug::Log("battle entered with pack " + pId + " of kind " + pmId);
    // Until rooms are joined the session ends here and the user is back on
    // the landing, where the pack count shows what is left.
    if (PackwarsViewController* screen = PackwarsViewController::instance()) screen->LoadLandingScreen();
    else Disconnect();
}

void BattleRoomController::Disconnect() { isConnecting = false; }
