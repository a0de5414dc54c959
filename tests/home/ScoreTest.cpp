/*
 * Checks the score counter and the rewards bar by sending them score changes and reading back the
 * texts, bar fill and animation state that result. The counter tests share one DataHandler, filled
 * with known totals in SetUp; Counter() gives it to a newly built counter, and raising
 * OnScoreUpdate then drives that counter. The rewards bar tests call the bar directly and end the
 * tour through a ShellRoot hook. Animation ends are reached by stepping the scene past them with
 * h.Step.
 */
#include "HomeFixture.h"
#include "app/root/DataHandler.h"
#include "home/RewardsNotificationBar.h"
#include "app/screens/SceneController.h"
#include "app/root/ScoreUpdateHandler.h"
#include "app/root/ShellRoot.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hometest {
namespace {

class ScoreTest : public HomeTest {
protected:
    std::shared_ptr<DataHandler> data = std::make_shared<DataHandler>(nullptr);
    std::unique_ptr<SceneController> controller = std::make_unique<SceneController>();

    void SetUp() override {
        // ShellRoot is shared state, so it is cleared before this test puts its own hook in.
        ShellRoot::Reset();
        ShellRoot::Current().sceneController = [this] { return controller.get(); };
        UserDetailsResponseModel user;
        user.score.coins = 250;
        user.score.xp_points = 560;
        user.score.level = 2;
        user.on_boarding = 1;
        data->userDataModel = user;
        Levels(1000);
    }
    // The sceneController hook captures this fixture, so it has to be gone before the fixture is
    // destroyed.
    void TearDown() override { ShellRoot::Reset(); }

