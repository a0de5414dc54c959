// Two players in one battle over the rooms service: the whole app as one of
// them against the local backend, the other played through the rooms sandbox
// on the test clock (its backend calls made with the guest's session). Every
// way the other side can fail ends on a screen that works, and after each case
// every dealt card has one owner.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/util/SpinnerHold.h"
#include "app/util/Timer.h"
#include "battle/BattleRoomController.h"
#include "battle/LobbyUI.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarLockedCardView.h"
#include "battle/PackwarUserbattleView.h"
#include "battle/PackwarsViewController.h"
#include "engine/Object.h"
#include "model/battle/BattleRecords.h"
#include "platform/json/Json.h"
#include "platform/json/JsonRecord.h"
#include "platform/services/Services.h"
#include "support/DemoJourney.h"
#include "tools/backend/BackendState.h"
#include "tools/backend/SignedClient.h"

namespace {

using platform::RoomArg;
using platform::RpcTarget;
using platform::ScriptedCall;

constexpr const char* kGuest = "5f1a0c0de0000000000000b1";
// Has to be the session of kGuest: AsGuest sends this token while the request bodies name that
// user id.
constexpr const char* kGuestToken = "seed-guest-token";

// Fixture for the two-player cases. The app runs for real, while the guest is a peer script in the
// rooms sandbox plus backend calls made through AsGuest. TearDown checks the ownership of the
// cards after each case, so a test that ends early is checked as well.
class BattleRooms : public test::DemoJourney {
protected:
    static PackwarsViewController* Screen() { return PackwarsViewController::instance(); }
    static platform::RoomServiceSandbox& Sandbox() { return platform::Services::Sandbox().rooms; }
    // This and the two accessors below follow Screen() without a null check, so they may be used
    // only once Open() has succeeded. LandingShown() does check, because it is polled while the
    // scene is still loading.
    PackwarGameController* Game() { return Screen()->gameController.Get(); }
    PackwarLockedCardView* View() { return Game()->lockedCardView.Get(); }
    BattleRoomController* Room() { return BattleRoomManager::roomController(); }
    bool LandingShown() {
        PackwarUserbattleView* landing = Screen() ? Screen()->landing.Get() : nullptr;
        return landing && Screen()->isLoaded && landing->isBattleEnabled && landing->GetObject()->ActiveInHierarchy();
    }
    bool Open() {
        return StartHome() && OpenScene(SceneType::PackwarScene, [&] { return LandingShown() && SpinnerHold::Count() == 0; });
    }
    // An unused battle pack given to the user.
    PackDetail Pack(const std::string& userId, const std::string& kind = "bp_free") {
        PackDetail pack;
        pack.pmId = kind;
        // pmId names the kind of pack and pId this one copy of it. The backend gets the same id,
        // so the returned record can be handed to Init or named in a create request.
        server->WithState([&](backend::BackendState& state) {
            pack.pId = backend::BackendState::NewId();
            state.battlePacks.push_back({pack.pId, userId, kind, "", 1, 0, {}});
        });
        return pack;
    }
    // The rooms service seats the two together (the matching service tells the backend).
    void SeatTogether() {
        // The pairing is written in both directions because either side can create the battle: the
        // app does so as master, the guest does so in JoinAsSecond.
        server->WithState([](backend::BackendState& state) {
            state.roomPartners[test::DemoBackend::kDemoUserId] = kGuest;
            state.roomPartners[kGuest] = test::DemoBackend::kDemoUserId;
        });
    }
    // The script of a guest that has no moves yet; callers add when it joins, the room it hosts or
    // what it sends and answers. Its picture is a file path on purpose, since a test checks that
    // the app drops it.
    platform::RoomPeerScript Guest(const std::string& packId) {
        platform::RoomPeerScript peer;
        peer.name = "Guest";
        peer.properties = {{"Nickname", "Visitor"}, {"UserId", kGuest}, {"ProfilePic", "file:///etc/passwd"}, {"PackId", packId}};
        return peer;
    }
    // Counts the calls made by the app. The name is the first argument of an "Rpc" entry, and the
    // size check keeps an entry without arguments from being indexed.
    size_t Sent(const std::string& name) {
        size_t n = 0;
        for (const platform::ServiceCall& call : Sandbox().Log().Calls("Rpc")) n += !call.args.empty() && call.args[0] == name;
        return n;
    }
    // Counts the calls that reached a peer. Here the name is the second argument, so at least two
    // are needed before it is read.
    size_t PeerGot(const std::string& name) {
        size_t n = 0;
        for (const platform::ServiceCall& call : Sandbox().Log().Calls("PeerReceived")) n += call.args.size() > 1 && call.args[1] == name;
        return n;
    }
    bool Run(const std::function<bool()>& until, double seconds = 60) { return h.RunUntilReal(until, seconds, 0.1); }
    // The guest's side of the backend, signed as the app signs.
    backendtest::SignedClient::Reply AsGuest(const std::string& method, const std::string& path, const platform::Json& body = nullptr) {
        // The client takes its time from the server's own clock, so the signed time agrees with
        // the server when the test clock has run ahead of real time.
        backendtest::SignedClient client(server->port(), server->config().signingKey(), server->config().appId(),
                                         [this] { return server->Now(); });
        return client.Json(method, path, kGuestToken, body);
    }
    // Every dealt copy of an ended battle has exactly one owner; those of a
    // running one none yet; a battle pack is held only by a battle that exists.
    void ExpectCardsConserved() {
        // Counts the owners of each copy id, first in the users' collections and then among the
        // cards the bot won, and compares the count with the hands of every battle. In an ended
        // battle a lost copy shows as 0 and a doubled one as 2, and both fail. In a running battle
        // the count has to be 0, as the dealt copies belong to nobody yet.
        server->WithState([](backend::BackendState& state) {
            std::map<std::string, int> owners;
            for (const auto& [owner, copies] : state.cards.owned)
                for (const backend::CardCopy& c : copies) ++owners[c.id];
            for (const backend::Battle& b : state.battles) {
                for (const backend::CardCopy& c : b.botWon) ++owners[c.id];
            }
            for (const backend::Battle& b : state.battles)
                for (const auto* hand : {&b.handOne, &b.handTwo})
                    for (const backend::CardCopy& c : *hand)
                        EXPECT_EQ(owners[c.id], b.status == "ended" ? 1 : 0) << "copy " << c.id << " of battle " << b.id;
            // A pack without a battle id is free and is skipped. Any other has to name a battle in
            // the list, or it would stay locked by nothing.
            for (const backend::BattlePack& p : state.battlePacks) {
                if (p.battleId.empty()) continue;
                bool found = false;
                for (const backend::Battle& b : state.battles) found = found || b.id == p.battleId;
                EXPECT_TRUE(found) << "pack " << p.id << " held by a battle that does not exist";
            }
        });
    }
    // The local player places its first card left whenever it is its turn, opening on speed and skill.
    bool PlayWhenMyTurn() {
        // Made to be polled by Run: on most frames the conditions fail and it only reports whether
        // the battle is over. The card is chosen first, then the values, then the confirmation.
        // isUserCardConfirmed keeps a later frame of the same turn from placing a second card.
        PackwarGameController* game = Game();
        PackwarLockedCardView* view = View();
        if (game->isMyTurn && view->GetTimer() && !view->isUserCardConfirmed && !game->playerCards.empty()) {
            game->CardSelected(game->playerCards.front().c_id);
            // Values are chosen only when no opponent card is on the table, that is when this
            // player opens the round. When answering, the opener's values stand.
            if (!view->opponentCard) {
                view->ParameterSelected(ECardParameter::spd);
                view->ParameterSelected(ECardParameter::skl);
            }
            view->OnCardConfirmed();
        }
        return game->isBattleCompleted;
    }
    std::vector<backend::Battle> Battles() {
        // Returns a copy, so a test can go through the battles after WithState has returned.
        std::vector<backend::Battle> out;
        server->WithState([&](backend::BackendState& state) { out = state.battles; });
        return out;
    }
    struct Joined {
        // The sandbox's number for the guest, needed to send, leave or be lost as that peer; -1
        // until JoinAsSecond has added it.
        int master = -1;
        std::string battleId;
        platform::Json cards;  // both hands as the backend deals them
    };
    // The app joins a room the guest hosts as master; the guest loads it, creates
    // the battle with both packs and sends its id, and answers that its first
    // card is not placed; the app fetches its hand. Then the master opens round
    // 1 with its first card on these two values.
    void JoinAsSecond(Joined& j, const char* first, const char* second) {
        // Results go out through j because a function using ASSERT has to return void. The seating
        // and both packs are in the backend before the guest is added, as the create request below
        // names them all.
        SeatTogether();
        const PackDetail mine = Pack(test::DemoBackend::kDemoUserId);
        const PackDetail theirs = Pack(kGuest);
        platform::RoomPeerScript host = Guest(theirs.pId);
        // The same kind as the app's pack, so the app's search for a room finds this one and joins
        // it instead of creating its own.
        host.hostsRoom = platform::RoomProperties{{"PackId", "bp_free"}};
        host.sends = {ScriptedCall{"LoadRoom", RpcTarget::All, {}, 0.5}};
        // When the app asks whether the master has finished its turn, the guest says no, so the
        // app keeps waiting for the card sent further down.
        host.answers["CheckTurnCompletionAtMaster"] = {ScriptedCall{"IsMasterCompletedTurn", RpcTarget::Others, {RoomArg(false)}}};
        j.master = Sandbox().AddPeer(host);
        Room()->Init(mine);
        PackwarGameController* game = Game();
        // True as soon as the room is loaded, which is before the backend has a battle. The app
        // now waits for the id that the guest sends after creating it.
        ASSERT_TRUE(Run([&] { return game->isBattleStarted; }, 20));
        EXPECT_FALSE(game->IsMasterClient());
        // The creator is user one, so the guest's pack and id go into uopid and uoid and the app's
        // into utpid and utid. In the battles the app creates as master, the guest is user two
        // instead.
        backendtest::SignedClient::Reply made = AsGuest(
            "POST", "/packwar/create",
            {{"attributes", {{"uopid", theirs.pId}, {"uoid", kGuest}, {"pmid", "bp_free"}, {"bot", 0}, {"utpid", mine.pId},
                             {"utid", test::DemoBackend::kDemoUserId}, {"m_id", kGuest}}}});
        ASSERT_EQ(made.Status(), 200) << made.json;
        j.battleId = made.json["data"]["battle_info"]["_id"].get<std::string>();
        Sandbox().PeerSend(j.master, {"SendBattleIdToClient", RpcTarget::OthersBuffered, {RoomArg(j.battleId)}});
        // Dealt hands and a running timer show that the app took the id and fetched the cards by
        // itself.
        ASSERT_TRUE(Run([&] { return game->handsDealt && View()->GetTimer(); })) << BackendLog("/packwar");
        EXPECT_FALSE(game->isMyTurn) << "the master opens round 1";
        // The guest reads the hands with its own session, so the card it opens with is one the
        // backend really dealt to it: the first of user one's.
        j.cards = AsGuest("GET", "/packwar/cards/" + j.battleId).json["data"]["cards"];
        RoomSelectedCardModel opening;
        opening.selectedField_1 = first;
        opening.selectedField_2 = second;
        // The same value the app sends when it opens a round.
        opening.turnState = 1;
        opening.selectedCard = platform::DumpJson(j.cards["user_one_cards"][0]);
        Sandbox().PeerSend(j.master, {"SendConfirmedCardToOpponent", RpcTarget::OthersBuffered, {RoomArg(platform::ToJson(opening))}});
        // Waits for both: the turn has passed to the app, and the master's card is there to be
        // answered.
        ASSERT_TRUE(Run([&] { return game->isMyTurn && View()->opponentCard.has_value(); }, 10));
    }
    void TearDown() override {
        // Runs before the base teardown, while the backend and its state are still there to be
        // read.
        ExpectCardsConserved();
        DemoJourney::TearDown();
    }
};

TEST_F(BattleRooms, ASecondPlayerAt14SecondsIsLoadedByTheMasterAndTheBattleGoesOnAgainstTheBotWhenItLeavesWith12SecondsLeft) {
    // The case runs in three parts: the guest arrives during the wait, the app as master plays one
    // card, and the guest leaves during its own turn so that the bot has to finish.
    ASSERT_TRUE(Open());
    SeatTogether();
    const PackDetail pack = Pack(test::DemoBackend::kDemoUserId);
    platform::RoomPeerScript peer = Guest(Pack(kGuest).pId);
    peer.joinAfter = 14.0;
    const int guest = Sandbox().AddPeer(peer);
    Room()->Init(pack);
    LobbyUI* lobby = Screen()->lobby.Get();
    // The app has to be waiting alone first; the guest comes 14 seconds in, just before the wait
    // would end in a bot game.
    ASSERT_TRUE(Run([&] { return lobby->wait_timer != nullptr; }));
    ASSERT_TRUE(Run([&] { return Sent("LoadRoom") == 1; }, 30)) << "the master loads the room";
    EXPECT_EQ(lobby->InfoText(), "GET READY TO BATTLE. GOOD LUCK!");
    EXPECT_EQ(lobby->opponentName->text, "VISITOR");
    EXPECT_EQ(PeerGot("LoadRoom"), 1u) << "to both";
    EXPECT_EQ(Game()->opponentUserData.count("ProfilePic"), 0u) << "a picture that is no web address is dropped";
    // The wait's timer object has to be gone once the opponent is there, or it could still run out
    // and start a bot game.
    EXPECT_EQ(engine::Object::FindObjectByName(BattleRoomController::kWaitTimer), nullptr);

    PackwarGameController* game = Game();
    ASSERT_TRUE(Run([&] { return game->handsDealt && game->isMyTurn && View()->GetTimer(); })) << BackendLog("/packwar");
    EXPECT_FALSE(game->isBotPlaying);
    EXPECT_EQ(PeerGot("SendBattleIdToClient"), 1u);
    // Called once and not polled, so exactly one card is placed and the turn passes to the guest.
    PlayWhenMyTurn();
    ASSERT_FALSE(game->isMyTurn);
    EXPECT_EQ(PeerGot("SendConfirmedCardToOpponent"), 1u) << "the placed card goes to the other app";
    // The card travels as the card's JSON text inside the record, its hand state a number.
    const platform::ServiceCall sent = Sandbox().Log().Last("Rpc");
    ASSERT_EQ(sent.args.at(0), "SendConfirmedCardToOpponent");
    platform::Json model, card;
    // Two layers are parsed: the call's argument is a string holding the record, and selectedCard
    // inside it is again a string holding the card.
    ASSERT_TRUE(platform::ParseJson(sent.payload.at(0).get<std::string>(), model)) << sent.payload;
    EXPECT_TRUE(model["turnState"].is_number_integer());
    EXPECT_EQ(model["turnState"], 1) << "it opens the round";
    ASSERT_TRUE(model["selectedCard"].is_string());
    ASSERT_TRUE(platform::ParseJson(model["selectedCard"].get<std::string>(), card));
    EXPECT_EQ(card["c_id"], View()->playerCard->c_id);
    EXPECT_EQ(model["selectedField_1"], "spd");
    // The opponent's turn: it leaves with 12 s left on the countdown.
    ASSERT_TRUE(Run([&] { return View()->GetTimer() && View()->GetTimer()->currenttime <= 12; }, 30));
    Sandbox().PeerLeave(guest);
    // The limit of 5 seconds is well below the 12 left on the countdown, so it is the guest's
    // leaving that brings in the bot and not the end of the turn.
    ASSERT_TRUE(Run([&] { return game->isBotPlaying; }, 5));
    EXPECT_FALSE(game->isBattleCompleted);
    EXPECT_TRUE(Screen()->tabViews[PackwarsViewController::kBattleTab]->ActiveSelf()) << "the battle goes on";
    // Run calls PlayWhenMyTurn on every check, so the app keeps placing cards on its turns until
    // the battle is complete.
    ASSERT_TRUE(Run([&] { return PlayWhenMyTurn(); }, 120)) << BackendLog("/packwar");
    const std::vector<backend::Battle> battles = Battles();
    // Still one battle with the guest as second user: the bot plays on in the guest's place and no
    // new battle is created.
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].userTwoId, kGuest);
    EXPECT_EQ(battles[0].status, "ended");
    EXPECT_EQ(battles[0].rounds.size(), 5u);
}

