/*
 * Coordinates the battle screen: its tabs, the moves between landing, store and battle, and the
 * ways out of a battle. Awake publishes the screen through a shared handle and hangs callbacks on
 * the shell and BattleNow, which OnDestroy takes back. Createuserpanel is the common way to
 * refresh the landing: after a delay it fetches the battle history, and OnHistory fills the view,
 * ends the scene transition and releases the spinner. previousSelectedTabView records which view
 * has to be hidden at the next switch, so code that shows a tab directly must keep it in step.
 */
#include "battle/PackwarsViewController.h"

#include <algorithm>

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/ITopPanel.h"
#include "app/screens/NavigationController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "battle/BattleRoomController.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarStoreView.h"
#include "battle/PackwarUserbattleView.h"
#include "battle/RunningViewPanel.h"
#include "app/screens/PackWarsTutorial.h"
#include "app/util/SpinnerHold.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PerEngine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "model/battle/BattleRecords.h"
#include "net/APIHandler.h"
#include "store/BattleNow.h"
#include "store/StoreCellKit.h"

namespace {
engine::Ref<PackwarsViewController>& Shown() { return engine::PerRunValue<engine::Ref<PackwarsViewController>>(); }

using StoreCellKit::Loc;
using StoreCellKit::Upper;

void Play(ESoundEffect effect) {
    if (PlaySoundManager* sound = ShellRoot::SoundManager()) sound->PlaySound(effect);
}

}  // namespace

PackwarsViewController* PackwarsViewController::instance() { return Shown().Get(); }

// While this is true, the quit alert is not offered and closing the last sub view does nothing, so
// the user stays in the battle.
bool PackwarsViewController::TutorialRunning() {
    // The first battle's overlay is shown by the battle itself; until one runs
    // nothing of the landing waits on it.
    if (!PackWarsTutorial::ShowTutorialPackBattle()) return false;
    PackwarsViewController* screen = instance();
    if (!screen) return false;
    auto* tutorial = screen->GetObject()->GetComponentInChildren<PackWarsTutorial>();
    // Only a battle on show holds the user in its tutorial.
    engine::Object* battle = screen->tabViews[kBattleTab].Get();
    return tutorial && tutorial->IsShowingTutorial() && battle && battle->ActiveInHierarchy();
}

void PackwarsViewController::Awake() {
    VeltraBase::Awake();
    // The first live screen keeps the shared handle, while the shell's callbacks below go to
    // whichever screen woke last.
    if (!instance()) Shown() = engine::Ref<PackwarsViewController>(this);
    playerText = Upper(Loc("PlaceACard"));
    ShellRoot& root = ShellRoot::Current();
    root.packwarsScreen = engine::Ref<engine::Component>(this);
    engine::Ref<PackwarsViewController> self(this);
    root.createAlertForQuitFromLeft = [self] {
        if (self) self->CreateAlertForQuitFromLeft();
    };
    root.topBar.packBattleTutorialRunning = [] { return TutorialRunning(); };
    // Lets the store start a battle without knowing this screen: the battle tab is shown first,
    // then the store panel kept by ShowStore is destroyed.
    BattleNow::Current().open = [self] {
        PackwarsViewController* screen = self.Get();
        if (!screen) return;
        screen->SwitchTab(kBattleTab);
        if (engine::Object* panel = screen->store.Get()) engine::Destroy(panel);
    };
}

void PackwarsViewController::Start() {
    VeltraBase::Start();
    // QuitAction and the battle summary reach the room through the manager, so the scene's room
    // has to be registered before either runs.
    if (BattleRoomController* room = roomController.Get()) BattleRoomManager::SetRoomController(room);
    StoreCellKit::SetShown(tabViews[kBattleTab], false);
    BindBattleDisplay();
    Createuserpanel();
}

