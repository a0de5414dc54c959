#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/screens/BaseView.h"
#include "app/screens/LevelLoader.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TransitionAnimation.h"
#include "engine/anim/Animator.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "ShellFixture.h"

namespace {
// A main screen that reports its first content after a delay.
class ReportingView : public BaseView {
public:
    // Static because the prefab creates the view and the tests have no hold on it beforehand. The
    // value outlives a test, so SetUp puts it back to 0.5.
    static inline double delay = 0.5;
    // When the last view reported, on the game clock.
    static inline double reportedAt = -1;
    void Start() override {
        BaseView::Start();
        // The delay is read when a view starts, so a later change affects only screens that have
        // not started yet.
        Invoke("Report", delay, [this] {
            reportedAt = engine::Time::time;
            if (SceneHandler* handler = GetSceneHandler()) handler->OnSceneLoaded();
        });
    }
};
}  // namespace

class SceneSwitchTest : public ShellTest {
protected:
    int finished = 0;
    // Home and store get a main screen here. Trade gets none, which the tests for a missing screen
    // rely on.
    void SetUp() override {
        ShellTest::SetUp();
        ReportingView::delay = 0.5;
        h.Engine().GetResources().RegisterPrefab("Prefabs/Views/HomePanel", [](engine::Object& root) {
            root.AddComponent<ReportingView>();
        });
        h.Engine().GetResources().RegisterPrefab("Prefabs/Views/StorePanel", [](engine::Object& root) {
            root.AddComponent<ReportingView>();
        });
        controller->OnSceneTransitionFinished.Add([this] { ++finished; });
    }
    std::string Active() { return h.Engine().Scenes().GetActiveScene()->Name(); }
    // The active scene alone is not enough: the transition scene must be gone as well, or a switch
    // still running would pass for a finished one.
    bool Shown(SceneType scene) {
        return !h.Engine().Scenes().GetSceneByBuildIndex(static_cast<int>(SceneType::Transition)) &&
               h.Engine().Scenes().GetActiveScene()->BuildIndex() == static_cast<int>(scene);
    }
};

TEST_F(SceneSwitchTest, ASwitchEndsOnceTheTargetIsReadyAndItsScreenReported) {
    controller->SwitchScene(SceneType::HomeScene, DataTable{{"loadTab", 2}});
    EXPECT_EQ(controller->PreviousScene(), SceneType::Video);
    EXPECT_EQ(controller->Data()->prevSceneId, SceneType::Video);
    ASSERT_TRUE(h.RunUntil([&] { return Active() == "Transition"; }, 1.0));
    // Until the animation loops the loaded target waits at 0.9 without activating.
    h.Step(0.2);
    auto* loader = engine::Object::FindObjectOfType<LevelLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->m_ptrAsyncOperation, nullptr);
    EXPECT_FLOAT_EQ(loader->m_ptrAsyncOperation->Progress(), 0.9f);
    EXPECT_FALSE(loader->m_ptrAsyncOperation->IsDone());
    // Set once the load has reached the point where it is held back.
    EXPECT_TRUE(loader->isTriggered);
    EXPECT_EQ(h.Engine().Scenes().GetSceneByBuildIndex(static_cast<int>(SceneType::HomeScene)), nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return Ui().CurrentView() != nullptr; }, 5.0));
    EXPECT_EQ(Ui().GetCurrentScreenID(), ScreenId::Home);
    EXPECT_TRUE(controller->Data().has_value());
    // The data given to SwitchScene can be read while the switch runs and is cleared when it ends,
    // so a screen has to fetch "loadTab" before then.
    EXPECT_EQ(std::any_cast<int>(controller->Data()->data->at("loadTab")), 2);
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(h.RunUntil([&] { return finished > 0; }, 5.0));
    h.Step(0.5);
    // Checked again after a further half second, so a second finished event for the same switch
    // would be noticed.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(controller->Data().has_value());
    EXPECT_TRUE(Shown(SceneType::HomeScene));
    EXPECT_EQ(Ui().CurrentView()->GetSceneHandler(), ShellRoot::GetSceneHandler());
    EXPECT_GE(audio->PlayCount("screen_Transition"), 1);
}

TEST_F(SceneSwitchTest, TheEndWaitsForTheScreenThatReportsLate) {
    ReportingView::delay = 4.0;
    controller->SwitchScene(SceneType::HomeScene);
    ASSERT_TRUE(h.RunUntil([&] { return Ui().CurrentView() != nullptr; }, 5.0));
    // The view reports 4.0 after it starts, so after 3.0 the report is still due. The load has
    // long been let through, and the missing report is the one thing keeping the transition up.
    h.Step(3.0);
    EXPECT_EQ(finished, 0);
    auto* loader = engine::Object::FindObjectOfType<LevelLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->isTriggered);
    EXPECT_FALSE(loader->isNextSceneLoaded);
    ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 5.0));
}

