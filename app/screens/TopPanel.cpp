/*
 * Runs the top bar: what its two buttons show, where a tap on them leads, and when the side menu
 * opens and closes. Taps branch on ShellRoot::CurrentScreen(), and open subviews together with
 * trade or contest state decide between the menu, a step back and a question first. Timers,
 * dialogs and the module request may finish after the bar is gone, so callbacks that need the bar
 * hold a handle and test it. Two flags carry state between taps: isSideMenuShowing gives the
 * menu's direction, and pressed holds off repeated taps on the right button.
 */
#include "app/screens/TopPanel.h"

#include <algorithm>

#include "app/analytics/AnalyticsManager.h"
#include "app/screens/ShellRoot.h"
#include "app/localization/LocalizationManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/screens/BackKeyPresence.h"
#include "app/screens/SideMenuPanel.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ThemeUIHandler.h"
#include "app/screens/NavigationController.h"
#include "app/screens/UIManager.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/text/Text.h"

namespace {
void Play(ESoundEffect effect) {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(effect);
}
std::string Text(const char* key) { return LocalizationManager::Instance().GetText(key); }
std::string UpperText(const char* key) { return platform::Text::ToUpper(Text(key)); }

// A confirmation whose OK is the given button (0 left, 1 right); onOk runs on it.
void Ask(const char* title, const char* text, bool okFirst, std::function<void()> onOk) {
    std::vector<std::string> buttons = okFirst ? std::vector<std::string>{UpperText("Ok"), UpperText("Cancel")}
                                               : std::vector<std::string>{UpperText("Cancel"), UpperText("Ok")};
    ShellRoot::Confirm(Text(title), Text(text), std::move(buttons), [okFirst, onOk](bool right) {
        // The argument is true when the right button was tapped. With okFirst true, OK is on the
        // left, so right = false differs from okFirst and runs onOk; with okFirst false, OK is on
        // the right and right = true does. The other button does nothing.
        if (right != okFirst && onOk) onOk();
    });
}
void AskQuitTrade(std::function<void()> onOk) { Ask("Confirm", "QuitTheTrade", false, std::move(onOk)); }
void AskQuitContest(std::function<void()> onOk) { Ask("Confirm", "QuitTheContest", false, std::move(onOk)); }
void AskUpdateTeam(std::function<void()> onOk) { Ask("UpdateTeam", "UpdateContestTeam", true, std::move(onOk)); }

void DismissAndBack() {
    ShellRoot::DismissAllSubviews();
    ShellRoot::BackToPreviousScreen();
}

bool HoldsUnjoinedFreeSeat(const std::optional<ShellRoot::ContestState>& c) {
    // An empty optional counts as no seat held, so callers may pass the contest state on
    // unchecked.
    return c && c->isFreeContest && !c->isContestJoined;
}

// A seat is held only by a free contest the user has not joined; nothing else is released.
void ReleaseIfHeld(const std::optional<ShellRoot::ContestState>& c) {
    if (HoldsUnjoinedFreeSeat(c)) ShellRoot::UnReserveContest(c->seasonId);
}
}  // namespace

void TopPanel::Awake() {
    VeltraBase::Awake();
    engine::Ref<TopPanel> self(this);
    auto* menu = GetObject()->AddComponent<BackKeyPresence>();
    menu->item = BackKeyItem::SideMenu;
    // Reads the menu object's active flag, which stays true through the hide slide, while
    // isSideMenuShowing drops as soon as the slide begins.
    menu->isOpen = [self] { return self && self->IsSideMenuShowing(); };
    // During the hide slide the menu still counts as open; the press must not show it again.
    menu->onBack = [self] {
        if (self && self->isSideMenuShowing) self->HomeButtonAnimation();
    };
    auto* left = GetObject()->AddComponent<BackKeyPresence>();
    left->item = BackKeyItem::TopBarLeftButton;
    left->onBack = [self] {
        if (self) self->LeftButtonAction();
    };
}

