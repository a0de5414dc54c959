// The battle landing, the battle-pack store and the inventory end to end: the
// whole app against the local backend run in-process with its seed, signed in
// as the demo user, who has played 12 battles (5 won, 3 drawn). Screens are
// painted and kept ($QORV_SCREENSHOT_DIR, else the run's folder).

#include <gtest/gtest.h>

#include "app/root/GameManager.h"
#include "app/screens/PackWarsTutorial.h"
#include "app/util/SpinnerHold.h"
#include "app/util/Timer.h"
#include "battle/BattleRoomController.h"
#include "battle/BattleSummeryPopUpView.h"
#include "battle/LobbyUI.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarLockedCardView.h"
#include "model/battle/BattleBot.h"
#include "battle/PackwarStoreView.h"
#include "battle/PackwarUserbattleView.h"
#include "battle/PackwarsViewController.h"
#include "battle/StorePackItemPW.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/DemoJourney.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "support/DemoBackend.h"
#include "tools/backend/BackendState.h"

namespace {

// Marks the first battle's tutorial as played for one test.
struct TutorialPlayed {
    // The destructor removes the key, so a later test in the same run meets the first-battle
    // tutorial again. The string has to stay the one the tutorial looks up: the bot battle test
    // checks the same key once its tutorial is finished.
    TutorialPlayed() { platform::PlayerPrefs::SetString("PackBattleComplete", "PackBattleComplete"); }
    ~TutorialPlayed() { platform::PlayerPrefs::DeleteKey("PackBattleComplete"); }
};

// Helpers shared by the battle walks. They look the screen and its cells up afresh on each call
// and keep no pointers, because the store panel comes and goes while a test runs.
class BattleJourney : public test::DemoJourney {
protected:
    // Null until the battle scene is open, so Landing() and LandingReady() can be polled while the
    // scene is still loading.
    static PackwarsViewController* Screen() { return PackwarsViewController::instance(); }
    static PackwarUserbattleView* Landing() { return Screen() ? Screen()->landing.Get() : nullptr; }
    static PackwarStoreView* Panel() { return Live<PackwarStoreView>(); }
    static std::vector<StorePackItemPW*> StoreCells() { return AllLive<StorePackItemPW>(); }
    static std::vector<InventoryPackItemPW*> InventoryCells() { return AllLive<InventoryPackItemPW>(); }
    // The null check on the landing comes first: a landing implies a screen, so Screen() can be
    // dereferenced after it. ActiveInHierarchy also rules out a landing hidden behind the store,
    // which is why the same check tells when the user is back from it.
    bool LandingReady() {
        PackwarUserbattleView* landing = Landing();
        // Ready, and no request left under the spinner.
        return landing && Screen()->isLoaded && landing->isBattleEnabled && landing->GetObject()->ActiveInHierarchy() &&
               SpinnerHold::Count() == 0;
    }
    // Returns null when no cell on show has this id, so callers assert on the result before using
    // it.
    StorePackItemPW* StoreCell(const std::string& id) {
        for (StorePackItemPW* cell : StoreCells())
            if (cell->packData._id == id) return cell;
        return nullptr;
    }
    // An unused free battle pack the backend gives the user; the pack as the inventory lists it.
    PackDetail HeldPack(const std::string& userId) {
        // The id is made inside WithState and written both to the backend's row and to the
        // returned pack, so Init can be called with a pack the backend knows. Each call makes a
        // new id, so calling it twice gives two separate packs. The store and the inventory are
        // not involved.
        PackDetail pack;
        pack.pmId = "bp_free";
        server->WithState([&](backend::BackendState& state) {
            pack.pId = backend::BackendState::NewId();
            state.battlePacks.push_back({pack.pId, userId, "bp_free", "", 1, 0, {}});
        });
        return pack;
    }
    // Taps Proceed on the confirmation that shows.
    bool Proceed() {
        // Gives up with false after 5 if no alert appears, so a tap that opened no confirmation
        // fails at the caller's ASSERT and not on a null alert. The button's action is called
        // directly, without a tap.
        if (!Await([&] { return ShownAlert() != nullptr; }, 5)) return false;
        ShownAlert()->RightButtonAction();
        return true;
    }
};

TEST_F(BattleJourney, TheLandingShowsTheRecordAndAFreePackStartsABattleFromTheStore) {
    // The first battle's tutorial was played: this walk is about the landing and the store.
    const TutorialPlayed played;
    ASSERT_TRUE(StartHome()) << "the demo user did not land home";
    ASSERT_TRUE(OpenScene(SceneType::PackwarScene, [&] { return LandingReady(); }))
        << "the landing did not become ready";
    PackwarUserbattleView* landing = Landing();
    EXPECT_EQ(landing->rank->text, "2");
    EXPECT_EQ(landing->battleWon->text, "5");
    EXPECT_EQ(landing->battleLost->text, "4") << "12 played, 5 won, 3 drawn";
    // Draws are left out of the percentage: 5 won of 5 + 4 decided battles is 55.56, cut down to
    // 55.
    EXPECT_EQ(GameManager::GetInstance()->userLWin.battle.w_p, 55);
    EXPECT_EQ(landing->BattleStatus->text, "START PACK BATTLE");
    Settle(0.5);
    Shot("battle-landing");

    ASSERT_TRUE(TapObject(landing->GetObject()->Find("StartButton")));
    // Panel() is tested before the cells are counted, so the wait covers both the panel's opening
    // and the arrival of its list.
    ASSERT_TRUE(Await([&] { return Panel() && StoreCells().size() == 4; })) << "the store did not list the packs";
    EXPECT_FALSE(landing->GetObject()->ActiveSelf()) << "the landing hides behind the store";
    Settle(1.0);
    Shot("battle-store");

    StorePackItemPW* free = StoreCell("bp_free");
    ASSERT_NE(free, nullptr);
    // Checked before the tap, so that a pack which cannot be claimed free fails here and not later
    // as a missing battle.
    ASSERT_TRUE(free->canPurchageFree);
    ASSERT_TRUE(TapObject(free->GetObject()->Find("BuyButton")));
    ASSERT_TRUE(Proceed());
    BattleRoomController* room = nullptr;
    // The assignment inside the condition keeps the controller for the rest of the test. initCount
    // tells one start from the next: 1 after the store's purchase, 2 after Play in the inventory.
    ASSERT_TRUE(Await([&] { return (room = BattleRoomManager::roomController()) && room->initCount == 1; }))
        << BackendLog("/packwar");
    EXPECT_EQ(room->pmId, "bp_free");
    EXPECT_FALSE(room->pId.empty());
    // The store panel must be gone as well as the lobby shown, since the later waits use Panel()
    // to tell whether a new store has opened.
    ASSERT_TRUE(Await([&] { return !Panel() && Screen()->lobby->GetObject()->ActiveSelf(); })) << "no lobby";
    // Back to the landing from the lobby: the pack stays unplayed.
    Screen()->LoadLandingScreen();
    ASSERT_TRUE(Await([&] { return LandingReady(); })) << "the landing did not come back";
    EXPECT_FALSE(Screen()->lobby->GetObject()->ActiveSelf());
    // The claimed pack was not used up by entering the lobby and leaving it, so it still counts as
    // one.
    EXPECT_EQ(GameManager::GetInstance()->battlePackCount, 1);

    // The pack claimed waits in the inventory, listed afresh each time the tab opens.
    ASSERT_TRUE(TapObject(Landing()->GetObject()->Find("StartButton")));
    ASSERT_TRUE(Await([&] { return Panel() != nullptr; }));
    Settle(0.5);
    ASSERT_TRUE(TapObject(Panel()->tabs[1]->GetObject()));
    ASSERT_TRUE(Await([&] { return InventoryCells().size() == 1; })) << BackendLog("/packwar");
    EXPECT_TRUE(Panel()->badge->ActiveSelf());
    EXPECT_EQ(Panel()->badgeText->text, "1");
    Settle(1.0);
    Shot("battle-inventory");
    const std::string pId = InventoryCells()[0]->item.pId;
    // The room still holds the id from the claim, so equality shows that the inventory lists that
    // very pack and not a second one of the same kind.
    EXPECT_EQ(pId, room->pId);

    ASSERT_TRUE(TapObject(InventoryCells()[0]->GetObject()->Find("Play")));
    // Waiting for the second Init matters: room->pId already held this id from the first start, so
    // the comparison below would pass too early without it.
    ASSERT_TRUE(Await([&] { return room->initCount == 2; }));
    EXPECT_EQ(room->pId, pId);
    // Tenth-of-a-second frames: the lobby's wait is the engine's, and frames take long under
    // the sanitizers.
    ASSERT_TRUE(h.RunUntilReal([&] { return !Panel() && LandingReady(); }, 90, 0.1)) << BackendLog("/packwar");
}

TEST_F(BattleJourney, AnEmptyInventorySaysSoAndTheBackButtonReturnsToTheLanding) {
    ASSERT_TRUE(StartHome());
    ASSERT_TRUE(OpenScene(SceneType::PackwarScene, [&] { return LandingReady(); }));
    ASSERT_TRUE(TapObject(Landing()->GetObject()->Find("StartButton")));
    ASSERT_TRUE(Await([&] { return Panel() != nullptr; }));
    Settle(0.5);
    ASSERT_TRUE(TapObject(Panel()->tabs[1]->GetObject()));
    // The grid is fetched once and kept across the tab switches, so its listings counter can be
    // compared before and after: 1 for the first opening, 2 for the second.
    PackWarInventory* grid = Live<PackWarInventory>();
    ASSERT_NE(grid, nullptr);
    // noData is only read once a listing has finished; before that, an empty grid would not yet
    // mean an empty inventory.
    ASSERT_TRUE(Await([&] { return grid->listings == 1; }));
    EXPECT_TRUE(grid->noData->ActiveSelf());
    Shot("battle-inventory-empty");

    // Each opening of the tab lists the packs again.
    ASSERT_TRUE(TapObject(Panel()->tabs[0]->GetObject()));
    Settle(0.3);
    ASSERT_TRUE(TapObject(Panel()->tabs[1]->GetObject()));
    ASSERT_TRUE(Await([&] { return grid->listings == 2; }));

    ASSERT_TRUE(TapObject(Panel()->GetObject()->Find("BackButton")));
    ASSERT_TRUE(Await([&] { return !Panel() && LandingReady(); }));
    // The store hides more than the landing, so the tab panel and the bottom buttons are checked
    // separately after going back.
    EXPECT_TRUE(Screen()->tabsPanel->ActiveSelf());
    EXPECT_TRUE(Screen()->GetObject()->Find("TabBar_Buttons_Panel")->ActiveSelf());
}

TEST_F(BattleJourney, NoOpponentComesInFifteenSecondsAndAWholeBotBattleIsPlayedReportedAndKept) {
    ASSERT_TRUE(StartHome());
    ASSERT_TRUE(OpenScene(SceneType::PackwarScene, [&] { return LandingReady(); }));
    // The pack goes straight to Init, which skips the store and the inventory and leaves the test
    // to the room, the bot and the battle itself.
    const PackDetail pack = HeldPack(test::DemoBackend::kDemoUserId);
    BattleRoomController* room = BattleRoomManager::roomController();
    ASSERT_NE(room, nullptr);
    // The first room's name is taken: another name is tried.
    platform::Services::Sandbox().rooms.RefuseNext(platform::RoomOperation::CreateRoom, false);
    // The refusal is set up before this call because Init leads to the room's creation. The call
    // log then counts 2 CreateRoom calls, the refused one and the retry.
    room->Init(pack);
    LobbyUI* lobby = Screen()->lobby.Get();
    ASSERT_TRUE(Await([&] { return lobby->wait_timer && lobby->timerObject->ActiveSelf(); })) << "nobody waits alone";
    EXPECT_EQ(lobby->InfoText(), "HANG TIGHT, WE ARE FINDING YOU AN OPPONENT");
    EXPECT_EQ(platform::Services::Sandbox().rooms.Log().Count("CreateRoom"), 2u);
    EXPECT_EQ(lobby->timeColor, engine::Color(0, 1, 0, 1)) << "the countdown starts green";
    Settle(0.3);
    Shot("battle-lobby");

    PackwarGameController* game = Screen()->gameController.Get();
    PackwarLockedCardView* view = game->lockedCardView.Get();
    // All three parts are needed: cards in hand, the player's turn, and a turn timer already made.
    // The code below reads GetTimer()->currenttime without a null check of its own.
    ASSERT_TRUE(h.RunUntilReal([&] { return game->handsDealt && game->isMyTurn && view->GetTimer(); }, 30, 0.1))
        << BackendLog("/packwar");
    EXPECT_FALSE(lobby->GetObject()->ActiveSelf());
    EXPECT_TRUE(game->isBotPlaying);
    EXPECT_FALSE(platform::Services::Rooms().IsConnected()) << "a bot game is played disconnected";
    // One card is played in each of the five rounds, so the hand starts at five.
    EXPECT_EQ(game->playerCards.size(), 5u);
    EXPECT_EQ(game->infoText, "YOUR TURN TO PLACE A CARD");
    // A fresh install walks the first battle through its tutorial, the countdown held while a step shows.
    struct Forget {
        ~Forget() { platform::PlayerPrefs::DeleteKey(PackWarsTutorial::tutorialKeyForPackBattle); }
    } forget;
    PackWarsTutorial* tutorial = view->packwarTutorial.Get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsShowingTutorial());
    EXPECT_EQ(tutorial->currentstate, PackWarsTutorial::TutorialState::CardSelect);
    const float held = view->GetTimer()->currenttime;
    h.Step(1.0, 0.1);
    EXPECT_FLOAT_EQ(view->GetTimer()->currenttime, held) << "USER_TIMER runs under the tutorial";
    Shot("battle-running");

