#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/store/StoreRecords.h"
#include "ui/GridAdapter.h"
#include "ui/ISelectCell.h"
#include "ui/LazyList.h"

namespace engine {
class Object;
class Text;
}  // namespace engine
class RemoteImageBehaviour;
class SceneHandler;
class StoreBoxItem;
class StoreVIPItem;

// The item lists a brand opens: what its grid draws, where the user came
// from, and the reports of finished purchases (the top bar's coin animation).
class StoreItemList : public engine::Behaviour, public ISelectCell {
public:
    engine::Ref<engine::Text> wipText;
    std::string drivenFrom;
    engine::Ref<SceneHandler> sceneHandler;
    engine::Ref<engine::Object> xpPanel, speiclaTheme;
    engine::Ref<GridAdapterBase> grid;

    void OnSelectCell(TableViewCell* cell, const Card* card, bool selected) override;
    bool CanSelectCell(TableViewCell*) override { return true; }
    // The special look ends with the list.
    void OnDestroy() override;

protected:
    void Store(std::string from, SceneHandler* handler, engine::Object* xp, engine::Object* theme, bool empty,
               const std::string& noData);
};

// The top bar's coin and experience animation after a purchase, with the
// screen's XP panel hidden until it has played.
namespace StoreHud {
void Play(engine::Object* xpPanel);
}  // namespace StoreHud

class StoreBoxScrollView : public StoreItemList {
public:
    std::vector<BoxData> items;
    void SetData(std::vector<BoxData> boxes, std::string from, SceneHandler* handler, engine::Object* xp,
                 engine::Object* theme);
};

class StoreVIPScrollView : public StoreItemList {
public:
    std::vector<VIPData> items;
    void SetData(std::vector<VIPData> vipItems, std::string from, SceneHandler* handler, engine::Object* xp,
                 engine::Object* theme);
};

// A cell's remote picture and the placeholder that shows until it arrives.
struct StoreCellPicture {
    engine::Ref<RemoteImageBehaviour> image;
    engine::Ref<engine::Object> placeholder;
    void Find(engine::Object* cell, const char* path, engine::Object* shine);
    void Load(const std::string& url);
};

class MyStoreBoxViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<StoreBoxItem> cell;
    StoreCellPicture icon;  // "Views/Icon_Placeholder"
    void CollectViews() override;
};
class GridStoreBox : public GridAdapter<MyStoreBoxViewsHolder> {
public:
    engine::Ref<StoreBoxScrollView> holder;
    LazyList<BoxData> Data;
    void Refresh(bool endStationary = false, bool keepVelocity = false) override;
    void OnEnable() override;

protected:
    void UpdateCellViewsHolder(MyStoreBoxViewsHolder& h) override;
};

// Writes a cell's flipped side into both the grid's copy and the list's own item,
// so a redrawn row keeps its side; each is matched by id, as rows move.
template <class Item, class Grid, class List>
std::function<void(bool)> KeepFlipped(engine::Ref<Grid> grid, engine::Ref<List> list, int index, std::string id) {
    return [grid, list, index, id](bool flipped) {
        if (Grid* g = grid.Get(); g && index < g->Data.Count() && g->Data[index]._id == id) g->Data[index].isFlipped = flipped;
        if (List* l = list.Get(); l && index < static_cast<int>(l->items.size()) &&
                                  l->items[static_cast<size_t>(index)]._id == id)
            l->items[static_cast<size_t>(index)].isFlipped = flipped;
    };
}

class MyStoreVIPViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<StoreVIPItem> cell;
    StoreCellPicture frame, icon;  // "Views/Icon", "Views/Icon/FlipPanel/Icon"
    void CollectViews() override;
};
class GridStoreVip : public GridAdapter<MyStoreVIPViewsHolder> {
public:
    engine::Ref<StoreVIPScrollView> holder;
    LazyList<VIPData> Data;
    void Refresh(bool endStationary = false, bool keepVelocity = false) override;
    void OnEnable() override;

protected:
    void UpdateCellViewsHolder(MyStoreVIPViewsHolder& h) override;
};