    // Gives levels 1 to 4 the same end, so the expected fill does not depend on which level the
    // counter looks up.
    void Levels(int endXp) {
        std::vector<LevelsDetail> levels(4);
        for (int i = 0; i < 4; ++i) {
            levels[i].num = i + 1;
            levels[i].end_xp = endXp;
        }
        data->levelDetails = levels;
    }
    ScoreUpdateHandler* Counter() {
        engine::Object* o = nullptr;
        {
            engine::Engine::ActivationScope scope;
            // The handler is assigned inside the activation scope and the frame runs after it
            // closes, so the counter has its data by the time of that frame.
            o = engine::Instantiate(h.Engine().GetResources().Load<engine::Prefab>(ScoreUpdateHandler::kPrefab), canvas);
            o->GetComponent<ScoreUpdateHandler>()->dataHandler = data;
        }
        h.Frame();
        return o->GetComponent<ScoreUpdateHandler>();
    }
};

TEST_F(ScoreTest, PurchaseShowsTheNewBalanceAndTheUnchangedExperience) {
    ScoreUpdateHandler* hud = Counter();
    EXPECT_EQ(hud->coinsText->text, "250");
    data->userDataModel->score.coins = 350;
    data->OnScoreUpdate.Raise(ScoreType::Coins, 350, true);
    EXPECT_EQ(hud->coinsText->text, "350");
    // A coin change must leave the experience text at the 560 set in SetUp.
    EXPECT_EQ(hud->xpValueText->text, "560");
}

TEST_F(ScoreTest, ExperienceFillsTheBarOfTheLevel) {
    ScoreUpdateHandler* hud = Counter();
    // Without level details there is no end value to divide by, so the test stops here if they are
    // missing.
    ASSERT_TRUE(hud->nextLevelDetails);
    data->OnScoreUpdate.Raise(ScoreType::Xp, 600, true);
    EXPECT_EQ(hud->xpValueText->text, "600");
    EXPECT_EQ(hud->currentXP_Value, 600);
    // 600 of the level's 1000 points give 0.6.
    EXPECT_FLOAT_EQ(hud->xpFillAmount->fillAmount, 0.6f);
}

TEST_F(ScoreTest, LevelWithoutAnEndShowsAnEmptyBar) {
    // Set before the counter is built, so that it starts with a level ending at 0. Dividing 600 by
    // that end gives no usable fill, and the bar is expected to be empty while the text still
    // changes.
    Levels(0);
    ScoreUpdateHandler* hud = Counter();
    // Starting from 0.5 shows that the update really writes 0 and does not just leave the bar
    // alone.
    hud->xpFillAmount->fillAmount = 0.5f;
    data->OnScoreUpdate.Raise(ScoreType::Xp, 600, true);
    EXPECT_FLOAT_EQ(hud->xpFillAmount->fillAmount, 0.0f);
    EXPECT_EQ(hud->xpValueText->text, "600");
}

TEST_F(ScoreTest, BeforeTheLevelIsKnownOnlyTheTextAndTotalMove) {
    data->levelDetails.reset();
    // No level table and no client: the details never arrive.
    ScoreUpdateHandler* hud = nullptr;
    {
        engine::Engine::ActivationScope scope;
        engine::Object* o =
            engine::Instantiate(h.Engine().GetResources().Load<engine::Prefab>(ScoreUpdateHandler::kPrefab), canvas);
        hud = o->GetComponent<ScoreUpdateHandler>();
        hud->dataHandler = data;
        hud->nextLevelDetails.reset();
    }
    // This value must survive SetScore: without level details the fill is left as it was.
    hud->xpFillAmount->fillAmount = 0.25f;
    hud->SetScore(ScoreType::Xp, 700);
    EXPECT_EQ(hud->xpValueText->text, "700");
    EXPECT_EQ(hud->currentXP_Value, 700);
    EXPECT_FLOAT_EQ(hud->xpFillAmount->fillAmount, 0.25f);
}

TEST_F(ScoreTest, AnimationEndTellsListenersAndRemovesTheCounter) {
    ScoreUpdateHandler* hud = Counter();
    // The raw pointer is of no use once the counter is destroyed; the Ref turns false and can
    // still be tested.
    engine::Ref<ScoreUpdateHandler> alive(hud);
    int told = 0;
    hud->OnAnimationCompleted.Add([&told] { ++told; });
    // The last argument is true here, and the counter goes when its animation ends. The next test
    // passes false and it stays.
    data->OnScoreUpdate.Raise(ScoreType::Coins, 300, true);
    h.Step(2.2);  // "Launch" plays and reports its end
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(alive);
    // Gone: later changes reach nobody.
    data->OnScoreUpdate.Raise(ScoreType::Coins, 400, true);
}

TEST_F(ScoreTest, CounterStaysInPackBattlesOrWhenAskedTo) {
    ScoreUpdateHandler* kept = Counter();
    engine::Ref<ScoreUpdateHandler> keptRef(kept);
    data->OnScoreUpdate.Raise(ScoreType::Coins, 300, false);
    h.Step(2.2);
    EXPECT_TRUE(keptRef);
    // The first counter is removed before the second is built, so that two counters do not listen
    // to the same data.
    engine::Destroy(kept->GetObject());
    h.Frame();

    // In this scene the counter outlives its animation although the event passes true; listeners
    // are still told of the end.
    controller->SwitchScene(SceneType::PackwarScene);
    ScoreUpdateHandler* battle = Counter();
    engine::Ref<ScoreUpdateHandler> battleRef(battle);
    int told = 0;
    battle->OnAnimationCompleted.Add([&told] { ++told; });
    data->OnScoreUpdate.Raise(ScoreType::Xp, 610, true);
    h.Step(2.2);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(battleRef);
    EXPECT_FALSE(battle->canDestroyAfterAnimation);
    data->OnScoreUpdate.Raise(ScoreType::Xp, 620, true);  // a kept counter shows every later change
    EXPECT_EQ(battle->xpValueText->text, "620");
}

class RewardsBarTest : public HomeTest {
protected:
    // The hook reads this at each call, so a test can end the tour by changing it from 0 to 1.
    int onBoarding = 0;
    void SetUp() override { ShellRoot::Current().home.onBoarding = [this] { return onBoarding; }; }
    RewardsNotificationBar* Bar() {
        auto* bar = Spawn<RewardsNotificationBar>("Prefabs/Home/RewardsNotificationBar");
        h.Frame();
        return bar;
    }
};

TEST_F(RewardsBarTest, StoresDuringTheTourAndSlidesInAfterIt) {
    RewardsNotificationBar* bar = Bar();
    bar->OnScoreUpdate(ScoreType::Coins, 500);
    h.Step(1.0);
    // The value is kept without being drawn. The first change after the tour slides the bar in,
    // and the 500 stored here must appear with it.
    EXPECT_EQ(bar->coins, 500);
    EXPECT_EQ(bar->coinsText->text, "");  // no slide during the tour

    onBoarding = 1;
    bar->OnScoreUpdate(ScoreType::Xp, 80);
    bar->SetScore(ScoreType::Packs, 3);
    bar->SetScore(ScoreType::Box, 9);  // not one of the bar's kinds
    h.Step(0.5);  // the show animation ends
    EXPECT_EQ(bar->coinsText->text, "500");
    EXPECT_EQ(bar->xpValueText->text, "80");
    EXPECT_EQ(bar->packsText->text, "3");
    // Level and trades were never sent, so the slide shows them as 0 and not as empty text.
    EXPECT_EQ(bar->levelValueText->text, "0");
    EXPECT_EQ(bar->tradesValueText->text, "0");
    EXPECT_EQ(bar->animator->GetCurrentAnimatorStateInfo().name, "Shown");
    h.Step(1.1);
    EXPECT_NE(bar->animator->GetCurrentAnimatorStateInfo().name, "Shown");  // hidden again a second later
}

}  // namespace
}  // namespace hometest