    // The player picks the first card left each turn and opens on speed and
    // skill, except in round 3, whose opening is left to run out.
    int myOpenings = 0;
    bool answeredShot = false;
    // Filled in round 3 with what the bot's own picker would choose from the player's hand, then
    // compared with the card and values the app placed when the countdown ran out.
    BattleBot::Opening silent;
    // Used as the wait's condition, so it runs again and again: it plays a turn when one is open
    // and otherwise only reports whether the battle is over. The guards keep it from confirming
    // twice in one turn or reading an empty hand.
    auto play = [&] {
        if (game->isMyTurn && view->GetTimer() && !view->isUserCardConfirmed && !game->playerCards.empty()) {
            // currentRound counts from 0, so 2 is the third round. The pick is stored once, while
            // the hand is still whole, and returning false without touching a card lets the
            // countdown expire.
            if (game->warDetails.currentRound == 2) {
                if (silent.cardId.empty()) silent = BattleBot::PickCard(game->playerCards, game->allBattleCards);
                return false;
            }
            game->CardSelected(game->playerCards.front().c_id);
            if (!view->opponentCard && myOpenings == 0) {
                // The tutorial's value step holds the card picked: another tap does not swap it.
                EXPECT_EQ(tutorial->currentstate, PackWarsTutorial::TutorialState::ParamterSelect);
                game->CardSelected(game->playerCards[1].c_id);
                // The first card is still at the front of the hand after being selected, so
                // comparing with front() shows the second tap changed nothing.
                EXPECT_EQ(view->playerCard->c_id, game->playerCards.front().c_id);
            }
            // With no opponent card on the table the player opens and must choose two values. With
            // one there, the opener has already chosen them and the player only answers with a
            // card.
            if (!view->opponentCard) {
                view->ParameterSelected(ECardParameter::spd);
                view->ParameterSelected(ECardParameter::skl);
                ++myOpenings;
                if (myOpenings == 1) {
                    h.Step(1.6, 0.1);
                    Shot("battle-values-chosen");
                }
            } else if (!answeredShot) {
                h.Step(1.6, 0.1);
                Shot("battle-answer-picked");
            }
            view->OnCardConfirmed();
            // The opponent's card is checked again after the confirmation, and the flag limits the
            // pictures to the first round in which the player answers.
            if (!answeredShot && view->opponentCard) {
                answeredShot = true;
                h.Step(1.0, 0.1);
                Shot("battle-round-result");
            }
        }
        return game->isBattleCompleted;
    };
    ASSERT_TRUE(h.RunUntilReal(play, 90, 0.1)) << BackendLog("/packwar");
    EXPECT_EQ(myOpenings, 2) << "the player opens rounds 1, 3 and 5, the bot 2 and 4";
    EXPECT_EQ(tutorial->currentstate, PackWarsTutorial::TutorialState::SecoundCardConfirm);
    EXPECT_FALSE(PackWarsTutorial::ShowTutorialPackBattle()) << "the fourth step finishes the tutorial";
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("PackBattleComplete"));
    ASSERT_EQ(game->warDetails.rounds.size(), 5u);
    const TurnDetails& third = game->warDetails.rounds[2];
    EXPECT_EQ(third.playerCard.c_id, silent.cardId) << "the silent turn is placed with the best card";
    EXPECT_EQ(third.parameter_1, silent.c1);
    EXPECT_EQ(third.parameter_2, silent.c2);
    // The counter has moved past the last index: rounds 0 to 4 are played, and 5 means none is
    // left.
    EXPECT_EQ(game->warDetails.currentRound, 5);
    // Exactly one request for the summary, although the wait's condition was polled on many frames
    // around the battle's end.
    EXPECT_EQ(game->summaryRequests, 1);
    PackwarUserbattleView* landing = Landing();
    ASSERT_TRUE(Await([&] { return landing->summariesShown == 1; })) << BackendLog("/packwar");
    EXPECT_EQ(landing->lastSummary.rounds.size(), 5u);
    EXPECT_EQ(landing->lastSummary.winRounds, game->warDetails.winRounds) << "the server decided as the app did";
    BattleSummeryPopUpView* popup = nullptr;
    ASSERT_TRUE(Await([&] { return (popup = Live<BattleSummeryPopUpView>()) != nullptr; })) << "no summary popup";
    EXPECT_EQ(popup->warDetails.rounds.size(), 5u);
    EXPECT_TRUE(popup->battleAgainObject->ActiveSelf()) << "a battle just played offers another";
    Settle(0.5);
    Shot("battle-summary");
    // The condition never holds, so this just runs frames up to the limit and its result is
    // ignored. It gives the timers time to be removed, or a leftover one time to show.
    h.RunUntilReal([] { return false; }, 1, 0.1);
    for (const char* timer : {PackwarLockedCardView::kTimerName, PackwarGameController::kBotTimer, BattleRoomController::kWaitTimer})
        EXPECT_EQ(engine::Object::FindObjectByName(timer), nullptr) << timer << " is left running";

    // Only exchanges answered with 200 count, so a refused report does not pass for a played
    // round. One per round makes 5.
    int exchanges = 0;
    for (const auto& e : server->Log())
        if (e.target.find("/packwar/exchange/") != std::string::npos && e.status == 200) ++exchanges;
    EXPECT_EQ(exchanges, 5);
    // An ASSERT that fails in here leaves only the lambda, and the test goes on after WithState.
    server->WithState([&](backend::BackendState& state) {
        ASSERT_EQ(state.battles.size(), 1u);
        EXPECT_EQ(state.battles[0].status, "ended");
        EXPECT_EQ(state.battles[0].rounds.size(), 5u);
        const platform::Json& record = state.FindUser(test::DemoBackend::kDemoUserId)->record["battle"];
        // The seed's 12 battles plus this one.
        EXPECT_EQ(record["b_cnt"], 13);
    });

    // After a restart (the preferences read again from their file) the next battle has no tutorial.
    platform::PlayerPrefs::Open(platform::PlayerPrefs::FilePath());
    EXPECT_FALSE(PackWarsTutorial::ShowTutorialPackBattle());
    engine::Destroy(popup->GetObject());
    // A second pack with its own id, played through the same room controller, game and view as the
    // first battle.
    room->Init(HeldPack(test::DemoBackend::kDemoUserId));
    ASSERT_TRUE(h.RunUntilReal([&] { return game->handsDealt && game->isMyTurn && view->GetTimer(); }, 30, 0.1))
        << BackendLog("/packwar");
    const float left = view->GetTimer()->currenttime;
    h.Step(1.0, 0.1);
    EXPECT_FALSE(tutorial->IsShowingTutorial());
    // The counterpart of the check in the first battle: the same one-second step left the time
    // unchanged there and has to lower it here.
    EXPECT_LT(view->GetTimer()->currenttime, left) << "the countdown runs";
}

