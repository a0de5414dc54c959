/*
 * Drives the trade tabs: MoveSelection takes a toggle's index, picks the content to show, slides
 * the indicator and reports the page. Start reads the scene data and opens the wanted tab through
 * SelectTab, which only switches a toggle. currentTab is the tab asked for, while
 * previousSelectedTabView is the content last shown; MoveSelection compares the two to decide
 * whether to ask, dismiss sub-screens or just switch. tradeDetails carries the preselected cards
 * until a tab other than the compose tab is shown.
 */
#include "trade/TradeViewController.h"

#include <utility>

#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "trade/TradeDetailsViewController.h"
#include "trade/TradeSession.h"
#include "trade/TradeTour.h"
#include "trade/TradesList.h"

namespace {
// PageName and ActivityTag check an index against kTabCount alone, so both tables must hold that
// many entries.
constexpr const char* kPages[] = {"TRADE_ALL", "TRADE_CREATE", "MY_TRADES", "TRADE_WISHLIST"};
constexpr const char* kTags[] = {"tradeAll", "tradeCreate", "myTrades", "tradeWishlist"};
constexpr int kTabCount = 4;

template <class T>
std::optional<T> Read(const DataTable& table, const char* key) {
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    // any_cast needs the exact stored type: a loadTab stored as long instead of int reads as
    // absent. The pointer form gives null on a mismatch and does not throw.
    if (const T* value = std::any_cast<T>(&it->second)) return *value;
    return std::nullopt;
}

// The sender may pass the trade as a shared pointer or as a plain value. A shared one is used as
// it is, so both sides see later changes; a plain one is copied. A null shared pointer counts as
// no trade.
std::shared_ptr<TradeResponse> ReadTrade(const DataTable& table) {
    if (auto shared = Read<std::shared_ptr<TradeResponse>>(table, "Data"); shared && *shared) return *shared;
    if (auto trade = Read<TradeResponse>(table, "Data")) return std::make_shared<TradeResponse>(std::move(*trade));
    return nullptr;
}
}  // namespace

const char* TradeViewController::PageName(int tab) { return tab >= 0 && tab < kTabCount ? kPages[tab] : ""; }
const char* TradeViewController::ActivityTag(int tab) { return tab >= 0 && tab < kTabCount ? kTags[tab] : ""; }

// The result is used as an ETradeSubTabType value: "rejected" gives 2, and an unknown or empty
// word gives 0.
int TradeViewController::SubTabForStatus(const std::string& status) {
    if (status == "successful") return 1;
    if (status == "rejected") return 2;
    return 0;
}

void TradeViewController::Start() {
    VeltraBase::Start();
    engine::Ref<TradeViewController> self(this);
    // The top bar keeps this function, so it holds a handle; once the screen is gone the answer is
    // no tab.
    ShellRoot::Current().topBar.tradeTab = [self]() -> std::optional<int> {
        if (!self) return std::nullopt;
        return self->currentTab;
    };
    ReadSceneData();
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (auto* bar = handler ? dynamic_cast<TopPanel*>(handler->topPanel.Get()) : nullptr)
        if (engine::Object* ticker = bar->go_TextScroll.Get()) ticker->SetActive(false);
    if (ShellRoot::OnBoarding() == 0) StartTour();
    if (handler) handler->OnSceneLoaded();
    AnalyticsManager::FireAnalyticsEvent("ScreenEvent", {{"ScreenName", "Trade"}});
}

void TradeViewController::OnDestroy() {
    ShellRoot::Current().topBar.tradeTab = nullptr;
    VeltraBase::OnDestroy();
}

void TradeViewController::ReadSceneData() {
    SceneController* controller = ShellRoot::Controller();
    const DataTable* table = controller && controller->Data() && controller->Data()->data ? &*controller->Data()->data
                                                                                         : nullptr;
    if (!table) {
        SelectTab(currentTab);
        return;
    }
    if (auto tab = Read<int>(*table, "loadTab")) currentTab = *tab;
    // Only the four tabs exist; anything else opens the first.
    if (currentTab < 0 || currentTab >= kTabCount) currentTab = 0;
    std::shared_ptr<TradeResponse> trade = ReadTrade(*table);
    auto preferred = Read<std::vector<Card>>(*table, "preferredCards");
    auto proposed = Read<std::vector<Card>>(*table, "proposedCards");
    if (currentTab == kMyTradesTab) {
        SelectTab(kMyTradesTab);
        if (!trade) return;
        if (TradesList* list = MyTradesList()) {
            // An unloaded list has not asked for trades yet, so presetting its sub-tab is enough:
            // its first request uses it. A loaded list must go through SubTabSelectionAction,
            // which fetches again. A "successful" trade leads to sub-tab 1 either way.
            const int subTab = SubTabForStatus(trade->status);
            if (!list->isViewLoaded)
                list->selectedSubTabType = static_cast<ETradeSubTabType>(subTab);
            else
                list->SubTabSelectionAction(subTab);
        }
        // The tab is selected before this sub-screen opens, because with a sub-screen up
        // MoveSelection could take the path that dismisses it.
        UIManager* ui = UIManager::Instance();
        engine::Object* screen = ui ? ui->CreateSubScreen(TradeDetailsViewController::kPrefab, 0, std::nullopt, true)
                                    : nullptr;
        if (auto* details = screen ? screen->GetComponent<TradeDetailsViewController>() : nullptr)
            details->Initialize(trade);
        return;
    }
    if (currentTab == kComposeTab) {
        // The cards go in before the tab is selected, so they are in place when the compose
        // content is activated.
        SetTradeDetails(trade, std::move(preferred), std::move(proposed));
        SelectTab(kComposeTab);
        return;
    }
    SelectTab(currentTab);
}

