/*
 * Exercises the screen stack: loading a main screen, pushing sub-screens on it, going back,
 * dismissing them all, and the show, hide and slide of a single view. The prefabs carry a
 * RecordingView that writes the stack hooks it gets as text lines into one shared list, and the
 * top bar records its left icons. Tests of the hooks run a series of calls and then compare the
 * whole list, so a missing, extra or misplaced call fails. Main screens load over some frames and
 * report through a callback, while sub-screens are returned directly.
 */
#include <vector>

#include "app/screens/BaseView.h"
#include "app/screens/ITopPanel.h"
#include "app/screens/NavigationController.h"
#include "app/screens/SceneHandler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ShellFixture.h"

namespace {
// Points at the running test's hooks vector. The views are made by prefab callbacks that know
// nothing of the fixture, so they reach it through this global. They write through it without a
// null check, which ties their hooks to the time between SetUp and TearDown.
std::vector<std::string>* gHooks = nullptr;

// A screen that writes down every stack hook it gets.
class RecordingView : public BaseView {
public:
    void OnAddSubView() override { gHooks->push_back(viewName + ":add"); }
    void OnRemoveLastSubView() override { gHooks->push_back(viewName + ":last"); }
    void OnDismissedSubviews(const std::any& data) override {
        // The data must be empty or hold a std::string; std::any_cast throws std::bad_any_cast for
        // another type. That is why the tests pass std::string("x") and not a bare literal, which
        // would be stored as const char*.
        gHooks->push_back(viewName + ":dismissed:" + (data.has_value() ? std::any_cast<std::string>(data) : ""));
    }
    void OnViewDidReload(const OptionalTable& data) override {
        // The word none marks a reload without a table, as happens when the screen above was
        // already destroyed and could not hand one over.
        gHooks->push_back(viewName + ":reload:" + (data ? std::any_cast<std::string>(data->at("from")) : "none"));
    }
    // This table reaches the screen below as its reload data, so that screen's line names the one
    // that left, as in Sub1:reload:Sub2.
    OptionalTable OnViewDidUnload() override { return DataTable{{"from", viewName}}; }
};

struct RecordingTopBar : engine::Behaviour, ITopPanel {
    std::vector<TopBarImages> icons;
    void SetImage(ButtonSide side, TopBarImages image, int) override {
        // Only the left button is kept, since it shows whether the bar offers Back or Home.
        if (side == ButtonSide::Left) icons.push_back(image);
    }
};
}  // namespace

class ScreenStackTest : public ShellTest {
protected:
    std::vector<std::string> hooks;
    RecordingTopBar* bar = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        gHooks = &hooks;
        auto& resources = h.Engine().GetResources();
        for (std::string name : {"Main", "Other", "Sub1", "Sub2", "Sub3"}) {
            // Captures name by value because the prefab callback runs after this loop iteration
            // has ended.
            resources.RegisterPrefab("Prefabs/Views/" + name, [name](engine::Object& root) {
                root.AddComponent<RecordingView>()->viewName = name;
            });
        }
        bar = engine::Object::Create("TopBar")->AddComponent<RecordingTopBar>();
    }
    void TearDown() override {
        gHooks = nullptr;
        ShellTest::TearDown();
    }
    NavigationController& Stack() { return *Ui().UINatigationController(); }
    // Requests a main screen and runs frames until the callback delivers the view, for up to one
    // second. Returns null if it did not arrive in that time.
    BaseView* LoadMain(const std::string& name, ScreenId id) {
        BaseView* got = nullptr;
        Ui().CreateScreen("Prefabs/Views/" + name, id, DataTable{{"k", 1}}, h.Find("Canvas/MainCanvas"), bar,
                          [&](BaseView* v) { got = v; });
        h.RunUntil([&] { return got != nullptr; }, 1.0);
        return got;
    }
};

TEST_F(ScreenStackTest, TheMainScreenLoadsAsynchronouslyAndARepeatIsIgnored) {
    EXPECT_EQ(Ui().GetCurrentScreenID(), ScreenId::None);
    EXPECT_EQ(Ui().CurrentView(), nullptr);
    BaseView* main = LoadMain("Main", ScreenId::Home);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->ViewData().has_value());
    EXPECT_EQ(Ui().CurrentView(), main);
    EXPECT_EQ(main->UINavigationController().get(), &Stack());

    int calls = 0;
    // Home is already the current ID, so no load starts and the callback is not called. The null
    // top panel is still taken over, as the check on topPanel below shows.
    Ui().CreateScreen("Prefabs/Views/Other", ScreenId::Home, std::nullopt, nullptr, nullptr, [&](BaseView*) { ++calls; });
    h.Step(0.2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Stack().topPanel.Get(), nullptr);

    // A new ID counts at once, but the old view stays current until the load has finished, here
    // within 0.1 s.
    Ui().CreateScreen("Prefabs/Views/Other", ScreenId::Store, std::nullopt, h.Find("Canvas/MainCanvas"), bar, nullptr);
    EXPECT_EQ(Ui().GetCurrentScreenID(), ScreenId::Store);
    EXPECT_EQ(Ui().CurrentView(), main);
    h.Step(0.1);
    EXPECT_NE(Ui().CurrentView(), main);
}