TEST_F(BattleRooms, AJoiningSideWithoutLoadRoomReconnectsAndCreatesARoomAndALoadRoomWithOnePlayerReconnects) {
    ASSERT_TRUE(Open());
    const PackDetail pack = Pack(test::DemoBackend::kDemoUserId);
    // A host of another kind is never met; one of this kind is, but never loads the room.
    platform::RoomPeerScript other = Guest("x");
    other.hostsRoom = platform::RoomProperties{{"PackId", "bp_gold"}};
    Sandbox().AddPeer(other);
    platform::RoomPeerScript host = Guest(Pack(kGuest).pId);
    host.hostsRoom = platform::RoomProperties{{"PackId", "bp_free"}};
    Sandbox().AddPeer(host);
    BattleRoomController* room = Room();
    room->Init(pack);
    ASSERT_TRUE(Run([&] { return platform::Services::Rooms().PlayerCount() == 2; }, 10));
    EXPECT_FALSE(room->IsMasterClient());
    // No room created so far, so the two players met in the guest's room and the app is not its
    // master.
    EXPECT_EQ(Sandbox().Log().Count("CreateRoom"), 0u);
    // 2 s after its master check it comes back on its own and creates a room.
    ASSERT_TRUE(Run([&] { return Sandbox().Log().Count("CreateRoom") == 1; }, 10));
    EXPECT_EQ(room->connectingToBackgroundUser, 1);
    // Still the one search from the start. Searching again would lead back to the same silent
    // host.
    EXPECT_EQ(Sandbox().Log().Count("JoinRandomRoom"), 1u) << "the next matchmaking creates instead of joining";
    ASSERT_TRUE(Run([&] { return platform::Services::Rooms().InRoom(); }, 10));
    const std::string name = platform::Services::Rooms().RoomName();
    // Checked first because the digit test below also passes for an empty name, and std::stoi
    // throws on one.
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos) << name;
    EXPECT_LE(std::stoi(name), BattleRoomController::kMaxRoomName);

    // "LoadRoom" while alone: no battle, another reconnection.
    room->LoadRoom();
    // With one player there is nobody to fight, so the call must not start a battle. The
    // reconnection counter goes from 1 to 2 and a second room follows.
    EXPECT_FALSE(Game()->isBattleStarted);
    EXPECT_EQ(room->connectingToBackgroundUser, 2);
    ASSERT_TRUE(Run([&] { return Sandbox().Log().Count("CreateRoom") == 2; }, 10));
    EXPECT_TRUE(Battles().empty());
    Screen()->LoadLandingScreen();
}

