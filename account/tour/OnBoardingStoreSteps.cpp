// The tour's steps in the store: the coins tab with a free bundle to claim, the
// packs tab with one pack to buy, the reveal, the side menu and home.

#include "account/tour/OnBoardingView.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/ScoreUpdateHandler.h"
#include "app/root/ShellRoot.h"
#include "app/screens/NavigationController.h"
#include "app/screens/SideMenuPanel.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "cards/ConsolidatedCardsView.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "net/APIHandler.h"
#include "store/StoreCoinsItem.h"
#include "store/StorePackItem.h"
#include "store/StoreView.h"

namespace {
void Tap() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}
void SetActive(const engine::Ref<engine::Object>& ref, bool active) {
    if (engine::Object* o = ref.Get()) o->SetActive(active);
}
// The attention pulse of a tour button: stopped, it rests at its own size.
void Attention(const engine::Ref<engine::Animator>& ref, bool on) {
    engine::Animator* animator = ref.Get();
    if (!animator) return;
    // A disabled animator leaves the scale of the frame it stopped at, so the stopping branch has
    // to write the scale back itself.
    animator->SetEnabled(on);
    if (on) animator->Play(OnBoardingView::kAttentionState, 0, 0);
    else if (auto* rect = engine::RectTransform::Of(animator->GetObject())) rect->localScale = {1, 1, 1};
}
// Without a UI manager or a navigation controller this reports false, so a routine that waits on
// it goes on instead of waiting forever.
bool TransitionRunning() {
    UIManager* ui = UIManager::Instance();
    NavigationController* nav = ui ? ui->UINatigationController() : nullptr;
    return nav && nav->IsTransitionRunning();
}
engine::Object* Instantiate(const char* path, engine::Object* parent) {
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(path) : nullptr;
    return prefab ? engine::Instantiate(*prefab, parent) : nullptr;
}
void PlaceAt(engine::Object* o, float y) {
    auto* rect = engine::RectTransform::Ensure(o);
    // With both anchors and the pivot at one half, anchoredPosition is the offset from the
    // parent's centre, and y alone moves the item up or down.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0, y};
}
}  // namespace

// Searches the scene only while the handle is empty, then keeps what it found. The result can
// still be null, so callers test it.
StoreView* OnBoardingView::Store() {
    if (!storeViewObj) storeViewObj = engine::Object::FindObjectOfType<StoreView>(true);
    return storeViewObj.Get();
}

void OnBoardingView::PlaceGlow() {
    StoreView* store = Store();
    engine::RectTransform* marker = store ? store->tabSelectionTrans.Get() : nullptr;
    if (engine::RectTransform* glow = rt_StoreTabSelectionGlow.Get(); glow && marker)
        glow->anchoredPosition = marker->anchoredPosition;
}

// Takes the tour up again at its saved position once a store exists. Positions outside stage 2
// only get the references set and the store buttons hidden. The resumed steps pass false, so the
// counter stays where it was saved and no analytics page is fired again: a record at 2/3 runs
// PacksButtonAction(false) and stepCount is still 3 afterwards.
void OnBoardingView::AttachStore(StoreView& store) {
    storeViewObj = &store;
    xpPanel = store.xpPanel;
    SetActive(go_StoreButton, false);
    if (engine::Button* button = storeButton.Get()) button->GetObject()->SetActive(false);
    if (stageIndex != 2) return;
    switch (stepCount) {
        case 0: StartRoutine(ShowOnboardingStorePanel()); break;
        case 1: CoinsButtonAction(false); break;
        case 2:
            store.OpenTab(2);
            StartRoutine(ShowClaimCoinsSuccess(false));
            break;
        case 3: PacksButtonAction(false); break;
        case 5: CardsAnimationCompletionAction(false); break;
        case 6: StartRoutine(LoadSideMenu(false)); break;
        default: break;
    }
}

engine::Routine OnBoardingView::ShowOnboardingStorePanel() {
    // The tour can be destroyed during any of the waits below, so the weak handle is tested after
    // each one before a member is touched.
    engine::Ref<OnBoardingView> self(this);
    while (TransitionRunning()) co_await engine::NextFrame();
    if (!self) co_return;
    HideBubble();
    co_await engine::Wait(1);
    if (!self) co_return;
    // Awaited rather than started, so the panel and the coins button appear after the bubble and
    // not together with it.
    co_await SetPopupData(stageIndex, stepCount, 1);
    if (!self) co_return;
    SetActive(go_StorePanel, true);
    SetActive(go_DisableStoreMenuPanel, false);
    SetActive(go_CoinsButton, true);
    Attention(coinsBtnAnimator, true);
}

