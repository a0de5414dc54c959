// The device back key against the real top bar of the feature scenes.

#include <string>

#include "app/startup/StartupFixture.h"
#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/screens/NavigationController.h"
#include "app/screens/TopPanel.h"
#include "support/UiDriver.h"

namespace {

// Launches the app for real and presses the key in a live scene. Only the sub-screen is a bare
// view, which is enough for it to be counted and popped.
class BackKeyScenes : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        h.Engine().GetResources().RegisterPrefab("Prefabs/Views/SubScreen",
                                                 [](engine::Object& o) { o.AddComponent<BaseView>(); });
    }
    // A registered user settled on a scene, after the launch.
    void Arrive(SceneType scene) {
        root = SignedInAtHome();
        ASSERT_NE(root, nullptr);
        // The launch already ends on the home scene, so only other scenes need a switch. Both
        // conditions are awaited because the target can be active while its transition is still
        // running.
        if (scene != SceneType::HomeScene) {
            root->sceneController->SwitchScene(scene);
            ASSERT_TRUE(Await([&] { return ActiveIs(scene) && !root->sceneController->IsSwitching(); }));
        }
        Settle(0.5);
        bar = TopPanel::Registered();
        ASSERT_NE(bar, nullptr);
    }
    AlertViewController& Alerts() { return *UIManager::Instance()->alertViewController; }
    void Back() {
        // The pause lets slides and closing views finish, so tests check the settled state.
        driver.PressBack();
        Settle(0.7);
    }

    test::UiDriver driver{h};
    GameManager* root = nullptr;
    TopPanel* bar = nullptr;
};

// One press does one thing: the first is used up by the menu and raises no alert.
TEST_F(BackKeyScenes, OnTheHomeScreenTheKeyClosesTheSideMenuBeforeAskingToQuit) {
    Arrive(SceneType::HomeScene);
    ASSERT_TRUE(driver.Tap("Canvas/TopCanvas/TopPanel/LeftButton"));
    Settle(0.7);
    ASSERT_TRUE(bar->IsSideMenuShowing());
    Back();
    EXPECT_FALSE(bar->IsSideMenuShowing());
    EXPECT_EQ(Alerts().CurrentAlertView(), nullptr);
    // With the menu closed the next press offers to quit.
    Back();
    ASSERT_NE(Alerts().CurrentAlertView(), nullptr);
    EXPECT_EQ(Alerts().CurrentAlertView()->Model()->title, LocalizationManager::Instance().GetText("QuitGame"));
}

TEST_F(BackKeyScenes, APressDuringTheHideSlideDoesNotShowTheMenuAgain) {
    Arrive(SceneType::HomeScene);
    ASSERT_TRUE(driver.Tap("Canvas/TopCanvas/TopPanel/LeftButton"));
    Settle(0.7);
    ASSERT_TRUE(driver.Tap("Canvas/TopCanvas/TopPanel/LeftButton"));
    // The second tap starts the slide out and the key follows with no pause, while the menu is
    // still moving. A key that merely toggled the menu would open it again here.
    driver.PressBack();
    Settle(0.7);
    EXPECT_FALSE(bar->IsSideMenuShowing());
    EXPECT_FALSE(bar->isSideMenuShowing);
    EXPECT_EQ(Alerts().CurrentAlertView(), nullptr);
}

// The contest screen does not exist yet: a bare stand-in takes its place under the real top bar.
TEST_F(BackKeyScenes, OnTheContestScreenWithOneSubScreenTheKeyGoesBackThroughTheTopBar) {
    // This must be registered before the switch, because the contest scene loads its main screen
    // by this path.
    h.Engine().GetResources().RegisterPrefab("Prefabs/Views/MultiContestPanel", [](engine::Object& o) {
        o.AddComponent<ReportingHome>();
    });
    Arrive(SceneType::ContestScene);
    ASSERT_EQ(UIManager::Instance()->GetCurrentScreenID(), ScreenId::Contest);
    UIManager::Instance()->CreateSubScreen("Prefabs/Views/SubScreen", 0, std::nullopt, false);
    Settle(0.3);
    // One sub-screen is the case in which the contest screen passes the key to the top bar, so the
    // count is confirmed before the press.
    ASSERT_EQ(UIManager::Instance()->GetSubViewCount(), 1);
    Back();
    EXPECT_EQ(UIManager::Instance()->GetSubViewCount(), 0);
    EXPECT_FALSE(bar->IsSideMenuShowing());
    EXPECT_EQ(Alerts().CurrentAlertView(), nullptr);
}

}  // namespace