// Home has already reported, so its transition is played out and the store follows. Both switches
// finish, which makes two events.
TEST_F(SceneSwitchTest, ASwitchAfterTheTargetReportedRunsOnceTheTransitionEnds) {
    controller->SwitchScene(SceneType::HomeScene);
    ASSERT_TRUE(h.RunUntil([] {
        auto* loader = engine::Object::FindObjectOfType<LevelLoader>();
        return loader && loader->isNextSceneLoaded;
    }, 5.0));
    controller->SwitchScene(SceneType::StoreScene);
    ASSERT_TRUE(h.RunUntil([&] { return finished == 2; }, 10.0));
    h.Step(0.5);
    EXPECT_TRUE(Shown(SceneType::StoreScene));
    EXPECT_EQ(Ui().GetCurrentScreenID(), ScreenId::Store);
}

TEST_F(SceneSwitchTest, ASwitchReplacesATransitionWhoseTargetNeverReports) {
    // Longer than every wait in this test, so home can never finish its own switch.
    ReportingView::delay = 1000.0;
    controller->SwitchScene(SceneType::HomeScene);
    ASSERT_TRUE(h.RunUntil([&] { return Ui().CurrentView() != nullptr; }, 5.0));
    h.Step(2.0);
    ASSERT_EQ(finished, 0);
    // Only the store's view, started later, picks this up; the report of the home view stays far
    // away.
    ReportingView::delay = 0.5;
    controller->SwitchScene(SceneType::StoreScene);
    ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 10.0));
    h.Step(0.5);
    // The replaced switch raises no event of its own, so one is the full count.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Shown(SceneType::StoreScene));
    EXPECT_EQ(h.Engine().Scenes().GetSceneByBuildIndex(static_cast<int>(SceneType::HomeScene)), nullptr);
    EXPECT_EQ(Ui().GetCurrentScreenID(), ScreenId::Store);
    // Home counts as the previous scene even though it never reported.
    EXPECT_EQ(controller->PreviousScene(), SceneType::HomeScene);
    EXPECT_FALSE(controller->IsSwitching());
}

TEST_F(SceneSwitchTest, ASwitchReplacingAHeldTargetLeavesNoLoadBehind) {
    controller->SwitchScene(SceneType::HomeScene);
    ASSERT_TRUE(h.RunUntil([] {
        auto* loader = engine::Object::FindObjectOfType<LevelLoader>();
        return loader && loader->isTriggered;
    }, 1.0));
    // Confirms that the switch below comes while home is still held. Such a load does not complete
    // by itself, so replacing the transition has to release it, or it would stay pending.
    ASSERT_FALSE(engine::Object::FindObjectOfType<LevelLoader>()->m_ptrAsyncOperation->allowSceneActivation);
    controller->SwitchScene(SceneType::StoreScene);
    ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 10.0));
    h.Step(0.5);
    EXPECT_TRUE(Shown(SceneType::StoreScene));
    EXPECT_EQ(h.Engine().Scenes().PendingCount(), 0u) << "the replaced transition's held load stayed";
    EXPECT_EQ(h.Engine().Scenes().GetSceneByBuildIndex(static_cast<int>(SceneType::HomeScene)), nullptr);
}

TEST_F(SceneSwitchTest, ATargetWithoutAMainScreenEndsInAnAlertWhoseOkLeadsHome) {
    controller->SwitchScene(SceneType::TradeScene);
    ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 10.0));
    h.Step(0.5);
    EXPECT_TRUE(Shown(SceneType::TradeScene));
    EXPECT_EQ(Ui().GetCurrentScreenID(), ScreenId::None);
    AlertView* alert = Ui().alertViewController->CurrentAlertView();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->descriptionText->text, LocalizationManager::Instance().GetText("ScreenNotAvailable"));
    // The alert must live in the trade scene. In the transition scene it would vanish when that
    // scene is unloaded.
    EXPECT_EQ(alert->GetObject()->GetScene()->BuildIndex(), static_cast<int>(SceneType::TradeScene));
    ASSERT_TRUE(ui.Tap("Canvas/TopCanvas/AlertView(Clone)/Panel/RightButton"));
    ASSERT_TRUE(h.RunUntil([&] { return finished == 2; }, 10.0));
    h.Step(0.5);
    EXPECT_TRUE(Shown(SceneType::HomeScene));
    EXPECT_EQ(Ui().GetCurrentScreenID(), ScreenId::Home);
}