void OnBoardingView::CoinsButtonAction(bool updateStepValues) {
    Tap();
    Attention(coinsBtnAnimator, false);
    SetActive(go_DisableStoreMenuPanel, true);
    // Read before the counter moves, because a failed save returns to it: a tap goes from 2/0 to
    // 2/1, and on failure back to 2/0 with the coins button shown again.
    const Position before = Here();
    if (updateStepValues) {
        AnalyticsManager::FirePage("TUTORIAL_STORE");
        ++stepCount;
    }
    engine::Ref<OnBoardingView> self(this);
    // The callback uses self without a test because SaveStep checks its own handle to the tour
    // just before calling it.
    SaveStep(0, [self, updateStepValues] { self->StartRoutine(self->LoadCoinsBundleSection(updateStepValues)); },
             before, go_CoinsButton);
}

engine::Routine OnBoardingView::LoadCoinsBundleSection(bool updateStepValues) {
    engine::Ref<OnBoardingView> self(this);
    if (updateStepValues) co_await PlayStepOutAnimation(false);
    if (!self) co_return;
    HideBubble();
    // Tab 2 is the coins tab; the packs section opens tab 0.
    if (StoreView* store = Store()) store->OpenTab(2);
    SetActive(go_DisableStoreMenuPanel, true);
    Invoke("ShowOnboardingCoinBundle", kStoreItemDelay, [self] {
        if (self) self->ShowOnboardingCoinBundle();
    });
}

void OnBoardingView::ShowOnboardingCoinBundle() {
    StartRoutine(SetPopupData(stageIndex, stepCount, 0));
    PlaceGlow();
    SetActive(go_CoinsButton, false);
    engine::Ref<OnBoardingView> self(this);
    // One request brings both the packs and the bundles. The packs are kept in packsList, which
    // lets ShowOnboardingPack build its cell later without asking the server again.
    API::APIHandler::FindOrCreate()->GetOnboardingStoreItems(
        true, [self](bool ok, const std::vector<PackDetail>& packs, const std::vector<CoinsBundle>& bundles) {
            OnBoardingView* tour = self.Get();
            if (!ok || !tour) return;
            tour->packsList = packs;
            // go_StoreItemCell is shared by the bundle and the pack, so whatever it still holds is
            // removed before a new item takes its place.
            if (engine::Object* old = tour->go_StoreItemCell.Get()) engine::Destroy(old);
            engine::Object* item = Instantiate(StoreCoinsItem::kPrefab, tour->GetObject());
            if (!item) return;
            tour->go_StoreItemCell = item;
            // Only the first bundle is offered. The emptiness test must come before front(), which
            // is undefined on an empty vector.
            if (auto* cell = item->GetComponent<StoreCoinsItem>(); cell && !bundles.empty())
                cell->SetData(bundles.front(), "OnBoarding", ShellRoot::GetSceneHandler(), tour, true);
            PlaceAt(item, kCoinBundleY);
        });
}

// Acts on a selection only; a deselection returns at once. The XP panel hidden at the end is shown
// again by OnAnimationFinished, which the HUD calls when its animation completes.
void OnBoardingView::OnSelectCell(TableViewCell*, const Card*, bool isCellSelected) {
    if (!isCellSelected) return;
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    ScoreUpdateHandler* hud = user ? user->StartHudAnimation(0, 0) : nullptr;
    scoreUpdateHandler = hud;
    if (hud) {
        engine::Ref<OnBoardingView> self(this);
        hudSubscription_ = engine::ScopedSubscription(hud->OnAnimationCompleted.Add([self] {
            if (self) self->OnAnimationFinished();
        }));
    }
    SetActive(xpPanel, false);
}

void OnBoardingView::OnAnimationFinished() {
    // Dropping the subscription makes this a one-time reaction: later HUD animations no longer
    // reach the tour.
    hudSubscription_.Reset();
    SetActive(xpPanel, true);
}

// Turns off the buttons under the item's "Frame" child, or under the whole item when there is no
// such child, so the bundle cannot be claimed by a second tap during the two seconds that follow.
engine::Routine OnBoardingView::CoinBundleClaimAction() {
    engine::Ref<OnBoardingView> self(this);
    if (engine::Object* item = go_StoreItemCell.Get()) {
        engine::Object* frame = item->Find("Frame");
        for (engine::Button* button : (frame ? frame : item)->GetComponentsInChildren<engine::Button>(true))
            button->interactable = false;
    }
    co_await engine::Wait(2);
}