void TopPanel::Start() {
    VeltraBase::Start();
    if (ShellRoot::CurrentScreen() != ScreenId::None)
        if (engine::Animator* a = animator.Get()) a->SetTrigger("Start");
    if (engine::Object* glow = go_RighButtonGlow.Get()) glow->SetActive(false);
    // The modules are requested only when a token file exists, and then after kModulesDelay;
    // otherwise the menu is not filled from here.
    if (ShellRoot::HasTokenFile()) {
        engine::Ref<TopPanel> self(this);
        Invoke("CallModulesAPI", kModulesDelay, [self] {
            if (self) self->CallModulesAPI();
        });
    }
}

// The navigation stack's bar comes first, the scene handler's second. A null link or a component
// of another type counts as not found in either place, and the result is null when both fail.
TopPanel* TopPanel::Registered() {
    if (UIManager* ui = UIManager::Instance())
        if (NavigationController* stack = ui->UINatigationController())
            if (auto* bar = dynamic_cast<TopPanel*>(stack->topPanel.Get())) return bar;
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    return handler ? dynamic_cast<TopPanel*>(handler->topPanel.Get()) : nullptr;
}

void TopPanel::SetImage(ButtonSide side, TopBarImages image, int count) {
    // Both states are read again on each call, so a change of VIP status or theme reaches the
    // icons with the next SetImage.
    isVIPEnabled = ShellRoot::IsVIPEnabled();
    themeType = ShellRoot::IsSpecialTheme() ? EThemeType::special : EThemeType::regular;
    engine::Image* target = nullptr;
    if (side == ButtonSide::Right) {
        target = (isVIPEnabled ? rightButtonImage_Vip : rightButtonImage).Get();
        // Hidden first and shown again further down only for Inventory with a count of 1 or more,
        // so switching to another icon or a count of 0 leaves no stale number.
        if (engine::Object* badge = go_BadgeCount.Get()) badge->SetActive(false);
    } else {
        target = (isVIPEnabled ? leftButtonImage_Vip : leftButtonImage).Get();
    }
    if (target) {
        switch (image) {
            case TopBarImages::Home: target->sprite = isVIPEnabled ? homeSprite_Vip : homeSprite; break;
            case TopBarImages::Store: target->sprite = storeSprite; break;
            case TopBarImages::Next: target->sprite = nextSprite; break;
            case TopBarImages::Back: target->sprite = isVIPEnabled ? backSprite_Vip : backSprite; break;
            case TopBarImages::Inventory:
                target->sprite = isVIPEnabled ? inventorySprite_Vip : inventorySprite;
                break;
            case TopBarImages::BackGlow: target->sprite = backGlow; break;
        }
    }
    if (image == TopBarImages::Inventory && count >= 1) {
        if (engine::Object* badge = go_BadgeCount.Get()) badge->SetActive(true);
        if (engine::Text* t = inventoryBadgeCount.Get()) t->text = std::to_string(count);
    }
    // Under the special theme SetThemeView turns the handler on. Otherwise it is switched off
    // here, and its OnDisable brings the regular icons back.
    if (themeType == EThemeType::special)
        SetThemeView(side, image, count);
    else if (ThemeUIHandler* theme = themeUiHandler.Get())
        theme->SetEnabled(false);
    if (target) target->SetNativeSize();
}

void TopPanel::SetThemeView(ButtonSide side, TopBarImages image, int count) {
    if (ThemeUIHandler* theme = themeUiHandler.Get()) theme->SetEnabled(true);
    engine::Image* target = (side == ButtonSide::Right ? themeRightButtonImage : themeLeftButtonImage).Get();
    if (!target) return;
    switch (image) {
        case TopBarImages::Home: target->sprite = themeHomeSprite; break;
        case TopBarImages::Back: target->sprite = themeBackSprite; break;
        case TopBarImages::Store: target->sprite = themeStoreSprite; return;
        case TopBarImages::Inventory:
            target->sprite = themeInventorySprite;
            if (count > 0) {
                if (engine::Object* badge = go_BadgeCount.Get()) badge->SetActive(true);
                if (engine::Text* t = inventoryBadgeCount.Get()) t->text = std::to_string(count);
            }
            break;
        // Next and BackGlow have no theme sprite, so the theme image keeps the one it had.
        default: return;
    }
    target->SetNativeSize();
}

