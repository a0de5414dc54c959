/*
 * Drives the tour as a position of stage and step, held in stageIndex and stepCount and copied to
 * the user record and the server. UseDataHandler reads it; a button action notes the old position,
 * moves on and calls SaveStep, whose callback brings the next popup or scene, while a failed save
 * returns through OfferRetry. Popups and bubble animations are coroutines that reach the tour
 * through a weak handle. Skipping is a chain of requests that must keep its order: SkipTour
 * fetches the record, OnSkipRecord sends the end of the tour, and FinishSkip restores input and
 * chooses the screen.
 */
#include "account/tour/OnBoardingView.h"

#include <memory>

#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/BaseView.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/SpinnerHold.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/HomeMiddleInfiniteScroll.h"
#include "home/HomeView.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"
#include "platform/PlayerPrefs.h"
#include "platform/json/Json.h"
#include "platform/text/Text.h"
#include "trade/HomeTradeViewController.h"
#include "trade/TradeCell.h"

namespace {
void Tap() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}
std::string Text(const std::string& key) { return LocalizationManager::Instance().GetText(key); }
void SetActive(const engine::Ref<engine::Object>& ref, bool active) {
    if (engine::Object* o = ref.Get()) o->SetActive(active);
}
// A null view, or one without a canvas group, is passed over, so Host's result can be handed in
// untested.
void SetInputEnabled(BaseView* view, bool enabled) {
    if (engine::CanvasGroup* group = view ? view->canvasGroup.Get() : nullptr) group->interactable = enabled;
}
// Through the same switch as the top bar's, so the tour leaves a scene the way a tap on the bar does.
void SwitchScene(SceneType scene) { ShellRoot::SwitchScene(scene); }
std::string SourceSent(const UserDetailsResponseModel& record) { return DataHandler::TourSource(&record); }

// The sequences below may run on another component (the home screen runs the
// store-button step), so they hold the tour by a weak handle and check it
// after every wait.
engine::Routine StepOut(engine::Ref<OnBoardingView> view, bool disableBubble) {
    if (OnBoardingView* tour = view.Get())
        if (engine::Animator* bubble = tour->bubbleAnimator.Get()) {
            // The bubble leaves by its entry animation run backwards: Popup plays the state from 0
            // with a factor of 1, this plays it from its end with -1.
            bubble->SetFloat(OnBoardingView::kReverse, -1);
            bubble->speed = 1;
            bubble->Play(OnBoardingView::kBubbleState, 0, 1);
        }
    // With disableBubble the routine switches the bubble off itself after the wait. Otherwise the
    // bubble object stays active and the caller has to hide it.
    co_await engine::Wait(disableBubble ? OnBoardingView::kStepOutHideSeconds : OnBoardingView::kStepOutSeconds);
    if (OnBoardingView* tour = view.Get(); tour && disableBubble) SetActive(tour->go_BubbleGuide, false);
}

engine::Routine Popup(engine::Ref<OnBoardingView> view, int32_t stage, int32_t step, double wait) {
    if (wait > 0) co_await engine::Wait(wait);
    OnBoardingView* tour = view.Get();
    // Before the first stage there is nothing to show or skip.
    if (!tour || stage < 1) co_return;
    SetActive(tour->go_BubbleGuide, true);
    SetActive(tour->go_SkipButton, true);
    if (engine::Animator* bubble = tour->bubbleAnimator.Get()) {
        bubble->SetFloat(OnBoardingView::kReverse, 1);
        // Starting at time 0 replays the entry for each popup, even if the state was left at its
        // end by the one before.
        bubble->Play(OnBoardingView::kBubbleState, 0, 0);
    }
    if (const PopUpDataModel* popup = tour->model.Find(stage, step)) {
        if (engine::Text* title = tour->txt_Title.Get()) title->text = Text(popup->title);
        if (engine::Text* text = tour->txt_Description.Get()) text->text = Text(popup->description);
        if (engine::Object* bubble = tour->go_BubbleGuide.Get())
            engine::RectTransform::Ensure(bubble)->anchoredPosition = popup->popUpPostion;
    }
    // The bubble's button acts only at the welcome and at the tour's end; elsewhere it is not shown.
    if (engine::Button* tap = tour->btn_Tap.Get()) {
        tap->interactable = true;
        tap->GetObject()->SetActive(OnBoardingView::BubbleButtonActs(stage, step));
    }
}

