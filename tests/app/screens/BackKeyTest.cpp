// The device back key: one table of what is open and what a press does.

#include <functional>
#include <string>
#include <vector>

#include "app/startup/StartupFixture.h"
#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/root/AndroidBack.h"
#include "app/screens/BackKeyPresence.h"
#include "app/screens/BaseView.h"
#include "app/screens/NavigationController.h"
#include "app/screens/SceneHandler.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "support/UiDriver.h"

namespace {

// Sets up what is open without building the real screens. Each presence carries an item kind and
// an action that writes a name to the log, so the log tells which item took the press. The members
// are public because the table rows are lambdas outside the class.
class BackKey : public StartupTest {
public:
    void SetUp() override {
        StartupTest::SetUp();
        auto& resources = h.Engine().GetResources();
        for (std::string name : {"Main", "Sub1", "Sub2"})
            resources.RegisterPrefab("Prefabs/Views/" + name, [](engine::Object& root) { root.AddComponent<BaseView>(); });
        // The launch scene stays: its loading view goes, and the game counts as launched.
        Launch();
        // The loading view has to exist before it can be removed, so the wait covers the view as
        // well as the scene.
        ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::Launch) && engine::Object::FindObjectByName("LoadingView"); }));
        engine::Destroy(engine::Object::FindObjectByName("LoadingView"));
        // Destroyed objects live on until the end of the frame, so one frame is run to be rid of
        // the view.
        h.Frame();
        root = Root();
        ASSERT_NE(root, nullptr);
        // Presses are ignored while this is false. It is set by hand because the launch is not
        // played to its end here.
        root->isGameLaunchedSuccessfully = true;
        screens = engine::Object::Create("Screens");
        // The tests parent their screens and items to this object, so it must survive a scene
        // change.
        engine::DontDestroyOnLoad(screens);
        // An alert left by the launch could take the press meant for the items under test.
        UIManager::Instance()->alertViewController->ClearAlertQueue();
    }
    NavigationController& Stack() { return *UIManager::Instance()->UINatigationController(); }
    // The same bare prefab serves for every id, since the id alone decides which branch the key
    // takes. Creation finishes later through the callback, so the helper waits for it before
    // anything is opened on top.
    void Main(ScreenId id) {
        bool loaded = false;
        UIManager::Instance()->CreateScreen("Prefabs/Views/Main", id, std::nullopt, screens, nullptr,
                                            [&](BaseView*) { loaded = true; });
        ASSERT_TRUE(h.RunUntil([&] { return loaded; }, 2));
    }
    void Subs(int count) {
        // Alternates two prefabs so that neighbours on the stack differ: a count of 2 loads Sub1
        // and then Sub2.
        for (int i = 0; i < count; ++i) Stack().LoadSubScreen(i % 2 ? "Prefabs/Views/Sub2" : "Prefabs/Views/Sub1", 0, std::nullopt, false);
        // Gives the loads time to finish, so the stack has its full count when the key is pressed.
        h.Step(1.0);
    }
    // A presence whose press is logged under its name.
    BackKeyPresence* Open(BackKeyItem item, const std::string& name, bool withAction = true) {
        engine::Object* o = engine::Object::Create(name, screens);
        auto* presence = o->AddComponent<BackKeyPresence>();
        presence->item = item;
        // The name is captured by value because the action runs after this call has returned.
        // Leaving the action out makes the key fall back to destroying the item. The returned
        // pointer lets a row set isOpen afterwards.
        if (withAction) presence->onBack = [this, name] { log.push_back(name); };
        return presence;
    }
    bool QuitOffered() {
        auto& alerts = *UIManager::Instance()->alertViewController;
        const std::string title = LocalizationManager::Instance().GetText("QuitGame");
        // An offer may still be waiting in the queue or already be on screen, so both places are
        // searched.
        for (const auto& m : alerts.alertQueue)
            if (m->title == title) return true;
        return alerts.currentView && alerts.currentView->Model() && alerts.currentView->Model()->title == title;
    }
    void Press() {
        test::UiDriver(h).PressBack();
        // One more frame lets the effects of the press, such as a destroyed view, take hold before
        // the checks.
        h.Frame();
    }

    GameManager* root = nullptr;
    engine::Object* screens = nullptr;
    std::vector<std::string> log;
};

