/*
 * Runs a two-tab store panel and the two pack grids shown with it. Picking a tab swaps the visible
 * view and slides a glow marker, while a badge shows a pack count. Both grids work alike: a
 * delayed call asks the API for packs, the answer is appended to the models, and a shared refresh
 * lays a lazy item list over them, from which cells are filled by index. A spinner hold spans the
 * wait, so each way a request can end has to release it. Callbacks capture handles and test them
 * before use, because the panel or grid may be gone when they run.
 */
#include "battle/PackwarStoreView.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/NavigationController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/vip/VIPManager.h"
#include "battle/StorePackItemPW.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/APIHandler.h"
#include "store/StoreCellKit.h"
#include "ui/RemoteImageBehaviour.h"

namespace {
// Gives an empty handle when the root, the path or the component is missing, so callers test the
// result before use and a layout lacking one image still works.
template <class T>
engine::Ref<T> Under(const engine::Ref<engine::RectTransform>& root, const char* path) {
    engine::Object* o = root ? root->GetObject()->Find(path) : nullptr;
    return engine::Ref<T>(o ? o->GetComponent<T>() : nullptr);
}
// The item list over the grid's models, made on first use; the grid shows as
// many cells as it holds and redraws only when it holds one.
template <class Grid>
void RefreshOverModels(Grid& grid, bool endStationary, bool keepVelocity) {
    // The index is checked against the models at call time, not against the count passed here. If
    // the count was 5 and the models have since been cleared, index 0 yields a default pack
    // instead of reading past the end.
    engine::Ref<Grid> self(&grid);
    grid.items.InitWithNewCount(static_cast<int>(grid.models.size()), [self](int i) {
        Grid* g = self.Get();
        return g && i < static_cast<int>(g->models.size()) ? g->models[static_cast<size_t>(i)] : PackDetail{};
    });
    if (grid.items.Count() >= 1) grid.ResetItems(grid.items.Count(), endStationary, keepVelocity);
}
}  // namespace

// ---- the panel ----

void PackwarStoreView::Start() {
    VeltraBase::Start();
    _sceneHandler = engine::Ref<SceneHandler>(ShellRoot::GetSceneHandler());
    SelectTab(currentTab);
}

void PackwarStoreView::OnEnable() {
    engine::Ref<PackwarStoreView> self(this);
    if (SharedRoot* root = RootAccess::Root()) {
        // The manager keeps this callback outside the panel's control, so it holds a handle, and
        // OnDisable empties the slot again.
        if (VIPManager* vip = root->vipManager.Get())
            vip->buttonVIPUpdate = [self] {
                if (PackwarStoreView* view = self.Get()) view->ConvertToVIP(ShellRoot::IsVIPEnabled(), true);
            };
        SetBadge(root->battlePackCount);
    }
}

void PackwarStoreView::OnDisable() {
    if (SharedRoot* root = RootAccess::Root())
        if (VIPManager* vip = root->vipManager.Get()) vip->buttonVIPUpdate = nullptr;
    // Only the display is hidden; badgeCount keeps its value, and the next OnEnable takes a fresh
    // count from the root.
    StoreCellKit::SetShown(badge, false);
}

void PackwarStoreView::SetData(engine::Object* landing) { battle = engine::Ref<engine::Object>(landing); }

void PackwarStoreView::OnBuyTapAction() {
    if (engine::Object* landing = battle.Get()) landing->SetActive(true);
    // The panel leaves through the screen stack, which brings the tab bar back.
    UIManager* ui = UIManager::Instance();
    NavigationController* stack = ui ? ui->UINatigationController() : nullptr;
    // Going back is right only while this panel is on top of the stack. With another screen on
    // top, or no stack, the panel just switches itself off and leaves that screen alone.
    if (stack && !stack->subScreenViewStack.empty() && stack->subScreenViewStack.back().Get() == GetObject())
        stack->GoToPreviousScreen();
    else
        GetObject()->SetActive(false);
}

void PackwarStoreView::SelectTab(int i) {
    if (i < 0 || i >= kTabCount) return;
    // Touches only the toggle, and only if it is off; the views and currentTab are changed by
    // OnTabAction and SwitchTab.
    if (engine::Toggle* toggle = tabs[i].Get(); toggle && !toggle->IsOn()) toggle->SetIsOn(true);
}

