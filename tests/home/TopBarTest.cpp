/*
 * Presses the buttons of the top bar and its side menu and checks what they ask the rest of the
 * app to do. The ShellRoot hooks are replaced by lambdas that answer from fixture fields or append
 * to one log, so a test sets the fields, presses a button and compares the log, order included.
 * Alerts are not shown but kept in a list until Answer runs their callback. The menu tests build
 * on the same fixture and also check the entry list, the layout and the slides, which are timed
 * with h.Step.
 */
#include "HomeFixture.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SideMenuPanel.h"
#include "app/screens/ThemeUIHandler.h"
#include "app/screens/TopPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/text/Text.h"

namespace hometest {
namespace {

// Alert buttons and entry titles appear in upper case, so expected texts are built the same way
// from their localization key.
std::string Upper(const std::string& key) {
    return platform::Text::ToUpper(LocalizationManager::Instance().GetText(key));
}

// A scripted screen stack and feature screens; everything the bar does is logged.
class TopBarTest : public HomeTest {
protected:
    // The hooks read these fields at each call, so a test may change them after the bar has been
    // spawned.
    ScreenId screen = ScreenId::Home;
    int subViews = 0;
    SceneType scene = SceneType::HomeScene;
    std::vector<std::string> log;
    // An alert that is waiting for its answer. The callback is kept, so a test can answer the same
    // alert twice, first with Cancel and then with OK.
    struct Asked {
        std::string title, text;
        std::vector<std::string> buttons;
        std::function<void(bool)> tapped;
    };
    std::vector<Asked> asked;
    bool tutorial = false, teamUpdated = false, special = false, vip = false, registered = true;
    std::optional<int> tradeTab;
    // Empty is a third answer here: true makes the left button open the menu, false makes it
    // return to the inventory's main panel, and empty makes it do neither.
    std::optional<bool> inventoryMain;
    std::optional<ShellRoot::ContestState> contest;
    TopPanel* bar = nullptr;

