/*
 * Finds an opponent for a pack battle and carries the battle's messages between the two devices.
 * Init connects to the rooms service, whose events then drive the search: join a random room or
 * create one, wait for a second player, and fall back to a bot when the wait runs out. With two
 * players present the master client sends LoadRoom to both, and that starts the game. During play
 * the sending methods at the end make remote calls, which arrive on the other device in Received
 * under the same names. The flag isConnecting marks a search or battle under way; Disconnect
 * clears it, so a path that goes on afterwards must set it again.
 */
#include "battle/BattleRoomController.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "app/alerts/AlertModel.h"
#include "app/alerts/AlertViewController.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/screens/UIManager.h"
#include "app/util/SpinnerHold.h"
#include "app/util/Timer.h"
#include "battle/LobbyUI.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarLockedCardView.h"
#include "battle/PackwarsViewController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/PerEngine.h"
#include "model/AppConfig.h"
#include "net/APIHandler.h"
#include "net/NetworkCheck.h"
#include "platform/services/Services.h"

namespace {

using platform::RoomArg;
using platform::RpcTarget;

// Held per engine run and not as a plain static, so a new run doesn't start with the last one's
// controller.
engine::Ref<BattleRoomController>& Current() { return engine::PerRunValue<engine::Ref<BattleRoomController>>(); }
SpinnerHold& ConnectHold() { return engine::PerRunValue<SpinnerHold>(); }

platform::RoomService& Rooms() { return platform::Services::Rooms(); }

// Writes to the local log and also reports to the server when an API handler is available.
void LogError(const std::string& text) {
    engine::Debug::LogWarning("battle room: " + text);
    if (API::APIHandler* api = API::APIHandler::FindOrCreate()) api->LogPackwarNetworkError(text);
}

std::string Upper(std::string s) {
    // Taking unsigned char matters: std::toupper is undefined for negative values, which a plain
    // char can hold for the bytes of accented letters.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// A peer's picture is fetched only from a web address; anything else (a file
// path, a data or custom scheme) is dropped and the placeholder shows.
bool WebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (head.rfind("http://", 0) == 0 && url.size() > 7) || (head.rfind("https://", 0) == 0 && url.size() > 8);
}

// The configured service, and the signed-in session the service checks once.
platform::RoomConnectSettings ConnectSettings() {
    // Read afresh for every connection attempt, so a reconnect uses the current session token.
    platform::RoomConnectSettings settings;
    if (AppConfig* config = AppConfig::Instance()) {
        settings.address = config->roomServiceAddress;
        settings.appId = config->roomServiceAppId;
    }
    if (API::APIHandler* api = API::APIHandler::FindOrCreate()) settings.sessionToken = api->GetAuthToken();
    return settings;
}

template <class T>
const T* Arg(const platform::RoomCall& call, size_t i) {
    // Gives null when the argument is missing or has another type. Received relies on this to
    // ignore malformed calls from the other device.
    return i < call.args.size() ? std::get_if<T>(&call.args[i]) : nullptr;
}

}  // namespace

BattleRoomController* BattleRoomManager::roomController() { return Current().Get(); }
void BattleRoomManager::SetRoomController(BattleRoomController* controller) { Current() = engine::Ref<BattleRoomController>(controller); }

// Looked up when needed and then kept. While the screen doesn't exist yet the result is null and
// the next call tries again, so callers check it.
PackwarGameController* BattleRoomController::Game() {
    if (!gameController)
        if (PackwarsViewController* screen = PackwarsViewController::instance())
            gameController = screen->gameController;
    return gameController.Get();
}

void BattleRoomController::Init(const PackDetail& pack) {
    // A second start during a search or battle is ignored, so the pack in play can't be swapped.
    // Disconnect and GoToLanding open the way for a new one.
    if (isConnecting) return;
    isConnecting = true;
    ++initCount;
    userpack = pack;
    pId = pack.pId;
    pmId = pack.pmId;
    // A new search begins by joining a random room; a count above 0 would make it create one at
    // once.
    connectingToBackgroundUser = 0;
    if (SharedRoot* root = RootAccess::Root())
        if (root->dataHandler) userDetails = root->dataHandler->userDataModel;
    Game();
    if (!lobby)
        if (PackwarsViewController* screen = PackwarsViewController::instance()) lobby = screen->lobby;
    ConnectToRoomService();
}