engine::Routine Welcome(engine::Ref<OnBoardingView> view) {
    co_await engine::Wait(OnBoardingView::kWelcomeDelay);
    OnBoardingView* tour = view.Get();
    // A tour resumed further on gets no welcome. Stage 0 passes this test as well, but Popup then
    // returns without showing anything, so only 1/0 displays the bubble.
    if (tour && tour->stageIndex <= 1 && tour->stepCount == 0)
        tour->StartRoutine(tour->SetPopupData(tour->stageIndex, 0, 0));
}

// With advance, after the welcome tap, 1/0 becomes 1/1 and the bubble is played out. Without it
// the position stays and only the store button is brought back.
engine::Routine StoreButtonSequence(engine::Ref<OnBoardingView> view, bool advance) {
    if (!view) co_return;
    if (advance) {
        ++view->stepCount;
        co_await StepOut(view, false);
    }
    OnBoardingView* tour = view.Get();
    if (!tour) co_return;
    SetActive(tour->go_BubbleGuide, false);
    SetActive(tour->go_SkipButton, false);
    co_await engine::Wait(1);
    // Fetched again because the pointer taken before the wait may belong to a tour that has since
    // been destroyed.
    tour = view.Get();
    if (!tour || !tour->dataHandler) co_return;
    // Saved or not, the store button comes: its own tap saves the next position.
    tour->dataHandler->UpdateUserDetailsToServer(0, tour->stageIndex, tour->stepCount, true, [view](bool) {
        OnBoardingView* saved = view.Get();
        if (!saved) return;
        saved->StartRoutine(saved->SetPopupData(saved->stageIndex, saved->stepCount, 0));
        if (engine::Button* store = saved->storeButton.Get()) {
            store->interactable = true;
            store->GetObject()->SetActive(true);
        }
    });
}

// Leaves for the store through the top bar's right button, as a tap on it would.
engine::Routine LoadStoreView(engine::Ref<OnBoardingView> view) {
    // The store button goes before the animation starts, so it cannot be tapped while the bubble
    // is leaving.
    if (OnBoardingView* tour = view.Get())
        if (engine::Button* store = tour->storeButton.Get()) store->GetObject()->SetActive(false);
    co_await StepOut(view, false);
    OnBoardingView* tour = view.Get();
    if (!tour) co_return;
    SetActive(tour->go_BubbleGuide, false);
    SetActive(tour->go_SkipButton, false);
    if (TopPanel* bar = TopPanel::Registered()) bar->RightButtonAction();
    engine::Destroy(tour->GetObject());
}

engine::Routine LoadTradeDetailsScreen(engine::Ref<OnBoardingView> view, bool stepOut) {
    if (stepOut) co_await StepOut(view, false);
    OnBoardingView* tour = view.Get();
    if (!tour) co_return;
    SetActive(tour->go_BubbleGuide, false);
    SetActive(tour->go_SkipButton, false);
    engine::Destroy(tour->GetObject());
    SwitchScene(SceneType::TradeScene);
}
}  // namespace

// Stages count from 1 and steps from 0, so 2/3 reads data[1].values[3]. Anything outside the
// tables gives null. The pointer refers into the model itself and is valid only as long as its
// lists are not changed.
const PopUpDataModel* OnBoardingModel::Find(int32_t stage, int32_t step) const {
    if (stage < 1 || step < 0 || static_cast<size_t>(stage) > data.size()) return nullptr;
    const auto& steps = data[static_cast<size_t>(stage - 1)].values;
    return static_cast<size_t>(step) < steps.size() ? &steps[static_cast<size_t>(step)].dataModel : nullptr;
}

// Turns a position into the label sent with the skip event. Steps 3 and 4 of the store stage share
// one label, because step 4 only marks that the bought pack has been opened.
std::string OnBoardingView::PositionName(int32_t stage, int32_t step) {
    switch (stage) {
        case 1: return step == 0 ? "welcome" : "explore";
        case 2:
            switch (step) {
                case 0: return "store";
                case 1: return "claimFreeCoins";
                case 2: return "continue";
                case 3:
                case 4: return "buyPack";
                case 5: return "congratulations";
                default: return "GotoHome";
            }
        case 3: return "itsTimeToTrade";
        case 4:
            switch (step) {
                case 0: return "viewTrade";
                case 1: return "placeYourBid";
                case 2: return "confirmBid";
                case 3: return "awesome";
                default: return "";
            }
        default: return "";
    }
}