    void SetUp() override {
        // Both sets of hooks are cleared first, then filled, and the bar is spawned last, so that
        // it finds the scripted answers from its first frame on.
        ShellRoot::ResetTopBar();
        ShellRoot::Reset();
        ShellRoot::Current().isSpecialTheme = [this] { return special; };
        ShellRoot::Current().isVIPEnabled = [this] { return vip; };
        auto& t = ShellRoot::Current().topBar;
        t.currentScreen = [this] { return screen; };
        t.subViewCount = [this] { return subViews; };
        t.backToPreviousScreen = [this] { log.push_back("back"); };
        t.dismissAllSubviews = [this] { log.push_back("dismiss"); };
        t.confirm = [this](const std::string& title, const std::string& text, std::vector<std::string> buttons,
                           std::function<void(bool)> tapped) {
            // The question goes into the same log as the actions, so a test can tell what happened
            // before it and what after.
            log.push_back("ask:" + text);
            asked.push_back({title, text, std::move(buttons), std::move(tapped)});
        };
        // Scenes are logged by their enum number: in the expectations "scene:8" is the store and
        // "scene:12" the inventory.
        t.switchScene = [this](SceneType s) { log.push_back("scene:" + std::to_string(static_cast<int>(s))); };
        t.currentScene = [this] { return scene; };
        t.hasTokenFile = [] { return false; };
        t.packBattleTutorialRunning = [this] { return tutorial; };
        t.tradeTab = [this] { return tradeTab; };
        t.cardHunterBackEvent = [this] { log.push_back("hunt-back"); };
        t.inventoryMainPanelActive = [this] { return inventoryMain; };
        t.inventoryBackToMainScreen = [this] { log.push_back("inventory-main"); };
        t.contest = [this] { return contest; };
        t.isTeamUpdated = [this] { return teamUpdated; };
        t.unReserveContest = [this](const std::string& id) { log.push_back("release:" + id); };
        t.sendContestRankAnalytics = [this] { log.push_back("rank"); };
        ShellRoot::Current().home.isRegisteredUser = [this] { return registered; };
        ShellRoot::Current().home.createOnboardingAlert = [this](const std::string& title, const std::string& text,
                                                               bool) { log.push_back("prompt:" + title + "|" + text); };
        bar = Spawn<TopPanel>("Prefabs/Home/TopPanel");
        h.Frame();
    }
    void TearDown() override {
        // The hooks capture this fixture and must not outlive it.
        ShellRoot::ResetTopBar();
        ShellRoot::Reset();
    }
    bool MenuActive() const { return bar->sideMenu->GetObject()->ActiveSelf(); }
    // Answers the last alert with its button titled title.
    void Answer(const std::string& title) {
        ASSERT_FALSE(asked.empty());
        const Asked& a = asked.back();
        for (size_t i = 0; i < a.buttons.size(); ++i)
            if (a.buttons[i] == title) {
                // The callback is told whether the second button was tapped, not which title it
                // had. With {Cancel, Ok} an OK passes true; with {Ok, Cancel} it passes false.
                a.tapped(i == 1);
                return;
            }
        FAIL() << "no button " << title;
    }
    // An image without a sprite gives an empty name, so a failed comparison is reported instead of
    // a crash.
    std::string LeftIcon() const { return bar->leftButtonImage->sprite ? bar->leftButtonImage->sprite->name : ""; }
};

TEST_F(TopBarTest, RightButtonIgnoresPressesWithinHalfASecond) {
    // The presses come at 0, 0.3 and 0.6 s. The second is dropped and the third accepted, although
    // it is just 0.3 s after the dropped one: an ignored press does not start the wait again.
    bar->RightButtonAction();
    h.Step(0.3);
    bar->RightButtonAction();
    EXPECT_EQ(std::count(log.begin(), log.end(), "scene:8"), 1);
    h.Step(0.3);
    bar->RightButtonAction();
    EXPECT_EQ(std::count(log.begin(), log.end(), "scene:8"), 2);
}

// One screen and the exact calls, in order, that a right press makes there with one sub-screen
// open.
struct RightCase {
    const char* name;
    ScreenId screen;
    std::vector<std::string> log;
};

class RightButtonTest : public TopBarTest, public ::testing::WithParamInterface<RightCase> {};

TEST_P(RightButtonTest, OpensTheStoreOrTheInventory) {
    screen = GetParam().screen;
    subViews = 1;
    int raised = 0;
    // A report for the left side would add 100, so a total of 1 proves exactly one report, and
    // that for the right side.
    bar->buttonPressed.Add([&raised](bool right) { raised += right ? 1 : 100; });
    bar->RightButtonAction();
    EXPECT_EQ(log, GetParam().log);
    // On Packwars the press still opens the store but raises no event.
    EXPECT_EQ(raised, screen == ScreenId::Packwars ? 0 : 1);
}

// Shared by the screens whose press leaves the same trace. Inventory dismisses once more, Packwars
// and Trade once less, and None dismisses without changing the scene.
const std::vector<std::string> kToStore = {"dismiss", "dismiss", "scene:8"};

INSTANTIATE_TEST_SUITE_P(
    Screens, RightButtonTest,
    ::testing::Values(RightCase{"Home", ScreenId::Home, kToStore}, RightCase{"Album", ScreenId::Album, kToStore},
                      RightCase{"CardHunter", ScreenId::CardHunter, kToStore},
                      RightCase{"Inbox", ScreenId::Inbox, kToStore}, RightCase{"Social", ScreenId::Social, kToStore},
                      RightCase{"Profile", ScreenId::Profile, kToStore},
                      RightCase{"Settings", ScreenId::Settings, kToStore},
                      RightCase{"Inventory", ScreenId::Inventory, {"dismiss", "dismiss", "dismiss", "scene:8"}},
                      RightCase{"Store", ScreenId::Store, {"dismiss", "dismiss", "scene:12"}},
                      RightCase{"Packwars", ScreenId::Packwars, {"dismiss", "scene:8"}},
                      RightCase{"Trade", ScreenId::Trade, {"dismiss", "scene:8"}},
                      RightCase{"None", ScreenId::None, {"dismiss"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One state of the screen stack and what a left press does in it: the calls it makes, and whether
// the menu is open afterwards.
struct LeftCase {
    const char* name;
    ScreenId screen;
    int subViews;
    std::optional<bool> inventoryMain;
    std::vector<std::string> log;
    bool menuOpens;
};

class LeftButtonTest : public TopBarTest, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(LeftButtonTest, TogglesTheMenuOrGoesBack) {
    const LeftCase& c = GetParam();
    screen = c.screen;
    subViews = c.subViews;
    inventoryMain = c.inventoryMain;
    // Starts as true, so the check at the end fails both when no event is raised and when the
    // event names the right side.
    bool raised = true;
    bar->buttonPressed.Add([&raised](bool right) { raised = right; });
    bar->LeftButtonAction();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(MenuActive(), c.menuOpens);
    EXPECT_FALSE(raised);
}

// For Album and Trade the number of sub-screens decides: with 0 the menu opens, with 1 the bar
// goes back. Home opens the menu even with 1 and Contest, with no contest state, even with 2.
// CardHunter and Inventory use hooks of their own instead of the common way back.
INSTANTIATE_TEST_SUITE_P(
    Screens, LeftButtonTest,
    ::testing::Values(LeftCase{"Home", ScreenId::Home, 1, {}, {}, true},
                      LeftCase{"AlbumWithSubScreen", ScreenId::Album, 1, {}, {"back"}, false},
                      LeftCase{"AlbumAlone", ScreenId::Album, 0, {}, {}, true},
                      LeftCase{"StoreWithSubScreen", ScreenId::Store, 2, {}, {"back"}, false},
                      LeftCase{"TradeAlone", ScreenId::Trade, 0, {}, {}, true},
                      LeftCase{"TradeOtherTab", ScreenId::Trade, 1, {}, {"back"}, false},
                      LeftCase{"CardHunter", ScreenId::CardHunter, 0, {}, {"hunt-back"}, false},
                      LeftCase{"InventoryMain", ScreenId::Inventory, 0, true, {}, true},
                      LeftCase{"InventoryPanel", ScreenId::Inventory, 0, false, {"inventory-main"}, false},
                      LeftCase{"NoInventory", ScreenId::Inventory, 0, std::nullopt, {}, false},
                      LeftCase{"ContestTwoSubScreens", ScreenId::Contest, 2, {}, {}, true},
                      LeftCase{"None", ScreenId::None, 0, {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopBarTest, TradeCreateTabAsksBeforeLeaving) {
    screen = ScreenId::Trade;
    subViews = 1;
    // Tab 2 is what brings up the question. In the TradeOtherTab case the hook returns nothing,
    // and the same press goes straight back.
    tradeTab = 2;
    bar->LeftButtonAction();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, LocalizationManager::Instance().GetText("QuitTheTrade"));
    EXPECT_EQ(asked[0].buttons, (std::vector<std::string>{Upper("Cancel"), Upper("Ok")}));
    Answer(Upper("Cancel"));
    EXPECT_EQ(log.size(), 1u);  // only the question
    Answer(Upper("Ok"));
    // The log still starts with the one question, as Cancel added nothing. OK then dismisses the
    // sub-screens before going back.
    EXPECT_EQ(log, (std::vector<std::string>{"ask:" + asked[0].text, "dismiss", "back"}));

    log.clear();
    // The right button must ask as well, before it dismisses anything; without tab 2 the Trade
    // screen is dismissed at once.
    bar->RightButtonAction();
    ASSERT_EQ(asked.size(), 2u);
    Answer(Upper("Cancel"));
    EXPECT_EQ(log.size(), 1u);  // sub-screens kept
    Answer(Upper("Ok"));
    EXPECT_EQ(log.back(), "scene:8");
}

TEST_F(TopBarTest, ContestLeftReleasesTheSeatOnlyWhenQuittingAnUnjoinedFreeContest) {
    screen = ScreenId::Contest;
    subViews = 1;
    // The flags are {true, false} for a seat that quitting gives up and {false, true} for one that
    // is kept. The text is the id that the release must carry.
    contest = ShellRoot::ContestState{true, false, "S1"};
    bar->LeftButtonAction();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, LocalizationManager::Instance().GetText("QuitTheContest"));
    Answer(Upper("Ok"));
    // The first entry is the question itself, so the comparison starts after it. The seat is
    // released before the screen is left.
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end()),
              (std::vector<std::string>{"release:S1", "dismiss", "back"}));

    log.clear();
    teamUpdated = true;
    bar->LeftButtonAction();
    EXPECT_EQ(asked.back().text, LocalizationManager::Instance().GetText("UpdateContestTeam"));
    // The buttons are the other way round than in the quit question, so OK arrives at the callback
    // as false. The bar has to read the answer by the question it asked; swapping the titles alone
    // would turn OK into Cancel.
    EXPECT_EQ(asked.back().buttons, (std::vector<std::string>{Upper("Ok"), Upper("Cancel")}));
    Answer(Upper("Ok"));
    // The contest state is still the one that gave up its seat above, but with an updated team the
    // left button leaves without a release.
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end()), (std::vector<std::string>{"dismiss", "back"}));

    log.clear();
    teamUpdated = false;
    contest = ShellRoot::ContestState{false, true, "S2"};
    bar->LeftButtonAction();
    // A kept seat and no team change leave nothing to ask about, so the press goes straight back.
    EXPECT_EQ(log, (std::vector<std::string>{"back"}));
}

TEST_F(TopBarTest, ContestRightNeverReleasesAJoinedOrPaidSeat) {
    screen = ScreenId::Contest;
    teamUpdated = true;
    // Run with no sub-screen and with two, since the number of open sub-screens must not change
    // which seats are released. The count is printed when a check fails.
    for (int subs : {0, 2}) {
        subViews = subs;
        log.clear();
        contest = ShellRoot::ContestState{false, true, "PAID"};
        bar->RightButtonAction();
        Answer(Upper("Ok"));
        EXPECT_EQ(std::count(log.begin(), log.end(), "release:PAID"), 0) << subs;
        EXPECT_EQ(log.back(), "rank");  // on the contest screen the rank report follows
        // Steps past the half second in which the right button ignores presses; otherwise the next
        // press would do nothing and raise no new question.
        h.Step(0.6);

        log.clear();
        contest = ShellRoot::ContestState{true, false, "FREE"};
        bar->RightButtonAction();
        Answer(Upper("Ok"));
        // Unlike the left button, the right one does release an unjoined free seat when the team
        // was updated, and must do so exactly once.
        EXPECT_EQ(std::count(log.begin(), log.end(), "release:FREE"), 1) << subs;
        h.Step(0.6);
    }
    subViews = 1;
    teamUpdated = false;
    log.clear();
    contest = ShellRoot::ContestState{true, false, "S3"};
    bar->RightButtonAction();
    EXPECT_EQ(asked.back().text, LocalizationManager::Instance().GetText("QuitTheContest"));
    Answer(Upper("Ok"));
    // The question and the rank report come first; OK then releases, dismisses and opens the store.
    EXPECT_EQ(log, (std::vector<std::string>{"ask:" + asked.back().text, "rank", "release:S3", "dismiss", "scene:8",
                                             "rank"}));
}

TEST_F(TopBarTest, PackBattleTutorialBlocksBothButtons) {
    tutorial = true;
    bar->LeftButtonAction();
    bar->RightButtonAction();
    // The tutorial has to be checked before anything else a press does: not even a dismissal may
    // be logged, though on Home the left button would open the menu and the right one the store.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(MenuActive());
}

TEST_F(TopBarTest, IconsFollowTheLookAndTheBadgeTheInventoryCount) {
    bar->SetImage(ButtonSide::Left, TopBarImages::Back, 0);
    EXPECT_EQ(LeftIcon(), "back");
    vip = true;
    bar->SetImage(ButtonSide::Left, TopBarImages::Home, 0);
    // The VIP look has an image of its own for each side, so the sprite is read from there and not
    // from the regular image.
    EXPECT_EQ(bar->leftButtonImage_Vip->sprite->name, "homeVip");
    bar->SetImage(ButtonSide::Right, TopBarImages::Store, 0);
    EXPECT_EQ(bar->rightButtonImage_Vip->sprite->name, "store");  // no VIP store icon
    vip = false;

    special = true;
    bar->SetImage(ButtonSide::Right, TopBarImages::Inventory, 3);
    EXPECT_EQ(bar->rightButtonImage->sprite->name, "inventory");
    // Both images get their sprite, although the regular one is switched off while the theme is
    // shown.
    EXPECT_EQ(bar->themeRightButtonImage->sprite->name, "themeInventory");
    EXPECT_TRUE(bar->go_BadgeCount->ActiveSelf());
    EXPECT_EQ(bar->inventoryBadgeCount->text, "3");
    EXPECT_TRUE(bar->themeUiHandler->Enabled());
    EXPECT_FALSE(bar->rightButtonImage->Enabled());  // the theme hides the regular icon
    // The badge goes with the right button's Inventory icon: a change on the left must leave it
    // alone, and changing the right icon to Store removes it.
    bar->SetImage(ButtonSide::Left, TopBarImages::Back, 0);
    EXPECT_TRUE(bar->go_BadgeCount->ActiveSelf());
    bar->SetImage(ButtonSide::Right, TopBarImages::Store, 0);
    EXPECT_FALSE(bar->go_BadgeCount->ActiveSelf());
    special = false;
    // The same icon is set again because SetImage is what applies the look; after special is
    // cleared, this call brings the regular icon back.
    bar->SetImage(ButtonSide::Right, TopBarImages::Store, 0);
    EXPECT_FALSE(bar->themeUiHandler->Enabled());
    EXPECT_TRUE(bar->rightButtonImage->Enabled());
}

TEST_F(TopBarTest, EveryIconSitsCentredOnItsButtonInEveryLook) {
    auto centre = [](engine::RectTransform* rt) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: x values of 10
        // and 50 give 30.
        return engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    };
    struct Look {
        const char* name;
        bool vip, special;
        TopBarImages left, right;
    };
    const std::vector<Look> looks = {{"regular", false, false, TopBarImages::Home, TopBarImages::Store},
                                     {"back", false, false, TopBarImages::Back, TopBarImages::Inventory},
                                     {"vip", true, false, TopBarImages::Home, TopBarImages::Store},
                                     {"theme", false, true, TopBarImages::Back, TopBarImages::Inventory}};
    for (const Look& look : looks) {
        vip = look.vip;
        special = look.special;
        bar->SetImage(ButtonSide::Left, look.left, 0);
        bar->SetImage(ButtonSide::Right, look.right, 0);
        // Runs a frame between changing the icons and measuring where they are.
        h.Frame();
        // All six images are measured in every look, including those the look hides, each against
        // the button on its own side. An icon that is off centre is then found even before its
        // look is turned on.
        const std::vector<std::pair<engine::Image*, engine::Button*>> icons = {
            {bar->leftButtonImage.Get(), bar->leftButton.Get()},
            {bar->leftButtonImage_Vip.Get(), bar->leftButton.Get()},
            {bar->themeLeftButtonImage.Get(), bar->leftButton.Get()},
            {bar->rightButtonImage.Get(), bar->rightButton.Get()},
            {bar->rightButtonImage_Vip.Get(), bar->rightButton.Get()},
            {bar->themeRightButtonImage.Get(), bar->rightButton.Get()}};
        for (const auto& [image, button] : icons) {
            engine::Vector2 at = centre(image->GetRectTransform());
            engine::Vector2 want = centre(button->GetObject()->GetComponent<engine::RectTransform>());
            EXPECT_NEAR(at.x, want.x, 0.5f) << look.name << " " << image->GetObject()->Name();
            EXPECT_NEAR(at.y, want.y, 0.5f) << look.name << " " << image->GetObject()->Name();
        }
    }
}

// The side menu.
TEST(SideMenuModulesTest, BackendModulesAreRenamedFilteredAndSorted) {
    // The number after the name is the id matched against the available list. Id 15 is there with
    // status 0 and is dropped; 14 is not there and stays as it is; 10 and 5 take the listed name,
    // which replaces "Old" even though that was not empty.
    std::vector<Modules> modules = {{"", 10, 2}, {"Cards hunt", 14, 3}, {"", 15, 1}, {"Old", 5, 1}};
    std::vector<UnlockedModule> available = {{10, "CONTEST", 1}, {15, "SETTINGS", 0}, {5, "Renamed", 1}};
    TopPanel::SetModuleName(modules, available);
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0].nm, "CONTEST");
    EXPECT_EQ(modules[1].nm, "Cards hunt");
    EXPECT_EQ(modules[2].nm, "Renamed");
}