TEST_F(BattleJourney, ASecondPlayerWhoJoinsIsLoadedByTheMasterAndASilentOneIsReplacedByTheBot) {
    ASSERT_TRUE(StartHome());
    ASSERT_TRUE(OpenScene(SceneType::PackwarScene, [&] { return LandingReady(); }));
    // One id ties the guest together: the owner of the pack, the peer's UserId, the room partner
    // at the backend and the battle's second user all have to match it.
    constexpr const char* kGuest = "5f1a0c0de0000000000000b1";
    const PackDetail pack = HeldPack(test::DemoBackend::kDemoUserId);
    const std::string guestPack = HeldPack(kGuest).pId;
    platform::RoomPeerScript peer;
    peer.name = "Guest";
    peer.properties = {{"Nickname", "Visitor"}, {"UserId", kGuest}, {"ProfilePic", ""}, {"PackId", guestPack}};
    // The guest comes in at 3 s, early enough that the lobby has not turned to a bot. The peer is
    // added before Init so that it is in place when the room is made.
    peer.joinAfter = 3.0;
    platform::Services::Sandbox().rooms.AddPeer(peer);
    // The rooms service tells the backend who sits together; the sandbox stands in for it here.
    server->WithState([&](backend::BackendState& state) {
        // Entered in both directions, so the partner can be found from either user.
        state.roomPartners[test::DemoBackend::kDemoUserId] = kGuest;
        state.roomPartners[kGuest] = test::DemoBackend::kDemoUserId;
    });
    BattleRoomManager::roomController()->Init(pack);

    PackwarGameController* game = Screen()->gameController.Get();
    PackwarLockedCardView* view = game->lockedCardView.Get();
    ASSERT_TRUE(h.RunUntilReal([&] { return game->handsDealt && game->isMyTurn && view->GetTimer(); }, 30, 0.1))
        << BackendLog("/packwar");
    EXPECT_TRUE(game->isBattleInPVP);
    EXPECT_FALSE(game->isBotPlaying);
    EXPECT_TRUE(game->IsMasterClient()) << "the room's creator is its master";
    // The name comes from the peer's Nickname property, "Visitor", in capitals, and not from the
    // peer's own name, "Guest".
    EXPECT_EQ(game->opponentNickName, "VISITOR");
    bool loaded = false;
    // The log holds every Rpc call, so the loop looks for LoadRoom among them. The empty check
    // guards args[0].
    for (const platform::ServiceCall& call : platform::Services::Sandbox().rooms.Log().Calls("Rpc"))
        loaded = loaded || (!call.args.empty() && call.args[0] == "LoadRoom");
    EXPECT_TRUE(loaded) << "the master loads the room for both";

    game->CardSelected(game->playerCards.front().c_id);
    view->ParameterSelected(ECardParameter::pow);
    view->ParameterSelected(ECardParameter::strn);
    view->OnCardConfirmed();
    // Confirming hands the turn over. From here the scripted guest does nothing, and the
    // opponent's waiting time starts to run.
    ASSERT_FALSE(game->isMyTurn);
    // The silent opponent has 25 s and 3 s more; then the bot answers for it.
    h.Step(PackwarGameController::kOpponentTurn + 1, 0.1);
    EXPECT_FALSE(game->isBotPlaying) << "not before the grace";
    // currentRound becomes 1 only when the first round is decided, which needs an answer from the
    // other side. The guest sends none, so reaching it proves the bot played the card.
    ASSERT_TRUE(h.RunUntilReal([&] { return game->warDetails.currentRound == 1; }, 20, 0.1))
        << BackendLog("/packwar") << " my turn " << game->isMyTurn << " alert " << (ShownAlert() != nullptr)
        << " card " << view->playerCard.has_value() << " opp " << view->opponentCard.has_value() << " bot "
        << game->isBotPlaying << " started " << game->isBattleStarted;
    EXPECT_TRUE(game->isBotPlaying);

    // Plays the remaining four rounds, opening or answering as the table demands, with no round
    // left silent.
    auto play = [&] {
        if (game->isMyTurn && view->GetTimer() && !view->isUserCardConfirmed && !game->playerCards.empty()) {
            game->CardSelected(game->playerCards.front().c_id);
            if (!view->opponentCard) {
                view->ParameterSelected(ECardParameter::spd);
                view->ParameterSelected(ECardParameter::hnds);
            }
            view->OnCardConfirmed();
        }
        return game->isBattleCompleted;
    };
    ASSERT_TRUE(h.RunUntilReal(play, 90, 0.1)) << BackendLog("/packwar");
    EXPECT_EQ(game->warDetails.currentRound, 5);
    server->WithState([&](backend::BackendState& state) {
        ASSERT_EQ(state.battles.size(), 1u);
        // The bot finished the battle in the guest's place, yet the record keeps the guest as the
        // second user.
        EXPECT_EQ(state.battles[0].userTwoId, kGuest) << "the battle is the two players'";
        EXPECT_EQ(state.battles[0].status, "ended");
    });
}

