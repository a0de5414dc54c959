/*
 * Builds the first-run tour's overlay in code and connects it to the store, trade and home
 * screens. Two animation controllers and a prefab builder are registered up front; the builder
 * makes the bubble, buttons and panels, keeps references to them in the view's fields and points
 * their taps at the view's methods. The screens reach the tour through hooks, which either search
 * for the current view at the moment of the call or take it from the tour object they are handed.
 * The position (stage and step) lives in the view alone, so the hooks read or advance it there and
 * keep no state of their own.
 */
#include "account/tour/TourPrefabs.h"

#include "home/HomeTour.h"
#include "home/HomeView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "account/tour/OnBoardingView.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "store/StoreTour.h"
#include "store/StoreView.h"
#include "trade/TradeTour.h"
#include "ui/Theme.h"

namespace {
constexpr engine::Color kInk = theme::kTextOnLight;
// Shared by the store panel and the tour's tab buttons, so that the buttons sit on the panel.
constexpr float kTabRowY = 860;
constexpr float kTabWidth = ShellLayout::kScreenWidth / 4;
constexpr float kTopBarHeight = 240;
// Positions count from the middle of the screen, so half the height is the top edge; going down
// half the bar, 120, gives the bar's centre line.
constexpr float kSkipY = ShellLayout::kScreenHeight / 2 - kTopBarHeight / 2;

std::string Label(const char* key) { return LocalizationManager::Instance().GetText(key); }

// The bubble pops in forward and out backwards ("Reverse" -1); the attention pulse loops.
void RegisterAnimators() {
    auto bubble = std::make_shared<engine::AnimatorController>();
    bubble->name = "OnBoardingView";
    bubble->parameters = {{OnBoardingView::kReverse, engine::AnimatorParameterType::Float, 1.0f}};
    engine::AnimatorLayer pop;
    engine::AnimatorState in;
    in.name = OnBoardingView::kBubbleState;
    in.length = 0.3f;
    // The scale runs from 0.6 to 1: t = 0 gives 0.6, t = 0.5 gives 0.8, t = 1 gives 1. The clamp
    // keeps the bubble within that range if t falls outside 0 to 1.
    in.sample = [](engine::Object& o, float t) {
        const float k = std::clamp(t, 0.0f, 1.0f);
        if (auto* rect = engine::RectTransform::Of(&o)) rect->localScale = {0.6f + 0.4f * k, 0.6f + 0.4f * k, 1};
    };
    pop.states = {in};
    bubble->layers = {pop};
    // Ties the state's playing speed to the parameter, whose default of 1 plays forward. Without
    // this entry, setting the parameter would not turn the animation round.
    bubble->speedParameters[OnBoardingView::kBubbleState] = OnBoardingView::kReverse;
    engine::AnimatorController::Register(OnBoardingView::kBubbleAnimator, bubble);

    auto attention = std::make_shared<engine::AnimatorController>();
    attention->name = "Attention";
    engine::AnimatorLayer pulse;
    // Both states get the same pulse and differ only in name, so either name can be played on an
    // object that has this controller.
    for (const char* name : {OnBoardingView::kAttentionState, OnBoardingView::kTradeButtonLoop}) {
        engine::AnimatorState loop;
        loop.name = name;
        loop.length = 1.0f;
        loop.loop = true;
        loop.sample = [](engine::Object& o, float t) {
            // One full sine turn per unit of t: the scale is 1 at t = 0, 1.06 at 0.25, 0.94 at
            // 0.75 and 1 again at 1, so the loop restarts without a jump.
            const float k = 1.0f + 0.06f * std::sin(t * 6.2831853f);
            if (auto* rect = engine::RectTransform::Of(&o)) rect->localScale = {k, k, 1};
        };
        pulse.states.push_back(loop);
    }
    attention->layers = {pulse};
    engine::AnimatorController::Register(OnBoardingView::kAttentionAnimator, attention);
}

// A tour step, then what its caller goes on with.
engine::Routine Then(engine::Routine step, std::function<void()> done) {
    co_await std::move(step);
    if (done) done();
}

// Gives the object its own animator and loads the controller by the path it was registered under.
// Callers that must drive the animation later keep the returned pointer; the others drop it.
engine::Animator* Animate(engine::Object* o, const char* controller) {
    auto* animator = o->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = engine::Resources::Get().Load<engine::AnimatorController>(controller);
    return animator;
}

// Turns each step name into its two localization keys: "welcome" becomes "Tour_welcome_Title" and
// "Tour_welcome_Description". The keys are stored untranslated.
StageData Stage(const std::string& key, const std::vector<std::pair<std::string, engine::Vector2>>& steps) {
    StageData stage{key, {}};
    for (const auto& [name, position] : steps)
        stage.values.push_back({name, {"Tour_" + name + "_Title", "Tour_" + name + "_Description", position}});
    return stage;
}

// The popups of every position the tour stands at; the store stage's entry 4 is never shown.
OnBoardingModel Popups() {
    OnBoardingModel model;
    // Order is meaning here: the outer index is the stage minus 1 and the inner index is the step.
    // Stage 2, step 5 is "congratulations" only because "buyPack" stands twice before it; removing
    // the second one would shift the later popups by one step.
    model.data = {
        Stage("Home", {{"welcome", {0, 200}}, {"explore", {0, -300}}}),
        Stage("Store", {{"store", {0, 400}},
                        {"claimFreeCoins", {0, -960}},
                        {"continue", {0, 400}},
                        {"buyPack", {0, -760}},
                        {"buyPack", {0, -760}},
                        {"congratulations", {0, 200}},
                        {"GotoHome", {0, 200}}}),
        Stage("Trade", {{"itsTimeToTrade", {0, 500}}}),
        Stage("Bid", {{"viewTrade", {0, -250}}, {"placeYourBid", {0, -850}}, {"confirmBid", {0, -850}}, {"awesome", {0, 200}}}),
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
    // The tap handlers capture this Ref and test it on each tap, so a tap that finds it empty does
    // nothing.
    engine::Ref<OnBoardingView> self(tour);

    engine::Object* bubble = ShellLayout::Box("Bubble", &root, {0, 200}, {1200, 520});
    ShellLayout::AddImage(bubble, theme::kLight, false);
    tour->txt_Title = ShellLayout::AddText(ShellLayout::Box("Title", bubble, {0, 170}, {1100, 100}), theme::kTitle, kInk);
    tour->txt_Description =
        ShellLayout::AddText(ShellLayout::Box("Description", bubble, {0, 10}, {1100, 200}), theme::kBody, kInk);
    // One pointer serves all the labelled buttons: each MakeButton call below points it at the new
    // button's label, so the text must be set before the next button is made.
    engine::Text* label = nullptr;
    engine::Button* tap = ShellLayout::MakeButton("Tap", bubble, {0, -180}, {400, 110}, &label);
    label->text = Label("Ok");
    tap->onClick.Add([self] {
        if (self) self->TapButtonAction();
    });
    tour->btn_Tap = tap;
    tour->go_BubbleGuide = bubble;
    tour->bubbleAnimator = Animate(bubble, OnBoardingView::kBubbleAnimator);

    // In the middle of the top bar, between its two buttons: every host screen keeps that free, where
    // a place under the bar would lie over the store's header or the home screen's profile.
    engine::Button* skip = ShellLayout::MakeButton("Skip", &root, {0, kSkipY}, {320, 110}, &label);
    label->text = Label("Skip");
    skip->onClick.Add([self] {
        if (self) self->SkipButtonAction();
    });
    tour->go_SkipButton = skip->GetObject();

    // Over the home screen's own store button.
    engine::Button* store = ShellLayout::MakeButton("StoreButton", &root, {-380, -1289}, {640, 150}, &label);
    label->text = Label("STORE");
    store->onClick.Add([self] {
        if (self) self->StoreButtonAction();
    });
    tour->storeButton = store;
    tour->go_StoreButton = store->GetObject();

    engine::Button* trade = ShellLayout::MakeButton("TradeButton", &root, {0, -400}, {640, 150}, &label);
    label->text = Label("Trade");
    trade->onClick.Add([self] {
        if (self) self->TradeButtonAction(true);
    });
    tour->go_TradeButton = trade->GetObject();
    Animate(trade->GetObject(), OnBoardingView::kAttentionAnimator);

    // Over the store: a blocker on its menu, a panel on its tab row with a glow under
    // the tab being shown, and the tour's coins, packs, side-menu and home buttons.
    engine::Object* blocker = ShellLayout::Box("DisableStoreMenu", &root, {0, 1010}, {ShellLayout::kScreenWidth, 150});
    ShellLayout::AddImage(blocker, theme::kScrimLight);
    tour->go_DisableStoreMenuPanel = blocker;
    engine::Object* panel = ShellLayout::Box("StorePanel", &root, {0, kTabRowY}, {ShellLayout::kScreenWidth, 140});
    ShellLayout::AddImage(panel, theme::kScrimLight);
    // Starts under tab 0, whose centre is one and a half tab widths left of the middle. At 62
    // below the panel's centre and 14 high, it stays just inside the panel's lower edge at 70.
    engine::Object* glow = ShellLayout::Box("TabGlow", panel, {-kTabWidth * 3 / 2, -62}, {kTabWidth - 40, 14});
    ShellLayout::AddImage(glow, theme::kAccent, false);
    tour->rt_StoreTabSelectionGlow = engine::RectTransform::Of(glow);
    tour->go_StorePanel = panel;
    // Makes a tour button over one of four equal tabs, counted from 0 at the left. The centre is
    // half a tab past the tab's left edge: tab 0 lies 3/8 of the screen width left of the middle,
    // tab 2 lies 1/8 right of it.
    auto tabButton = [&](const char* name, int tab, const char* key, auto action) {
        engine::Button* b = ShellLayout::MakeButton(name, &root, {-ShellLayout::kScreenWidth / 2 + kTabWidth * (tab + 0.5f), kTabRowY},
                                                    {kTabWidth - 20, 130}, &label);
        label->text = Label(key);
        // The view and the action are captured by copy, since the handler stays in the button
        // after this helper and its locals are gone.
        b->onClick.Add([self, action] {
            if (self) action(*self);
        });
        return b;
    };
    engine::Button* coins = tabButton("CoinsButton", 2, "Coins", [](OnBoardingView& t) { t.CoinsButtonAction(true); });
    tour->go_CoinsButton = coins->GetObject();
    tour->coinsBtnAnimator = Animate(coins->GetObject(), OnBoardingView::kAttentionAnimator);
    engine::Button* packs = tabButton("PacksButton", 0, "Packs", [](OnBoardingView& t) { t.PacksButtonAction(true); });
    tour->go_PacksButton = packs->GetObject();
    tour->packsBtnAnimator = Animate(packs->GetObject(), OnBoardingView::kAttentionAnimator);
    // Over the top bar's left button, then over the side menu's first entry.
    engine::Button* menu = ShellLayout::MakeButton("SideMenuButton", &root, {-600, 1250}, {300, 150}, &label);
    label->text = Label("Menu");
    menu->onClick.Add([self] {
        if (self) self->SideMenuButtonAction(true);
    });
    tour->go_SideMenuButton = menu->GetObject();
    engine::Button* home = ShellLayout::MakeButton("HomeButton", &root, {-522, 580}, {460, 130}, &label);
    label->text = Label("Home");
    home->onClick.Add([self] {
        if (self) self->HomeButtonAction(true);
    });
    tour->go_HomeButton = home->GetObject();

    // In the trade scene: over the details header's bid button, the card to bid
    // above the composer's card list, and over the composer's send button.
    engine::Button* details = ShellLayout::MakeButton("DetailsTradeButton", &root, {0, -650}, {640, 150}, &label);
    label->text = Label("Trade");
    details->onClick.Add([self] {
        if (self) self->TradeButtonActionOnDetailsView(true);
    });
    tour->go_DetailsVeiwTradeButton = details->GetObject();
    Animate(details->GetObject(), OnBoardingView::kAttentionAnimator);
    engine::Object* card = ShellLayout::Box("CardImage", &root, {0, -330}, {300, 420});
    tour->img_Card = ShellLayout::AddImage(card, theme::kSurfaceRaised);
    // The card is a plain image box, so it needs a button component of its own to take the tap
    // that picks it.
    auto* cardButton = card->AddComponent<engine::Button>();
    cardButton->onClick.Add([self] {
        if (self) self->SelectCard();
    });
    tour->go_CardImage = card;
    Animate(card, OnBoardingView::kAttentionAnimator);
    engine::Button* bid = ShellLayout::MakeButton("BidButton", &root, {0, -1291}, {600, 110}, &label);
    label->text = Label("placeBid");
    bid->onClick.Add([self] {
        if (self) self->OnTradeBidButtonAction();
    });
    tour->go_TradeBidButton = bid->GetObject();
    Animate(bid->GetObject(), OnBoardingView::kAttentionAnimator);
}
}  // namespace

// Sets up everything the tour needs before a screen can create it. The controllers are registered
// ahead of the prefab because the builder loads them by path.
void RegisterTourPrefabs(engine::Resources& resources) {
    RegisterAnimators();
    resources.RegisterPrefab(OnBoardingView::kPrefab, BuildOnBoardingView);
    StoreTour& store = StoreTour::Current();
    store.prefab = OnBoardingView::kPrefab;
    // Searches anew on each call instead of keeping a pointer, so a hook acts on the tour that
    // exists at that moment. The hooks using it must handle a null result.
    auto view = [] { return engine::Object::FindObjectOfType<OnBoardingView>(true); };
    store.hasView = [view] { return view() != nullptr; };
    // Returns false when the object carries no tour view. The host is set first, so it is already
    // in place when AttachStore carries on with the saved step.
    store.attach = [](engine::Object& tourObject, StoreView& screen) {
        OnBoardingView* tour = tourObject.GetComponent<OnBoardingView>();
        if (!tour) return false;
        tour->hostScreen = &screen;
        tour->AttachStore(screen);
        return true;
    };
    // The callback is handed on to run after the claim step has ended; with no tour the hook
    // returns and the callback is not run.
    store.coinBundleClaimAction = [view](std::function<void()> done) {
        OnBoardingView* tour = view();
        if (!tour) return;
        tour->StartRoutine(Then(tour->CoinBundleClaimAction(), std::move(done)));
    };
    store.showClaimCoinsSuccess = [view] {
        if (OnBoardingView* tour = view()) tour->StartRoutine(tour->ShowClaimCoinsSuccess(true));
    };
    store.packItemAction = [view](std::function<void()> done) {
        OnBoardingView* tour = view();
        if (!tour) return;
        tour->StartRoutine(Then(tour->PackItemAction(), std::move(done)));
    };
    store.hideBubble = [view] {
        if (OnBoardingView* tour = view()) tour->HideBubble();
    };
    // Not a plain read: each call also moves the tour one step on. At step 3 it returns 3 and
    // leaves the tour at 4, so call it once per purchase. Without a tour it returns 0, the same
    // value as for step 0.
    store.getStepCount = [view] {
        OnBoardingView* tour = view();
        return tour ? tour->GetStepCount() : 0;
    };
    store.packPurchaseFailed = [view] {
        if (OnBoardingView* tour = view()) tour->OnPackPurchaseFailed();
    };
    store.packAnimationCompletion = [view] {
        if (OnBoardingView* tour = view()) tour->PackAnimationCompletionAction();
    };
    store.cardsAnimationCompletion = [view] {
        if (OnBoardingView* tour = view()) tour->CardsAnimationCompletionAction(false);
    };
    TradeTour& trade = TradeTour::Current();
    trade.isShown = [view] { return view() != nullptr; };
    // The step comes from the caller, not from the view. Step 0 opens the trade's details; any
    // other step goes straight on to the bid, with false where a tap on the details button passes
    // true.
    trade.resumeAtTrade = [](engine::Object& tourObject, int stepCount) {
        OnBoardingView* tour = tourObject.GetComponent<OnBoardingView>();
        if (!tour) return;
        if (stepCount == 0)
            tour->ShowTradeDetailsScreen(true);
        else
            tour->TradeButtonActionOnDetailsView(false);
    };
    HomeTour* home = &HomeTour::Current();
    if (!home) return;
    home->prefab = OnBoardingView::kPrefab;
    home->isShown = [] { return engine::Object::FindObjectOfType<OnBoardingView>() != nullptr; };
    home->attach = [](engine::Object& tourObject, HomeView& screen) {
        OnBoardingView* tour = tourObject.GetComponent<OnBoardingView>();
        if (!tour) return false;
        tour->hostScreen = &screen;
        // Must come before the position is tested: this call takes stage and step from the saved
        // record. Until then both hold their initial 0, which matches neither branch.
        tour->UseDataHandler(screen.dataHandler);
        // At stage 1, step 1 the store button is shown with false, so the step does not advance
        // again. At stage 3, step 0 the bot's trade is shown. Other positions start nothing here,
        // yet the hook still returns true because the tour was attached.
        if (tour->stageIndex == 1 && tour->stepCount == 1)
            screen.StartRoutine(tour->ShowStoreButton(false));
        else if (tour->stageIndex == 3 && tour->stepCount == 0)
            tour->ShowBotTrade();
        return true;
    };
}
