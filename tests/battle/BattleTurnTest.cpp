// The turn view's own rules on a battle engine with dealt hands and no
// backend: the value choice, picking and confirming, and the card placed for
// the player when the turn's time runs out.

#include <gtest/gtest.h>

#include "app/util/Timer.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarLockedCardView.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "support/Harness.h"
#include "tests/battle/DealtCard.h"

namespace {

using P = ECardParameter;

// Each test starts from the same bot battle: three cards for "me", two for "bot". SetUp puts the
// view and the controller on one object and runs a frame before it deals, so the flags and hands
// set here replace whatever that first frame left. No turn has begun yet; a test calls MyTurn()
// for that.
class BattleTurnTest : public ::testing::Test {
protected:
    test::Harness h;
    PackwarGameController* game = nullptr;
    PackwarLockedCardView* view = nullptr;

    void SetUp() override {
        engine::Object* o = engine::Object::Create("Running");
        view = o->AddComponent<PackwarLockedCardView>();
        game = o->AddComponent<PackwarGameController>();
        h.Frame();
        game->isBotPlaying = true;
        game->isBattleCompleted = false;
        game->playerCards = {Dealt("a", "me", 10, 20, 30, 40, 50), Dealt("b", "me", 50, 60, 70, 40, 65),
                             Dealt("c", "me", 60, 10, 10, 10, 70)};
        game->opponentCards = {Dealt("x", "bot", 40, 40, 40, 40, 40), Dealt("y", "bot", 38, 10, 10, 10, 37)};
        game->allBattleCards = game->playerCards;
        game->allBattleCards.insert(game->allBattleCards.end(), game->opponentCards.begin(), game->opponentCards.end());
        game->tempPlayerCards = game->playerCards;
        game->tempOpponentCards = game->opponentCards;
    }
    // The player's turn, as the opening of a bot game gives it.
    void MyTurn() {
        // Cleared first, so the check below shows that ResetTurn() itself handed over the turn. A
        // failed ASSERT leaves only this helper; the calling test runs on.
        game->isMyTurn = false;
        game->ResetTurn();
        ASSERT_TRUE(game->isMyTurn);
    }
    std::pair<P, P> Chosen() const { return {view->firstParameter, view->secondParameter}; }
};

TEST_F(BattleTurnTest, TheValueChoiceKeepsTwoInTheOrderChosen) {
    MyTurn();
    game->CardSelected("a");
    struct Row {
        const char* what;
        P tap;
        P first, second;
        bool confirmable;
    };
    // The rows share one view, so each tap acts on the choice the row before left, and their order
    // matters. From (spd, skl) a tap on pow pushes out spd and gives (skl, pow); tapping skl again
    // releases it and pow moves up to first.
    const Row rows[] = {
        {"one value", P::spd, P::spd, P::none, false},
        {"two values", P::skl, P::spd, P::skl, true},
        {"a third drops the oldest", P::pow, P::skl, P::pow, true},
        {"releasing the first leaves the second first", P::skl, P::pow, P::none, false},
        {"none left", P::pow, P::none, P::none, false},
    };
    for (const Row& row : rows) {
        view->ParameterSelected(row.tap);
        EXPECT_EQ(Chosen(), std::make_pair(row.first, row.second)) << row.what;
        EXPECT_EQ(view->confirmInteractable, row.confirmable) << row.what;
    }
    // No later row taps spd, so its look must have been cleared when pow pushed it out.
    EXPECT_FALSE(view->cellSelected[static_cast<size_t>(P::spd)]) << "the dropped cell loses its chosen look";
    // Card "a" has pow 30 and strn 50, hence the total of 80.
    view->ParameterSelected(P::pow);
    view->ParameterSelected(P::strn);
    EXPECT_EQ(view->leftCardTotalText, "TOTAL : 80");
}

TEST_F(BattleTurnTest, PicksAreRefusedOutOfTurnLateOrForCardsNotInTheHand) {
    game->isMyTurn = false;
    // With a timer in place and "a" in the hand, the turn flag is what is left to refuse the pick.
    view->CreateTimer();
    game->CardSelected("a");
    EXPECT_FALSE(view->playerCard) << "not the player's turn";
    MyTurn();
    game->CardSelected("x");
    EXPECT_FALSE(view->playerCard) << "the opponent's card";
    view->GetTimer()->ChangeTime(1.5f);
    game->CardSelected("a");
    EXPECT_FALSE(view->playerCard) << "under two seconds left";
    // The limit is inclusive: 1.5 seconds refuses the card, exactly 2.0 accepts it.
    view->GetTimer()->ChangeTime(2.0f);
    game->CardSelected("a");
    ASSERT_TRUE(view->playerCard);
    // No value has been chosen, so confirming must change nothing and the turn stays with the
    // player.
    view->OnCardConfirmed();
    EXPECT_FALSE(view->isUserCardConfirmed) << "an opening card needs two values";
    EXPECT_TRUE(game->isMyTurn);
}

TEST_F(BattleTurnTest, TheBotAnswersOnTheOpenersValuesAndTheRoundIsRecorded) {
    MyTurn();
    game->CardSelected("c");
    view->ParameterSelected(P::spd);
    view->ParameterSelected(P::strn);
    // 60 + 70 against the bot's best on spd and strn: 40 + 40 (x) beats 38 + 37 (y).
    view->OnCardConfirmed();
    ASSERT_TRUE(view->isUserCardConfirmed);
    // Cutting the hand to "y" leaves the bot one possible answer: 38 + 37 = 75 against 130, a
    // round won by the player.
    game->opponentCards = {game->opponentCards[1]};
    view->PlayOpponentTurn(ECardHandState::SecondHandCard, std::nullopt);
    ASSERT_EQ(game->warDetails.currentRound, 1);
    EXPECT_EQ(game->warDetails.rounds[0].opponentCard.c_id, "y");
    EXPECT_EQ(game->warDetails.winRounds, 1);
    EXPECT_EQ(engine::Object::FindObjectByName(PackwarLockedCardView::kTimerName), nullptr) << "the round's countdown stopped";
}

TEST_F(BattleTurnTest, TheLastTenSecondsOfATurnTickUntilTheCardIsConfirmed) {
    MyTurn();
    // Null means either no source or a silent one. The source is looked up on each call because
    // the view may drop it between calls.
    auto ticking = [&]() -> const engine::AudioSource* {
        const engine::AudioSource* source = view->timerAudio.Get();
        return source && source->IsPlaying() ? source : nullptr;
    };
    // Stops one second short of the tick limit; the step of 2 below then crosses it, from 11
    // seconds left to 9.
    h.Step(PackwarLockedCardView::kTurnTime - PackwarLockedCardView::kTickFrom - 1);
    EXPECT_EQ(ticking(), nullptr) << "no ticking with more than ten seconds left";
    h.Step(2);
    const engine::AudioSource* source = ticking();
    ASSERT_NE(source, nullptr) << "the ticking starts with ten seconds left";
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name, "timer_tick");
    EXPECT_TRUE(source->loop);
    h.Step(1);
    EXPECT_EQ(view->GetObject()->GetComponents<engine::AudioSource>().size(), 1u) << "one source, not one a frame";

    game->CardSelected("c");
    view->ParameterSelected(P::spd);
    view->ParameterSelected(P::strn);
    view->OnCardConfirmed();
    h.Frame();
    EXPECT_EQ(ticking(), nullptr) << "a confirmed card stops the ticking";
    EXPECT_TRUE(view->GetObject()->GetComponents<engine::AudioSource>().empty());
}

}  // namespace
