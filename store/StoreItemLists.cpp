/*
 * Backs the store's box and VIP lists and the grids that draw them. A scroll view's SetData stores
 * the items and the shared context, and the grid's Refresh then publishes their count and a way to
 * fetch each one. As cells come into view, UpdateCellViewsHolder fills them from that data and
 * starts their pictures. Cells get the list itself as their receiver, so a reported purchase
 * reaches OnSelectCell and plays the HUD animation. SetData does not refresh the grid, so new
 * items appear only after a Refresh or when the grid is enabled.
 */
#include "store/StoreItemLists.h"

#include <memory>

#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/root/ScoreUpdateHandler.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ThemeUIHandler.h"
#include "app/screens/TopPanel.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "store/StoreBoxItem.h"
#include "store/StoreVIPItem.h"
#include "ui/RemoteImageBehaviour.h"

// Keeps what both lists share. The panel and the theme object belong to the scene and are only
// referred to here. The notice is switched both ways, so a list that is filled again after being
// empty hides it.
void StoreItemList::Store(std::string from, SceneHandler* handler, engine::Object* xp, engine::Object* theme, bool empty,
                          const std::string& noData) {
    drivenFrom = std::move(from);
    sceneHandler = handler;
    xpPanel = xp;
    speiclaTheme = theme;
    if (engine::Text* wip = wipText.Get()) {
        wip->text = noData;
        wip->GetObject()->SetActive(empty);
    }
    // The theme is only ever switched on here; OnDestroy switches it off again.
    if (theme && ShellRoot::IsSpecialTheme()) theme->SetActive(true);
}

// Hides the XP panel for the length of the HUD animation and shows it again on completion. A null
// panel is allowed: the animation still plays and nothing is hidden.
void StoreHud::Play(engine::Object* xpPanel) {
    SharedRoot* root = RootAccess::Root();
    ScoreUpdateHandler* hud = root && root->dataHandler ? root->dataHandler->StartHudAnimation(0, 0) : nullptr;
    // Without an animation there is nothing to make room for.
    if (!hud) return;
    // The listener takes itself off, so the panel comes back even when the
    // list that reported the purchase is gone by then.
    auto subscription = std::make_shared<engine::EventSubscription>();
    // Held as a Ref because the scene may destroy the panel before the animation ends.
    engine::Ref<engine::Object> xp(xpPanel);
    *subscription = hud->OnAnimationCompleted.Add([subscription, xp] {
        subscription->Remove();
        if (engine::Object* panel = xp.Get()) panel->SetActive(true);
    });
    // Hidden only once the listener is in place, so there is no moment when the panel is off with
    // nothing to bring it back.
    if (xpPanel) xpPanel->SetActive(false);
}

void StoreItemList::OnSelectCell(TableViewCell*, const Card*, bool selected) {
    if (selected) StoreHud::Play(xpPanel.Get());
}

// Undoes the special theme when the list goes: the theme type returns to "1", the theme object is
// hidden and the top panel's theme handler is disabled. Each step checks its own object, since
// parts of the scene may already be gone during teardown.
void StoreItemList::OnDestroy() {
    if (SharedRoot* root = RootAccess::Root()) root->SetThemeType("1");
    if (engine::Object* theme = speiclaTheme.Get()) theme->SetActive(false);
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    // The cast gives null when the scene's top panel is of another type, and the theme handler is
    // then left alone.
    auto* bar = handler ? dynamic_cast<TopPanel*>(handler->topPanel.Get()) : nullptr;
    if (bar && bar->themeUiHandler) bar->themeUiHandler->SetEnabled(false);
}

void StoreBoxScrollView::SetData(std::vector<BoxData> boxes, std::string from, SceneHandler* handler, engine::Object* xp,
                                 engine::Object* theme) {
    // The items are stored first because the emptiness passed on in the next call is read from the
    // member; the boxes argument has been moved from.
    items = std::move(boxes);
    Store(std::move(from), handler, xp, theme, items.empty(), LocalizationManager::Instance().GetText("Boxesnotavailable"));
}

void StoreVIPScrollView::SetData(std::vector<VIPData> vipItems, std::string from, SceneHandler* handler,
                                 engine::Object* xp, engine::Object* theme) {
    items = std::move(vipItems);
    Store(std::move(from), handler, xp, theme, items.empty(),
          LocalizationManager::Instance().GetText("VipPacksorBoxesnotavailable"));
}

// Looks up the picture once per cell so that later loads need no search. A missing cell or path
// leaves the image null, and Load then starts nothing.
void StoreCellPicture::Find(engine::Object* cell, const char* path, engine::Object* shine) {
    engine::Object* found = cell ? cell->Find(path) : nullptr;
    image = found ? found->GetComponent<RemoteImageBehaviour>() : nullptr;
    placeholder = shine;
}