bool TopPanel::IsSideMenuShowing() const {
    SideMenuPanel* menu = sideMenu.Get();
    return menu && menu->GetObject()->ActiveSelf();
}

void TopPanel::HideSideMenu() {
    if (SideMenuPanel* menu = sideMenu.Get()) menu->GetObject()->SetActive(false);
}

void TopPanel::HomeButtonAnimation() {
    SideMenuPanel* menu = sideMenu.Get();
    if (isSideMenuShowing) {
        // The flag drops at once, but the object stays active until the timer fires so that the
        // slide can be seen. A tap during the slide therefore takes the show branch below and
        // opens the menu again.
        isSideMenuShowing = false;
        if (menu) menu->Hide();
        engine::Ref<TopPanel> self(this);
        Invoke("HideSideMenu", kHideMenuSeconds, [self] {
            if (self) self->HideSideMenu();
        });
        return;
    }
    // A hide still pending would switch the menu off under the user.
    CancelInvoke("HideSideMenu");
    Play(ESoundEffect::leftmenu_Popup);
    isSideMenuShowing = true;
    if (menu) {
        // Activated before Show, so the slide is visible from its first step.
        menu->GetObject()->SetActive(true);
        menu->Show();
    }
}

void TopPanel::ToggleOrBack() {
    // An open subview turns the left button into a back button; with none open it toggles the
    // menu.
    if (ShellRoot::SubViewCount() > 0)
        ShellRoot::BackToPreviousScreen();
    else
        HomeButtonAnimation();
}

void TopPanel::LeftButtonAction() {
    if (ShellRoot::PackBattleTutorialRunning()) return;
    Play(ESoundEffect::button_tap);
    switch (ShellRoot::CurrentScreen()) {
        case ScreenId::Home: HomeButtonAnimation(); break;
        case ScreenId::Trade:
            if (ShellRoot::SubViewCount() == 0)
                HomeButtonAnimation();
            else if (ShellRoot::TradeTab() == 2)
                AskQuitTrade(DismissAndBack);
            else
                ShellRoot::BackToPreviousScreen();
            break;
        case ScreenId::CardHunter: ShellRoot::CardHunterBackEvent(); break;
        case ScreenId::Contest: ContestLeft(); break;
        case ScreenId::Inventory:
            // The optional separates three cases: no value does nothing, true means the main panel
            // is showing and toggles the menu, and false goes back to that main panel.
            if (auto main = ShellRoot::InventoryMainPanelActive()) {
                if (*main)
                    HomeButtonAnimation();
                else
                    ShellRoot::InventoryBackToMainScreen();
            }
            break;
        case ScreenId::None: break;
        default: ToggleOrBack(); break;
    }
    // Listeners get false for the left button and true for the right. The event does not wait for
    // an answer, so a confirmation may still be open when it is raised.
    buttonPressed.Raise(false);
}

void TopPanel::ContestLeft() {
    // Only with exactly one subview open does the button act on the contest; with none or several
    // it toggles the menu.
    if (ShellRoot::SubViewCount() != 1) {
        HomeButtonAnimation();
        return;
    }
    if (ShellRoot::LeaderBoardScrollActive()) {
        ShellRoot::ShowMainLeaderBoard();
        return;
    }
    // Copied at the time of the tap, because the dialog is answered later and the seat to release
    // is the one held now.
    const auto contest = ShellRoot::Contest();
    const bool teamUpdated = ShellRoot::IsTeamUpdated();
    // A changed team leads to the update question in either case. With no change, a held free seat
    // brings the quit question, whose OK gives the seat back, and without a seat the button just
    // goes back.
    if (HoldsUnjoinedFreeSeat(contest)) {
        if (teamUpdated)
            AskUpdateTeam(DismissAndBack);
        else
            AskQuitContest([contest] {
                ReleaseIfHeld(contest);
                DismissAndBack();
            });
    } else if (!teamUpdated) {
        ShellRoot::BackToPreviousScreen();
    } else {
        AskUpdateTeam(DismissAndBack);
    }
}