void PackwarsViewController::OnDestroy() {
    if (instance() == this) Shown() = engine::Ref<PackwarsViewController>();
    ShellRoot& root = ShellRoot::Current();
    // The callbacks are cleared only if they are still this screen's own. A newer screen may have
    // registered before the old one is destroyed, and would otherwise lose them.
    if (root.packwarsScreen.Get() == this) {
        root.packwarsScreen = engine::Ref<engine::Component>();
        root.createAlertForQuitFromLeft = nullptr;
        root.topBar.packBattleTutorialRunning = nullptr;
        BattleNow::Current().open = nullptr;
    }
    VeltraBase::OnDestroy();
}

void PackwarsViewController::SelectTab(int tab) {
    if (tab < 0 || tab >= kTabCount) return;
    engine::Toggle* toggle = tabs[tab].Get();
    if (toggle && !toggle->IsOn()) toggle->SetIsOn(true);
}

void PackwarsViewController::OnTabAction(int tab) {
    Play(ESoundEffect::generic_tab_2);
    if (tab < 0 || tab >= kTabCount) return;
    engine::Toggle* toggle = tabs[tab].Get();
    engine::Object* view = tabViews[tab].Get();
    // A toggle being switched off also fails this test, as does a tab whose view is already
    // active, so neither switches views. The sound has been played by then.
    if (!toggle || !toggle->IsOn() || !view || view->ActiveSelf()) return;
    currentTab = tab;
    SwitchTab(tab);
    view->SetActive(true);
    SlideGlow(tab);
}

// Hides the view recorded last, records the new one and shows it. Showing comes last because both
// can be the same view, which would otherwise end up hidden.
void PackwarsViewController::SwitchTab(int tab) {
    if (tab < 0 || tab >= kTabCount) return;
    if (engine::Object* previous = previousSelectedTabView.Get()) previous->SetActive(false);
    previousSelectedTabView = tabViews[tab];
    // The battle takes the whole screen. The tab panel returns through QuitAction,
    // BackToLandingView or OnRemoveLastSubView.
    if (tab == kBattleTab) SetTabsView(false);
    StoreCellKit::SetShown(tabViews[tab], true);
}

void PackwarsViewController::SetTabsView(bool shown) { StoreCellKit::SetShown(tabsPanel, shown); }

void PackwarsViewController::SlideGlow(int tab) {
    engine::RectTransform* glow = glowTrans.Get();
    engine::Toggle* toggle = tab >= 0 && tab < kTabCount ? tabs[tab].Get() : nullptr;
    if (!glow || !toggle) return;
    // Only x is followed; the glow keeps its own height.
    const float x = engine::RectTransform::Of(toggle->GetObject())->anchoredPosition.x;
    engine::Tweens::AnchorPosX(glow, x, kGlowSeconds);
}

// Refreshes the landing after kHistoryDelay. Cancelling the earlier invoke makes calls in quick
// succession, as when one way out runs into another, end in a single request. The hold is taken
// now, so the spinner also covers the delay.
void PackwarsViewController::Createuserpanel() {
    historyHold_ = SpinnerHold::Take();
    engine::Ref<PackwarsViewController> self(this);
    CancelInvoke("Createuserpanel");
    Invoke("Createuserpanel", kHistoryDelay, [self] {
        PackwarsViewController* screen = self.Get();
        if (!screen) return;
        screen->SelectTab(screen->currentTab);
        API::APIHandler* api = API::APIHandler::FindOrCreate();
        if (!api) {
            // Without an API handler the failure path is still taken, since OnHistory is what ends
            // the scene transition and releases the hold.
            screen->OnHistory(false, 0, 0, 0, 0);
            return;
        }
        api->UserBattlesHistory([self](bool ok, const BattleHistory& reply) {
            const MyHistory& b = reply.data.battle;
            if (PackwarsViewController* s = self.Get()) s->OnHistory(ok, b.rnk, b.wins, b.b_cnt - b.wins, b.d_cnt);
            else if (SceneHandler* handler = ShellRoot::GetSceneHandler())
                handler->OnSceneLoaded();  // the screen went (and its hold with it): the transition still ends
        });
    });
}

