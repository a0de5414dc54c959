#include "store/GridStorePack.h"

#include "app/root/ShellRoot.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "store/StorePackItem.h"
#include "store/StorePackScrollView.h"

void MyStorePackViewsHolder::CollectViews() {
    engine::RectTransform* rect = root.Get();
    engine::Object* name = rect ? rect->GetObject()->Find("Views/Name") : nullptr;
    nameText = name ? name->GetComponent<engine::Text>() : nullptr;
}

void GridStorePack::OnEnable() {
    updateData();
    GridAdapterBase::OnEnable();
}

void GridStorePack::updateData() {
    StorePackScrollView* list = storePackScrollView.Get();
    const int count = list ? static_cast<int>(list->items.size()) : 0;
    engine::Ref<StorePackScrollView> owner = storePackScrollView;
    Data.InitWithNewCount(count, [owner](int index) {
        StorePackScrollView* l = owner.Get();
        return l && index < static_cast<int>(l->items.size()) ? l->items[static_cast<size_t>(index)] : PackDetail{};
    });
}

void GridStorePack::Refresh(bool contentPanelEndEdgeStationary, bool keepVelocity) {
    ResetItems(Data.Count(), contentPanelEndEdgeStationary, keepVelocity);
}

void GridStorePack::UpdateCellViewsHolder(MyStorePackViewsHolder& holder) {
    const int index = holder.ItemIndex;
    if (index < 0 || index >= Data.Count()) return;
    if (engine::Text* name = holder.nameText.Get()) name->text = Data[index].nm;
    StorePackScrollView* list = storePackScrollView.Get();
    StorePackItem* cell = holder.root ? holder.root->GetObject()->GetComponent<StorePackItem>() : nullptr;
    if (!cell || !list) return;
    if (list->packType == EPackType::Regular || list->packType == EPackType::CardHunterPacks)
        cell->SetData(Data[index], list->drivenFrom, ShellRoot::GetSceneHandler(), list, false, list->packType);
}