void OnBoardingView::Awake() {
    if (engine::Button* tap = btn_Tap.Get()) tap->interactable = false;
    if (engine::Animator* packs = packsBtnAnimator.Get()) packs->SetEnabled(false);
    // The tour starts with its parts hidden; each step then shows the ones it needs, so a resumed
    // tour does not display leftovers of earlier steps.
    for (const auto* hidden : {&go_BubbleGuide, &go_SkipButton, &go_TradeButton, &go_StorePanel, &go_StoreButton,
                               &go_CoinsButton, &go_PacksButton, &go_SideMenuButton, &go_HomeButton,
                               &go_DetailsVeiwTradeButton, &go_CardImage, &go_TradeBidButton, &go_DisableStoreMenuPanel})
        SetActive(*hidden, false);
    if (engine::Button* store = storeButton.Get()) store->GetObject()->SetActive(false);
    SharedRoot* root = RootAccess::Root();
    // Kept for the trade steps, which ask this holder for its root before they turn to the current
    // one.
    gameManager = RootAccess::Held();
    UseDataHandler(root ? root->dataHandler : nullptr);
}

void OnBoardingView::UseDataHandler(std::shared_ptr<DataHandler> holder) {
    dataHandler = std::move(holder);
    // Cleared first, so that a holder without a user record does not leave the details of the
    // former one behind. In that case stageIndex and stepCount keep their values.
    userDetails.reset();
    if (dataHandler && dataHandler->userDataModel) {
        userDetails = dataHandler->userDataModel;
        stageIndex = userDetails->on_boarding_stage;
        stepCount = userDetails->on_boarding_step_count;
    }
}

void OnBoardingView::Start() { StartRoutine(Welcome(engine::Ref<OnBoardingView>(this))); }

engine::Routine OnBoardingView::SetPopupData(int32_t stage, int32_t stepValue, double _WaitTime) {
    return Popup(engine::Ref<OnBoardingView>(this), stage, stepValue, _WaitTime);
}

engine::Routine OnBoardingView::PlayStepOutAnimation(bool disableBubble) {
    return StepOut(engine::Ref<OnBoardingView>(this), disableBubble);
}

engine::Routine OnBoardingView::ShowStoreButton(bool isStepEndAnimationsRequired) {
    return StoreButtonSequence(engine::Ref<OnBoardingView>(this), isStepEndAnimationsRequired);
}

// Writes the position to the shared record in memory and sends nothing. SaveStep is what tells the
// server, so most moves between screens need both.
void OnBoardingView::UpdateLoacalUserDetails() {
    if (!dataHandler || !dataHandler->userDataModel) return;
    dataHandler->userDataModel->on_boarding_stage = stageIndex;
    dataHandler->userDataModel->on_boarding_step_count = stepCount;
}

void OnBoardingView::FireAnalytics(int32_t stage, int32_t step) {
    AnalyticsManager::FireAnalyticsEvent("SkipTour", {{"Position", PositionName(stage, step)}});
}

void OnBoardingView::HideBubble() {
    SetActive(go_BubbleGuide, false);
    SetActive(go_SkipButton, false);
}

// Sends stageIndex and stepCount as they stand, so the caller moves the position first and passes
// the old one in before. If before is left out, a failure simply offers the present position
// again. Without a data handler neither onSaved nor the retry runs.
void OnBoardingView::SaveStep(int32_t onBoarding, std::function<void()> onSaved, std::optional<Position> before,
                              engine::Ref<engine::Object> control) {
    if (!dataHandler) return;
    engine::Ref<OnBoardingView> self(this);
    // Worked out now and not in the callback, by which time the position could have moved.
    const Position here = before.value_or(Here());
    dataHandler->UpdateUserDetailsToServer(
        onBoarding, stageIndex, stepCount, true, [self, here, control, onSaved = std::move(onSaved)](bool ok) {
            if (!self) return;
            if (!ok) return self->OfferRetry(here, control);
            if (onSaved) onSaved();
        });
}