TEST_F(TopBarTest, MenuListsTheBuiltInEntriesThenTheBackendsByOrder) {
    HomeBackend home;
    // Points the shared API handler at this test's own backend, which must be in place before the
    // modules are requested.
    API::APIHandler::FindOrCreate()->modulesStatusURL = home.backend.Url("/modules");
    // CONTEST has no name of its own and gets it from available_modules by id 10. SETTINGS is
    // missing from that list and is still shown, under its own name. It is sent second but has
    // order 1 against 3, so it must come first.
    platform::Json data = {
        {"modules", {{{"nm", ""}, {"mod_id", 10}, {"ord", 3}}, {{"nm", "SETTINGS"}, {"mod_id", 15}, {"ord", 1}}}},
        {"available_modules", {{{"uniq_no", 10}, {"nm", "CONTEST"}, {"status", 1}}}}};
    home.backend.On("GET", "/modules", test::FakeReply::Ok(data));
    bar->CallModulesAPI();
    // Waits in real time, up to 5 seconds, because the reply comes from the test backend. The 11
    // entries are the 9 built-in ones and the 2 sent here.
    ASSERT_TRUE(h.RunUntilReal([this] { return bar->sideMenu->childs.size() == 11; }, 5));
    std::vector<std::string> names;
    for (auto& child : bar->sideMenu->childs) names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"HOME", "MY STATUS", "MY COLLECTION", "STORE", "TRADE", "PACK BATTLE",
                                               "INVENTORY", "NEWS FEED", "SOCIAL", "SETTINGS", "CONTEST"}));
    // The backend ends with this test, so its address must not stay behind in the shared handler.
    API::APIHandler::FindOrCreate()->modulesStatusURL.clear();
}

