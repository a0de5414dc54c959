// What a running battle shows, through the battle screen the app registers,
// against the local backend: the header's counters, the values on the battle
// cards, the hand's dimming, a drawn round, the resume rule and the summary
// popup's cases, each painted ($QORV_SCREENSHOT_DIR, else the run's folder).

#include <gtest/gtest.h>

#include "app/util/SpinnerHold.h"
#include "battle/BattleSummeryPopUpView.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarLockedCardView.h"
#include "battle/PackwarUserCardsView.h"
#include "battle/PackwarUserbattleView.h"
#include "battle/PackwarsViewController.h"
#include "battle/RunningViewPanel.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/DemoJourney.h"
#include "tests/battle/DealtCard.h"

namespace {

// Returns a marker when the root, the object or its Text is missing, so that an absent label
// cannot pass for an empty one.
std::string TextAt(engine::Object* root, const char* path) {
    engine::Object* o = root ? root->Find(path) : nullptr;
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
}

// Unlike TextAt this does not check for null: root and the object at path must exist.
float YOf(engine::Object* root, const char* path) {
    return engine::RectTransform::Of(root->Find(path))->anchoredPosition.y;
}

// A record of rounds with these results, cards dealt with plain values.
WarDetails Rounds(std::initializer_list<EBattleStatus> results) {
    // The record is filled through RoundStatus so that its counters and its list of rounds agree.
    // The scores are the same whatever the result, 50 + 40 against 45 + 35, and the summary test
    // reads the 90 and the 35 back from a cell.
    WarDetails w;
    int i = 0;
    for (EBattleStatus r : results) {
        const std::string n = std::to_string(i++);
        w.RoundStatus(Dealt("p" + n, "me", 50, 40, 0, 0, 0), Dealt("o" + n, "bot", 45, 35, 0, 0, 0), ECardParameter::spd,
                      ECardParameter::skl, 50, 40, 45, 35, r);
    }
    return w;
}

// Opens the battle scene from home and leaves it on the battle tab, with pointers to the running
// view's panel and the game controller, both owned by the screen.
class BattleDisplay : public test::DemoJourney {
protected:
    static PackwarsViewController* Screen() { return PackwarsViewController::instance(); }
    void SetUp() override {
        test::DemoJourney::SetUp();
        ASSERT_TRUE(StartHome());
        // Waits for the screen to exist, to finish loading and for every spinner hold to be
        // released, since the panel and controller are read right after.
        ASSERT_TRUE(OpenScene(SceneType::PackwarScene, [&] {
            return Screen() && Screen()->isLoaded && SpinnerHold::Count() == 0;
        }));
        panel = Screen()->runningViewPanel.Get();
        game = Screen()->gameController.Get();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(game, nullptr);
        // The resume test depends on this tab being the active one when it starts.
        Screen()->SwitchTab(PackwarsViewController::kBattleTab);
        Settle(0.2);
    }
    RunningViewPanel* panel = nullptr;
    PackwarGameController* game = nullptr;
};

TEST_F(BattleDisplay, TheHeaderCountsRoundsPerSideAndADrawLeavesOffTopAndBottomPunchingTheLosersCounters) {
    panel->ResetTextValue();
    EXPECT_EQ(panel->userRoundWin->text, "-/");
    EXPECT_EQ(panel->opponentRoundWin->text, "-/");
    // One loss and nothing else: the user's count of zero is written as a dash, while the opponent
    // has one point.
    panel->UpdateCardValue(EBattleStatus::Loss, Rounds({EBattleStatus::Loss}));
    EXPECT_EQ(panel->userRoundWin->text, "-/") << "nothing won or drawn";
    EXPECT_EQ(panel->opponentRoundWin->text, "1/");

    // Two wins, one loss and one draw. The won and lost counters leave the draw out, while the
    // round counters add it to both sides: 2 + 1 = 3 and 1 + 1 = 2.
    panel->UpdateCardValue(EBattleStatus::Won,
                           Rounds({EBattleStatus::Won, EBattleStatus::Loss, EBattleStatus::Won, EBattleStatus::Draw}));
    EXPECT_EQ(panel->playerWonCardText->text, "2");
    EXPECT_EQ(panel->playerLostCardText->text, "1");
    EXPECT_EQ(panel->opponentWonCardText->text, "1");
    EXPECT_EQ(panel->opponentLostCardText->text, "2");
    EXPECT_EQ(panel->userRoundWin->text, "3/");
    EXPECT_EQ(panel->opponentRoundWin->text, "2/");
    // Lets the tweens started by these updates run out, so that IsTweening below answers for the
    // draw alone.
    Settle(0.6);

    // A draw: both cards leave the card area, and the counters a loss moves are punched.
    game->warDetails = Rounds({EBattleStatus::Won, EBattleStatus::Draw});
    // Both cards are brought in first, so that the draw has something to move out of the card
    // area.
    Screen()->TweenLeftCard(false, false);
    Screen()->TweenRightCard(false, false);
    Settle(0.5);
    Screen()->ShowWonAnimation(EBattleStatus::Draw);
    auto punched = [&](const engine::Ref<engine::Text>& t) {
        return engine::Tweens::IsTweening(engine::RectTransform::Of(t->GetObject()));
    };
    // Has to be asked before any time passes, as a punch is a short tween and would be over after
    // the next Settle.
    EXPECT_TRUE(punched(panel->opponentWonCardText));
    EXPECT_TRUE(punched(panel->playerLostCardText));
    EXPECT_TRUE(punched(panel->opponentRoundWin));
    EXPECT_FALSE(punched(panel->playerWonCardText));
    // One win and one draw make 2 for the user; the opponent has the draw alone.
    EXPECT_EQ(panel->userRoundWin->text, "2/") << "a draw is a point for both";
    EXPECT_EQ(panel->opponentRoundWin->text, "1/");
    Settle(1.0);
    // The user's card leaves at the bottom and the opponent's at the top.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(Screen()->userCard.Get())->LocalPosition().y, -1200);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(Screen()->oppoenentCard.Get())->LocalPosition().y, 1300);
}

TEST_F(BattleDisplay, ValueNamesWithoutScoresStandLowAndPickingACardDimsTheRestUntilTheRoundEnds) {
    engine::Object* card = Screen()->oppoenentCard.Get();
    Screen()->TweenRightCard(false, false);
    // Empty scores mean that the value names are known but not yet the values: both names stand at
    // 93 and the total at 75. With scores they rise to 134 and 218.
    Screen()->ShowScoreOnCard(card, "", "", "spd", "skl");
    Settle(1.0);
    EXPECT_FLOAT_EQ(YOf(card, "SelectedSkill_1"), 93);
    EXPECT_FLOAT_EQ(YOf(card, "SelectedSkill_2"), 93);
    EXPECT_FLOAT_EQ(YOf(card, "Total"), 75);
    EXPECT_EQ(TextAt(card, "SelectedSkill_1/Text"), "SPEED");
    EXPECT_EQ(TextAt(card, "SelectedSkill_2/Text"), "SKILL");
    EXPECT_EQ(TextAt(card, "SelectedSkill_1/PowerValue"), "");
    Screen()->ShowScoreOnCard(card, "77", "64", "hnds", "bogus");
    // The positions are tweened, so they are exact only after the animation has ended.
    Settle(1.6);
    EXPECT_FLOAT_EQ(YOf(card, "SelectedSkill_1"), 134);
    EXPECT_FLOAT_EQ(YOf(card, "Total"), 218);
    EXPECT_EQ(TextAt(card, "SelectedSkill_1/Text"), "SHOOTING");
    EXPECT_EQ(TextAt(card, "SelectedSkill_2/Text"), "SPEED") << "a name that does not parse counts as speed";
    EXPECT_EQ(TextAt(card, "SelectedSkill_2/PowerValue"), "64");
    Shot("battle-display-values");

    PackwarUserCardsView* hand = game->userCardsView.Get();
    // The cards differ in nothing but their ids, which is all that the highlighting and the
    // removal go by.
    hand->UpdatePlayerCardsData({Dealt("a", "me", 1, 2, 3, 4, 5), Dealt("b", "me", 1, 2, 3, 4, 5), Dealt("c", "me", 1, 2, 3, 4, 5)});
    Settle(0.2);
    // An active highlationObject is what dims a cell. The id must be in the hand, because the
    // result of CellOf is used without a null check.
    auto dimmed = [&](const char* id) { return hand->CellOf(id)->GetComponent<PackwarUserCardCell>()->highlationObject->ActiveSelf(); };
    // The picked cell stays bright and the others are dimmed; passing null clears them all.
    hand->HighlightSelectedCard(hand->CellOf("b"));
    EXPECT_TRUE(dimmed("a"));
    EXPECT_FALSE(dimmed("b"));
    EXPECT_TRUE(dimmed("c"));
    hand->HighlightSelectedCard(nullptr);
    EXPECT_FALSE(dimmed("a") || dimmed("b") || dimmed("c")) << "a new round clears the dimming";
    hand->DestroyCard("b");
    // Destroyed objects leave their parent only after a frame has run, so the cells are counted
    // after a short wait.
    Settle(0.1);
    EXPECT_EQ(hand->CellOf("b"), nullptr);
    EXPECT_EQ(hand->cardsContent->Children().size(), 2u);
}

TEST_F(BattleDisplay, AnOpponentCardWithoutAThumbnailIsShownFromItsLargePicture) {
    Card card = Dealt("o1", "bot", 1, 2, 3, 4, 5);
    // Only the large picture is set here, so the panel has to fall back to it. The backend's log
    // shows which address was really requested.
    card.img = server->BaseUrl() + "/images/cards/no-thumb-large.png";
    panel->ApplyRightCard(card, true);
    ASSERT_TRUE(Await([&] { return BackendLog("no-thumb-large").size() > 0; })) << "the large picture was not asked for";
    card.thmb_img = server->BaseUrl() + "/images/cards/thumbs/with-thumb.png";
    card.img = server->BaseUrl() + "/images/cards/with-thumb-large.png";
    panel->ApplyRightCard(card, true);
    // The two file names do not contain one another, so a search for one cannot match a request
    // for the other.
    ASSERT_TRUE(Await([&] { return BackendLog("with-thumb.png").size() > 0; }));
    // Gives a stray request for the large picture time to arrive before the log is checked for its
    // absence.
    Settle(0.3);
    EXPECT_EQ(BackendLog("with-thumb-large"), "") << "a card with a thumbnail shows the thumbnail";
}

TEST_F(BattleDisplay, ResumingGoesBackToTheLandingOnlyFromABattleAgainstAPerson) {
    // OnApplicationPause(false) is the resume. The two calls that must change nothing come first,
    // because the last one leaves the battle tab for good.
    game->isBattleInPVP = false;
    panel->OnApplicationPause(false);
    EXPECT_TRUE(Screen()->tabViews[PackwarsViewController::kBattleTab]->ActiveSelf()) << "a bot battle goes on";
    game->isBattleInPVP = true;
    panel->OnApplicationPause(true);
    EXPECT_TRUE(Screen()->tabViews[PackwarsViewController::kBattleTab]->ActiveSelf()) << "pausing changes nothing";
    panel->OnApplicationPause(false);
    EXPECT_FALSE(Screen()->tabViews[PackwarsViewController::kBattleTab]->ActiveSelf());
    EXPECT_TRUE(Screen()->tabViews[0]->ActiveSelf()) << "a battle against a person ends on the landing";
}

TEST_F(BattleDisplay, TheSummaryNamesTheOutcomeAndLaysOutItsColumnsForEachMixOfResults) {
    using S = EBattleStatus;
    // userCells counts won plus drawn rounds and opponentCells lost plus drawn ones, so a draw
    // appears on both sides: 3 won, 1 lost and 1 drawn give 4 and 2. The headings leave draws out
    // and use the singular for one round.
    struct Case {
        const char* name;
        WarDetails war;
        bool again;
        std::string title, won, lost;
        size_t userCells, opponentCells;
        bool userColumn, opponentColumn, reduced;
        std::string status;
    };
    // The title compares wins with losses, so 2 to 2 with a draw is a drawn game. Five losses hide
    // the user's column. Five draws fill both lists but show just the user's column, under 0
    // ROUNDS. The last case turns off the button for another battle.
    const Case cases[] = {
        {"summary-3won-1lost-1drawn", Rounds({S::Won, S::Loss, S::Won, S::Draw, S::Won}), true, "BATTLE SUMMARY - YOU WON",
         "3 ROUNDS", "1 ROUND", 4, 2, true, true, false, "Won"},
        {"summary-2-2-1", Rounds({S::Won, S::Loss, S::Draw, S::Loss, S::Won}), true, "BATTLE SUMMARY - GAME DRAWN",
         "2 ROUNDS", "2 ROUNDS", 3, 3, true, true, false, "Draw"},
        {"summary-5lost", Rounds({S::Loss, S::Loss, S::Loss, S::Loss, S::Loss}), true, "BATTLE SUMMARY - YOU LOST", "",
         "5 ROUNDS", 0, 5, false, true, true, "Lost"},
        {"summary-5drawn", Rounds({S::Draw, S::Draw, S::Draw, S::Draw, S::Draw}), true, "BATTLE SUMMARY - GAME DRAWN",
         "0 ROUNDS", "", 5, 5, true, false, true, "Draw"},
        {"summary-from-landing", Rounds({S::Won, S::Won, S::Loss, S::Draw, S::Won}), false, "BATTLE SUMMARY - YOU WON",
         "3 ROUNDS", "1 ROUND", 4, 2, true, true, false, "Won"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->ShowBattleSummery(c.war, c.again);
        BattleSummeryPopUpView* popup = nullptr;
        // The pointer is set inside the condition, so the wait ends with the popup already found.
        ASSERT_TRUE(Await([&] { return (popup = Live<BattleSummeryPopUpView>()) != nullptr; }));
        Settle(0.3);
        EXPECT_EQ(popup->titleText->text, c.title);
        EXPECT_EQ(popup->battleAgainObject->ActiveSelf(), c.again);
        EXPECT_EQ(popup->userCardsTrans->GetObject()->ActiveSelf(), c.userColumn);
        EXPECT_EQ(popup->opponentCardsTrans->GetObject()->ActiveSelf(), c.opponentColumn);
        // The heading of a hidden column is not compared; the table leaves it empty.
        if (c.userColumn) {
            EXPECT_EQ(popup->wonRoundsText->text, c.won);
        }
        if (c.opponentColumn) {
            EXPECT_EQ(popup->lostRoundsText->text, c.lost);
        }
        EXPECT_EQ(popup->userCardsContent->GetObject()->Children().size(), c.userCells);
        EXPECT_EQ(popup->opponentCardsContent->GetObject()->Children().size(), c.opponentCells);
        // Compares two truth values, so the smaller panel is required when a single column is
        // shown and ruled out when there are two.
        EXPECT_EQ(popup->panelTrans->sizeDelta == engine::Vector2(930, 920), c.reduced);
        if (c.reduced) {
            // The one visible column moves to the middle of the smaller panel.
            const auto* column = c.userColumn ? popup->userCardsTrans.Get() : popup->opponentCardsTrans.Get();
            EXPECT_EQ(column->anchoredPosition, engine::Vector2(0, 0));
        }
        EXPECT_EQ(popup->reportedStatus, c.status);
        Shot(std::string("battle-") + c.name);
        // A round cell turns to its values on a tap and back on the next.
        if (auto* round = Live<BattleSummeryCardCell>()) {
            // Any live cell will do, because all rounds carry the same scores.
            engine::Object* cell = round->GetObject();
            ASSERT_TRUE(TapObject(cell));
            Settle(0.5);
            EXPECT_TRUE(round->animator->GetBool("Value"));
            EXPECT_TRUE(cell->Find("Back")->ActiveSelf());
            EXPECT_FALSE(cell->Find("Front")->ActiveSelf());
            EXPECT_EQ(TextAt(cell, "Back/Player/First/Name"), "SPEED");
            // The second parameter is skl, for which Rounds gives the opponent 35.
            EXPECT_EQ(TextAt(cell, "Back/Opponent/Second/Value"), "35");
            ASSERT_TRUE(TapObject(cell));
            Settle(0.5);
            EXPECT_FALSE(round->animator->GetBool("Value"));
            EXPECT_TRUE(cell->Find("Front")->ActiveSelf());
            // The front shows the sum of both values, 50 + 40.
            EXPECT_EQ(TextAt(cell, "Front/PlayerTotal/Text"), "90");
        }
        // The old popup has to go before the next case, or Live could find it again and the checks
        // would read the previous result. The short wait lets the removal take effect.
        engine::Destroy(popup->GetObject());
        Settle(0.1);
    }
}

}  // namespace