// Undoes a move whose save failed. After a store tap from 1/1 to 2/0, the position, the local
// record and the popup all go back to 1/1, and the tapped control returns so the step can be tried
// again. An empty control handle only leaves out that last part.
void OnBoardingView::OfferRetry(Position before, engine::Ref<engine::Object> control) {
    stageIndex = before.stage;
    stepCount = before.step;
    UpdateLoacalUserDetails();
    StartRoutine(SetPopupData(stageIndex, stepCount, 0));
    if (engine::Object* again = control.Get()) {
        again->SetActive(true);
        // Showing the control is not enough: StoreButtonAction also makes its button
        // non-interactable, and it ignores taps in that state.
        if (auto* button = again->GetComponent<engine::Button>()) button->interactable = true;
    }
}

bool OnBoardingView::BubbleButtonActs(int32_t stage, int32_t step) {
    // The end's popup is 4/3; its tap comes at 4/4, once the final save went through.
    return (stage == 1 && step == 0) || (stage == 4 && step >= 3);
}

void OnBoardingView::TapButtonAction() {
    Tap();
    if (stageIndex == 1 && stepCount == 0) {
        AnalyticsManager::FirePage("TUTORIAL_WELCOME");
        // StoreButtonSequence raises stepCount, so a second tap must not start it again. Popup
        // makes the button interactable once more for the next bubble.
        if (engine::Button* tap = btn_Tap.Get()) tap->interactable = false;
        StartRoutine(ShowStoreButton(true));
    } else if (stageIndex == 4 && stepCount == 4) {
        // Position 4/4 exists only after OnFinishOnBoarding, so a tap on the bubble before the
        // final save has succeeded does not leave the tour.
        AnalyticsManager::FirePage("TUTORIAL_COMPLETED");
        HideBubble();
        SwitchScene(SceneType::HomeScene);
        engine::Destroy(GetObject());
    }
}

void OnBoardingView::StoreButtonAction() {
    Tap();
    engine::Button* store = storeButton.Get();
    // The button's own state serves as the guard against a double tap, which would otherwise raise
    // the stage twice.
    if (!store || !store->interactable) return;
    store->interactable = false;
    AnalyticsManager::FirePage("TUTORIAL_EXPLORESTORE");
    const Position before = Here();
    // The store is a new stage, so the step starts over: 1/1 becomes 2/0, the position at which
    // AttachStore shows the store panel.
    ++stageIndex;
    stepCount = 0;
    UpdateLoacalUserDetails();
    engine::Ref<OnBoardingView> self(this);
    SaveStep(0, [self] { self->StartRoutine(LoadStoreView(self)); }, before, store->GetObject());
}

void OnBoardingView::ShowBotTrade() {
    // The callback holds the spinner and releases it before any test, so it comes down on success,
    // on failure and when the tour is already gone.
    SpinnerHold spinner = SpinnerHold::Take();
    engine::Ref<OnBoardingView> self(this);
    API::APIHandler::FindOrCreate()->CreateBotTrade(true, [self, spinner](bool ok, const TradeResponse& trade) mutable {
        spinner.Release();
        OnBoardingView* tour = self.Get();
        if (!tour) return;
        if (!ok) return tour->OfferBotTradeRetry();
        tour->tradeResponseData = trade;
        engine::Engine* eng = engine::Engine::Current();
        auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(TradeCell::kPrefab) : nullptr;
        if (engine::Object* cell = prefab ? engine::Instantiate(prefab, tour->MainCanvas()) : nullptr) {
            auto* rect = engine::RectTransform::Ensure(cell);
            rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
            rect->anchoredPosition = {0, -50};
            // The row receives its own copy, because the trade passed to the callback is only a
            // reference.
            if (auto* row = cell->GetComponent<TradeCell>())
                row->Load(std::make_shared<TradeResponse>(trade), 0, nullptr, ETradeCellType::Alerts);
            tour->go_TradeCell = cell;
        }
        tour->StartRoutine(tour->SetPopupData(3, 0, 2));
        // The same two seconds as the popup's wait above, so the bubble and the trade button
        // appear together.
        tour->Invoke("ChangeToLoopAnimation", 2, [self] {
            if (!self) return;
            SetActive(self->go_TradeButton, true);
            if (engine::Object* button = self->go_TradeButton.Get())
                if (auto* loop = button->GetComponent<engine::Animator>()) loop->Play(OnBoardingView::kTradeButtonLoop, 0, 0);
        });
    });
}