void BattleRoomController::Listen() {
    // ConnectToRoomService runs again on each retry. Without this check the handlers would be
    // added twice and each event handled twice.
    if (!subscriptions_.empty()) return;
    platform::RoomService& rooms = Rooms();
    // The handlers hold a Ref, so an event that arrives after the controller is gone is dropped.
    engine::Ref<BattleRoomController> self(this);
    subscriptions_.emplace_back(rooms.connected.Add([self] {
        if (!self) return;
        platform::RoomService& r = Rooms();
        r.SetAutomaticallySyncScene(true);
        if (!r.IsConnected() || !self->userDetails) return;
        // These properties are what the opponent's device reads in OpponentProperties to show the
        // name and picture, so they are set before matchmaking begins.
        r.SetLocalPlayerProperties({{"Nickname", self->userDetails->nick_name},
                                    {"UserId", self->userDetails->user_id},
                                    {"ProfilePic", self->userDetails->profile_picture},
                                    {"PackId", self->userpack.pId}});
    }));
    subscriptions_.emplace_back(rooms.readyForMatchmaking.Add([self] {
        if (!self || !self->isConnecting) return;
        ConnectHold().Release();
        if (LobbyUI* l = self->lobby.Get()) l->SetInfoText("HANG TIGHT, WE ARE FINDING YOU AN OPPONENT");
        // The first try joins someone else's room. After a failed pairing the count is at least 1,
        // and this player opens a room instead.
        if (self->connectingToBackgroundUser <= 0) self->JoinRandom();
        else self->CreateRoom();
    }));
    subscriptions_.emplace_back(rooms.joinRandomFailed.Add([self](int16_t code, const std::string& message) {
        if (!self) return;
        LogError("Join room failed " + message + " " + std::to_string(code));
        // Finding no open room ends up here too, so this is the usual way for the first of two
        // players to get a room.
        self->CreateRoom();
    }));
    // A refused creation (a name taken) is tried again with a fresh name.
    subscriptions_.emplace_back(rooms.createRoomFailed.Add([self](int16_t code, const std::string& message) {
        // Once the search has been given up, the retry loop stops here.
        if (!self || !self->isConnecting) return;
        LogError("Create room failed " + message + " " + std::to_string(code));
        self->CreateRoom();
    }));
    subscriptions_.emplace_back(rooms.joinedRoom.Add([self] {
        if (!self) return;
        // The count includes this player, so 2 means that the opponent was already in the room.
        // The player who was there first learns of the newcomer in Update.
        if (Rooms().PlayerCount() >= 2) {
            if (LobbyUI* l = self->lobby.Get()) l->SetInfoText("GET READY TO BATTLE. GOOD LUCK!");
            self->ShowOpponent();
            self->CheckMasterStatus();
            return;
        }
        self->JoinedAlone();
    }));
    subscriptions_.emplace_back(rooms.leftRoom.Add([self] {
        if (!self) return;
        PackwarGameController* game = self->Game();
        // Leaving matters to the game only in a started, unfinished battle against a person.
        // Leaving a room while still searching, or to play a bot, stops here.
        if (self->IsGameCompleted() || !game || game->isBotPlaying || !game->isBattleStarted) return;
        game->OnRoomLeft(true);
        game->UpdateBattleTimer(true);
    }));
    subscriptions_.emplace_back(rooms.playerLeft.Add([self](const platform::RoomPlayer&) {
        if (!self) return;
        PackwarGameController* game = self->Game();
        // Unlike leftRoom, this doesn't ask whether the battle has started; the false passed below
        // says that the other player left.
        if (self->IsGameCompleted() || !game || game->isBotPlaying) return;
        game->OnRoomLeft(false);
    }));
    subscriptions_.emplace_back(rooms.disconnected.Add([self](platform::RoomDisconnectCause cause) {
        if (self) self->OnDisconnected(cause);
    }));
    subscriptions_.emplace_back(rooms.callReceived.Add([self](const platform::RoomCall& call) {
        if (self) self->Received(call);
    }));
}

void BattleRoomController::ConnectToRoomService() {
    platform::Services::ScreenSleepTimeout().Set(platform::ScreenSleep::NeverSleep);
    // The handlers are in place before Connect, so its first events are not missed.
    Listen();
    if (!Rooms().Connect(ConnectSettings())) LogError("Connecting to the rooms service was refused");
    if (LobbyUI* l = lobby.Get()) {
        l->GetObject()->SetActive(true);
        l->SetData();
    }
    // Keeps the spinner up until matchmaking is ready or Disconnect lets it go.
    ConnectHold() = SpinnerHold::Take();
}

