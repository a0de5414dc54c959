/*
 * Runs the inventory screen: it loads packs and covers from the backend, gives the top bar two
 * hooks and leads on to the store and the hunt. Awake publishes the instance and the hooks; Start
 * asks for covers and packs, and the pack answer fills the table and reports the scene as loaded.
 * BackToMainScreen restores the main panel and asks for the covers again. Callbacks hold a Ref to
 * the view, since answers can arrive after it is gone.
 */
#include "store/InventoryView.h"

#include <string>
#include <vector>

#include "app/analytics/AnalyticsManager.h"
#include "app/screens/DataTable.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/ITopPanel.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "model/home/HomeRecords.h"
#include "net/APIHandler.h"
#include "store/InventoryCoverItem.h"
#include "store/InventoryPackTableView.h"

InventoryView* InventoryView::instance = nullptr;

namespace {
void Tap() {
    SharedRoot* root = RootAccess::Root();
    if (root && root->soundManager) root->soundManager->PlaySound(ESoundEffect::button_tap);
}

void SetLeft(TopBarImages image) {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (handler && handler->topPanel) handler->topPanel->SetImage(ButtonSide::Left, image, 0);
}
}  // namespace

void InventoryView::Awake() {
    VeltraBase::Awake();
    instance = this;
    engine::Ref<InventoryView> self(this);
    ShellRoot::Current().topBar.inventoryMainPanelActive = [self]() -> std::optional<bool> {
        // No value means there is no view or no main panel; false means the panel exists but is
        // hidden.
        if (!self || !self->mainPanel) return std::nullopt;
        return self->mainPanel->ActiveSelf();
    };
    ShellRoot::Current().topBar.inventoryBackToMainScreen = [self] {
        if (self) self->BackToMainScreen();
    };
}

void InventoryView::Start() {
    VeltraBase::Start();
    AnalyticsManager::FirePage("INVENTORY");
    LoadCovers();
    if (SceneController* controller = ShellRoot::Controller()) {
        engine::Ref<InventoryView> self(this);
        transitionSub_ = controller->OnSceneTransitionFinished.Add([self] {
            if (!self) return;
            // The subscription ends at its first call, so this view logs the activity once and not
            // at later transitions.
            self->transitionSub_.Reset();
            AnalyticsManager::FireActivity("inventory");
        });
    }
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    // The scrolling text belongs to TopPanel, so a top bar of another type fails the cast and is
    // left alone.
    if (handler)
        if (auto* bar = dynamic_cast<TopPanel*>(handler->topPanel.Get()))
            if (engine::Object* scroll = bar->go_TextScroll.Get()) scroll->SetActive(false);
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    engine::Ref<SceneHandler> handlerRef(handler);
    // Without a client no answer will ever come, so the scene is reported as loaded here.
    if (!api) {
        if (handler) handler->OnSceneLoaded();
        return;
    }
    engine::Ref<InventoryView> self(this);
    api->GetUserPacks(true, "0", "100", [self, handlerRef](bool ok, const std::vector<PackDetail>& packs, int32_t count) {
        if (ok) {
            // The top bar's count follows the backend's, never below nothing.
            if (SharedRoot* gm = RootAccess::Root()) gm->inventoryPacksCount = std::max(0, count);
            // The shared count above is stored even if the view is gone; only the table needs the
            // view.
            if (self) {
                if (InventoryPackTableView* list = self->packTable.Get()) list->SetData(packs, handlerRef.Get());
                engine::Ref<InventoryView> view = self;
                // The table is filled first and its panel appears after kPackPanelDelay. View and
                // panel are tested again then, as either may be gone.
                self->Invoke("ShowPackPanel", kPackPanelDelay, [view] {
                    if (view && view->inventoryPackPanel) view->inventoryPackPanel->SetActive(true);
                });
            }
        }
        // Stands outside the success branch, so a failed request also reports the scene as loaded.
        // It uses the handler's own Ref and so does not depend on the view.
        if (SceneHandler* h = handlerRef.Get()) h->OnSceneLoaded();
    });
}

void InventoryView::LoadCovers() {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    engine::Ref<InventoryView> self(this);
    api->GetUserCovers([self](bool ok, const CoversDetails& details) {
        // A failed request leaves the panel as it was.
        if (!ok || !self) return;
        // Kept in the view even when there is no cover item to show it.
        self->covers = details;
        if (InventoryCoverItem* item = self->coverItem.Get()) item->SetData(details, ShellRoot::GetSceneHandler());
    });
}

void InventoryView::BackToMainScreen() {
    if (engine::Object* o = mainPanel.Get()) o->SetActive(true);
    if (engine::Object* o = packContent.Get()) o->SetActive(false);
    if (engine::Object* o = inventoryCoverPanel.Get()) o->SetActive(false);
    if (engine::Behaviour* mask = packMask.Get()) mask->SetEnabled(true);
    // Until this answer comes, the cover line keeps its earlier counts.
    LoadCovers();
    SetLeft(TopBarImages::Home);
}

// The argument is ignored. This switches no panel itself; it turns the left button to Back, which
// BackToMainScreen later sets to Home again.
void InventoryView::ButtonAction(int) {
    Tap();
    SetLeft(TopBarImages::Back);
}

void InventoryView::OnBuyNowAction() {
    Tap();
    // The store scene gets a tab number and a payload tagged "store_packs" in one table.
    Others payload;
    payload.t = "store_packs";
    DataTable data{{"loadTab", 0}, {"Data", payload}};
    if (SceneController* controller = ShellRoot::Controller()) controller->SwitchScene(SceneType::StoreScene, data);
}

void InventoryView::OnBuyCoversAction() {
    Tap();
    if (SceneController* controller = ShellRoot::Controller()) controller->SwitchScene(SceneType::CardHunterScene);
}

void InventoryView::OnDestroy() {
    // Cleared only while it still points here, so a view that has since taken the place keeps it.
    if (instance == this) instance = nullptr;
    ShellRoot::Current().topBar.inventoryMainPanelActive = nullptr;
    ShellRoot::Current().topBar.inventoryBackToMainScreen = nullptr;
    // Opening a pack in InventoryPackItem::TapAction may have set that pack's theme; leaving the
    // screen puts "1" back.
    if (SharedRoot* root = RootAccess::Root()) root->SetThemeType("1");
    VeltraBase::OnDestroy();
}