void TopPanel::RightButtonAction() {
    // Once a tap is accepted, further ones are dropped until ChangeBool clears the flag after
    // kDebounceSeconds, so a quick double tap cannot start two scene switches.
    if (pressed || ShellRoot::PackBattleTutorialRunning()) return;
    pressed = true;
    engine::Ref<TopPanel> self(this);
    Invoke("ChangeBool", kDebounceSeconds, [self] {
        if (self) self->ChangeBool();
    });
    const ScreenId screen = ShellRoot::CurrentScreen();
    // Packwars leaves before the common steps, so it plays no tap sound here and raises no
    // buttonPressed event.
    if (screen == ScreenId::Packwars) {
        SetLeftHome();
        LoadStoreScene();
        return;
    }
    // Trade and Contest may still ask for confirmation. Dismissing their subviews now would take
    // away the very view the user can choose to stay in.
    if (screen != ScreenId::Trade && screen != ScreenId::Contest) {
        ShellRoot::DismissAllSubviews();
        SetLeftHome();
    }
    Play(ESoundEffect::tab_tap);
    switch (screen) {
        case ScreenId::Trade:
            if (ShellRoot::SubViewCount() >= 1 && ShellRoot::TradeTab() == 2) {
                // Both steps wait for OK, so after Cancel the left icon and the trade are as they
                // were.
                AskQuitTrade([self] {
                    if (!self) return;
                    self->SetLeftHome();
                    self->LoadStoreScene();
                });
            } else {
                SetLeftHome();
                LoadStoreScene();
            }
            break;
        case ScreenId::Inventory:
            SetLeftHome();
            ShellRoot::DismissAllSubviews();
            LoadStoreScene();
            break;
        case ScreenId::Store:
            SetLeftHome();
            ShellRoot::DismissAllSubviews();
            // Store is the one screen whose right button leads to the inventory; from the others
            // it leads to the store, and None goes nowhere.
            ShellRoot::SwitchScene(SceneType::InventoryScene);
            break;
        case ScreenId::Contest: ContestRight(); break;
        case ScreenId::None: break;
        default:
            SetLeftHome();
            LoadStoreScene();
            break;
    }
    UpdateAnalytics();
    buttonPressed.Raise(true);
}

void TopPanel::ContestRight() {
    engine::Ref<TopPanel> self(this);
    const auto contest = ShellRoot::Contest();
    const bool teamUpdated = ShellRoot::IsTeamUpdated();
    // Tests the handle when it runs, since the answer can come after the bar is gone. Releasing
    // the seat uses only the captured contest and does not depend on the bar.
    auto move = [self] {
        if (self) self->MoveToMainScreen();
    };
    // This case comes before the plain one-subview case below, because a held seat has to be given
    // back on OK before the scene changes.
    if (ShellRoot::SubViewCount() == 1 && HoldsUnjoinedFreeSeat(contest)) {
        if (teamUpdated)
            AskUpdateTeam([contest, move] {
                ReleaseIfHeld(contest);
                move();
            });
        else
            AskQuitContest([contest, move] {
                ReleaseIfHeld(contest);
                ShellRoot::DismissAllSubviews();
                move();
            });
    } else if (ShellRoot::SubViewCount() == 1) {
        if (teamUpdated) {
            AskUpdateTeam(move);
        } else {
            ShellRoot::DismissAllSubviews();
            move();
        }
    } else if (teamUpdated) {
        // The number of subviews is not 1 here, so a seat may or may not be held. ReleaseIfHeld
        // decides from the captured state and does nothing for a joined, paid or absent contest.
        AskUpdateTeam([contest, move] {
            ReleaseIfHeld(contest);
            move();
        });
    } else {
        move();
    }
}