// Starts each test with the menu already filled with its built-in entries but not yet opened;
// tests that need it open call HomeButtonAnimation first.
class SideMenuTest : public TopBarTest {
protected:
    void SetUp() override {
        // The base SetUp spawns the bar, so it has to run before the modules are requested.
        TopBarTest::SetUp();
        bar->CallModulesAPI();  // no backend here: the built-in entries only
        h.RunUntilReal([this] { return !bar->sideMenu->childs.empty(); }, 5);
    }
    // Finds an entry by the name of its object, not by the translated title. An unknown name gives
    // null, so use names from the built-in list.
    ModuleCell* Cell(const std::string& name) {
        for (auto& child : bar->sideMenu->childs)
            if (child->Name() == name) return child->GetComponent<ModuleCell>();
        return nullptr;
    }
};

TEST_F(SideMenuTest, CurrentSceneEntryStartsSelectedAndIgnoresTaps) {
    ASSERT_EQ(bar->sideMenu->childs.size(), 9u);
    ModuleCell* homeCell = Cell("HOME");
    // HOME starts selected because the fixture's current scene is HomeScene.
    EXPECT_TRUE(homeCell->isSelected);
    EXPECT_EQ(homeCell->title->text, Upper("HOME"));
    EXPECT_FALSE(Cell("STORE")->isSelected);
    homeCell->TapAction();
    // Tapping the entry of the current scene must not load that scene again.
    EXPECT_TRUE(log.empty());
}

