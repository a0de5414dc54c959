/*
 * Registers the prefab of the guided tour and connects the tour to the home screen. The builder
 * creates the popup data, the bubble and the buttons, and forwards each tap to OnBoardingView. The
 * hooks set on HomeTour let the home screen name the prefab, ask whether a tour is showing, and
 * attach itself to one, which may resume a step at once.
 */
#include "account/TourPrefabs.h"

#include "home/HomeTour.h"
#include "home/HomeView.h"

#include <string>
#include <vector>

#include "account/OnBoardingView.h"
#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

namespace {
constexpr engine::Color kInk = theme::kTextOnLight;

// Derives both text keys from the step's name: "welcome" gives "Tour_welcome_Title" and
// "Tour_welcome_Description". Renaming a step therefore also changes the keys its texts are looked
// up by.
StageData Stage(const std::string& key, const std::vector<std::pair<std::string, engine::Vector2>>& steps) {
    StageData stage{key, {}};
    for (const auto& [name, position] : steps)
        stage.values.push_back({name, {"Tour_" + name + "_Title", "Tour_" + name + "_Description", position}});
    return stage;
}

// The popups of every position the tour stands at; the store stage's entry 4 is never shown.
OnBoardingModel Popups() {
    OnBoardingModel model;
    // Order counts here, both of stages and of steps. The second buyPack entry keeps
    // congratulations at index 5 and GotoHome at 6; dropping it would move both down by one.
    model.data = {
        Stage("Home", {{"welcome", {0, 200}}, {"explore", {0, -300}}}),
        Stage("Store", {{"store", {0, 400}},
                        {"claimFreeCoins", {0, 300}},
                        {"continue", {0, 400}},
                        {"buyPack", {0, 300}},
                        {"buyPack", {0, 300}},
                        {"congratulations", {0, 200}},
                        {"GotoHome", {0, 200}}}),
        Stage("Trade", {{"itsTimeToTrade", {0, 500}}}),
        Stage("Bid", {{"viewTrade", {0, 500}}, {"placeYourBid", {0, 500}}, {"confirmBid", {0, 500}}, {"awesome", {0, 200}}}),
    };
    return model;
}

// The tour over a host screen: the guide "Bubble" ("Title", "Description",
// "Tap"), the "Skip" button, and the tour's "StoreButton" and "TradeButton".
// The root takes no taps itself, so the host shows through around them.
void BuildOnBoardingView(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    auto* tour = root.AddComponent<OnBoardingView>();
    tour->model = Popups();
    // The button handlers capture this Ref and test it, so a tap that arrives after the tour is
    // gone does nothing.
    engine::Ref<OnBoardingView> self(tour);

    engine::Object* bubble = ShellLayout::Box("Bubble", &root, {0, 200}, {1200, 520});
    ShellLayout::AddImage(bubble, theme::kLight, false);
    tour->txt_Title = ShellLayout::AddText(ShellLayout::Box("Title", bubble, {0, 170}, {1100, 100}), theme::kTitle, kInk);
    tour->txt_Description =
        ShellLayout::AddText(ShellLayout::Box("Description", bubble, {0, 10}, {1100, 200}), theme::kBody, kInk);
    // One pointer serves all the buttons: each MakeButton call points it at the new button's
    // label, so the text must be set before the next button is made.
    engine::Text* label = nullptr;
    engine::Button* tap = ShellLayout::MakeButton("Tap", bubble, {0, -180}, {400, 110}, &label);
    label->text = "OK";
    tap->onClick.Add([self] {
        if (self) self->TapButtonAction();
    });
    tour->btn_Tap = tap;
    tour->go_BubbleGuide = bubble;

    engine::Button* skip = ShellLayout::MakeButton("Skip", &root, {560, 1000}, {320, 110}, &label);
    label->text = "SKIP";
    skip->onClick.Add([self] {
        if (self) self->SkipButtonAction();
    });
    tour->go_SkipButton = skip->GetObject();

    // Over the home screen's own store button.
    engine::Button* store = ShellLayout::MakeButton("StoreButton", &root, {-380, -1289}, {640, 150}, &label);
    label->text = "STORE";
    store->onClick.Add([self] {
        if (self) self->StoreButtonAction();
    });
    tour->storeButton = store;

    engine::Button* trade = ShellLayout::MakeButton("TradeButton", &root, {0, -400}, {640, 150}, &label);
    label->text = "TRADE";
    trade->onClick.Add([self] {
        if (self) self->TradeButtonAction(true);
    });
    tour->go_TradeButton = trade->GetObject();
}
}  // namespace

void RegisterTourPrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(OnBoardingView::kPrefab, BuildOnBoardingView);
    HomeTour* home = &HomeTour::Current();
    if (!home) return;
    home->prefab = OnBoardingView::kPrefab;
    // Searches the scene on each call instead of keeping a flag, so the answer stays right however
    // the tour was closed.
    home->isShown = [] { return engine::Object::FindObjectOfType<OnBoardingView>() != nullptr; };
    // Returns false when the object carries no tour component, and true once the tour is attached,
    // even if no step had to be resumed.
    home->attach = [](engine::Object& tourObject, HomeView& screen) {
        OnBoardingView* tour = tourObject.GetComponent<OnBoardingView>();
        if (!tour) return false;
        // The host and its data handler are set first, so that the step started below already has
        // them.
        tour->hostScreen = &screen;
        tour->UseDataHandler(screen.dataHandler);
        // Two positions need action on attaching. Stage 1, step 1 shows the store button, through
        // a routine that runs on the home view; stage 3, step 0 shows the bot trade. At stage 1,
        // step 0, for example, nothing more is started.
        if (tour->stageIndex == 1 && tour->stepCount == 1)
            screen.StartRoutine(tour->ShowStoreButton(false));
        else if (tour->stageIndex == 3 && tour->stepCount == 0)
            tour->ShowBotTrade();
        return true;
    };
}