// Runs for every outcome. A failed request shows zeros, and the transition and the spinner end
// even if there is no landing view to fill.
void PackwarsViewController::OnHistory(bool ok, int32_t rank, int32_t wins, int32_t lost, int32_t draws) {
    if (PackwarUserbattleView* view = landing.Get()) {
        if (ok) view->SetData(rank, wins, lost, draws, this);
        else view->SetData(0, 0, 0, 0, this);
        view->GetObject()->SetAsLastSibling();
    }
    isLoaded = true;
    if (SceneHandler* handler = ShellRoot::GetSceneHandler()) handler->OnSceneLoaded();
    historyHold_.Release();
}

void PackwarsViewController::LoadLandingView() {
    for (int i = 0; i < kTabCount; ++i) StoreCellKit::SetShown(tabViews[i], i == 0);
    // Records the landing as the shown view, so that the next SwitchTab hides it.
    previousSelectedTabView = tabViews[0];
}

// Createuserpanel can stand first because it only schedules its work; the tab selection and the
// request run later, after the battle has been left.
void PackwarsViewController::LoadLandingScreen() {
    Createuserpanel();
    QuitAction();
    LoadLandingView();
    if (UIManager* ui = UIManager::Instance()) ui->DismissAllSubviews();
}

void PackwarsViewController::QuitAction() {
    if (!instance()) return;
    // A battle left stops here: no countdown, bot move or report of it runs on.
    if (PackwarGameController* game = gameController.Get()) {
        game->DismissAll();
        game->ResetData(true);
    }
    ResetBothCards();
    if (RunningViewPanel* panel = runningViewPanel.Get())
        if (engine::Object* timer = panel->LoadingTimer.Get()) timer->SetActive(false);
    StoreCellKit::SetShown(tabViews[kBattleTab], false);
    SetTabsView(true);
    if (BattleRoomController* room = BattleRoomManager::roomController()) room->Disconnect();
}

// Returns to the landing without resetting the game controller or the cards, which is the part
// QuitAction does. A still open alert is answered on the way.
void PackwarsViewController::BackToLandingView() {
    Createuserpanel();
    if (UIManager* ui = UIManager::Instance()) ui->DismissAllSubviews();
    SetTabsView(true);
    LoadLandingView();
    CheckBackGroundPopUp(false);
    if (BattleRoomController* room = roomController.Get()) room->Disconnect();
}

// Closes an open alert as if its left button had been tapped, so that the alert's own handling
// runs. A response of true means there is nothing to close.
void PackwarsViewController::CheckBackGroundPopUp(bool response) {
    if (response) return;
    UIManager* ui = UIManager::Instance();
    AlertViewController* alerts = ui ? ui->alertViewController.get() : nullptr;
    AlertView* open = alerts ? alerts->currentView.Get() : nullptr;
    // rfind with position 0 tests the start of the name only: "AlertView2" passes, "MyAlertView"
    // does not.
    if (!open || open->GetObject()->Name().rfind("AlertView", 0) != 0) return;
    ui->DismissAllSubviews();
    open->LeftButtonAction();
}

void PackwarsViewController::StartBattleAgain() {
    StoreCellKit::SetShown(tabViews[0], false);
    if (UIManager* ui = UIManager::Instance()) ui->DismissAllSubviews();
    CheckBackGroundPopUp(false);
    ShowStore();
    if (BattleRoomController* room = roomController.Get()) room->Disconnect();
    // Marks the next battle as a repeat. The landing view writes "StartBattle" here again as soon
    // as it becomes ready.
    battleDivenFrom = "BattleAgain";
    AnalyticsManager::FireAnalyticsEvent("StartPackBattle", {{"Source", "Continue"}});
}