void PackwarStoreView::OnTabAction(int tab) {
    if (PlaySoundManager* sound = ShellRoot::SoundManager()) sound->PlaySound(ESoundEffect::generic_tab_2);
    if (tab < 0 || tab >= kTabCount) return;
    engine::Toggle* toggle = tabs[tab].Get();
    engine::Object* view = tabViews[tab].Get();
    if (!toggle || !toggle->IsOn() || !view) return;
    if (!view->ActiveSelf()) currentTab = tab;
    SwitchTab(currentTab);
    view->SetActive(true);
    // The glow takes the toggle's anchored x as it is, so the two line up only if they share the
    // same parent space and anchors.
    if (engine::RectTransform* glow = glowTrans.Get())
        engine::Tweens::AnchorPosX(glow, engine::RectTransform::Of(toggle->GetObject())->anchoredPosition.x, 0.2f);
}

void PackwarStoreView::SwitchTab(int i) {
    if (i < 0 || i >= kTabCount) return;
    // Comparing with the target keeps a repeated pick from switching the open view off and on.
    // Going from 0 to 1 hides view 0; picking 1 again hides nothing.
    if (engine::Object* previous = previousSelectedTabView.Get(); previous && previous != tabViews[i].Get())
        previous->SetActive(false);
    previousSelectedTabView = tabViews[i];
    StoreCellKit::SetShown(tabViews[i], true);
}

void PackwarStoreView::SetBadge(int count) {
    // A count of zero or less changes nothing: after 3, a call with 0 leaves the 3 showing.
    if (count <= 0) return;
    badgeCount = count;
    StoreCellKit::SetShown(badge, true);
    if (engine::Text* text = badgeText.Get()) text->text = std::to_string(count);
}

// ---- the store grid ----

void PWStoreViewsHolder::CollectViews() {
    engine::RectTransform* rect = root.Get();
    cell = engine::Ref<StorePackItemPW>(rect ? rect->GetObject()->GetComponent<StorePackItemPW>() : nullptr);
    frame = Under<RemoteImageBehaviour>(root, "Views/Frame");
    icon = Under<RemoteImageBehaviour>(root, "Views/Icon");
}

void PackWarStore::Start() {
    GridAdapter::Start();
    // Taken before the delayed call, so the hold covers the kListDelay second as well as the
    // request.
    listHold_ = SpinnerHold::Take();
    engine::Ref<PackWarStore> self(this);
    Invoke("getLeaders", kListDelay, [self] {
        if (self) self->getLeaders();
    });
    AnalyticsManager::FirePage("PackBattle_PackStore");
    AnalyticsManager::FireActivity("PackBattlePackStore");
}

void PackWarStore::getLeaders() {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) {
        listHold_.Release();
        return;
    }
    engine::Ref<PackWarStore> self(this);
    api->ListingPackWarInStore([self](bool ok, int64_t stamp, const std::vector<PackDetail>& packs) {
        PackWarStore* grid = self.Get();
        // Released before the result is looked at, so a failed listing ends the wait too, with the
        // models and listed left untouched.
        if (grid) grid->listHold_.Release();
        if (!grid || !ok) return;
        grid->listed = true;
        // Must be set before Refresh, since UpdateCellViewsHolder hands it to each cell it fills.
        grid->serverTimeStamp = stamp;
        grid->models.insert(grid->models.end(), packs.begin(), packs.end());
        grid->Refresh();
    });
}

void PackWarStore::Refresh(bool endStationary, bool keepVelocity) { RefreshOverModels(*this, endStationary, keepVelocity); }

void PackWarStore::UpdateCellViewsHolder(PWStoreViewsHolder& holder) {
    const int i = holder.ItemIndex;
    StorePackItemPW* cell = holder.cell.Get();
    if (!cell || i < 0 || i >= items.Count()) return;
    const PackDetail& pack = items[i];
    cell->SetData(pack, _drivenFrom, this, serverTimeStamp, false);
    if (RemoteImageBehaviour* frame = holder.frame.Get()) frame->Load(pack.a_shp_img, true);
    if (RemoteImageBehaviour* icon = holder.icon.Get()) icon->Load(pack.a_bnr_img, true);
}