// Looks for a two-player room whose PackId equals this pack's pmId, the same value CreateRoom
// stores. If the service isn't ready it reconnects, and the readyForMatchmaking handler leads back
// here.
void BattleRoomController::JoinRandom() {
    platform::RoomService& rooms = Rooms();
    if (rooms.IsConnectedAndReady()) {
        if (!rooms.JoinRandomRoom({{"PackId", userpack.pmId}}, 2)) LogError("Joining a random room was refused");
        return;
    }
    if (!rooms.Connect(ConnectSettings())) LogError("Reconnecting for a random room was refused");
}

void BattleRoomController::CreateRoom() {
    platform::RoomService& rooms = Rooms();
    if (!rooms.IsConnected()) return;
    // Seeded once per thread and then kept, so successive names come from one running sequence.
    static thread_local std::mt19937 random{std::random_device{}()};
    const std::string name = std::to_string(std::uniform_int_distribution<int>(0, kMaxRoomName)(random));
    platform::RoomOptions options;
    options.maxPlayers = 2;
    options.customProperties = {{"PackId", userpack.pmId}};
    // Names PackId as a property for the lobby as well, since JoinRandom filters rooms by it.
    options.lobbyProperties = {"PackId"};
    if (!rooms.CreateRoom(name, options)) LogError("Creating a room was refused");
}

// Starts the wait for an opponent, timed from the server's clock so that OnApplicationPause can
// later work out how much has passed.
void BattleRoomController::JoinedAlone() {
    engine::Ref<BattleRoomController> self(this);
    auto startWait = [self](int64_t nowSeconds) {
        BattleRoomController* room = self.Get();
        // The time arrives later by callback; by then the search may be over, and a timer would
        // start a bot game nobody asked for.
        if (!room || !room->isConnecting) return;
        room->DestroyWaitTimer();
        // Kept in seconds, to match the division of the server's milliseconds by 1000 here and in
        // OnApplicationPause.
        room->start_timestamp = nowSeconds;
        room->wait_timer = engine::Ref<Timer>(Timer::Createtimer(room->wait_time, [self] {
            if (self) self->TimeOver();
        }, kWaitTimer));
        if (LobbyUI* l = room->lobby.Get()) {
            l->SetTimer(room->wait_timer.Get());
            l->SetInfoText("HANG TIGHT, WE ARE FINDING YOU AN OPPONENT");
        }
    };
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) {
        startWait(static_cast<int64_t>(std::time(nullptr)));
        return;
    }
    api->GetServerTimeStamp([startWait](bool ok, int64_t millis) {
        // Without the server's time the wait still starts, on the device's clock.
        startWait(ok ? millis / 1000 : static_cast<int64_t>(std::time(nullptr)));
    });
}

// Rooms hold two players, so the first of the others is the opponent. The result is a copy, and
// erasing the picture leaves the service's own data alone.
platform::RoomProperties BattleRoomController::OpponentProperties() {
    const std::vector<platform::RoomPlayer> others = Rooms().OtherPlayers();
    if (others.empty()) return {};
    platform::RoomProperties p = others.front().properties;
    if (auto pic = p.find("ProfilePic"); pic != p.end() && !WebAddress(pic->second)) p.erase(pic);
    return p;
}

// A missing property becomes an empty string, so the lobby is still updated when the opponent sent
// no name or picture.
void BattleRoomController::ShowOpponent() {
    if (Rooms().OtherPlayers().empty()) return;
    const platform::RoomProperties p = OpponentProperties();
    auto get = [&](const char* key) {
        auto at = p.find(key);
        return at != p.end() ? at->second : std::string();
    };
    if (LobbyUI* l = lobby.Get()) l->SetOpponentData(Upper(get("Nickname")), get("ProfilePic"));
}

void BattleRoomController::CheckMasterStatus() {
    engine::Ref<BattleRoomController> self(this);
    NetworkCheck::CheckConnectivity([self](bool online) {
        BattleRoomController* room = self.Get();
        if (!room) return;
        if (!online) {
            LogError("CheckMasterStatus Network Connectivity check failed");
            // The order counts: Disconnect removes any open alert, so the network alert has to
            // come after it.
            room->Disconnect();
            room->GoToLanding();
            room->ShowNetworkAlert();
            return;
        }
        // RpcTarget::All includes the sender, so master and opponent both go through LoadRoom. The
        // other player sets a time limit instead, unless the master's call arrived while the
        // connectivity check was running.
        if (Rooms().IsMasterClient()) Rooms().Rpc("LoadRoom", RpcTarget::All);
        else if (!room->isRoomLoaded)
            room->Invoke("WaitingForMaster", kMasterWait, [self] {
                if (self) self->WaitingForMaster();
            });
    });
}

