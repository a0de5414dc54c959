#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "ui/Point.h"

namespace engine {
class ScrollRect;
}

// The views of one shown grid item: its root object (an instance of the cell
// prefab), the index it shows, and whatever a subclass finds under the root.
class BaseItemViewsHolder {
public:
    virtual ~BaseItemViewsHolder() = default;
    engine::Ref<engine::RectTransform> root;
    int ItemIndex = -1;
    // Finds the holder's child views once root is set.
    virtual void CollectViews() {}
};

// The virtualized grid under the card, store, social, battle and contest grids:
// an item count, cells of one size in lines of cellsPerLine, and holders for the
// visible items only, recycled as the content scrolls. Subclasses bind an item
// to a holder in UpdateViewsHolder.
class GridAdapterBase : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> scrollRect;  // the one on this object when unset
    std::shared_ptr<const engine::Prefab> cellPrefab;
    int cellsPerLine = 1;
    float cellWidth = 100.0f;
    float cellHeight = 100.0f;
    float spacing = 0.0f;
    bool vertical = true;
    // (previous count, new count) after every reset of the items.
    engine::Event<int, int> OnItemsUpdated;

    int GetItemsCount() const { return count_; }
    // The index range of the bound holders; empty when none.
    const Point& VisibleRange() const { return range_; }
    size_t HolderCount() const { return holders_.size(); }
    size_t VisibleHolderCount() const { return visible_.size(); }
    // Holders made since the adapter was created (recycling keeps this at a screenful).
    size_t HoldersCreated() const { return created_; }

    // Sets the count and rebinds every visible item. With the end edge
    // stationary the distance to the content's end is kept, else its start;
    // without keepVelocity the scroll stops.
    void ResetItems(int count, bool contentPanelEndEdgeStationary = false, bool keepVelocity = false);
    // Rebinds with the current count; subclasses refresh their data first.
    virtual void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false);
    // Recomputes the visible range from the content position (runs on every scroll change).
    void UpdateVisible();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual std::shared_ptr<BaseItemViewsHolder> NewHolder() { return std::make_shared<BaseItemViewsHolder>(); }
    virtual void UpdateViewsHolder(BaseItemViewsHolder& holder) = 0;
    std::shared_ptr<BaseItemViewsHolder> HolderAt(int index) const;

private:
    std::shared_ptr<BaseItemViewsHolder> TakeHolder();
    void Park(const std::shared_ptr<BaseItemViewsHolder>& holder);
    void Place(BaseItemViewsHolder& holder) const;
    void SizeContent();
    Point ComputeRange() const;
    engine::RectTransform* Content() const;

    int count_ = 0;
    Point range_ = Point::Empty();
    std::vector<std::shared_ptr<BaseItemViewsHolder>> holders_;  // every holder made
    std::map<int, std::shared_ptr<BaseItemViewsHolder>> visible_;
    std::vector<std::shared_ptr<BaseItemViewsHolder>> free_;
    size_t created_ = 0;
    engine::ScopedSubscription scrollSub_;
};

// The typed form: THolder is the subclass's views holder.
template <class THolder>
class GridAdapter : public GridAdapterBase {
public:
    // The holder showing index, or null when that item is not visible.
    THolder* GetItemViewsHolderIfVisible(int index) const { return static_cast<THolder*>(HolderAt(index).get()); }
    std::weak_ptr<THolder> HolderRef(THolder* holder) const {
        if (!holder) return {};
        return std::static_pointer_cast<THolder>(HolderAt(holder->ItemIndex));
    }
    // Whether a late reply for (holder, index) may still be applied: the holder
    // still exists, still shows that index, and the index is within the count.
    bool IsRequestStillValid(const std::weak_ptr<THolder>& holder, int index) const {
        auto h = holder.lock();
        return h && h->ItemIndex == index && index >= 0 && index < GetItemsCount() && HolderAt(index) == h;
    }

protected:
    virtual void UpdateCellViewsHolder(THolder& holder) = 0;
    std::shared_ptr<BaseItemViewsHolder> NewHolder() override { return std::make_shared<THolder>(); }

private:
    void UpdateViewsHolder(BaseItemViewsHolder& holder) final { UpdateCellViewsHolder(static_cast<THolder&>(holder)); }
};