// Every entry lies on the drawn plate, which its selection tints: the selected colour shows, the other is clear.
TEST_F(SideMenuTest, EntriesLieOnTheDrawnPlateTintedBySelection) {
    for (auto& child : bar->sideMenu->childs) {
        SCOPED_TRACE(child->Name());
        ModuleCell* cell = child->GetComponent<ModuleCell>();
        ASSERT_TRUE(cell->image && cell->image->sprite);
        EXPECT_EQ(cell->image->sprite->name, "moduleCell");
        EXPECT_FLOAT_EQ(cell->image->color.a, cell->isSelected ? 1.0f : 0.0f);
    }
    bar->HomeButtonAnimation();
    Cell("STORE")->TapAction();
    // The tint changes within the tap itself: no frame runs between the tap and these checks.
    EXPECT_FLOAT_EQ(Cell("STORE")->image->color.r, Cell("STORE")->selectedColor.r);
    EXPECT_FLOAT_EQ(Cell("HOME")->image->color.a, 0.0f);
}

TEST_F(SideMenuTest, EntriesOpenTheirScenes) {
    bar->HomeButtonAnimation();
    Cell("STORE")->TapAction();
    EXPECT_EQ(log, (std::vector<std::string>{"scene:8"}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"VisitStore", "SideMenu"}));
    // A tap on an entry also closes the menu and moves the selection to that entry.
    EXPECT_FALSE(bar->isSideMenuShowing);
    EXPECT_TRUE(Cell("STORE")->isSelected);
    EXPECT_FALSE(Cell("HOME")->isSelected);
    Cell("NEWS FEED")->TapAction();
    EXPECT_EQ(log.back(), "scene:13");
    auto call = platform::Services::Sandbox().engagement.Log().Last("TrackEvent");
    // The analytics name differs from the entry's: NEWS FEED is reported as Inbox.
    EXPECT_EQ(call.payload["TapOn"], "Inbox");
}