// With true, after a claim, the bubble is played out first, two seconds pass in all and the step
// goes from 1 to 2. With false, on a resumed tour, the step is already 2 and only the common
// second is waited.
engine::Routine OnBoardingView::ShowClaimCoinsSuccess(bool updateStepValues) {
    engine::Ref<OnBoardingView> self(this);
    Attention(coinsBtnAnimator, false);
    if (updateStepValues) {
        AnalyticsManager::FirePage("TUTORIAL_CLAIM_FREECOINS");
        if (engine::Animator* bubble = bubbleAnimator.Get()) {
            bubble->SetFloat(kReverse, -1);
            bubble->speed = 1;
            bubble->Play(kBubbleState, 0, 1);
        }
        co_await engine::Wait(1);
        if (!self) co_return;
    }
    co_await engine::Wait(1);
    if (!self) co_return;
    // Raised in memory only. The next save comes with the packs button, which by then has made it
    // step 3.
    if (updateStepValues) ++stepCount;
    HideBubble();
    if (engine::Object* item = go_StoreItemCell.Get()) engine::Destroy(item);
    SetActive(go_DisableStoreMenuPanel, false);
    Attention(packsBtnAnimator, true);
    StartRoutine(SetPopupData(stageIndex, stepCount, 0));
    SetActive(go_PacksButton, true);
    SetActive(go_StorePanel, true);
    co_await engine::Wait(1);
}

void OnBoardingView::PacksButtonAction(bool updateStepValues) {
    Tap();
    Attention(packsBtnAnimator, false);
    SetActive(go_DisableStoreMenuPanel, true);
    const Position before = Here();
    if (updateStepValues) ++stepCount;
    // The old position travels along as an argument, because the save that may need it starts only
    // after the step-out animation, when stepCount has already moved.
    StartRoutine(LoadPacksView(updateStepValues, before));
}

engine::Routine OnBoardingView::LoadPacksView(bool updateStepValues, Position before) {
    engine::Ref<OnBoardingView> self(this);
    if (updateStepValues) co_await PlayStepOutAnimation(false);
    if (self) ShowPacksSection(before);
}

// The save carries the new step, and its callback opens the packs tab and schedules the pack. If
// it fails after a tap from 2/2 to 2/3, OfferRetry puts the tour back at 2/2 and shows the packs
// button once more.
void OnBoardingView::ShowPacksSection(Position before) {
    HideBubble();
    engine::Ref<OnBoardingView> self(this);
    SaveStep(
        0,
        [self] {
            self->StartRoutine(self->SetPopupData(self->stageIndex, self->stepCount, 0));
            if (StoreView* store = self->Store()) store->OpenTab(0);
            SetActive(self->go_DisableStoreMenuPanel, true);
            self->Invoke("ShowOnboardingPack", kStoreItemDelay, [self] {
                if (self) self->ShowOnboardingPack();
            });
        },
        before, go_PacksButton);
    // At once, not waiting for the save.
    PlaceGlow();
    SetActive(go_DisableStoreMenuPanel, true);
    SetActive(go_PacksButton, false);
}

// Serves the normal step and a failed purchase alike: OnPackPurchaseFailed calls it to put a new
// cell where PackItemAction destroyed the old one.
void OnBoardingView::ShowOnboardingPack() {
    StartRoutine(SetPopupData(stageIndex, stepCount, 0));
    PlaceGlow();
    SetActive(go_PacksButton, false);
    // Filled when the coin bundle was loaded in this run. A tour resumed at step 3 skipped that
    // request and has to make its own below.
    if (packsList) return MakeTourPack(*packsList);
    engine::Ref<OnBoardingView> self(this);
    API::APIHandler::FindOrCreate()->GetOnboardingStoreItems(
        true, [self](bool ok, const std::vector<PackDetail>& packs, const std::vector<CoinsBundle>&) {
            if (!ok || !self) return;
            self->packsList = packs;
            self->MakeTourPack(packs);
        });
}

void OnBoardingView::MakeTourPack(const std::vector<PackDetail>& packs) {
    if (engine::Object* old = go_StoreItemCell.Get()) engine::Destroy(old);
    engine::Object* item = Instantiate(StorePackItem::kPrefab, GetObject());
    if (!item) return;
    go_StoreItemCell = item;
    if (auto* cell = item->GetComponent<StorePackItem>(); cell && !packs.empty())
        cell->SetData(packs.front(), "OnBoarding", ShellRoot::GetSceneHandler(), nullptr, true, EPackType::Regular);
    PlaceAt(item, kTourPackY);
}