// Locks the input of the main canvas and the top panel, then brings up the tour view at the trade
// step. The lock comes before the check for a tour already shown, so it holds in that case too.
void TradeViewController::StartTour() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (handler)
        for (engine::Object* o : {handler->mainCanvas.Get()})
            if (o) {
                auto* group = o->GetComponent<engine::CanvasGroup>() ? o->GetComponent<engine::CanvasGroup>()
                                                                     : o->AddComponent<engine::CanvasGroup>();
                group->interactable = false;
                group->blocksRaycasts = false;
            }
    if (auto* bar = handler ? dynamic_cast<TopPanel*>(handler->topPanel.Get()) : nullptr) {
        auto* group = bar->GetObject()->GetComponent<engine::CanvasGroup>()
                          ? bar->GetObject()->GetComponent<engine::CanvasGroup>()
                          : bar->GetObject()->AddComponent<engine::CanvasGroup>();
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    TradeTour& tour = TradeTour::Current();
    if (tour.isShown && tour.isShown()) return;
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(kTourPrefab) : nullptr;
    engine::Object* parent = handler ? handler->topCanvas.Get() : nullptr;
    engine::Object* view = prefab && parent ? engine::Instantiate(prefab, parent) : nullptr;
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    const int step = user && user->userDataModel ? user->userDataModel->on_boarding_step_count : 0;
    if (view && tour.resumeAtTrade) tour.resumeAtTrade(*view, step);
}

TradesList* TradeViewController::MyTradesList() const {
    engine::Object* o = myTradesObject.Get();
    return o ? o->GetComponentInChildren<TradesList>(true) : nullptr;
}

// A toggle already on is left alone, so selecting the open tab again changes nothing.
void TradeViewController::SelectTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    engine::Toggle* toggle = tabs[static_cast<size_t>(index)].Get();
    if (toggle && !toggle->IsOn()) toggle->SetIsOn(true);
}

void TradeViewController::Initialize(int index) {
    currentTab = index;
    SelectTab(index);
}

void TradeViewController::Initialize(int index, const std::string&, std::optional<std::vector<Card>> proposedCards,
                                     std::optional<std::vector<Card>> preferedCards) {
    currentTab = index;
    // SetTradeDetails takes the wanted cards first and this method the given ones first. Both
    // lists have the same type, so the compiler would not notice a mix-up.
    SetTradeDetails(tradeDetails, std::move(preferedCards), std::move(proposedCards));
    SelectTab(currentTab);
}

void TradeViewController::SetTradeDetails(std::shared_ptr<TradeResponse> tradeData,
                                          std::optional<std::vector<Card>> preferedCards,
                                          std::optional<std::vector<Card>> proposedCards) {
    // A given record is shared, not copied, so its card lists are replaced for every holder. An
    // absent list empties the field; old cards do not stay.
    tradeDetails = tradeData ? std::move(tradeData) : std::make_shared<TradeResponse>();
    tradeDetails->preferred_cards = preferedCards ? std::move(*preferedCards) : std::vector<Card>{};
    tradeDetails->offered_cards = proposedCards ? std::move(*proposedCards) : std::vector<Card>{};
}

void TradeViewController::ClearPreselection() {
    if (!tradeDetails) tradeDetails = std::make_shared<TradeResponse>();
    tradeDetails->preferred_cards.clear();
    tradeDetails->offered_cards.clear();
}

int TradeViewController::IndexOf(const engine::Object* content) const {
    for (size_t i = 0; i < tabViews.size(); ++i)
        if (content && tabViews[i].Get() == content) return static_cast<int>(i);
    // Null or unknown content counts as tab 0, which MoveSelection then takes as the tab being
    // left.
    return 0;
}

void TradeViewController::MoveIndicator(int index) {
    engine::RectTransform* indicator = tabSelectionTrans.Get();
    if (!indicator || index < 0 || index >= static_cast<int>(tabs.size())) return;
    if (engine::Toggle* toggle = tabs[static_cast<size_t>(index)].Get())
        engine::Tweens::AnchorPosX(indicator, engine::RectTransform::Ensure(toggle->GetObject())->anchoredPosition.x,
                                   kIndicatorDuration);
}

