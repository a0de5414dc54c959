/*
 * Shows a long list with few cell objects by pooling those that scroll out of sight. Rebuild makes
 * a spacer for the cell sizes and a container whose Flow gives the visible index range and the
 * cell offsets. Refresh compares that range with visibleRange_ and returns or requests cells by
 * key; the pooler's hooks, set only while enabled, lead to ShowCell and HideCell. Inserts and
 * removals change keys and spacer first, then ApplyNewPositions animates the cells. They do
 * nothing until Reload or LoadMore has built a container.
 */
#include "ui/TableView.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "platform/Files.h"
#include "platform/Worker.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageDecoder.h"
#include "ui/KeyedPooler.h"
#include "ui/TableViewCell.h"
#include "ui/Tweener.h"

using TableViewHelpers::GridContainer;
using TableViewHelpers::HorizontalContainer;
using TableViewHelpers::UniformSpacer;
using TableViewHelpers::VerticalContainer;

void TableView::Awake() {
    scroll_ = GetComponent<engine::ScrollRect>();
    pooler_ = GetComponent<IntKeyedPooler>();
}

void TableView::OnEnable() {
    engine::Ref<TableView> self(this);
    if (engine::ScrollRect* s = scroll_.Get()) {
        scrollSub_ = s->onValueChanged.Add([self](engine::Vector2) {
            if (TableView* t = self.Get()) t->Refresh();
        });
        s->decelerationRate = 0.3f;
        s->scrollSensitivity = 1.0f;
    }
    if (IntKeyedPooler* p = pooler_.Get()) {
        p->didDequeueForKey = [self](Poolable* item, int index) {
            if (TableView* t = self.Get()) t->ShowCell(item, index);
        };
        p->willEnqueue = [self](Poolable* item) {
            if (TableView* t = self.Get()) t->HideCell(item);
        };
    }
    // The pending call is cleared before it runs, so one that has to be put off again is not wiped
    // afterwards. The hooks above must be set by now, or the cells it dequeues would never reach
    // ShowCell.
    const Pending pending = pending_;
    pending_ = Pending::None;
    if (pending == Pending::Reload) Reload();
    if (pending == Pending::LoadMore) LoadMore();
}

void TableView::OnDisable() {
    scrollSub_.Reset();
    if (IntKeyedPooler* p = pooler_.Get()) {
        p->didDequeueForKey = nullptr;
        p->willEnqueue = nullptr;
    }
}

void TableView::OnDestroy() { ClearCache(); }

void TableView::Rebuild() {
    // Callers check cellCountForTableView first, since calling an unset std::function throws. A
    // negative count is taken as 0.
    const int count = std::max(0, cellCountForTableView(this));
    // fixedRow wins when both are set.
    const int fixedValue = fixedRow != 0 ? fixedRow : fixedCol;
    engine::ScrollRect* scroll = scroll_.Get();
    const bool vertical = !(scroll && scroll->horizontal);
    if (isGridLayOutRequired) {
        spacer_ = std::make_shared<UniformSpacer>(cellWidth, cellHeight, count, fixedValue, vertical);
        container_ = std::make_unique<GridContainer>(scroll, spacer_, fixedValue, vertical, cellWidth, cellHeight, count);
    } else {
        spacer_ = std::make_shared<UniformSpacer>(cellWidth, count);
        if (scroll && scroll->horizontal)
            container_ = std::make_unique<HorizontalContainer>(scroll, spacer_);
        else
            container_ = std::make_unique<VerticalContainer>(scroll, spacer_);
    }
    container_->AutoSize();
}

void TableView::Reload() {
    IntKeyedPooler* pooler = pooler_.Get();
    if (!pooler || pooler->maxCount < 1) return;
    if (!IsActiveAndEnabled()) {
        // A waiting Reload replaces a waiting LoadMore, and LoadMore never replaces a Reload, so
        // the fuller update is the one that runs on enabling.
        pending_ = Pending::Reload;
        return;
    }
    pooler->EnqueueAll();
    // An emptied range makes the coming Refresh differ from it as soon as a cell is visible; with
    // the old range kept, an equal new one would end Refresh early and leave the list blank.
    visibleRange_ = Point::Empty();
    if (!cellCountForTableView) return;
    Rebuild();
    if (engine::ScrollRect* s = scroll_.Get())
        if (engine::RectTransform* c = s->content.Get()) c->anchoredPosition = {0, 0};
    Refresh();
}