void BattleRoomController::WaitingForMaster() {
    platform::RoomService& rooms = Rooms();
    if (!rooms.InRoom()) return;
    const int players = rooms.PlayerCount();
    // Two players with no loaded room means that the master never answered; one player means that
    // the opponent has left. Both cases start a new search.
    if ((players == 2 && !isRoomLoaded) || players == 1) {
        ++connectingToBackgroundUser;
        Disconnect();
        // Disconnect has just cleared the flag, and without it the readyForMatchmaking handler
        // would ignore the new connection. With the count now at least 1, that handler creates a
        // room.
        isConnecting = true;
        ConnectToRoomService();
    }
}

void BattleRoomController::LoadRoom() {
    platform::RoomService& rooms = Rooms();
    // The opponent may have left between the master's call and its arrival, so the count is
    // checked again before the battle begins.
    if (!rooms.IsConnected() || rooms.PlayerCount() != 2) {
        LogError("Loading the room failed");
        ++connectingToBackgroundUser;
        Disconnect();
        isConnecting = true;
        ConnectToRoomService();
        return;
    }
    // Set together with the cancelled wait, so WaitingForMaster can't tear down a room that has
    // just loaded.
    isRoomLoaded = true;
    CancelInvoke("WaitingForMaster");
    // Closed before the game starts, so the room is no longer offered to others.
    rooms.HideAndCloseRoom();
    if (UIManager* ui = UIManager::Instance())
        if (ui->alertViewController) ui->alertViewController->RemoveAlertWithoutCallBack();
    PackwarGameController* game = Game();
    if (game) {
        // The opponent's data goes in before Connect(true) starts the battle against a person.
        game->UpdateOpponentUserData(OpponentProperties());
        game->Connect(true);
    }
    connectingToBackgroundUser = 0;
}

void BattleRoomController::TimeOver() {
    // The timer has run out, so the handle is dropped; Update then stops watching for a second
    // player.
    wait_timer = {};
    platform::RoomService& rooms = Rooms();
    if (!rooms.IsConnected()) {
        GoToLanding();
        ShowNetworkAlert();
        return;
    }
    if (LobbyUI* l = lobby.Get()) l->SetInfoText("GET READY TO BATTLE. GOOD LUCK!");
    // An opponent may have arrived just as the time ended. Only a room without exactly two players
    // leads to the bot.
    if (!rooms.InRoom() || rooms.PlayerCount() != 2) {
        StartBotGame();
        return;
    }
    ShowOpponent();
    CheckMasterStatus();
}

void BattleRoomController::StartBotGame() {
    engine::Ref<BattleRoomController> self(this);
    NetworkCheck::CheckConnectivity([self](bool online) {
        BattleRoomController* room = self.Get();
        if (!room) return;
        // The room is left even when the network is fine, because a bot battle doesn't use it. The
        // alert further down must follow this call, which removes open alerts.
        room->Disconnect();
        if (!online) {
            room->GoToLanding();
            room->ShowNetworkAlert();
            return;
        }
        room->isConnecting = true;  // the pack is still being played
        if (PackwarGameController* game = room->Game()) game->Connect(false);
        if (UIManager* ui = UIManager::Instance())
            if (ui->alertViewController) ui->alertViewController->RemoveAlertWithoutCallBack();
    });
}

void BattleRoomController::Update() {
    // A live wait timer means that this player is alone in a room. Destroying it below makes the
    // step run once, on the first frame with two players.
    if (!wait_timer) return;
    platform::RoomService& rooms = Rooms();
    if (!rooms.InRoom() || rooms.PlayerCount() != 2) return;
    if (LobbyUI* l = lobby.Get()) l->SetInfoText("GET READY TO BATTLE. GOOD LUCK!");
    DestroyWaitTimer();
    ShowOpponent();
    CheckMasterStatus();
}