void PackwarsViewController::ShowStore() {
    SharedRoot* root = RootAccess::Root();
    engine::Object* panel = root ? root->CreateSubView(kStorePrefab, 0, std::nullopt, true) : nullptr;
    // Kept so that BattleNow's open callback can destroy the panel once the battle starts.
    store = engine::Ref<engine::Object>(panel);
    if (engine::Object* bar = GetObject()->Find("TabBar_Buttons_Panel")) bar->SetActive(false);
    if (panel) {
        if (auto* view = panel->GetComponent<PackwarStoreView>()) view->SetData(tabViews[0].Get());
        else engine::Debug::LogError("the battle-pack store has no panel");
        panel->SetAsLastSibling();
    }
    StoreCellKit::SetShown(tabViews[0], false);
}

void PackwarsViewController::CreateAlertForQuitFromLeft() {
    if (TutorialRunning()) return;
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    engine::Ref<PackwarsViewController> self(this);
    AlertModel model;
    model.title = Upper(Loc("Warning"));
    model.description = Loc("SystemWillContinueOnBehalfOfYou");
    model.buttonTitles = {Loc("No"), Loc("Yes")};
    model.alertType = AlertType::Confirmation;
    // The answer comes later, so the screen and the UI manager are looked up again. "No" changes
    // nothing and the battle goes on.
    model.buttonTapped = [self](bool yes) {
                PackwarsViewController* screen = self.Get();
                if (!yes || !screen) return;
                // The stack of sub screens is emptied before quitting, and the current view is
                // told last, when the battle is already hidden and the tabs are back.
                if (UIManager* u = UIManager::Instance())
                    if (NavigationController* stack = u->UINatigationController()) stack->subScreenViewStack.clear();
                screen->QuitAction();
                screen->Createuserpanel();
                if (UIManager* u = UIManager::Instance())
                    if (NavigationController* stack = u->UINatigationController())
                        if (BaseView* main = stack->CurrentView()) {
                            if (ITopPanel* bar = stack->topPanel.Get()) bar->SetImage(ButtonSide::Left, TopBarImages::Home, 0);
                            main->OnRemoveLastSubView();
                        }
    };
    ui->alertViewController->CreateAlert(model);
}

void PackwarsViewController::OnRemoveLastSubView() {
    if (TutorialRunning()) return;
    SetTabsView(true);
    if (engine::Object* bar = GetObject()->Find("TabBar_Buttons_Panel")) bar->SetActive(true);
    VeltraBase::OnRemoveLastSubView();
    SwitchTab(0);
    SlideGlow(0);
    Createuserpanel();
}

void PackwarsViewController::DisableGameView() { StoreCellKit::SetShown(tabViews[kBattleTab], false); }

// Moves the trail through the points of position, one after another, while startplay is set. An
// index outside the list leaves it standing.
void PackwarsViewController::Update() {
    if (!startplay || index < 0 || index >= static_cast<int>(position.size())) return;
    engine::RectTransform* trail = tmptrail.Get();
    if (!trail) return;
    const float dt = engine::Time::deltaTime;
    const engine::Vector3 from = trail->LocalPosition();
    const engine::Vector2 to = position[static_cast<size_t>(index)];
    // The share of the remaining way covered in this frame: with trailSpeed 5 and a frame of 0.02
    // s it is 0.1, so 100 units away means a step of 10. The clamp keeps a long frame from
    // overshooting the point. trailSpeed grows with time, which speeds up later steps.
    const float share = std::clamp(trailSpeed * dt, 0.0f, 1.0f);
    trail->SetLocalPosition({from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share, 0.0f});
    trailSpeed += dt;
    const engine::Vector3 now = trail->LocalPosition();
    const float dx = to.x - now.x, dy = to.y - now.y;
    // Compares squared distances, so 100 means within 10 units: 6 and 7 apart gives 85 and counts
    // as reached. A point approached by shares might otherwise never be met exactly.
    if (dx * dx + dy * dy < 100.0f) {
        ++index;
        // trailPercentage is the last index visited: with 3, points 0 to 3 are passed and the run
        // stops when index becomes 4.
        if (index > trailPercentage) startplay = false;
    }
}