// Home and the top bar stay the tour's while it runs: without its trade the step offers the skip and another try.
void OnBoardingView::OfferBotTradeRetry() {
    if (engine::Object* skip = go_SkipButton.Get()) skip->SetActive(true);
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    LocalizationManager& text = LocalizationManager::Instance();
    engine::Ref<OnBoardingView> self(this);
    ui->alertViewController->CreateAlert(
        text.GetText("NoInternet"), text.GetText("CheckYourInternet"), AlertType::Confirmation,
        {platform::Text::ToUpper(text.GetText("Cancel")), platform::Text::ToUpper(text.GetText("Ok"))},
        [self](bool retry) {
            // Declining does nothing further; the skip button shown above remains as the way on.
            if (retry && self) self->ShowBotTrade();
        });
}

void OnBoardingView::TradeButtonAction(bool updateStepValues) {
    Tap();
    // The cell goes with the tap; a failed save shows the trade again.
    SetActive(go_TradeButton, false);
    const Position before = Here();
    engine::Ref<OnBoardingView> self(this);
    if (updateStepValues) {
        AnalyticsManager::FirePage("TUTORIAL_TRADE");
        // Leaves the home stage: 3/0 becomes 4/0. A failed save brings back 3/0 and the trade
        // button.
        ++stageIndex;
        stepCount = 0;
    } else {
        // When the position does not move, the trade is requested anew beside the save. Nothing
        // waits for the answer, and a failure leaves tradeResponseData as it was.
        API::APIHandler::FindOrCreate()->CreateBotTrade(true, [self](bool ok, const TradeResponse& trade) {
            if (ok && self) self->tradeResponseData = trade;
        });
    }
    UpdateLoacalUserDetails();
    SaveStep(
        0,
        [self, updateStepValues] {
            // Destroyed only once the save has gone through, so a retry still has the trade on
            // screen.
            if (engine::Object* cell = self->go_TradeCell.Get()) engine::Destroy(cell);
            self->StartRoutine(LoadTradeDetailsScreen(self, updateStepValues));
        },
        before, go_TradeButton);
}

void OnBoardingView::OnFinishOnBoarding() {
    API::TokenFiles::MarkGuestGameSession(true);
    GiveInputBack();
    // Popup switches the skip button on, so the line that hides it has to follow the start of this
    // routine.
    StartRoutine(SetPopupData(4, 3, 0));
    // The tour is over: nothing is left to skip.
    SetActive(go_SkipButton, false);
    if (engine::Button* tap = btn_Tap.Get()) tap->interactable = true;
    // Moves from 4/3 to 4/4, which is what TapButtonAction tests before it leaves for the home
    // screen.
    ++stepCount;
}

void OnBoardingView::SkipButtonAction() {
    // Swallows repeated taps, which would stack several alerts. ChangeBool is scheduled by time,
    // after kSkipDebounce, whether or not the alert has been answered.
    if (pressed) return;
    pressed = true;
    engine::Ref<OnBoardingView> self(this);
    Invoke("ChangeBool", kSkipDebounce, [self] {
        if (self) self->ChangeBool();
    });
    Tap();
    // Sent when the question is asked, so the event is also counted when the user then answers no.
    FireAnalytics(stageIndex, stepCount);
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    AlertModel alert;
    alert.alertType = AlertType::Confirmation;
    alert.title = Text("Information");
    alert.description = Text("SkipTour");
    alert.buttonTitles = {Text("No"), Text("Yes")};
    alert.buttonTapped = [self](bool yes) {
        if (yes && self) self->SkipTour();
    };
    ui->alertViewController->CreateAlert(alert);
}

void OnBoardingView::SkipTour() {
    // The cell was created under the main canvas or the tour's parent, not under the tour, so
    // destroying the tour would not remove it.
    if (engine::Object* cell = go_TradeCell.Get()) engine::Destroy(cell);
    SpinnerHold spinner = SpinnerHold::Take();
    if (TopPanel* bar = TopPanel::Registered()) {
        bar->isSideMenuShowing = false;
        bar->HideSideMenu();
    }
    if (!dataHandler) {
        spinner.Release();
        return;
    }
    engine::Ref<OnBoardingView> self(this);
    // The spinner hold is handed on to OnSkipRecord, so the spinner stays up over the change from
    // the first request to the second. Without a record the skip ends here and the tour remains.
    dataHandler->GetUpdatedUserDetails([self, spinner](const UserDetailsResponseModel* record) mutable {
        if (!record) {
            spinner.Release();
            return;
        }
        if (self) self->OnSkipRecord(*record, spinner);
    });
}