void BattleRoomController::OnApplicationPause(bool paused) {
    // Acts on the return to the app, and only while the wait is on.
    if (paused || !wait_timer) return;
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    engine::Ref<BattleRoomController> self(this);
    api->GetServerTimeStamp([self](bool ok, int64_t millis) {
        BattleRoomController* room = self.Get();
        // If the server's time can't be had, the timer is left to run as it is.
        if (!ok || !room || !room->wait_timer) return;
        // With a wait_time of 20 begun at second 1000, a return at 1015 leaves 20 - 15 = 5
        // seconds, and the timer is set to that.
        const float remaining = room->wait_time - static_cast<float>(millis / 1000 - room->start_timestamp);
        if (remaining > 0) {
            room->wait_timer->ChangeTime(remaining);
            return;
        }
        room->DestroyWaitTimer();
        // With the same wait of 20 the limit is -40. A return at 1050 gives -30 and starts the bot
        // game; at 1060 the result is exactly -40 and the player goes to the landing. In general
        // the bot is offered until three times the wait has passed.
        if (remaining > -2 * room->wait_time && Rooms().IsConnected()) room->StartBotGame();
        else room->GoToLanding();
    });
}

void BattleRoomController::OnDisconnected(platform::RoomDisconnectCause cause) {
    // Cleared so that the next room gets its own wait for the master.
    isRoomLoaded = false;
    platform::Services::ScreenSleepTimeout().Set(platform::ScreenSleep::SystemSetting);
    // Other causes leave the screen alone, among them those followed by a reconnect.
    if (platform::EndsTheBattle(cause)) GoToLanding();
}

// Handles the calls sent by the methods at the end of the class on the other device. Names and
// argument types have to agree on both sides; an unknown name or a wrong type is ignored.
void BattleRoomController::Received(const platform::RoomCall& call) {
    PackwarGameController* game = Game();
    platform::RoomService& rooms = Rooms();
    const bool connected = rooms.IsConnected();
    const std::string& name = call.name;
    if (name == "SendConfirmedCardToOpponent") {
        if (const std::string* json = Arg<std::string>(call, 0); json && game) game->OnOpponentCardConfirmed(*json);
        return;
    }
    // The spelling is part of the message: OnCardsExchageSuccess sends this exact name, and
    // changing one side alone would lose the call.
    if (name == "OnCardsExchaged") {
        const int32_t* status = Arg<int32_t>(call, 0);
        // The number comes from another device, so it is limited to 0 to 2 before the cast to the
        // enum.
        if (status && game && *status >= 0 && *status <= 2) game->ClearLocalDataOnCardsExchanged(static_cast<EBattleStatus>(*status));
        return;
    }
    if (name == "LoadRoom") {
        LoadRoom();
        return;
    }
    if (name == "OnApplicationForeground") {
        if (!connected) {
            GoToLanding();
            return;
        }
        const int32_t* seconds = Arg<int32_t>(call, 0);
        const int32_t* round = Arg<int32_t>(call, 1);
        const bool* completed = Arg<bool>(call, 2);
        if (seconds && round && completed && game)
            if (PackwarLockedCardView* view = game->lockedCardView.Get()) view->CheckCurrentBattle(*seconds, *round, *completed);
        return;
    }
    // The calls above are handled or refused on their own terms; those below need both a live
    // connection and a game.
    if (!connected || !game) return;
    if (name == "SendBattleIdToClient") {
        if (const std::string* id = Arg<std::string>(call, 0)) game->GetCards(*id);
    } else if (name == "CheckTurnCompletionAtMaster") {
        // Answers the asking device with its own turn state, which arrives there as
        // IsMasterCompletedTurn.
        rooms.Rpc("IsMasterCompletedTurn", RpcTarget::Others, {RoomArg(game->CheckTurnCompletedAtMaster())});
    } else if (name == "IsMasterCompletedTurn") {
        if (const bool* done = Arg<bool>(call, 0)) game->CheckTurnCompletedAtMaster(*done);
    } else if (name == "SendInfoToMaster") {
        GoToLanding();
        ShowNetworkAlert();
    } else if (name == "PingStatus") {
        const bool* foreground = Arg<bool>(call, 0);
        const bool* turn = Arg<bool>(call, 1);
        if (foreground && turn) game->OnOpponentBackGroundStatus(*foreground, *turn);
    }
}

// Makes a new Init possible but doesn't leave the room; paths that need that call Disconnect
// first.
void BattleRoomController::GoToLanding() {
    isConnecting = false;
    if (PackwarsViewController* screen = PackwarsViewController::instance()) screen->LoadLandingScreen();
}

