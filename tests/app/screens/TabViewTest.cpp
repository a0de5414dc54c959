/*
 * Tests a tab view that moves between pages by sliding a wide strip sideways. Initialize sets the
 * current tab and OnToggleAction starts the slide, which heads for the current tab and not for the
 * page passed in. The strip's x tells the position: 0 for tab 0, -600 for tab 1 and -1200 for tab
 * 2. All tests but the first step 0.2 s before they act, so that the selection made at the start
 * has settled.
 */
#include "app/screens/TabView.h"

#include <memory>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "app/sound/PlaySoundManager.h"
#include "app/root/ShellRoot.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace uitest {
namespace {

// A 3-tab view: pages 600 wide on a strip, toggles wired to slide to their page.
class TabViewTest : public UiTest {
protected:
    void SetUp() override {
        Object* canvas = MakeCanvas("Canvas");
        Object* screen = MakeRect("Tabs", canvas, {0, 0}, {600, 600})->GetObject();
        strip = MakeRect("Strip", screen, {0, 0}, {1800, 500});
        // Anchored and pivoted at its left edge, the strip shows page 0 at x = 0, and each -600
        // brings the next page into view. Another pivot would shift these numbers.
        strip->anchorMin = strip->anchorMax = strip->pivot = {0, 0.5f};
        auto* group = screen->AddComponent<engine::ToggleGroup>();
        view = screen->AddComponent<TabViewController>();
        view->tabViewPanel = strip;
        view->tabViewWidth = 600;
        for (int i = 0; i < 3; ++i) {
            pages.push_back(MakeRect("Page" + std::to_string(i), strip->GetObject(), {600.0f * static_cast<float>(i), 0}, {600, 500})->GetObject());
            auto* t = MakeImage("Tab" + std::to_string(i), screen, {-200.0f + 200.0f * static_cast<float>(i), -280}, {150, 40})
                          ->GetObject()
                          ->AddComponent<engine::Toggle>();
            t->SetGroup(group);
            Object* page = pages.back();
            t->onValueChanged.Add([this, page](bool on) {
                // Counts changes to on and to off, while only a toggle that comes on starts a
                // slide; the one that the group switches off must not.
                ++events;
                if (on) view->OnToggleAction(page);
            });
            view->tabs.push_back(t);
            view->tabViews.push_back(page);
        }
    }
    float X() const { return strip->anchoredPosition.x; }
    TabViewController* view = nullptr;
    RectTransform* strip = nullptr;
    std::vector<Object*> pages;
    int events = 0;
};

TEST_F(TabViewTest, StartSelectsTheCurrentTab) {
    h.Frame();
    EXPECT_TRUE(view->tabs[0]->IsOn());
    EXPECT_GE(events, 1);
}

TEST_F(TabViewTest, SelectTabOutOfRangeOrAlreadyOnDoesNothing) {
    h.Step(0.2);
    int before = events;
    // Valid indices are 0 to 2, so 3 is the first one past the end.
    view->SelectTab(3);
    view->SelectTab(7);
    view->SelectTab(0);  // already on
    EXPECT_EQ(events, before);
    view->SelectTab(1);
    EXPECT_TRUE(view->tabs[1]->IsOn());
    EXPECT_GT(events, before);
}

TEST_F(TabViewTest, SlideEndsExactlyOnTheCurrentTabWhateverTheFrameTimes) {
    h.Step(0.2);
    for (double frame : {1.0 / 60, 1.0 / 24, 0.1, 0.013}) {
        // Put back for each frame time, since the run before left the strip at the target.
        strip->anchoredPosition.x = 0;
        view->Initialize(2);
        view->OnToggleAction(pages[2]);
        h.Step(2.0, frame);
        // The exact comparison requires the slide to end on -2 * 600 itself; one that only came
        // near would fail.
        EXPECT_EQ(X(), -1200.0f) << frame;
    }
}

TEST_F(TabViewTest, SlideEasesTowardsTheTargetWithoutOvershooting) {
    h.Step(0.2);
    view->Initialize(1);
    view->OnToggleAction(pages[1]);
    // The first step happens at once, with this frame's time: x moves 600 * (1/60 * 8).
    EXPECT_NEAR(X(), -600.0f * 8.0f / 60.0f, 0.01f);
    float prev = X();
    for (int i = 0; i < 30; ++i) {
        h.Frame();
        // x may only fall, with 1e-4 allowed for rounding, and must not pass the target.
        EXPECT_LE(X(), prev + 1e-4f);
        EXPECT_GE(X(), -600.0f);
        prev = X();
    }
}

TEST_F(TabViewTest, PreviousPageStaysVisibleUntilTheSlideEnds) {
    h.Step(0.2);
    // Page 0 is on screen; the strip is over tab 2 and slides back to tab 0.
    strip->anchoredPosition.x = -1200;
    view->Initialize(0);
    // Page 2 is passed while the current tab is 0. The position follows the current tab, so the
    // strip ends at 0; visibility follows the argument, so page 0 is hidden at the end and page 2
    // remains.
    view->OnToggleAction(pages[2]);
    h.Frame();
    EXPECT_TRUE(pages[0]->ActiveSelf());
    EXPECT_LT(X(), -2);
    ASSERT_TRUE(h.RunUntil([&] { return !pages[0]->ActiveSelf(); }, 3.0));
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(view->previousSelectedTabView.Get(), pages[2]);
    EXPECT_TRUE(pages[2]->ActiveSelf());
}

TEST_F(TabViewTest, TheEndFollowsATabChangedDuringTheSlide) {
    h.Step(0.2);
    view->Initialize(1);
    view->OnToggleAction(pages[1]);
    h.Step(0.1);
    // The running slide takes up the new tab, so no second OnToggleAction is needed to reach
    // -1200.
    view->Initialize(2);  // the current tab moves on mid-slide
    h.Step(2.0);
    EXPECT_EQ(X(), -1200.0f);
}

TEST_F(TabViewTest, OnToggleActionDoesNotChangeTheCurrentTab) {
    h.Step(0.2);
    view->OnToggleAction(pages[2]);
    EXPECT_EQ(view->currentTab, 0);
    h.Step(1.0);
    EXPECT_EQ(X(), 0.0f);
}

TEST_F(TabViewTest, ATabTapPlaysTheTapSoundAndSlides) {
    auto device = std::make_shared<engine::RecordingAudioDevice>();
    engine::AudioDevice::Set(device);
    PlaySoundManager sounds;
    sounds.commonAudioSource = Object::Create("Sound")->AddComponent<engine::AudioSource>();
    sounds.button_tap = engine::AudioClip::Create("button_tap", 0.1f);
    ShellRoot::Current().soundManager = [&sounds] { return &sounds; };
    h.Step(0.2);
    // Taken before the tap, so that a sound played during the start does not matter.
    int before = device->PlayCount("button_tap");
    // The resource's wiring: the tab's toggle moves the current tab, then slides.
    view->tabs[1]->onValueChanged.Add([this](bool on) {
        if (on) view->Initialize(1);
    });
    ui.Tap("Canvas/Tabs/Tab1");
    EXPECT_EQ(device->PlayCount("button_tap"), before + 1);
    h.Step(2.0);
    EXPECT_TRUE(view->tabs[1]->IsOn());
    // The hook refers to the local sounds, so it is cleared before that object goes out of scope.
    ShellRoot::Reset();
}

TEST_F(TabViewTest, DestroyedScreenStopsItsSlide) {
    h.Step(0.2);
    view->Initialize(1);
    view->OnToggleAction(pages[1]);
    // Destroys only the component, which leaves the strip readable. Its x must still be above -598
    // a second later, so the slide stopped before its end.
    engine::Destroy(view);
    h.Step(1.0);
    EXPECT_GT(X(), -600.0f + 2);
}

}  // namespace
}  // namespace uitest