void OnBoardingView::OnSkipRecord(const UserDetailsResponseModel& first, SpinnerHold spinner) {
    platform::Json attributes = platform::Json::object();
    // The value 1 marks the tour as done, as SaveFinalStep also does; stage and step are sent as
    // they are and tell where the user left off.
    attributes["on_boarding"] = 1;
    attributes["on_boarding_stage"] = stageIndex;
    attributes["on_boarding_step_count"] = stepCount;
    attributes["source"] = SourceSent(first);
    // Sends back the coins just fetched, so the update carries the balance the server reported a
    // moment ago and not a local figure.
    attributes["score"] = platform::Json{{"coins", first.score.coins}};
    engine::Ref<OnBoardingView> self(this);
    API::APIHandler::FindOrCreate()->UpdateUserDetails(
        {{"attributes", platform::DumpJson(attributes)}}, "", "", "", [self, first, spinner](bool ok) mutable {
            spinner.Release();
            OnBoardingView* tour = self.Get();
            if (!ok || !tour || !tour->dataHandler) return;
            // The second fetch only has to succeed. FinishSkip is given the first record, so its
            // choices rest on the source as it was before the update.
            tour->dataHandler->GetUpdatedUserDetails([self, first](const UserDetailsResponseModel* second) {
                if (second && self) self->FinishSkip(first);
            });
        });
}

void OnBoardingView::FinishSkip(const UserDetailsResponseModel& first) {
    if (dataHandler) dataHandler->AddLocalUserScore(ScoreType::Coins, 0, true);
    GiveInputBack();
    const bool home = ShellRoot::IsHomeCurrent();
    // The host may be another screen, in which case the cast gives null and the parts that belong
    // to the home view are left out.
    auto* homeView = dynamic_cast<HomeView*>(Host());
    if (home && homeView)
        if (engine::Object* middle = homeView->middleSection.Get())
            if (auto* carousel = middle->GetComponentInChildren<HomeMiddleInfiniteScroll>(true)) carousel->AutoScrollEnable();
    // A guest on the home screen stays there and gets the sign-up prompt. A "Social" user on the
    // home screen stays as well, without a prompt. Everyone else, including a guest who skips in
    // the store or the trade scene, is taken to the home scene.
    if (home && first.source == "Guest") {
        HomeView::ShowSignUpPrompt();
        platform::PlayerPrefs::SetInt(SharedRoot::kOnboardPopUpKey, 1);
        if (homeView)
            if (HomeTradeViewController* trades = homeView->homeTradeViewControllerObj.Get())
                if (engine::Object* empty = trades->noTradesObject.Get()) empty->SetActive(true);
    } else if (first.source != "Social" || !home) {
        SwitchScene(SceneType::HomeScene);
    }
    // A social account plays as itself, not as a guest's game session.
    API::TokenFiles::MarkGuestGameSession(first.source != "Social");
    engine::Destroy(GetObject());
}

// Called both when the tour is completed and when it is skipped. The host screen and the top bar
// have separate input switches, so both are turned on.
void OnBoardingView::GiveInputBack() {
    SetInputEnabled(Host(), true);
    if (TopPanel* bar = TopPanel::Registered()) bar->SetInputEnabled(true);
}

// An assigned host screen wins over the UI's current view. The result can be null when neither
// exists.
BaseView* OnBoardingView::Host() const {
    if (BaseView* host = hostScreen.Get()) return host;
    UIManager* ui = UIManager::Instance();
    return ui ? ui->CurrentView() : nullptr;
}

// Falls back on the tour's own parent when there is no scene handler or it has no canvas, so the
// trade cell still lands beside the tour.
engine::Object* OnBoardingView::MainCanvas() const {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (engine::Object* canvas = handler ? handler->mainCanvas.Get() : nullptr) return canvas;
    return GetObject()->Parent();
}