// Clearing the handle is what tells Update and OnApplicationPause that no wait is on. With no
// timer it does nothing.
void BattleRoomController::DestroyWaitTimer() {
    if (Timer* timer = wait_timer.Get()) timer->DestroyTime();
    wait_timer = {};
}

void BattleRoomController::HideLobby() {
    if (LobbyUI* l = lobby.Get()) l->GetObject()->SetActive(false);
}

// Ends the search whole: connection, both waits, lobby, spinner and open alerts. Callers that
// carry on set isConnecting back to true, and those that show an alert do so afterwards.
void BattleRoomController::Disconnect() {
    Rooms().Disconnect();
    DestroyWaitTimer();
    CancelInvoke("WaitingForMaster");
    HideLobby();
    ConnectHold().Release();
    isConnecting = false;
    if (UIManager* ui = UIManager::Instance())
        if (ui->alertViewController) ui->alertViewController->RemoveAlertWithoutCallBack();
}

bool BattleRoomController::IsMasterClient() const { return Rooms().InRoom() && Rooms().IsMasterClient(); }
bool BattleRoomController::IsConnected() const { return Rooms().IsConnected(); }
int BattleRoomController::OtherPlayerCount() const { return static_cast<int>(Rooms().OtherPlayers().size()); }

void BattleRoomController::SetCustomProperties(const platform::RoomProperties& properties) {
    if (Rooms().IsConnected()) Rooms().SetLocalPlayerProperties(properties);
}

// Not const, because Game() may fill in the cached controller. Without a game the answer is false.
bool BattleRoomController::IsGameCompleted() {
    PackwarGameController* game = Game();
    return game && game->isBattleCompleted;
}

void BattleRoomController::ShowNetworkAlert() {
    // The pending wait for the master is dropped, so no new search starts behind the alert.
    CancelInvoke("WaitingForMaster");
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    ui->alertViewController->CreateAlert("Alert", PackwarGameController::kConnectionError, AlertType::Information, {"OK"},
                                         nullptr);
}

void BattleRoomController::OnMyCardConfirmed(const std::string& json) {
    Rooms().Rpc("SendConfirmedCardToOpponent", RpcTarget::OthersBuffered, {RoomArg(json)});
}

void BattleRoomController::OnCardsExchageSuccess(EBattleStatus status) {
    // Sent as int32_t because the receiver asks for exactly that type; another integer type would
    // read as missing.
    Rooms().Rpc("OnCardsExchaged", RpcTarget::OthersBuffered, {RoomArg(static_cast<int32_t>(status))});
}

void BattleRoomController::SendBattleId(const std::string& id) {
    if (Rooms().IsConnected()) Rooms().Rpc("SendBattleIdToClient", RpcTarget::OthersBuffered, {RoomArg(id)});
}

void BattleRoomController::SendClientContinuingWithBotToMaster() {
    if (Rooms().IsConnected()) Rooms().Rpc("SendInfoToMaster", RpcTarget::Others);
}

void BattleRoomController::CheckTurnCompletedAtMasterEnd() {
    // The answer doesn't come back from this call but later, through IsMasterCompletedTurn in
    // Received.
    if (Rooms().IsConnected()) Rooms().Rpc("CheckTurnCompletionAtMaster", RpcTarget::Others);
}

void BattleRoomController::OnOpponentInForeground(int seconds, int round, bool turnCompleted) {
    if (Rooms().IsConnected())
        Rooms().Rpc("OnApplicationForeground", RpcTarget::OthersBuffered,
                    {RoomArg(static_cast<int32_t>(seconds)), RoomArg(static_cast<int32_t>(round)), RoomArg(turnCompleted)});
}

void BattleRoomController::OnApplicationBackGround(bool inForeground, bool myTurn) {
    if (Rooms().IsConnected()) Rooms().Rpc("PingStatus", RpcTarget::OthersBuffered, {RoomArg(inForeground), RoomArg(myTurn)});
}

void BattleRoomController::OnDestroy() {
    // Handlers go first, so no room event starts new work while the rest is taken down.
    subscriptions_.clear();
    DestroyWaitTimer();
    ConnectHold().Release();
    // Undoes the NeverSleep setting in case no disconnect event came to do it.
    platform::Services::ScreenSleepTimeout().Set(platform::ScreenSleep::SystemSetting);
}