// The trade screen is not registered here: its load fails a frame after the trade scene starts.
TEST_F(SceneSwitchTest, AMissingScreenReportedAfterANewerSwitchLeavesThatSwitchAlone) {
    // A late store report leaves a long gap in which a wrongly early end of the store's transition
    // would show.
    ReportingView::delay = 2.0;
    controller->SwitchScene(SceneType::TradeScene);
    // The id already reads Trade while the load is still failing, so the next switch slips in
    // before the failure is reported.
    ASSERT_TRUE(h.RunUntil([&] { return Ui().GetCurrentScreenID() == ScreenId::Trade; }, 10.0));
    controller->SwitchScene(SceneType::StoreScene);
    // Cleared so that the time read later can only come from the store's view.
    ReportingView::reportedAt = -1;
    bool alerted = false;
    double endedAt = -1;
    // Runs at every check of the wait, so it catches an alert that comes and goes before the end,
    // and notes the time of the first finished event.
    auto watch = [&] {
        alerted = alerted || Ui().alertViewController->GetAlertQueueCount() > 0;
        if (endedAt < 0 && finished > 0) endedAt = engine::Time::time;
        return finished > 0;
    };
    ASSERT_TRUE(h.RunUntil(watch, 10.0));
    h.Step(0.5);
    EXPECT_FALSE(alerted) << "the trade scene's missing screen was reported as the store's";
    EXPECT_TRUE(Shown(SceneType::StoreScene));
    EXPECT_EQ(Ui().GetCurrentScreenID(), ScreenId::Store);
    ASSERT_GE(ReportingView::reportedAt, 0);
    EXPECT_GE(endedAt, ReportingView::reportedAt) << "the store's transition ended before the store reported";
    // The store's switch still counts as its own: a switch now goes at once.
    controller->SwitchScene(SceneType::HomeScene);
    // The trade switch was replaced and raised no event, so the store and this home switch make
    // two.
    ASSERT_TRUE(h.RunUntil([&] { return finished == 2; }, 10.0));
    h.Step(0.5);
    EXPECT_TRUE(Shown(SceneType::HomeScene));
}

TEST_F(SceneSwitchTest, AHomeScreenThatCannotBeBuiltLeadsToLogin) {
    // Registers the panel again without a view component: the prefab is found, but no screen comes
    // out of it. Home cannot be the way out of its own failure, so the alert leads to login
    // instead.
    h.Engine().GetResources().RegisterPrefab("Prefabs/Views/HomePanel", [](engine::Object&) {});
    controller->SwitchScene(SceneType::HomeScene);
    ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 10.0));
    ASSERT_NE(Ui().alertViewController->CurrentAlertView(), nullptr);
    Ui().alertViewController->CurrentAlertView()->RightButtonAction();
    // The login scene carries its own screens; none are registered here, so only its arrival is seen.
    ASSERT_TRUE(h.RunUntil([&] {
        return h.Engine().Scenes().GetSceneByBuildIndex(static_cast<int>(SceneType::LoginScene)) != nullptr;
    }, 10.0));
    EXPECT_EQ(controller->CurrentScene(), SceneType::LoginScene);
}

TEST_F(SceneSwitchTest, ASwitchToTheSceneOnShowEndsInThatScene) {
    controller->SwitchScene(SceneType::HomeScene);
    ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 10.0));
    // The Ref goes null when the view is destroyed, which later proves that the same scene was
    // built anew and the old screen not kept.
    engine::Ref<BaseView> first(Ui().CurrentView());
    controller->SwitchScene(SceneType::HomeScene);
    ASSERT_TRUE(h.RunUntil([&] { return finished == 2; }, 10.0));
    h.Step(0.5);
    EXPECT_TRUE(Shown(SceneType::HomeScene));
    EXPECT_NE(Ui().CurrentView(), nullptr);
    EXPECT_EQ(first.Get(), nullptr);
}

TEST_F(SceneSwitchTest, ReportsOutsideAChangeAndReloadsWithoutDataAreQuiet) {
    // With no data there is nothing to reload, and the handler's report finds no switch to finish.
    // Neither may raise an event or open a screen.
    controller->ClearData();
    auto* handler = engine::Object::Create("H")->AddComponent<SceneHandler>();
    handler->OnSceneLoaded();
    controller->ReloadScene();
    h.Step(0.5);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Ui().GetCurrentScreenID(), ScreenId::None);
}

TEST_F(SceneSwitchTest, AReportBeforeTheHeldLoadEndsTheTransitionOnceTheLoadHolds) {
    ReportingView::delay = 100.0;  // the screen itself never reports in time
    controller->SwitchScene(SceneType::HomeScene);
    ASSERT_TRUE(h.RunUntil([] { return engine::Object::FindObjectOfType<LevelLoader>() != nullptr; }, 1.0));
    auto* loader = engine::Object::FindObjectOfType<LevelLoader>();
    // Reports by hand before the load is held. The loader remembers the report but does not
    // trigger "End" yet, since the target could not be activated at this point.
    controller->DispatchSceneLoadingFinished(SceneType::HomeScene);
    EXPECT_TRUE(loader->isNextSceneLoaded);
    EXPECT_FALSE(loader->isTriggered);
    auto* animator = loader->vraskAnimator->transitionAnimator.Get();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->IsTriggerSet("End"));
    ASSERT_TRUE(h.RunUntil([&] { return loader->isTriggered; }, 1.0));
    // The remembered report is enough to end the transition once the load holds. The screen's own
    // report, due after 100, cannot be what ends it within this wait.
    ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 5.0));
    h.Step(0.5);
    EXPECT_TRUE(Shown(SceneType::HomeScene));
}