void TableView::LoadMore() {
    IntKeyedPooler* pooler = pooler_.Get();
    if (!pooler || pooler->maxCount < 1) return;
    if (!IsActiveAndEnabled()) {
        if (pending_ == Pending::None) pending_ = Pending::LoadMore;
        return;
    }
    // Unlike Reload, the scroll position and the cells in use are kept; only the range is
    // forgotten, so Refresh asks for the visible keys again.
    visibleRange_ = Point::Empty();
    if (!cellCountForTableView) return;
    Rebuild();
    // A list that shrank gives back the cells past its new end.
    const int count = std::max(0, cellCountForTableView(this));
    // The keys are gathered before a cell is returned, so the walk over Collection cannot be upset
    // by its changes. If the count falls from 10 to 7, keys 7, 8 and 9 go back.
    std::vector<int> past;
    for (const auto& [index, item] : pooler->Collection)
        if (index >= count) past.push_back(index);
    for (int index : past) pooler->EnqueueByKey(index);
    Refresh();
}

void TableView::Refresh() {
    if (!container_) return;
    IntKeyedPooler* pooler = pooler_.Get();
    if (!pooler) return;
    const Point next = container_->Flow()->GetVisibleCellRange();
    if (next == visibleRange_) return;
    const Point old = visibleRange_;
    // Cells that left go back first, so their objects can serve the new rows. Going from 0-9 to
    // 3-12 returns 0, 1 and 2, then asks for 3 to 12.
    for (int i = old.x; i <= old.y && old.x <= old.y; ++i) {
        if (!next.Contains(i)) pooler->EnqueueByKey(i);
        // Leaving before the increment keeps i from overflowing if the range ends at the largest
        // int.
        if (i == old.y) break;
    }
    // Stored before the dequeues, because they run the owner's willShowCellAtIndex; a Refresh
    // called from there finds an equal range and stops.
    visibleRange_ = next;
    for (int i = next.x; i <= next.y && next.x <= next.y; ++i) {
        pooler->DequeueByKey(i);
        if (i == next.y) break;
    }
}

void TableView::ShowCell(Poolable* item, int index) {
    if (!item || !container_) return;
    TableViewCell* cell = item->GetComponent<TableViewCell>();
    engine::ScrollRect* scroll = scroll_.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!cell || !content) return;
    cell->tableView = this;
    engine::Object* o = cell->GetObject();
    o->SetParent(content->GetObject(), false);
    engine::RectTransform* rt = engine::RectTransform::Ensure(o);
    rt->localScale = {1, 1, 1};
    o->SetActive(true);
    if (isStrechRequired) rt->sizeDelta = {static_cast<float>(cellWidth), static_cast<float>(cellHeight)};
    container_->Flow()->ConfigureCell(cell, index);
    cell->Show(container_->Flow()->GetCellOffset(index));
    // The owner's hook comes last and gets a cell that is already parented, active and placed.
    if (willShowCellAtIndex) willShowCellAtIndex(this, cell, index);
}

void TableView::HideCell(Poolable* item) {
    if (!item) return;
    TableViewCell* cell = item->GetComponent<TableViewCell>();
    if (!cell) return;
    cell->Hide();
    if (willHideCell) willHideCell(this, cell);
}

void TableView::RemapKeys(int from, int delta) {
    IntKeyedPooler* pooler = pooler_.Get();
    // A fresh map keeps a shifted key from overwriting one not yet visited: from 2 with delta +1,
    // keys 1, 2, 3 become 1, 3, 4. Callers run this before changing the spacer, so the offsets
    // used for pinning still belong to the old keys.
    std::map<int, engine::Ref<Poolable>> remapped;
    for (auto& [key, item] : pooler->Collection) {
        int to = key >= from ? key + delta : key;
        remapped[to] = item;
        // Held where it stood until the shift moves it to its new place.
        if (key >= from)
            if (Poolable* p = item.Get())
                if (auto* cell = p->GetComponent<TableViewCell>()) cell->Pin(container_->Flow()->GetCellOffset(key));
    }
    pooler->Collection = std::move(remapped);
}