void TradeViewController::ShowTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabViews.size())) return;
    OnToggleAction(tabViews[static_cast<size_t>(index)].Get());
    MoveIndicator(index);
}

// A null object still hides the previous content and leaves nothing remembered as shown.
void TradeViewController::OnToggleAction(engine::Object* obj) {
    engine::Object* previous = previousSelectedTabView.Get();
    if (previous && previous != obj) previous->SetActive(false);
    if (obj) obj->SetActive(true);
    previousSelectedTabView = obj;
}

// currentTab changes as soon as a switch is accepted, even while sub-screens are open or the
// question is unanswered. With no sub-screen the switch is direct. With one open, leaving the
// compose tab asks first, and leaving another tab dismisses the sub-screens.
void TradeViewController::MoveSelection(int toggleIndex) {
    tradesession::PlaySound(ESoundEffect::generic_tab_2);
    if (toggleIndex < 0 || toggleIndex >= static_cast<int>(tabs.size())) return;
    engine::Toggle* toggle = tabs[static_cast<size_t>(toggleIndex)].Get();
    engine::Object* content =
        toggleIndex < static_cast<int>(tabViews.size()) ? tabViews[static_cast<size_t>(toggleIndex)].Get() : nullptr;
    // A call for a toggle that is off ends here, so only the newly chosen tab is handled.
    if (!toggle || !toggle->IsOn()) return;
    // The content must also be active: OnAddSubView hides it while it is still remembered, and
    // then the tab has to be handled again.
    if (content && previousSelectedTabView.Get() == content && content->ActiveSelf()) return;
    currentTab = toggleIndex;
    UIManager* ui = UIManager::Instance();
    const int subViews = ui ? ui->GetSubViewCount() : 0;
    if (subViews == 0) {
        if (currentTab != kComposeTab) ClearPreselection();
        ShowTab(currentTab);
    } else {
        // The shown content tells which tab is being left, as currentTab already holds the new
        // one: going from the compose tab to the first gives p = 2 and currentTab = 0.
        const int p = IndexOf(previousSelectedTabView.Get());
        if (p != currentTab) {
            if (p == kComposeTab && ui && ui->alertViewController) {
                engine::Ref<TradeViewController> self(this);
                const int chosen = currentTab;
                ui->alertViewController->CreateAlert(
                    tradesession::Upper("Confirm"), tradesession::Text("QuitTheTrade"), AlertType::Confirmation,
                    {tradesession::Upper("Cancel"), tradesession::Upper("Ok")}, [self, p, chosen](bool ok) {
                        TradeViewController* view = self.Get();
                        if (!view) return;
                        if (ok) {
                            view->ClearPreselection();
                            if (UIManager* manager = UIManager::Instance()) manager->DismissAllSubviews();
                            view->currentTab = chosen;
                            view->ShowTab(chosen);
                            return;
                        }
                        // The compose tab stays: its toggle goes back on, the chosen one off.
                        view->currentTab = p;
                        // Switching without notice keeps this step from starting another
                        // selection.
                        if (engine::Toggle* back = view->tabs[static_cast<size_t>(p)].Get()) back->SetIsOnWithoutNotify(true);
                        if (engine::Toggle* other = view->tabs[static_cast<size_t>(chosen)].Get())
                            other->SetIsOnWithoutNotify(false);
                    });
            } else if (ui) {
                // The dismissal hook runs this again without sub-screens, and reports the page.
                ui->DismissAllSubviews();
                return;
            }
        }
    }
    setEvents();
}

void TradeViewController::setEvents() {
    AnalyticsManager::FirePage(PageName(currentTab));
    AnalyticsManager::FireActivity(ActivityTag(currentTab));
    if (currentTab == 1) AnalyticsManager::FireAnalyticsEvent("ScreenEvent", {{"ScreenName", "CreateTrade"}});
}

// The hidden content stays remembered, so OnRemoveLastSubView can show the same object again.
void TradeViewController::OnAddSubView() {
    if (engine::Object* shown = previousSelectedTabView.Get()) shown->SetActive(false);
}

void TradeViewController::OnRemoveLastSubView() {
    if (engine::Object* shown = previousSelectedTabView.Get()) shown->SetActive(true);
}

// Data of any kind leads to the my-trades tab and its sub-tab 0. Without data the remembered
// content is cleared, so that MoveSelection cannot take it for still shown and return early.
void TradeViewController::OnDismissedSubviews(const std::any& data) {
    if (!data.has_value()) {
        // The content is hidden under the sub-screens: the current tab shows again.
        previousSelectedTabView = engine::Ref<engine::Object>();
        // The other tabs' content goes off here, because OnToggleAction can no longer hide it once
        // the remembered object is cleared.
        for (size_t i = 0; i < tabViews.size(); ++i)
            if (engine::Object* o = tabViews[i].Get(); o && static_cast<int>(i) != currentTab) o->SetActive(false);
        MoveSelection(currentTab);
        return;
    }
    SelectTab(kMyTradesTab);
    if (TradesList* list = MyTradesList()) list->SubTabSelectionAction(0);
}