TEST_F(BattleRooms, ResumingTheWaitAfter10SecondsLeaves5After20PlaysTheBotAndAfter45GoesToTheLanding) {
    ASSERT_TRUE(Open());
    // How long the app was away, in seconds, and which of the three outcomes is expected.
    struct Case {
        int away;
        const char* then;
    };
    for (const Case c : {Case{10, "waits"}, Case{20, "bot"}, Case{45, "landing"}}) {
        SCOPED_TRACE(c.away);
        BattleRoomController* room = Room();
        // Each case takes a new pack, so a pack used in the bot game of one case does not affect
        // the next.
        room->Init(Pack(test::DemoBackend::kDemoUserId));
        ASSERT_TRUE(Run([&] { return room->wait_timer != nullptr; }, 10));
        // Away for c.away seconds: the wait began that much earlier on the server's clock.
        room->start_timestamp -= c.away;
        // The pause and the resume follow each other at once. The time away comes entirely from
        // the start time moved back above, so no real waiting is needed.
        room->OnApplicationPause(true);
        room->OnApplicationPause(false);
        if (std::string(c.then) == "waits") {
            // Of a wait of 15 seconds, 10 are gone and about 5 remain. The bounds of 3.5 and 5.5
            // leave room for the frames that pass before the check.
            ASSERT_TRUE(Run([&] { return room->wait_timer && room->wait_timer->currenttime <= 5.5f; }, 10));
            EXPECT_GE(room->wait_timer->currenttime, 3.5f);
            Screen()->LoadLandingScreen();
        } else if (std::string(c.then) == "bot") {
            ASSERT_TRUE(Run([&] { return Game()->isBattleStarted && Game()->isBotPlaying; }, 10));
            // A bot game needs no room, so the app has left the rooms service by the time the
            // battle starts.
            EXPECT_FALSE(platform::Services::Rooms().IsConnected());
            ASSERT_TRUE(Run([&] { return Game()->handsDealt; }, 30));
            Screen()->LoadLandingScreen();
        } else {
            ASSERT_TRUE(Run([&] { return !room->wait_timer; }, 10));
            EXPECT_FALSE(Game()->isBattleStarted);
        }
        // Each case has to be back on the landing with the lobby hidden before the loop calls Init
        // again.
        ASSERT_TRUE(Run([&] { return LandingShown(); }, 20));
        EXPECT_FALSE(Screen()->lobby->GetObject()->ActiveSelf());
    }
}