// Leaves stepCount alone, so the position is still 2/3 if the purchase fails and the pack is
// offered again.
engine::Routine OnBoardingView::PackItemAction() {
    engine::Ref<OnBoardingView> self(this);
    AnalyticsManager::FirePage("TUTORIAL_BUYPACK");
    co_await PlayStepOutAnimation(false);
    if (!self) co_return;
    if (engine::Object* item = go_StoreItemCell.Get()) engine::Destroy(item);
}

void OnBoardingView::OnPackPurchaseFailed() { ShowOnboardingPack(); }

void OnBoardingView::PackAnimationCompletionAction() {
    SetActive(go_StorePanel, false);
    // Goes from 3 to 4 in memory without a save. CardsAnimationCompletionAction then makes it 5
    // and saves that, which is why AttachStore resumes at 5.
    ++stepCount;
    HideBubble();
}

void OnBoardingView::CardsAnimationCompletionAction(bool updateStepValues) {
    // After the reveal this is 2/4 and the save sends 2/5. On a resumed tour nothing moves, so the
    // old and the new position are both 2/5.
    const Position before = Here();
    if (updateStepValues) {
        AnalyticsManager::FirePage("TUTORIAL_CONGRATS");
        ++stepCount;
    }
    HideBubble();
    // Above the list of the revealed cards, which opens on the same canvas.
    GetObject()->SetAsLastSibling();
    engine::Ref<OnBoardingView> self(this);
    SaveStep(
        0,
        [self] {
            self->StartRoutine(self->SetPopupData(self->stageIndex, self->stepCount, 0));
            SetActive(self->go_StorePanel, false);
            SetActive(self->go_SideMenuButton, true);
        },
        before, go_SideMenuButton);
}

void OnBoardingView::SideMenuButtonAction(bool updateStepValues) {
    Tap();
    // Hidden before the save starts, so a second tap cannot raise the step twice. OfferRetry shows
    // the button again if the save fails.
    SetActive(go_SideMenuButton, false);
    const Position before = Here();
    if (updateStepValues) ++stepCount;
    engine::Ref<OnBoardingView> self(this);
    SaveStep(0, [self] { self->StartRoutine(self->LoadSideMenu(true)); }, before, go_SideMenuButton);
}

// Reached after a saved tap, with the bubble still to be played out, or straight from AttachStore
// at step 6, where no bubble was shown yet and the animation is left out.
engine::Routine OnBoardingView::LoadSideMenu(bool isStepEndAnimationsRequired) {
    engine::Ref<OnBoardingView> self(this);
    if (isStepEndAnimationsRequired) co_await PlayStepOutAnimation(false);
    if (!self) co_return;
    HideBubble();
    // The pack's card list has been seen: it goes, so that the side menu is not opened beneath it.
    for (ConsolidatedCardsView* list : engine::Object::FindObjectsOfType<ConsolidatedCardsView>(false)) list->OkButton();
    if (TopPanel* bar = TopPanel::Registered()) bar->LeftButtonAction();
    SetActive(go_SideMenuButton, false);
    // Done after the bar has opened the menu, because the last sibling is drawn on top and the
    // tour's home button has to stay above it.
    GetObject()->SetAsLastSibling();
    Invoke("ShowSideMenu", 0.5, [self] {
        if (self) self->ShowSideMenu();
    });
}

void OnBoardingView::ShowSideMenu() {
    StartRoutine(SetPopupData(stageIndex, stepCount, 0));
    SetActive(go_HomeButton, true);
}

// Closes the store stage: 2/6 becomes 3/0, the bot trade's position.
void OnBoardingView::HomeButtonAction(bool updateStepValues) {
    Tap();
    SetActive(go_HomeButton, false);
    const Position before = Here();
    if (updateStepValues) {
        AnalyticsManager::FirePage("TUTORIAL_GOTO_HOME");
        ++stageIndex;
        stepCount = 0;
    }
    // This tour object is destroyed in LoadHomeView, and a later one reads its position from the
    // shared record in UseDataHandler. The record therefore has to hold 3/0 before the screen
    // changes; OfferRetry writes the old values back on failure.
    UpdateLoacalUserDetails();
    engine::Ref<OnBoardingView> self(this);
    SaveStep(0, [self] { self->StartRoutine(self->LoadHomeView()); }, before, go_HomeButton);
}

engine::Routine OnBoardingView::LoadHomeView() {
    engine::Ref<OnBoardingView> self(this);
    co_await PlayStepOutAnimation(false);
    if (!self) co_return;
    HideBubble();
    TopPanel* bar = TopPanel::Registered();
    // A missing bar or side menu only skips the selection; the tour object is removed either way.
    if (SideMenuPanel* menu = bar ? bar->sideMenu.Get() : nullptr) menu->SelectChild(0);
    engine::Destroy(GetObject());
}
