#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "ui/KeyedPooler.h"
#include "ui/Point.h"
#include "ui/TableViewHelpers.h"

namespace engine {
class ScrollRect;
class RectTransform;
}  // namespace engine
class TableViewCell;

// The recycling list: its scroll content holds only the cells of the visible
// index range; cells that scroll out go back to the pool on the same object and
// come out again for the indices that scroll in. The owning screen gives the
// count and fills each cell as it is shown.
class TableView : public engine::Behaviour {
public:
    std::function<int(TableView*)> cellCountForTableView;
    std::function<void(TableView*, TableViewCell*, int)> willShowCellAtIndex;
    std::function<void(TableView*, TableViewCell*)> willHideCell;
    bool isGridLayOutRequired = false;
    bool isStrechRequired = false;
    int fixedRow = 0;
    int fixedCol = 0;
    int cellWidth = 100;
    int cellHeight = 100;
    std::shared_ptr<const engine::Sprite> placeHolder;

    const Point& visibleRange() const { return visibleRange_; }
    engine::ScrollRect* ScrollViewRect() const { return scroll_.Get(); }
    IntKeyedPooler* CellPooler() const { return pooler_.Get(); }
    TableViewHelpers::ISpacer* Spacer() const { return spacer_.get(); }
    TableViewHelpers::IContainer* Container() const { return container_.get(); }

    virtual void Reload();
    virtual void LoadMore();
    virtual void Refresh();

    void InsertCell(int index);
    void InsertCells(const std::set<int>& indices);
    void RemoveCells(int index);
    void RemoveCells(const std::set<int>& indices);

    // Fetches an image through a file cache in folder filePath under fileName;
    // handler gets the sprite, or placeHolder when it cannot be had.
    void DownLoadSprite(const std::string& URL, const std::string& FilePath, const std::string& FileName,
                        std::function<void(std::shared_ptr<const engine::Sprite>)> handler);
    // Releases resources nothing refers to any more.
    void ClearCache();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void Rebuild();

private:
    void ShowCell(Poolable* item, int index);
    void HideCell(Poolable* item);
    void InsertOne(int index);
    void RemoveOne(int index);
    void ApplyNewPositions();
    void RemapKeys(int from, int delta);

    engine::Ref<engine::ScrollRect> scroll_;
    engine::Ref<IntKeyedPooler> pooler_;
    std::shared_ptr<TableViewHelpers::UniformSpacer> spacer_;
    std::unique_ptr<TableViewHelpers::IContainer> container_;
    Point visibleRange_ = Point::Empty();
    // A Reload or LoadMore asked for while the list was disabled, when its cells
    // could be neither shown nor hidden; it runs once the list is enabled.
    enum class Pending { None, LoadMore, Reload } pending_ = Pending::None;
    engine::ScopedSubscription scrollSub_;
};