TEST_F(BattleRooms, AServerTimeOutSendsTheBattleToTheLandingAndADisconnectAskedForLeavesTheScreen) {
    ASSERT_TRUE(Open());
    // Waiting alone, the app disconnects itself (as it does before a bot game): the lobby stays.
    Room()->Init(Pack(test::DemoBackend::kDemoUserId));
    LobbyUI* lobby = Screen()->lobby.Get();
    ASSERT_TRUE(Run([&] { return Room()->wait_timer != nullptr; }, 10));
    // The same call the app makes itself, so the disconnect arrives as one that was asked for. The
    // second half drops the connection with ServerTimeout instead, and only that one may change
    // the screen.
    platform::Services::Rooms().Disconnect();
    h.Step(1.0, 0.1);
    EXPECT_TRUE(lobby->GetObject()->ActiveSelf()) << "the screen stays where it was";
    EXPECT_NE(Room()->wait_timer.Get(), nullptr) << "the wait goes on";
    Screen()->LoadLandingScreen();
    ASSERT_TRUE(Run([&] { return LandingShown(); }, 20));

    // In a battle against a person, the service stops answering: the landing.
    SeatTogether();
    platform::RoomPeerScript peer = Guest(Pack(kGuest).pId);
    peer.joinAfter = 1.0;
    Sandbox().AddPeer(peer);
    Room()->Init(Pack(test::DemoBackend::kDemoUserId));
    ASSERT_TRUE(Run([&] { return Game()->handsDealt && Game()->isMyTurn; })) << BackendLog("/packwar");
    // Taken while the battle is shown, so the same tab can be checked again once the landing has
    // replaced it.
    engine::Object* battleTab = Screen()->tabViews[PackwarsViewController::kBattleTab].Get();
    ASSERT_TRUE(battleTab->ActiveSelf());
    Sandbox().Drop(platform::RoomDisconnectCause::ServerTimeout);
    ASSERT_TRUE(Run([&] { return LandingShown(); }, 20));
    EXPECT_FALSE(battleTab->ActiveSelf());
    // Half a minute in steps of 0.1, enough for a turn timer or bot left running to report a round
    // to the backend. The empty log shows that none did.
    h.Step(30, 0.1);
    EXPECT_EQ(BackendLog("/packwar/exchange"), "") << "nothing runs on after the landing";
}