TEST_F(BattleJourney, ABattleLeftForTheLandingStopsItsCountdownsAndBotMoves) {
    ASSERT_TRUE(StartHome());
    ASSERT_TRUE(OpenScene(SceneType::PackwarScene, [&] { return LandingReady(); }));
    const PackDetail pack = HeldPack(test::DemoBackend::kDemoUserId);
    BattleRoomManager::roomController()->Init(pack);
    PackwarGameController* game = Screen()->gameController.Get();
    PackwarLockedCardView* view = game->lockedCardView.Get();
    ASSERT_TRUE(h.RunUntilReal([&] { return game->handsDealt && game->isMyTurn && view->GetTimer(); }, 30, 0.1));
    game->CardSelected(game->playerCards.front().c_id);
    view->ParameterSelected(ECardParameter::spd);
    view->ParameterSelected(ECardParameter::pow);
    view->OnCardConfirmed();
    // The bot's timer must exist before leaving. Without this, finding none afterwards would prove
    // nothing.
    ASSERT_NE(engine::Object::FindObjectByName(PackwarGameController::kBotTimer), nullptr);

    Screen()->LoadLandingScreen();
    // Thirty seconds outlast the opponent's 25 s turn and the 3 s of grace, so a countdown or bot
    // move that survived the landing would have fired by now.
    h.Step(30, 0.1);
    for (const char* timer : {PackwarLockedCardView::kTimerName, PackwarGameController::kBotTimer})
        EXPECT_EQ(engine::Object::FindObjectByName(timer), nullptr) << timer << " is left running";
    // Still 0: the player's card was placed, but no bot answer completed the round.
    EXPECT_EQ(game->warDetails.currentRound, 0);
    EXPECT_TRUE(game->battleId.empty());
    EXPECT_EQ(BackendLog("/packwar/exchange"), "") << "nothing reported after leaving";
    // The battle runs on at the backend until its time is up; the landing counts it down.
    EXPECT_TRUE(Await([&] { return Landing()->isPendingBattle && Landing()->GetObject()->ActiveInHierarchy(); }));
}

}  // namespace