// One situation and its outcome. Open builds it on the fixture, and expectedLog names the actions
// that must run, in order. An empty log with quitOffered false means that the press has no effect.
struct Row {
    std::string name;
    std::function<void(BackKey&)> open;
    std::vector<std::string> expectedLog;
    bool quitOffered;
};

// Joins the fixture with the row parameter, so that a test can hand itself to the row as a
// BackKey.
class BackKeyTable : public BackKey, public ::testing::WithParamInterface<Row> {};

TEST_P(BackKeyTable, WhatIsOpenDecidesWhatHappens) {
    GetParam().open(*this);
    Press();
    EXPECT_EQ(log, GetParam().expectedLog);
    EXPECT_EQ(QuitOffered(), GetParam().quitOffered);
    // Offering to quit must not quit by itself; that takes an answer to the dialog.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

using B = BackKey;
using I = BackKeyItem;

// Many rows open a second item as a rival, to show which one wins. With the card and the side menu
// both open, the log must hold only "menu", although the card was opened first. For items that
// block the key, the rival's name must be missing from the log and no quit may be offered.
INSTANTIATE_TEST_SUITE_P(
    Priority, BackKeyTable,
    ::testing::Values(
        Row{"LoginScreenCancelsFirst", [](B& b) { b.Open(I::LoginScreen, "login"); b.Open(I::SideMenu, "menu"); }, {"login"}, false},
        Row{"SignUpScreenCancels", [](B& b) { b.Open(I::SignUpScreen, "signup"); }, {"signup"}, false},
        Row{"LaunchScreenOffersToQuit", [](B& b) { b.Open(I::LaunchScreen, "launch"); b.Open(I::SideMenu, "menu"); }, {}, true},
        Row{"TheTourIgnoresTheKey",
            [](B& b) {
                // A model with nothing filled in is enough for the tour to count as running, so
                // the open menu must not hear the key.
                b.root->dataHandler->userDataModel = UserDetailsResponseModel{};
                b.Open(I::SideMenu, "menu");
            },
            {}, false},
        Row{"TheTradeTutorialIgnoresTheKey", [](B& b) { b.Open(I::TradeTutorial, "tutorial"); b.Open(I::SideMenu, "menu"); }, {}, false},
        Row{"AClosedTradeTutorialDoesNot",
            [](B& b) {
                // A presence can exist while its isOpen answers no. It is then passed over, and
                // the menu gets the press that an open tutorial would have swallowed.
                b.Open(I::TradeTutorial, "tutorial")->isOpen = [] { return false; };
                b.Open(I::SideMenu, "menu");
            },
            {"menu"}, false},
        Row{"TheSpinnerIgnoresTheKey",
            [](B& b) {
                // The spinner is started on the game manager itself, not faked by a presence, and
                // blocks the key while it runs.
                b.root->StartLoadingSpinner(b.screens);
                b.Open(I::SideMenu, "menu");
            },
            {}, false},
        Row{"APackOpeningIgnoresTheKey", [](B& b) { b.Open(I::PackOpening, "pack"); b.Open(I::BigCardView, "card"); }, {}, false},
        Row{"SideMenuBeforeCardDetail", [](B& b) { b.Open(I::BigCardView, "card"); b.Open(I::SideMenu, "menu"); }, {"menu"}, false},
        Row{"CardDetail", [](B& b) { b.Open(I::BigCardView, "card"); b.Open(I::DailyBonusData, "bonus"); }, {"card"}, false},
        Row{"PurchasePopUpBeforeCopies", [](B& b) { b.Open(I::ConsolidatedCardsView, "copies"); b.Open(I::PurchaseSuccessPopUp, "purchase"); },
            {"purchase"}, false},
        Row{"Copies", [](B& b) { b.Open(I::ConsolidatedCardsView, "copies"); }, {"copies"}, false},
        Row{"ChangePassword", [](B& b) { b.Open(I::ChangePasswordView, "password"); }, {"password"}, false},
        Row{"DailyBonus", [](B& b) { b.Open(I::DailyBonusData, "bonus"); }, {"bonus"}, false},
        Row{"PicturePicker", [](B& b) { b.Open(I::ProfilePicSelection, "picker"); }, {"picker"}, false},
        Row{"InventoryBackToItsMainPanel", [](B& b) { b.Main(ScreenId::Inventory); b.Open(I::InventoryView, "inventory"); }, {"inventory"}, false},
        Row{"InventoryOnItsMainPanelOffersToQuit",
            [](B& b) {
                b.Main(ScreenId::Inventory);
                // With the inventory item reporting itself closed, there is no panel to go back
                // from, so the press ends in the quit offer.
                b.Open(I::InventoryView, "inventory")->isOpen = [] { return false; };
            },
            {}, true},
        Row{"NoMainScreenDoesNothing", [](B&) {}, {}, false},
        Row{"ContestRewardsClose", [](B& b) { b.Main(ScreenId::Contest); b.Subs(1); b.Open(I::ContestRewards, "rewards"); }, {"rewards"}, false},
        Row{"ContestWithOneSubScreenGoesBackThroughTheTopBar",
            [](B& b) { b.Main(ScreenId::Contest); b.Subs(1); b.Open(I::TopBarLeftButton, "left"); }, {"left"}, false},
        Row{"ContestWithTwoSubScreensOffersToQuit",
            [](B& b) { b.Main(ScreenId::Contest); b.Subs(2); b.Open(I::TopBarLeftButton, "left"); }, {}, true},
        Row{"HomeDoesNotPopSubScreensButClosesTheStorePopUp",
            [](B& b) {
                b.Main(ScreenId::Home);
                b.Subs(1);
                // Built by hand because Open names an object after its log entry, while this one
                // must carry the name of the store pop-up. The sub-screen below stays, so the
                // pop-up is what the press closes.
                engine::Object* popup = engine::Object::Create(AndroidBack::kStorePopUpName, b.screens);
                auto* presence = popup->AddComponent<BackKeyPresence>();
                presence->item = I::StorePackPopup;
                presence->onBack = [&b] { b.log.push_back("popup"); };
            },
            {"popup"}, false},
        Row{"HomeWithNothingOpenOffersToQuit", [](B& b) { b.Main(ScreenId::Home); b.Subs(1); }, {}, true},
        Row{"CardHuntBackEvent", [](B& b) { b.Main(ScreenId::CardHunter); b.Open(I::CardHunter, "hunt"); }, {"hunt"}, false},
        Row{"StoreWithNothingOpenOffersToQuit", [](B& b) { b.Main(ScreenId::Store); }, {}, true}),
    [](const auto& info) { return info.param.name; });

// The store screen takes sub-screens off itself, unlike the home screen. Two become one, and
// quitting is not offered as long as there was something to pop.
TEST_F(BackKey, FeatureScreensPopOneSubScreenPerPress) {
    Main(ScreenId::Store);
    Subs(2);
    ASSERT_EQ(Stack().GetSubviewCount(), 2);
    Press();
    h.Step(1.0);
    EXPECT_EQ(Stack().GetSubviewCount(), 1);
    EXPECT_FALSE(QuitOffered());
}

// Closing by key is not an answer: the callback of "One" must not run, so the counter stays at 0
// while the queue still moves on to "Two".
TEST_F(BackKey, AnAlertClosesWithoutItsAnswerAndTheNextShows) {
    int answers = 0;
    auto& alerts = *UIManager::Instance()->alertViewController;
    alerts.CreateAlert("One", "", AlertType::Information, {"OK"}, [&](bool) { ++answers; });
    alerts.CreateAlert("Two", "", AlertType::Information, {"OK"}, [&](bool) { ++answers; });
    h.Step(0.5);
    ASSERT_TRUE(alerts.currentView);
    Press();
    h.Step(0.5);
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(alerts.currentView);
    EXPECT_EQ(alerts.currentView->Model()->title, "Two");
}

// The path UiDriver and the harness find an object by.
std::string PathOf(engine::Object* o) {
    std::string path = o->Name();
    // Each parent's name is put in front, up to the root. A button R in a panel P under a canvas C
    // gives "C/P/R".
    for (engine::Object* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// Alerts "One" (on screen) and "Two" (queued), each logging its answer.
AlertViewController& TwoAlerts(test::Harness& h, std::vector<std::string>& answered) {
    auto& alerts = *UIManager::Instance()->alertViewController;
    // Each callback copies its title, since the loop variable is gone by the time it runs, but
    // refers to the caller's list, which therefore has to outlive the alerts.
    for (std::string title : {"One", "Two"})
        alerts.CreateAlert(title, "", AlertType::Information, {"OK"}, [&answered, title](bool) { answered.push_back(title); });
    h.Step(0.5);
    return alerts;
}

TEST_F(BackKey, TwoTapsInOneFrameAnswerTheAlertOnce) {
    std::vector<std::string> answered;
    AlertViewController& alerts = TwoAlerts(h, answered);
    ASSERT_TRUE(alerts.currentView);
    // Its view lives on until the end of the frame: a second click there must find it answered.
    engine::Button* ok = alerts.currentView->rightButton.Get();
    // Both clicks are raised with no frame between them. If the second one counted, "One" would be
    // logged twice or "Two" would be taken off the queue unseen.
    ok->onClick.Raise();
    ok->onClick.Raise();
    h.Step(0.5);
    EXPECT_EQ(answered, std::vector<std::string>{"One"});
    ASSERT_TRUE(alerts.currentView);
    EXPECT_EQ(alerts.currentView->Model()->title, "Two");
    // The alert on screen still counts as queued, so 1 means that "Two" is shown and nothing waits
    // behind it.
    EXPECT_EQ(alerts.GetAlertQueueCount(), 1);
}

// The tap answers "One" and the key arrives in the same frame. That press must not carry over to
// "Two", which the user has not yet seen.
TEST_F(BackKey, ABackPressInTheFrameOfATapLeavesTheNextAlertOnScreen) {
    std::vector<std::string> answered;
    AlertViewController& alerts = TwoAlerts(h, answered);
    ASSERT_TRUE(alerts.currentView);
    test::UiDriver driver(h);
    // The position is worked out first, while the view still exists, and serves for both halves of
    // the touch.
    const engine::Vector2 ok = driver.Center(PathOf(alerts.currentView->rightButton->GetObject()));
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, ok);
    h.Frame();
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, ok);
    // The release and the key go in before the same Frame call, so one frame handles both.
    // PressBack and a normal tap would not give that control.
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    h.Frame();
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    h.Step(0.5);
    EXPECT_EQ(answered, std::vector<std::string>{"One"});
    ASSERT_TRUE(alerts.currentView);
    EXPECT_EQ(alerts.currentView->Model()->title, "Two");
    // A later press closes it as usual.
    Press();
    h.Step(0.5);
    // Closing "Two" by key leaves the queue empty and adds no answer to the list.
    EXPECT_FALSE(alerts.currentView);
    EXPECT_EQ(answered, std::vector<std::string>{"One"});
}

TEST_F(BackKey, ClosingItemsWithoutTheirOwnActionDestroysThem) {
    // The change-password view and the purchase popup close: no change is sent, no pack opens.
    for (BackKeyItem item : {BackKeyItem::ChangePasswordView, BackKeyItem::PurchaseSuccessPopUp}) {
        // Passing false leaves the item without an action. The Ref turns null when its object is
        // destroyed, which a raw pointer could not show.
        engine::Ref<engine::Object> view(Open(item, "view", false)->GetObject());
        Press();
        h.Frame();
        EXPECT_FALSE(view);
    }
    // The launch downloads may still be arriving on a slow build; nothing else may be sent.
    for (const auto& request : backend.Requests())
        if (request.path != "/teams/mobile/teams" && request.path != "/banners")
            ADD_FAILURE() << request.method << " " << request.target;
}

TEST_F(BackKey, TheQuitDialogQuitsOnlyOnItsRightButton) {
    AndroidBack::QuitGame();
    auto& alerts = *UIManager::Instance()->alertViewController;
    h.Step(0.5);
    ASSERT_TRUE(alerts.currentView);
    auto model = alerts.currentView->Model();
    EXPECT_EQ(model->buttonTitles.size(), 2u);
    int quits = 0;
    // QuitAction hands out a reference to the stored action. The real one is kept and put back at
    // the end, because the replacement refers to a local counter that dies with this test. The
    // checks in between do not return early, so the restore is reached.
    std::function<void()> appQuit = AndroidBack::QuitAction();
    AndroidBack::QuitAction() = [&] { ++quits; };
    // The callback gets false for the left button and true for the right one, so the count goes
    // from 0 to 1 only on the second call.
    model->buttonTapped(false);
    EXPECT_EQ(quits, 0);
    model->buttonTapped(true);
    EXPECT_EQ(quits, 1);
    AndroidBack::QuitAction() = appQuit;
}

// Undoes the flag from SetUp. The open menu would otherwise log its name, so an empty log shows
// that the press was dropped.
TEST_F(BackKey, PressesBeforeTheLaunchHandsOverAreIgnored) {
    root->isGameLaunchedSuccessfully = false;
    Open(BackKeyItem::SideMenu, "menu");
    Press();
    EXPECT_TRUE(log.empty());
}

}  // namespace