void TableView::InsertOne(int index) {
    RemapKeys(index, +1);
    spacer_->Insert(index);
    // The range is taken over directly, without Refresh, so cells pushed out of view are not
    // returned yet; they go when their shift ends. A row inserted out of view gets no cell.
    visibleRange_ = container_->Flow()->GetVisibleCellRange();
    if (visibleRange_.Contains(index)) {
        if (Poolable* p = pooler_->DequeueByKey(index))
            if (auto* cell = p->GetComponent<TableViewCell>()) cell->Insert(container_->Flow()->GetCellOffset(index));
    }
}

void TableView::RemoveOne(int index) {
    IntKeyedPooler* pooler = pooler_.Get();
    auto it = pooler->Collection.find(index);
    if (it != pooler->Collection.end()) {
        engine::Ref<Poolable> removed = it->second;
        // The entry must go before the remap: when 4 is removed, key 5 becomes 4 and would clash
        // with it.
        pooler->Collection.erase(it);
        if (Poolable* p = removed.Get()) {
            auto* cell = p->GetComponent<TableViewCell>();
            Tweener* t = cell ? cell->Remove() : nullptr;
            engine::Ref<IntKeyedPooler> pool(pooler);
            if (t) {
                // The removed cell has no key any more but stays out of the pool until its
                // animation ends, so it can't be reused while still moving.
                t->completedEvent.Add([pool, removed](EasingControl*) {
                    if (IntKeyedPooler* pl = pool.Get())
                        if (Poolable* item = removed.Get()) pl->Enqueue(item);
                });
            } else {
                pooler->Enqueue(p);
            }
        }
    }
    RemapKeys(index + 1, -1);
    // Read before the spacer drops the row. Cells that now come into view are pinned at an offset
    // that takes this size into account, and ApplyNewPositions then shifts them to their plain
    // offset.
    const int padding = spacer_->GetSize(index);
    spacer_->Remove(index);
    visibleRange_ = container_->Flow()->GetVisibleCellRange();
    for (int i = visibleRange_.x; i <= visibleRange_.y && visibleRange_.x <= visibleRange_.y; ++i) {
        if (!pooler->HasKey(i)) {
            if (Poolable* p = pooler->DequeueByKey(i))
                if (auto* cell = p->GetComponent<TableViewCell>())
                    cell->Pin(container_->Flow()->GetCellOffset(i, padding, 0));
        }
        if (i == visibleRange_.y) break;
    }
}

void TableView::ApplyNewPositions() {
    container_->AutoSize();
    IntKeyedPooler* pooler = pooler_.Get();
    engine::Ref<TableView> self(this);
    std::vector<std::pair<int, engine::Ref<Poolable>>> live(pooler->Collection.begin(), pooler->Collection.end());
    for (auto& [key, item] : live) {
        Poolable* p = item.Get();
        auto* cell = p ? p->GetComponent<TableViewCell>() : nullptr;
        if (!cell) continue;
        Tweener* t = cell->Shift(container_->Flow()->GetCellOffset(key));
        if (!t) continue;
        const int k = key;
        const engine::Ref<Poolable> moved = item;  // a named copy: clang cannot capture a binding
        t->completedEvent.Add([self, k, moved](EasingControl*) {
            TableView* tv = self.Get();
            // A cell still in view keeps its key; one shifted out of view is returned only now, so
            // it can be seen leaving.
            if (!tv || tv->visibleRange_.Contains(k)) return;
            IntKeyedPooler* pl = tv->pooler_.Get();
            // Only the cell this shift moved, not one that took its key since.
            if (pl && pl->GetItem(k) == moved.Get()) pl->EnqueueByKey(k);
        });
    }
}

