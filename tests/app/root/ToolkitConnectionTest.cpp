/*
 * Checks that toolkit widgets reach the app's sounds, texts, user state and alerts. Each test
 * first brings the app to the login scene or to the home screen, then builds the widgets by hand
 * and drives them with direct calls. The results are read from a recording audio device, from the
 * widgets and from the alert controller. The screen density, the frame rate and the audio device
 * are shared by the whole process, so TearDown puts them back.
 */
#include <memory>

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/startup/StartupFixture.h"
#include "engine/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/PlayerPrefs.h"
#include "platform/text/Text.h"
#include "ui/DragThresoldUtil.h"
#include "ui/PageScroll.h"
#include "ui/ScrollSizeFitter.h"
#include "ui/TabBarAnimationHandler.h"
#include "ui/ToolkitShell.h"

namespace {

// The toolkit's widgets in the app as it starts for real: nothing here assigns
// the toolkit's hooks, so every effect below goes through the start-up's connection.
class ToolkitConnectionTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        engine::AudioDevice::Set(audio);
        // Switches sound on explicitly, so the counts don't depend on a stored or default setting.
        platform::PlayerPrefs::SetInt("Sound", 1);
    }
    void TearDown() override {
        engine::Screen::dpi = 0;
        engine::Application::targetFrameRate = -1;
        engine::AudioDevice::Set(nullptr);
        // The base fixture is taken down last, after the shared settings have been reset.
        StartupTest::TearDown();
    }
    // Builds n toggles and n views. The two lists go together by index, so both are filled in the
    // same pass. The frame at the end lets the new components start before a test selects a tab.
    TabBarAnimationHandler* MakeTabs(int n) {
        engine::Object* canvas = engine::Object::Create("TabCanvas");
        engine::RectTransform::Ensure(canvas);
        canvas->AddComponent<engine::Canvas>();
        auto* handler = engine::Object::Create("Tabs", canvas)->AddComponent<TabBarAnimationHandler>();
        for (int i = 0; i < n; ++i) {
            engine::Object* t = engine::Object::Create("Tab" + std::to_string(i), handler->GetObject());
            engine::RectTransform::Ensure(t);
            handler->tabs.push_back(t->AddComponent<engine::Toggle>());
            handler->tabViews.push_back(
                engine::RectTransform::Ensure(engine::Object::Create("View" + std::to_string(i), handler->GetObject())));
        }
        h.Frame();
        return handler;
    }
    static void Open(TabBarAnimationHandler* tabs, int index) {
        // Turns the toggle on without its change event, so the selection comes from the direct
        // call that follows and not from a listener as well.
        tabs->tabs[index]->SetIsOnWithoutNotify(true);
        tabs->SelectTab(index);
    }
    // On the login route, settled in the login scene: a guest.
    bool AtLogin() {
        if (!Started()) return false;
        // Being in the login scene isn't enough: widgets made while the switch is still running
        // could be lost with the old scene.
        return Await([&] { return ActiveIs(SceneType::LoginScene) && !Root()->sceneController->IsSwitching(); });
    }
    // The fixture keeps its own share of the device, so the plays can be counted here while the
    // engine uses it.
    std::shared_ptr<engine::RecordingAudioDevice> audio = std::make_shared<engine::RecordingAudioDevice>();
};