void TopPanel::LoadStoreScene() {
    ShellRoot::DismissAllSubviews();
    AnalyticsManager::FireAnalyticsEvent("VisitStore", {{"VisitThrough", "ClickOnTopRight"}});
    ShellRoot::SetStoreDriven("ClickOnTopRight");
    ShellRoot::SwitchScene(SceneType::StoreScene);
}

// Makes the same switch as LoadStoreScene but sends no VisitStore event and marks the visit as
// "ClickOnOther".
void TopPanel::LoadStoreSceneWithoutAnalytics() {
    ShellRoot::DismissAllSubviews();
    ShellRoot::SetStoreDriven("ClickOnOther");
    ShellRoot::SwitchScene(SceneType::StoreScene);
}

// Switches to the store scene like LoadStoreScene, but leaves open subviews to the caller.
void TopPanel::MoveToMainScreen() {
    AnalyticsManager::FireAnalyticsEvent("VisitStore", {{"VisitThrough", "ClickOnTopRight"}});
    ShellRoot::SetStoreDriven("ClickOnTopRight");
    ShellRoot::SwitchScene(SceneType::StoreScene);
    UpdateAnalytics();
}

void TopPanel::UpdateAnalytics() {
    if (ShellRoot::CurrentScreen() == ScreenId::Contest) ShellRoot::SendContestRankAnalytics();
}

void TopPanel::ChangeBool() { pressed = false; }

void TopPanel::AddModule(const std::string& name, int module_id) { modulesList.push_back({name, module_id, 0}); }

// Names modules by matching mod_id to uniq_no and drops those still without a name. For unnamed
// modules 21 and 22, where 21 matches an entry of status 1 and 22 one of status 0, only 21 stays.
// A module that arrives with a name stays even without a match. The vector passed in is edited in
// place and returned.
std::vector<Modules>& TopPanel::SetModuleName(std::vector<Modules>& modules,
                                              const std::vector<UnlockedModule>& availableModules) {
    for (Modules& module : modules) {
        // Takes the first entry with the id; if that one has another status, a later duplicate is
        // not considered.
        auto it = std::find_if(availableModules.begin(), availableModules.end(),
                               [&module](const UnlockedModule& u) { return u.uniq_no == module.mod_id; });
        if (it != availableModules.end() && it->status == 1) module.nm = it->nm;
    }
    modules.erase(std::remove_if(modules.begin(), modules.end(), [](const Modules& m) { return m.nm.empty(); }),
                  modules.end());
    return modules;
}

void TopPanel::CallModulesAPI() {
    // Emptied first, so calling again does not repeat the built-in entries.
    modulesList.clear();
    static const std::pair<const char*, int> kBuiltIn[] = {{"HOME", 4},      {"MY STATUS", 5},   {"MY COLLECTION", 6},
                                                           {"STORE", 8},     {"TRADE", 9},       {"PACK BATTLE", 11},
                                                           {"INVENTORY", 12}, {"NEWS FEED", 13}, {"SOCIAL", 7}};
    for (const auto& [name, id] : kBuiltIn) AddModule(name, id);
    engine::Ref<TopPanel> self(this);
    API::APIHandler::FindOrCreate()->GetUnlockedModules(
        [self](bool ok, const std::vector<Modules>& modules, const std::vector<UnlockedModule>& available) {
            TopPanel* bar = self.Get();
            if (!bar) return;
            if (ok) {
                // The callback's list is const and SetModuleName edits its argument, so the work
                // is done on a copy.
                std::vector<Modules> extra = modules;
                SetModuleName(extra, available);
                // Stable, so modules with equal ord keep the order they came in: A2, B1, C1
                // becomes B1, C1, A2. Only these extras are sorted; the built-in entries stay
                // ahead of them in table order.
                std::stable_sort(extra.begin(), extra.end(),
                                 [](const Modules& a, const Modules& b) { return a.ord < b.ord; });
                bar->modulesList.insert(bar->modulesList.end(), extra.begin(), extra.end());
            }
            // Runs after a failed request too, so the menu still gets the built-in entries.
            if (SideMenuPanel* menu = bar->sideMenu.Get()) menu->SetView(bar->modulesList);
        });
}