TEST_F(ScreenStackTest, PushAndPopCallTheHooks) {
    BaseView* main = LoadMain("Main", ScreenId::Home);
    engine::Object* sub1 = Ui().CreateSubScreen("Prefabs/Views/Sub1", 0, std::nullopt, false);
    // The last argument, when true, hides the sub-screen below, so Sub1 goes inactive with this
    // push.
    engine::Object* sub2 = Ui().CreateSubScreen("Prefabs/Views/Sub2", 0, std::nullopt, true);
    ASSERT_TRUE(sub1 && sub2);
    EXPECT_FALSE(sub1->ActiveSelf());
    EXPECT_EQ(sub2->GetSiblingIndex(), static_cast<int>(main->GetObject()->ChildCount()) - 1);
    // A second argument of 0 places the new screen on top of its siblings; 2 places it at the
    // child count minus 2, directly below the topmost one.
    engine::Object* sub3 = Ui().CreateSubScreen("Prefabs/Views/Sub3", 2, std::nullopt, false);
    EXPECT_EQ(sub3->GetSiblingIndex(), static_cast<int>(main->GetObject()->ChildCount()) - 2);
    EXPECT_EQ(Ui().GetSubViewCount(), 3);

    Ui().BackToPreviousScreen();  // Sub3 pushed without hiding Sub2: no reload
    Ui().BackToPreviousScreen();  // Sub2 hid Sub1: Sub1 reloads with Sub2's table
    EXPECT_TRUE(sub1->ActiveSelf());
    Ui().BackToPreviousScreen();
    Ui().BackToPreviousScreen();  // empty: nothing
    // Three pushes give three adds. The pop of Sub3 leaves no line, that of Sub2 reloads Sub1,
    // that of Sub1 tells Main that its last sub-screen has gone, and the fourth call adds nothing.
    EXPECT_EQ(hooks, (std::vector<std::string>{"Main:add", "Main:add", "Main:add", "Sub1:reload:Sub2", "Main:last"}));
    EXPECT_EQ(bar->icons, (std::vector<TopBarImages>{TopBarImages::Back, TopBarImages::Back, TopBarImages::Back,
                                                     TopBarImages::Home}));
}

TEST_F(ScreenStackTest, DismissAllAndLogout) {
    BaseView* main = LoadMain("Main", ScreenId::Home);
    // Dismissing with nothing on the stack still gives Main both hooks.
    Ui().DismissAllSubviews(std::string("trade"));
    // Held through a Ref because the dismissal destroys the object; the Ref then reads as null,
    // where a plain pointer would dangle.
    engine::Ref<engine::Object> sub(Ui().CreateSubScreen("Prefabs/Views/Sub1", 0, std::nullopt, true));
    Ui().DismissAllSubviews(std::string("x"));
    h.Frame();
    EXPECT_EQ(Ui().GetSubViewCount(), 0);
    EXPECT_EQ(sub.Get(), nullptr);
    EXPECT_EQ(hooks, (std::vector<std::string>{"Main:dismissed:trade", "Main:last", "Main:add", "Main:dismissed:x",
                                               "Main:last"}));

    engine::Ref<engine::Object> kept(Ui().CreateSubScreen("Prefabs/Views/Sub1", 0, std::nullopt, true));
    // Logout clears the ID and the stack entries but leaves the objects alone: the main view stays
    // current and the sub-screen stays alive.
    Ui().LogoutAction();
    h.Frame();
    EXPECT_EQ(Ui().GetCurrentScreenID(), ScreenId::None);
    EXPECT_EQ(Ui().GetSubViewCount(), 0);
    EXPECT_EQ(Ui().CurrentView(), main);
    EXPECT_NE(kept.Get(), nullptr);
}