// ---- the inventory grid ----

void PWInventoryViewsHolder::CollectViews() {
    engine::RectTransform* rect = root.Get();
    cell = engine::Ref<InventoryPackItemPW>(rect ? rect->GetObject()->GetComponent<InventoryPackItemPW>() : nullptr);
    frame = Under<RemoteImageBehaviour>(root, "Frame");
}

void PackWarInventory::Start() {
    GridAdapter::Start();
    AnalyticsManager::FirePage("PackBattle_Inventory");
    AnalyticsManager::FireActivity("PackBattleInventory");
}

void PackWarInventory::OnEnable() {
    GridAdapter::OnEnable();
    models.clear();
    if (!GetObject()->ActiveInHierarchy()) return;
    listHold_ = SpinnerHold::Take();
    engine::Ref<PackWarInventory> self(this);
    Invoke("getInventoryPacks", kListDelay, [self] {
        if (self) self->getInventoryPacks();
    });
}

void PackWarInventory::OnDisable() {
    // Covers a closing during the delay, when no request has gone out yet; the serial below covers
    // one already sent.
    CancelInvoke("getInventoryPacks");
    ++serial_;  // a listing still on its way belongs to the closed tab
    // Has to happen here, because an answer with an old serial returns before it reaches its own
    // release.
    listHold_.Release();
    // Refresh skips an empty list, so the cells are removed directly, before the data behind them
    // is cleared.
    ResetItems(0);
    models.clear();
    items.Clear();
    GridAdapter::OnDisable();
}

void PackWarInventory::getInventoryPacks() {
    API::APIHandler* api = GetObject()->ActiveInHierarchy() ? API::APIHandler::FindOrCreate() : nullptr;
    if (!api) {
        listHold_.Release();
        return;
    }
    // Ties the answer to this opening. The first request gets 1, closing the tab makes it 2 and
    // the next request gets 3; a late answer carrying 1 is then dropped and cannot release the
    // newer hold or add its packs.
    const int serial = ++serial_;
    engine::Ref<PackWarInventory> self(this);
    api->ListingPackWarInInventory("0", "100", [self, serial](bool ok, const std::vector<PackDetail>& packs, int32_t) {
        PackWarInventory* grid = self.Get();
        if (!grid || serial != grid->serial_) return;
        grid->listHold_.Release();
        if (!ok) return;
        // Counts successful answers only; a failed one also leaves the noData object as it was.
        ++grid->listings;
        engine::Object* empty = grid->noData.Get();
        // The badge is set only when the grid goes from empty to filled, for example to 4 for four
        // packs. The noData object appears only when neither the grid nor the answer holds a pack.
        if (!grid->models.empty()) {
            if (empty) empty->SetActive(false);
        } else if (!packs.empty()) {
            if (empty) empty->SetActive(false);
            if (PackwarStoreView* panel = grid->owner.Get()) panel->SetBadge(static_cast<int>(packs.size()));
        } else if (empty) {
            empty->SetActive(true);
        }
        grid->models.insert(grid->models.end(), packs.begin(), packs.end());
        grid->Refresh();
    });
}

void PackWarInventory::Refresh(bool endStationary, bool keepVelocity) { RefreshOverModels(*this, endStationary, keepVelocity); }

void PackWarInventory::UpdateCellViewsHolder(PWInventoryViewsHolder& holder) {
    const int i = holder.ItemIndex;
    InventoryPackItemPW* cell = holder.cell.Get();
    if (!cell || i < 0 || i >= items.Count()) return;
    const PackDetail& pack = items[i];
    // Switched on before the image load starts, because the load's callback switches it off; in
    // the reverse order, an image that finished at once would leave it on.
    if (engine::Object* shine = cell->shineObject.Get()) shine->SetActive(true);
    PackwarStoreView* panel = owner.Get();
    cell->Load(pack, i, panel ? panel->_sceneHandler.Get() : nullptr);
    if (RemoteImageBehaviour* frame = holder.frame.Get()) {
        engine::Ref<engine::Object> shine = cell->shineObject;
        frame->Load(pack.a_img, true, [shine](bool, bool) {
            // Both results are ignored, so the shine ends whichever way the load reports back.
            if (engine::Object* s = shine.Get()) s->SetActive(false);
        });
    }
}
