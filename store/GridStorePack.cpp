/*
 * Feeds a grid with the packs of a StorePackScrollView. updateData records the list's item count
 * in a lazy list that reads each pack from the list's items on demand, Refresh resets the grid to
 * that count, and UpdateCellViewsHolder fills one cell. After a change of items updateData must
 * run before Refresh, which takes its count from Data and not from the list.
 */
#include "store/GridStorePack.h"

#include "app/root/ShellRoot.h"
#include "engine/Object.h"
#include "store/StorePackItem.h"
#include "store/StorePackScrollView.h"

void MyStorePackViewsHolder::CollectViews() {
    engine::RectTransform* rect = root.Get();
    engine::Object* o = rect ? rect->GetObject() : nullptr;
    auto* cell = o ? o->GetComponent<StorePackItem>() : nullptr;
    frame.Find(o, "Views/Icon", nullptr);
    icon.Find(o, "Views/Icon/FlipPanel/Icon", cell ? cell->shineObject.Get() : nullptr);
}

void GridStorePack::OnEnable() {
    // Runs first, so that the base class's enabling already finds the current count.
    updateData();
    GridAdapterBase::OnEnable();
}

void GridStorePack::updateData() {
    StorePackScrollView* list = storePackScrollView.Get();
    const int count = list ? static_cast<int>(list->items.size()) : 0;
    engine::Ref<StorePackScrollView> owner = storePackScrollView;
    Data.InitWithNewCount(count, [owner](int index) {
        StorePackScrollView* l = owner.Get();
        // The list may be gone or shorter than when the count was taken; an empty pack then comes
        // back instead of a read past the end.
        return l && index < static_cast<int>(l->items.size()) ? l->items[static_cast<size_t>(index)] : PackDetail{};
    });
}

void GridStorePack::Refresh(bool contentPanelEndEdgeStationary, bool keepVelocity) {
    ResetItems(Data.Count(), contentPanelEndEdgeStationary, keepVelocity);
}

void GridStorePack::UpdateCellViewsHolder(MyStorePackViewsHolder& holder) {
    const int index = holder.ItemIndex;
    if (index < 0 || index >= Data.Count()) return;
    StorePackScrollView* list = storePackScrollView.Get();
    StorePackItem* cell = holder.root ? holder.root->GetObject()->GetComponent<StorePackItem>() : nullptr;
    if (!cell || !list) return;
    const PackDetail& pack = Data[index];
    if (list->packType == EPackType::Regular || list->packType == EPackType::CardHunterPacks)
    {
        cell->SetData(pack, list->drivenFrom, ShellRoot::GetSceneHandler(), list, false, list->packType);
        cell->storeFlipped = KeepFlipped<PackDetail>(engine::Ref<GridStorePack>(this),
                                                     engine::Ref<StorePackScrollView>(list), index, pack._id);
    }
    holder.frame.Load(pack.a_shp_img);
    holder.icon.Load(list->packType == EPackType::CardHunterPacks ? pack.a_img : pack.a_bnr_img);
}