TEST_F(ScreenStackTest, GoneEntriesDoNotBlockGoingBack) {
    LoadMain("Main", ScreenId::Home);
    engine::Object* sub1 = Ui().CreateSubScreen("Prefabs/Views/Sub1", 0, std::nullopt, true);
    engine::Object* sub2 = Ui().CreateSubScreen("Prefabs/Views/Sub2", 0, std::nullopt, true);
    // Destroyed without telling the stack, so its entry stays and refers to nothing. Going back
    // removes that entry and brings Sub1 forward, with no table because Sub2 can no longer supply
    // one.
    engine::Destroy(sub2);
    h.Frame();
    hooks.clear();
    Ui().BackToPreviousScreen();
    EXPECT_EQ(Ui().GetSubViewCount(), 1);
    EXPECT_TRUE(sub1->ActiveSelf());
    Ui().BackToPreviousScreen();
    EXPECT_EQ(Ui().GetSubViewCount(), 0);
    EXPECT_EQ(hooks, (std::vector<std::string>{"Sub1:reload:none", "Main:last"}));

    // With the pack-battle screen on show the gone entry raises its quit question instead.
    engine::Object* gone = Ui().CreateSubScreen("Prefabs/Views/Sub1", 0, std::nullopt, true);
    engine::Destroy(gone);
    h.Frame();
    int asked = 0;
    // The bar stands in for the pack-battle screen. While that is set, going back on a gone entry
    // asks the question and keeps the entry, so the count stays 1.
    ShellRoot::Current().packwarsScreen = bar;
    ShellRoot::Current().createAlertForQuitFromLeft = [&] { ++asked; };
    Ui().BackToPreviousScreen();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Ui().GetSubViewCount(), 1);
}

TEST_F(ScreenStackTest, PoppingTheLastLiveScreenOverAGoneOneReturnsToTheMainScreen) {
    LoadMain("Main", ScreenId::Store);
    engine::Object* gone = Ui().CreateSubScreen("Prefabs/Views/Sub1", 0, std::nullopt, false);
    Ui().CreateSubScreen("Prefabs/Views/Sub2", 0, std::nullopt, false);
    // The gone entry lies under the live Sub2. One step back has to drop both, taking the count
    // from 2 to 0, or the user would need a second step to reach Main.
    engine::Destroy(gone);
    h.Frame();
    hooks.clear();
    bar->icons.clear();
    Ui().BackToPreviousScreen();
    EXPECT_EQ(Ui().GetSubViewCount(), 0);
    EXPECT_EQ(hooks, std::vector<std::string>{"Main:last"});
    EXPECT_EQ(bar->icons, std::vector<TopBarImages>{TopBarImages::Home});
}

TEST_F(ScreenStackTest, ShowAndHideBlockInputForAFrame) {
    BaseView* main = LoadMain("Main", ScreenId::Home);
    int shown = 0;
    // Adds 1 only if the callback delivers this very view, so shown checks the number of calls and
    // the argument together.
    main->Show([&](BaseView* v) { shown += v == main; });
    EXPECT_FALSE(main->canvasGroup->interactable);
    h.Frame();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(main->IsVisible());
    EXPECT_TRUE(main->canvasGroup->interactable);
    int hidden = 0;
    main->Hide([&](BaseView*) { ++hidden; });
    h.Frame();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(main->GetObject()->ActiveSelf());
    EXPECT_FALSE(main->IsVisible());
    // After a hide, input stays blocked, unlike after a show, where it is back one frame later.
    EXPECT_FALSE(main->canvasGroup->interactable);
}

TEST_F(ScreenStackTest, SlidesStopWithinTwoUnitsAndTheDismissDestroys) {
    BaseView* main = LoadMain("Main", ScreenId::Home);
    engine::Object* sub = Ui().CreateSubScreen("Prefabs/Views/Sub1", 0, std::nullopt, false);
    engine::Ref<engine::Object> subRef(sub);
    auto* view = sub->GetComponent<BaseView>();
    auto* rect = engine::RectTransform::Ensure(sub);
    view->PresentModelViewController();
    EXPECT_LT(rect->anchoredPosition.y, -1500);
    h.Step(2.0);
    // The first check accepts 0 to 4 and the second cuts off what lies above 2, so together they
    // allow a stop between 0 and 2.
    EXPECT_NEAR(rect->anchoredPosition.y, 2.0f, 2.0f);
    EXPECT_LE(rect->anchoredPosition.y, 2.0f);
    view->DismissModelViewController();
    h.Step(2.0);
    EXPECT_EQ(subRef.Get(), nullptr);
    (void)main;
}

TEST_F(ScreenStackTest, ADestroyedScreensPendingCallsNeverFire) {
    BaseView* main = LoadMain("Main", ScreenId::Home);
    engine::Object* sub = Ui().CreateSubScreen("Prefabs/Views/Sub1", 0, std::nullopt, false);
    bool fired = false;
    // Due after 0.5 s while the test runs on for 1 s, so the call would show if it had outlived
    // its screen.
    sub->GetComponent<BaseView>()->Invoke("Later", 0.5, [&] { fired = true; });
    Ui().BackToPreviousScreen();
    h.Step(1.0);
    EXPECT_FALSE(fired);
    (void)main;
}