TEST_F(ToolkitConnectionTest, TabSoundsTextsAndTheGuestAlertComeFromTheShell) {
    ASSERT_TRUE(AtLogin());
    TabBarAnimationHandler* tabs = MakeTabs(7);
    Open(tabs, 0);
    Open(tabs, 1);
    // Two tabs were opened, but this sound is expected just once.
    EXPECT_EQ(audio->PlayCount("generic_tab_2"), 1);

    // The toggles here are set by hand, so the old tab is switched off before the next one is
    // tried.
    tabs->tabs[1]->SetIsOnWithoutNotify(false);
    Open(tabs, 5);
    // Tab 5 is reserved for registered users. A guest stays on tab 1 and gets the alert checked
    // below.
    EXPECT_EQ(tabs->currentTab, 1);
    h.Frame();
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(ui && ui->alertViewController);
    AlertView* alert = ui->alertViewController->CurrentAlertView();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Model()->path, "Prefabs/Alerts/OnboardigAlertView");
    const std::string title = platform::Text::ToUpper(LocalizationManager::Instance().GetText("Warning"));
    EXPECT_EQ(alert->Model()->title, title);
    EXPECT_EQ(alert->Model()->description,
              platform::Text::ToUpper(LocalizationManager::Instance().GetText("OnlyRegisteredUsers")));
    EXPECT_FALSE(alert->Model()->description.ends_with("..")) << "one full stop";
    // This is what the description would be if the text key itself, in capitals and with a full
    // stop, had been shown in place of the translation.
    EXPECT_NE(alert->Model()->description, "ONLYREGISTEREDUSERS.");
}

TEST_F(ToolkitConnectionTest, ARegisteredUserGetsTheReservedTabs) {
    ASSERT_NE(SignedInAtHome(), nullptr);
    TabBarAnimationHandler* tabs = MakeTabs(7);
    Open(tabs, 0);
    // The same step that is refused to a guest in the test above; only the signed-in user differs.
    Open(tabs, 5);
    EXPECT_EQ(tabs->currentTab, 5);
}

TEST_F(ToolkitConnectionTest, TheDragThresholdFollowsTheScreenAndAsksForSixtyFrames) {
    ASSERT_TRUE(AtLogin());
    // Density and starting threshold are set before the component is made, because it works out
    // its result from them when it starts. At 480 dpi the threshold of 10 becomes 30.
    engine::Screen::dpi = 480;
    engine::EventSystem* events = engine::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    events->dragThreshold = 10;
    engine::Object::Create("DragUtil")->AddComponent<DragThresoldUtil>();
    h.Frame();
    EXPECT_FLOAT_EQ(events->dragThreshold, 30);
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
}

TEST_F(ToolkitConnectionTest, TheSoundSwitchSilencesTheToolkit) {
    ASSERT_TRUE(AtLogin());
    // Overrides the setting made in SetUp. The steps that follow are those that play the sound
    // once in the first test, so a count of 0 is due to the switch.
    platform::PlayerPrefs::SetInt("Sound", 0);
    TabBarAnimationHandler* tabs = MakeTabs(3);
    Open(tabs, 0);
    Open(tabs, 1);
    EXPECT_EQ(audio->PlayCount("generic_tab_2"), 0);
}

TEST_F(ToolkitConnectionTest, SwipesAndTheCarouselPlayTheirSounds) {
    ASSERT_TRUE(AtLogin());
    engine::Object* canvas = engine::Object::Create("WidgetCanvas");
    engine::RectTransform::Ensure(canvas);
    canvas->AddComponent<engine::Canvas>();
    engine::Object* pagerObject = engine::Object::Create("Pager", canvas);
    engine::RectTransform::Ensure(pagerObject);
    auto* pager = pagerObject->AddComponent<PageScroll>();
    pager->panel = engine::RectTransform::Ensure(engine::Object::Create("Panel", pagerObject));
    pager->count = 2;
    engine::Object* carousel = engine::Object::Create("Carousel", canvas);
    engine::RectTransform::Ensure(carousel);
    auto* fitter = carousel->AddComponent<ScrollSizeFitter>();
    engine::Object* item = engine::Object::Create("spain", carousel);
    engine::RectTransform::Ensure(item);
    // Lets the pager and the fitter start before they are driven by hand.
    h.Frame();

    engine::PointerEventData e;
    pager->OnBeginDrag(e);
    // The drag ends where it began, with the same untouched event data, and still counts as one
    // swipe.
    pager->OnEndDrag(e);
    fitter->CenterToItem(item);
    EXPECT_EQ(audio->PlayCount("generic_swipe"), 1);
    EXPECT_EQ(audio->PlayCount("sfx_scroll"), 1);
}

}  // namespace
