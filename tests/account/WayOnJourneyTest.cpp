// The whole app against the local backend run in-process, signed in as the
// demo user: a scene with no main screen of its own ends in an alert, and
// every way of leaving that alert leads to a screen that answers.

#include <gtest/gtest.h>

#include <string>

#include "app/alerts/AlertView.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/NavigationController.h"
#include "app/screens/SideMenuPanel.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/DemoJourney.h"
#include "support/UiDriver.h"

namespace {

class WayOnJourney : public test::DemoJourney {
protected:
    static TopPanel* Bar() { return TopPanel::Registered(); }
    // The side menu's entry whose name holds `name`; null while the menu has none.
    static engine::Object* MenuEntry(const std::string& name) {
        TopPanel* bar = Bar();
        SideMenuPanel* menu = bar ? bar->sideMenu.Get() : nullptr;
        if (!menu) return nullptr;
        for (auto& child : menu->childs)
            if (child && child->Name().find(name) != std::string::npos) return child.Get();
        return nullptr;
    }
    bool MenuOpensFromTheTopBar() {
        TopPanel* bar = Bar();
        if (!bar || !TapObject(bar->leftButton->GetObject())) return false;
        return Await([&] { return Bar() && Bar()->IsSideMenuShowing(); }, 5);
    }
    // From home through the side menu to the contests, whose screen this run lacks: its prefab builds no screen.
    void AtTheContestAlert() {
        ASSERT_TRUE(StartHome([](engine::Engine& e) {
            e.GetResources().RegisterPrefab("Prefabs/Views/MultiContestPanel", [](engine::Object&) {});
        })) << "the demo user did not land home";
        Settle(0.5);
        ASSERT_TRUE(MenuOpensFromTheTopBar());
        engine::Object* contests = nullptr;
        ASSERT_TRUE(Await([&] { return (contests = MenuEntry("CONTEST")) != nullptr; })) << "no contests entry";
        Settle(0.5);
        ASSERT_TRUE(TapObject(contests));
        ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::ContestScene) && ShownAlert(); }))
            << "the contest scene showed no alert";
        EXPECT_EQ(ShownAlert()->Model()->description, LocalizationManager::Instance().GetText("ScreenNotAvailable"));
        Settle(0.5);
    }
};

TEST_F(WayOnJourney, BackOnTheScreenNotAvailableAlertTakesItsWayHome) {
    ASSERT_NO_FATAL_FAILURE(AtTheContestAlert());
    Shot("contest_screen_not_available");
    test::UiDriver(h).PressBack();
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::HomeScene); })) << "back left the user on the contest scene";
    EXPECT_EQ(UIManager::Instance()->GetCurrentScreenID(), ScreenId::Home);
    EXPECT_EQ(ShownAlert(), nullptr);
    Settle(0.5);
    // Home answers: the top bar opens the side menu, and the key closes it again.
    ASSERT_TRUE(MenuOpensFromTheTopBar()) << "the home screen does not answer";
    test::UiDriver(h).PressBack();
    EXPECT_TRUE(Await([&] { return !Bar()->IsSideMenuShowing(); }, 5));
    Shot("contest_back_home");
}

}  // namespace