void StoreCellPicture::Load(const std::string& url) {
    // A reused cell may have had its placeholder hidden by an earlier picture, so it is shown
    // again before each load. It stays visible if the load fails or the cell has no loader.
    if (engine::Object* shine = placeholder.Get()) shine->SetActive(true);
    RemoteImageBehaviour* loader = image.Get();
    if (!loader) return;
    // A recycled cell starts another load, which drops this one's late answer.
    engine::Ref<engine::Object> shine = placeholder;
    loader->Load(url, true, [shine](bool, bool ok) {
        if (ok && shine) shine->SetActive(false);
    });
}

void MyStoreBoxViewsHolder::CollectViews() {
    engine::Object* o = root ? root->GetObject() : nullptr;
    cell = o ? o->GetComponent<StoreBoxItem>() : nullptr;
    icon.Find(o, "Views/Icon_Placeholder", cell ? cell->shineObject.Get() : nullptr);
}

void GridStoreBox::OnEnable() {
    Refresh();
    GridAdapterBase::OnEnable();
}

// Takes the current item count from the list and resets the grid to it; without a list the grid is
// empty. Call it whenever the items change, because the count is a snapshot.
void GridStoreBox::Refresh(bool endStationary, bool keepVelocity) {
    engine::Ref<StoreBoxScrollView> owner = holder;
    const int count = owner ? static_cast<int>(owner->items.size()) : 0;
    // The items are fetched through the list by index, which may happen after the list has shrunk
    // or gone. With a count of 10 taken earlier and 4 items left, index 7 yields an empty record
    // instead of reading past the end.
    Data.InitWithNewCount(count, [owner](int i) {
        return owner && i < static_cast<int>(owner->items.size()) ? owner->items[static_cast<size_t>(i)] : BoxData{};
    });
    ResetItems(Data.Count(), endStationary, keepVelocity);
}

void GridStoreBox::UpdateCellViewsHolder(MyStoreBoxViewsHolder& h) {
    const int i = h.ItemIndex;
    StoreBoxScrollView* owner = holder.Get();
    // The cell is null when the prefab lacks the item component, and such a holder is passed over.
    if (!owner || !h.cell || i < 0 || i >= Data.Count()) return;
    const BoxData& box = Data[i];
    h.cell->SetData(box, owner->drivenFrom, owner->sceneHandler.Get(), owner);
    h.icon.Load(box.a_s1_img);
}

void MyStoreVIPViewsHolder::CollectViews() {
    engine::Object* o = root ? root->GetObject() : nullptr;
    cell = o ? o->GetComponent<StoreVIPItem>() : nullptr;
    engine::Object* shine = cell ? cell->shineObject.Get() : nullptr;
    // The frame gets no placeholder, so only the inner icon's load turns the cell's shine on and
    // off.
    frame.Find(o, "Views/Icon", nullptr);
    icon.Find(o, "Views/Icon/FlipPanel/Icon", shine);
}

void GridStoreVip::OnEnable() {
    Refresh();
    GridAdapterBase::OnEnable();
}

// Works as the box grid's Refresh does, with the same bounds check for a list that changes after
// the count was taken.
void GridStoreVip::Refresh(bool endStationary, bool keepVelocity) {
    engine::Ref<StoreVIPScrollView> owner = holder;
    const int count = owner ? static_cast<int>(owner->items.size()) : 0;
    Data.InitWithNewCount(count, [owner](int i) {
        return owner && i < static_cast<int>(owner->items.size()) ? owner->items[static_cast<size_t>(i)] : VIPData{};
    });
    ResetItems(Data.Count(), endStationary, keepVelocity);
}

void GridStoreVip::UpdateCellViewsHolder(MyStoreVIPViewsHolder& h) {
    const int i = h.ItemIndex;
    StoreVIPScrollView* owner = holder.Get();
    if (!owner || !h.cell || i < 0 || i >= Data.Count()) return;
    const VIPData& item = Data[i];
    h.cell->SetData(item, owner->drivenFrom, owner->sceneHandler.Get(), owner);
    // Set again on every fill because cells are reused: a callback left from the previous item
    // would carry that item's index and _id. It holds Refs to the grid and the list, so neither
    // has to outlive the cell.
    h.cell->storeFlipped =
        KeepFlipped<VIPData>(engine::Ref<GridStoreVip>(this), engine::Ref<StoreVIPScrollView>(owner), i, item._id);
    h.frame.Load(item.frame_image_url);
    h.icon.Load(item.image_url);
}