TEST_F(BattleRooms, TheMasterLostMidBattleLeavesTheJoiningSideToFinishAsMasterReportingEachRoundOnce) {
    ASSERT_TRUE(Open());
    Joined j;
    // The guest is master and has opened round 1 on speed and skill; the app still has to answer.
    ASSERT_NO_FATAL_FAILURE(JoinAsSecond(j, "spd", "skl"));
    PackwarGameController* game = Game();
    const int master = j.master;
    const std::string id = j.battleId;
    const platform::Json masterCard = j.cards["user_one_cards"][0];
    EXPECT_EQ(PeerGot("CheckTurnCompletionAtMaster"), 1u);
    // Compared with the whole log text, so a second create request from either side would fail
    // here.
    EXPECT_EQ(BackendLog("/packwar/create"), "POST /packwar/create 200 \n") << "the master's alone: the joining side never creates";
    PlayWhenMyTurn();
    // The joiner's card goes to the master, which is lost before it answers.
    ASSERT_TRUE(Run([&] { return PeerGot("SendConfirmedCardToOpponent") == 1; }, 10));
    // Lost without a word, unlike PeerLeave, so the app has to wait out its 5 seconds before it
    // takes the round over.
    Sandbox().PeerLose(master);
    ASSERT_TRUE(Run([&] { return game->isBotPlaying; }, 15)) << "taken over after 5 s";
    // Round 1 has to be settled and the app has to be master before it plays on, since from then
    // on it reports the rounds.
    ASSERT_TRUE(Run([&] { return game->warDetails.currentRound >= 1 && game->IsMasterClient(); }, 30));
    ASSERT_TRUE(Run([&] { return PlayWhenMyTurn(); }, 150)) << BackendLog("/packwar");
    // Counts requests in the server's log and not the stored rounds: a round reported twice is
    // stored once, so only the log would show the repeat.
    size_t reports = 0;
    for (const auto& e : server->Log()) reports += e.target.find("/packwar/exchange/") != std::string::npos;
    EXPECT_EQ(reports, 5u) << "the joining side reported every round once, the taken-over one included";
    // The lost master's report of round 1 arrives late: answered as the first, counted once.
    backendtest::SignedClient::Reply late = AsGuest(
        "PUT", "/packwar/exchange/" + id,
        {{"attributes", {{"uocid", masterCard["c_id"]}, {"utcid", game->warDetails.rounds[0].playerCard.c_id},
                         {"uoid", kGuest}, {"utid", test::DemoBackend::kDemoUserId}, {"aone", "spd"}, {"atwo", "skl"},
                         {"wid", "DRAW"}, {"round", 1}, {"summary", platform::Json::array()}, {"bstatus", "cards_distributed"}}}});
    // Accepted with 200 although the battle has already ended, while the counts below stay at five
    // rounds in the backend and in the app.
    EXPECT_EQ(late.Status(), 200) << late.json;
    const std::vector<backend::Battle> battles = Battles();
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].status, "ended");
    EXPECT_EQ(battles[0].rounds.size(), 5u) << "each round once";
    EXPECT_EQ(game->warDetails.rounds.size(), 5u) << "the taken-over round is not recorded twice";
}