void TableView::InsertCell(int index) { InsertCells({index}); }

void TableView::InsertCells(const std::set<int>& indices) {
    if (!container_ || !pooler_ || indices.empty()) return;
    // A set runs in ascending order and each index applies to the list as already grown, so the
    // indices are final positions: {2, 5} ends with new rows at 2 and 5.
    for (int index : indices) InsertOne(index);
    ApplyNewPositions();
}

void TableView::RemoveCells(int index) { RemoveCells(std::set<int>{index}); }

void TableView::RemoveCells(const std::set<int>& indices) {
    if (!container_ || !pooler_ || indices.empty()) return;
    // Runs from the highest index down, so the indices mean rows of the list before the call: with
    // {2, 5}, removing 5 first leaves row 2 where it was.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        if (*it < 0 || *it >= spacer_->CellCount) continue;
        RemoveOne(*it);
    }
    ApplyNewPositions();
}

void TableView::ClearCache() {
    // Skipped when no engine is current, as OnDestroy also comes through here.
    if (engine::Engine::Current()) engine::Resources::Get().UnloadUnusedAssets();
}

namespace {
// A sprite over the whole decoded picture, pivot at its centre; null when the bytes are no image.
std::shared_ptr<const engine::Sprite> DecodeSprite(const std::string& bytes, const std::string& name) {
    auto texture = platform::ImageDecoder::Decode(bytes, name);
    if (!texture) return nullptr;
    auto shared = std::make_shared<const engine::Texture>(std::move(*texture));
    return platform::ImageDecoder::MakeSprite(shared, {0.5f, 0.5f}, name);
}
}  // namespace

void TableView::DownLoadSprite(const std::string& URL, const std::string& FilePath, const std::string& FileName,
                               std::function<void(std::shared_ptr<const engine::Sprite>)> handler) {
    // An empty URL answers null at once, while a refused name or a failed download answers with
    // placeHolder. If the table is gone before a read or download ends, the handler is not called.
    if (URL.empty()) {
        if (handler) handler(nullptr);
        return;
    }
    platform::Files::EnsureDirectory(FilePath);
    // The name comes from a URL: it may not pick a path outside the folder.
    auto path = platform::SafeJoin(FilePath, FileName);
    engine::Ref<TableView> self(this);
    if (!path) {
        if (handler) handler(placeHolder);
        return;
    }
    // Holds its own copies, because the reference parameters end with this call while the cache
    // read below may still need to start the download later.
    auto download = [self, url = URL, path = *path, name = FileName, handler] {
        platform::HttpClient::Instance().Get(url, {}, [self, path, name, handler](const platform::HttpResponse& r) {
            TableView* t = self.Get();
            // A successful status is not enough: a body containing "AccessDenied" also counts as a
            // failure.
            const bool failed = !r.IsSuccessStatus() || r.body.find("AccessDenied") != std::string::npos;
            // Only bytes that decode are kept: a broken body never becomes a cache hit.
            auto sprite = failed ? nullptr : DecodeSprite(r.body, name);
            if (!sprite) {
                if (t && handler) handler(t->placeHolder);
                return;
            }
            // The handler doesn't wait for this write, and the picture is cached even if the table
            // is gone. Until the file exists, another request for it downloads again.
            platform::Worker::Run([path, bytes = r.body] { platform::Files::WriteAtomic(path, bytes); });
            if (t && handler) handler(sprite);
        });
    };
    if (!platform::Files::Exists(*path)) {
        download();
        return;
    }
    platform::Worker::Run<std::optional<std::string>>(
        [p = *path]() { return platform::Files::ReadOwnFile(p, platform::ImageDecoder::kMaxPictureFileBytes); },
        [self, p = *path, name = FileName, handler, download](std::optional<std::string> bytes) {
            if (!self) return;
            auto sprite = bytes ? DecodeSprite(*bytes, name) : nullptr;
            if (!sprite) {
                // An unreadable cache file is dropped and fetched again.
                platform::Files::Remove(p);
                download();
                return;
            }
            if (handler) handler(sprite);
        });
}