TEST_F(SideMenuTest, GuestsAreRefusedTheSocialScene) {
    // For guests the scene switch and the analytics are replaced by a prompt. The rest of the tap
    // goes on as usual: the entry becomes selected and the menu closes.
    registered = false;
    bar->HomeButtonAnimation();
    Cell("SOCIAL")->TapAction();
    EXPECT_EQ(log, (std::vector<std::string>{"prompt:" + Upper("Warning") + "|" + Upper("OnlyRegisteredUsers")}));
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Cell("SOCIAL")->isSelected);
    EXPECT_FALSE(bar->isSideMenuShowing);
}

TEST_F(SideMenuTest, SlidesMoveThePanelThenTheCellsOneAfterAnother) {
    bar->HomeButtonAnimation();
    EXPECT_TRUE(MenuActive());
    auto x = [](engine::Object* o) { return o->GetComponent<engine::RectTransform>()->anchoredPosition.x; };
    // Index 5 is the sixth entry, far enough down the list for its delayed start to show.
    engine::Object* fifth = bar->sideMenu->childs[5].Get();
    // At 0.21 s the panel has arrived while this cell is still at the hidden edge. At 0.61 s it is
    // on its way, and at 0.71 s it is in place.
    h.Step(0.21);
    EXPECT_FLOAT_EQ(bar->sideMenu->parent->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(x(fifth), SideMenuPanel::kCellHiddenX + 0);  // just started
    h.Step(0.40);
    EXPECT_LT(x(fifth), SideMenuPanel::kCellShownX);
    h.Step(0.1);
    EXPECT_FLOAT_EQ(x(fifth), SideMenuPanel::kCellShownX);
    // The resting place must be a whole number, so the slide may not stop at a fraction.
    EXPECT_FLOAT_EQ(x(fifth), std::round(x(fifth)));

    bar->HomeButtonAnimation();  // hide
    // The object must stay active while the panel slides out: it is still there at 0.45 s and gone
    // at 0.55 s.
    h.Step(0.45);
    EXPECT_TRUE(MenuActive());
    h.Step(0.1);
    EXPECT_FALSE(MenuActive());
    EXPECT_FLOAT_EQ(bar->sideMenu->parent->anchoredPosition.x, SideMenuPanel::kPanelHiddenX);
    // The last cells were still on their way when the menu went: they end where they were going.
    for (auto& cell : bar->sideMenu->childs) EXPECT_FLOAT_EQ(x(cell.Get()), SideMenuPanel::kCellHiddenX) << cell->Name();
    // The next show starts every cell from the hidden edge.
    bar->HomeButtonAnimation();
    h.Step(0.21);
    // The first cells may already be moving at 0.21 s, which is what the 60 units allow for. A
    // cell left at its shown place by the previous round would be caught.
    for (auto& cell : bar->sideMenu->childs) EXPECT_LE(x(cell.Get()), SideMenuPanel::kCellHiddenX + 60) << cell->Name();
}

// Shown, every entry lies inside the menu's panel (it used to hang half over its right edge);
// hidden, every entry lies left of the panel.
TEST_F(SideMenuTest, ShownEntriesLieInsideThePanelAndHiddenOnesLeftOfIt) {
    auto span = [](engine::Object* o) {
        engine::Vector3 c[4];
        o->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        // Taking the smaller and the larger x makes the span independent of which corner is on the
        // left.
        return std::pair{std::min(c[0].x, c[2].x), std::max(c[0].x, c[2].x)};
    };
    bar->HomeButtonAnimation();
    // Long enough for every slide to end, so the panel and the cells are measured at rest.
    h.Step(1.5);
    const auto panel = span(bar->sideMenu->parent->GetObject());
    for (auto& cell : bar->sideMenu->childs) {
        const auto [x0, x1] = span(cell.Get());
        EXPECT_GE(x0, panel.first - 0.5f) << cell->Name();
        EXPECT_LE(x1, panel.second + 0.5f) << cell->Name();
    }
    for (auto& cell : bar->sideMenu->childs) {
        // The cells are moved by hand while the panel stays where it is shown. They are thus
        // measured against its shown place, where a cell waiting for its slide must not stick out
        // over the panel.
        cell->GetComponent<engine::RectTransform>()->anchoredPosition.x = SideMenuPanel::kCellHiddenX;
        EXPECT_LE(span(cell.Get()).second, panel.first + 0.5f) << cell->Name();
    }
}

TEST_F(SideMenuTest, ShowingAgainCancelsAPendingHide) {
    bar->HomeButtonAnimation();
    h.Step(0.3);
    bar->HomeButtonAnimation();  // hide: the object goes in 0.5 s
    h.Step(0.2);
    bar->HomeButtonAnimation();  // shown again before that
    // The hide would switch the object off 0.3 s from here, so a full second shows that it was
    // really cancelled and not merely late.
    h.Step(1.0);
    EXPECT_TRUE(bar->isSideMenuShowing);
    EXPECT_TRUE(MenuActive());
    EXPECT_TRUE(bar->IsSideMenuShowing());
    // The panel must also be back at its shown place, not stopped where the interrupted hide had
    // taken it.
    EXPECT_FLOAT_EQ(bar->sideMenu->parent->anchoredPosition.x, 0);
}

}  // namespace
}  // namespace hometest