TEST_F(BattleRooms, AMasterResultThatComesAfterTheTakeOverIsAnsweredWithSendInfoToMaster) {
    ASSERT_TRUE(Open());
    Joined j;
    ASSERT_NO_FATAL_FAILURE(JoinAsSecond(j, "pow", "strn"));
    PackwarGameController* game = Game();
    const int master = j.master;
    // The app's answer goes out, but the script holds no reply to it, so the round stays open
    // until the wait runs out.
    PlayWhenMyTurn();
    // The master stays silent past the 5 s wait, then sends its result.
    ASSERT_TRUE(Run([&] { return game->isBotPlaying; }, 15));
    // Waits until the round is counted in the app and the backend has answered its report with
    // 200, so the master's result meets a round that is already settled.
    ASSERT_TRUE(Run([&] { return game->warDetails.currentRound == 1 && BackendLog("/packwar/exchange").find(" 200 ") != std::string::npos; }, 20));
    Sandbox().PeerSend(master, {"OnCardsExchaged", RpcTarget::OthersBuffered, {RoomArg(int32_t{0})}});
    // The app's reply tells the old master where things stand, and it has to be sent exactly once.
    ASSERT_TRUE(Run([&] { return PeerGot("SendInfoToMaster") == 1; }, 10));
    EXPECT_EQ(game->warDetails.rounds.size(), 1u) << "the late result changes nothing";
    Screen()->LoadLandingScreen();
    ASSERT_TRUE(Run([&] { return LandingShown(); }, 20));
}

}  // namespace
