/*
 * Checks how a screen changes between its regular and its VIP look, and how transition overlays
 * report back to a screen. The fixture builds one LoadingView with four child graphics and leaves
 * the image lists empty, so a test can choose whether a fade has anything to work on. The first
 * h.Frame() in a test lets the view start, which is why flags and lists are set before it. The
 * last two tests drive a transition by hand and watch the callbacks it gives.
 */
#include "app/screens/BaseView.h"
#include "app/screens/LevelLoader.h"
#include "app/screens/NavigationController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TransitionAnimation.h"
#include "app/screens/VeltraBase.h"
#include "engine/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ShellFixture.h"

namespace {
class LoadingView : public VeltraBase {
public:
    // Counts the calls, so that a test can tell one completion from a repeated one.
    int completed = 0;
    void LoadingAnimationCompleted() override { ++completed; }
};
}  // namespace

class ScreenLookTest : public ShellTest {
protected:
    LoadingView* view = nullptr;
    engine::Image* vip = nullptr;
    engine::Image* regular = nullptr;
    engine::Text* label = nullptr;
    engine::Image* swapped = nullptr;
    std::shared_ptr<engine::Sprite> vipSprite = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> regularSprite = std::make_shared<engine::Sprite>();

    void SetUp() override {
        ShellTest::SetUp();
        // Lives until SetUp returns, so the view and its lists are complete before the scope
        // closes.
        engine::Engine::ActivationScope scope;
        engine::Object* root = engine::Object::Create("Screen", h.Find("Canvas/MainCanvas"));
        view = root->AddComponent<LoadingView>();
        vip = engine::Object::Create("Vip", root)->AddComponent<engine::Image>();
        regular = engine::Object::Create("Regular", root)->AddComponent<engine::Image>();
        label = engine::Object::Create("Label", root)->AddComponent<engine::Text>();
        swapped = engine::Object::Create("Swapped", root)->AddComponent<engine::Image>();
        view->vipText = {label};
        view->replaceImages = {swapped};
        view->vipTextures = {vipSprite};
        view->regularTextures = {regularSprite};
    }
};

TEST_F(ScreenLookTest, TheStartTakesTheVIPFlagWithoutAFade) {
    // Set before the first frame because the view reads the flag when it starts. One frame later
    // the alphas are already 1 and 0, so no fade has run.
    ShellRoot::Current().isVIPEnabled = [] { return true; };
    view->vipImages = {vip};
    view->regularImages = {regular};
    h.Frame();
    EXPECT_TRUE(view->isVIPEnabled);
    EXPECT_FLOAT_EQ(vip->color.a, 1.0f);
    EXPECT_FLOAT_EQ(regular->color.a, 0.0f);
    EXPECT_EQ(label->color, view->vipColor);
    EXPECT_EQ(swapped->sprite, vipSprite);
}

TEST_F(ScreenLookTest, EmptyImageListsChangeOnlyFlagTextsAndSprites) {
    h.Frame();
    // With no images to fade, this call still has to set the flag, the label colour and the sprite
    // at once; no frame passes before the checks.
    view->ConvertToVIP(true, true);
    EXPECT_TRUE(view->isVIPEnabled);
    EXPECT_EQ(label->color, view->vipColor);
    EXPECT_EQ(swapped->sprite, vipSprite);
    view->ConvertToVIP(false, false);
    EXPECT_EQ(label->color, view->regColor);
    EXPECT_EQ(swapped->sprite, regularSprite);
}

TEST_F(ScreenLookTest, TheFadeRunsFromTheRegularLookOverOneOverSpeedSeconds) {
    view->vipImages = {vip};
    view->regularImages = {regular};
    h.Frame();
    view->ConvertToVIP(true, true);
    EXPECT_FLOAT_EQ(vip->color.a, 0.0f);
    EXPECT_FLOAT_EQ(regular->color.a, 1.0f);
    // Half the change after 2.5 s means a 5 s fade, a speed of 0.2 per second. The next step
    // reaches 5.1 s, just past the end, so the alphas are then compared with GE and LE rather than
    // for equality.
    h.Step(2.5);
    EXPECT_NEAR(vip->color.a, 0.5f, 0.02f);
    EXPECT_NEAR(regular->color.a, 0.5f, 0.02f);
    h.Step(2.6);
    EXPECT_GE(vip->color.a, 1.0f);
    EXPECT_LE(regular->color.a, 0.0f);
    float settled = vip->color.a;
    // The fade must have stopped: half a second more would add 0.1 to the alpha if it were still
    // running.
    h.Step(0.5);
    EXPECT_FLOAT_EQ(vip->color.a, settled);
}

TEST_F(ScreenLookTest, TheStacksOwnOverlayRunsUntilItsAnimationCompletes) {
    NavigationController& stack = *Ui().UINatigationController();
    // The end of the overlay is reported to the stack's current view, so the test puts its own
    // view there to count the call.
    stack.currentView = view;
    EXPECT_FALSE(stack.IsTransitionRunning());
    stack.LoadTransitionAnimation();
    ASSERT_NE(stack.transitionAnimation.Get(), nullptr);
    EXPECT_TRUE(stack.IsTransitionRunning());
    h.Step(1.0);
    stack.transitionAnimation->TriggerEnd();
    ASSERT_TRUE(h.RunUntil([&] { return !stack.IsTransitionRunning(); }, 3.0));
    EXPECT_EQ(view->completed, 1);
    EXPECT_GE(audio->PlayCount("screen_Transition"), 1);
}

TEST_F(ScreenLookTest, ALoopThatBeginsBeforeTheLoadStillLetsTheTargetActivate) {
    int finished = 0;
    controller->OnSceneTransitionFinished.Add([&] { ++finished; });
    h.Engine().GetResources().RegisterPrefab("Prefabs/Views/HomePanel", [](engine::Object& root) {
        root.AddComponent<LoadingView>();
    });
    controller->SwitchScene(SceneType::HomeScene);
    // The animation reaches its loop in the loader's first frame, before its load has started.
    ASSERT_TRUE(h.RunUntil([] { return engine::Object::FindObjectOfType<LevelLoader>() != nullptr; }, 1.0));
    engine::Object::FindObjectOfType<LevelLoader>()->vraskAnimator->OnStartLoopAnimation();
    ASSERT_TRUE(h.RunUntil([&] { return Ui().CurrentView() != nullptr; }, 3.0));
    // Called once the new view exists; the transition must then finish and raise its event.
    ShellRoot::GetSceneHandler()->OnSceneLoaded();
    ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 3.0));
}
