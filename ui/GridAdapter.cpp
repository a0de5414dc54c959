/*
 * Fills a scrolling grid with only the cells in view. The content's position gives an index range;
 * UpdateVisible parks the holders that fell out of it, takes recycled or new ones for the indices
 * that came in, and has the subclass bind them. ResetItems changes the count, resizes the content
 * and sends every shown index through the same path. visible_, free_ and range_ have to change
 * together, because UpdateVisible returns at once when the range equals range_.
 */
#include "ui/GridAdapter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ScrollRect.h"

void GridAdapterBase::Awake() {
    if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
}

void GridAdapterBase::Start() { UpdateVisible(); }

void GridAdapterBase::OnEnable() {
    // The listener reaches the adapter through a Ref and does nothing once Get returns null.
    engine::Ref<GridAdapterBase> self(this);
    if (engine::ScrollRect* s = scrollRect.Get())
        scrollSub_ = s->onValueChanged.Add([self](engine::Vector2) {
            if (GridAdapterBase* a = self.Get()) a->UpdateVisible();
        });
}

void GridAdapterBase::OnDisable() { scrollSub_.Reset(); }

engine::RectTransform* GridAdapterBase::Content() const {
    engine::ScrollRect* s = scrollRect.Get();
    return s ? s->content.Get() : nullptr;
}

std::shared_ptr<BaseItemViewsHolder> GridAdapterBase::HolderAt(int index) const {
    auto it = visible_.find(index);
    return it == visible_.end() ? nullptr : it->second;
}

void GridAdapterBase::SizeContent() {
    engine::RectTransform* c = Content();
    if (!c) return;
    const int perLine = std::max(cellsPerLine, 1);
    // Rounds up without adding to count_, which could overflow: 10 items at 3 per line make 4
    // lines. With cells of 100 and spacing 10 the length is 430, as no gap follows the last line.
    const int lines = count_ / perLine + (count_ % perLine != 0 ? 1 : 0);
    const float length = lines == 0 ? 0.0f : lines * (vertical ? cellHeight : cellWidth) + (lines - 1) * spacing;
    c->SetSizeWithCurrentAnchors(vertical ? engine::Axis::Vertical : engine::Axis::Horizontal, length);
}

Point GridAdapterBase::ComputeRange() const {
    engine::ScrollRect* s = scrollRect.Get();
    engine::RectTransform* c = Content();
    if (!s || !c || count_ <= 0) return Point::Empty();
    engine::RectTransform* view = s->ViewRect();
    const engine::Vector2 viewSize = view ? view->GetRect().Size() : engine::Vector2{};
    const float step = (vertical ? cellHeight : cellWidth) + spacing;
    if (step <= 0) return Point::Empty();
    // Content anchored at the top (vertical) or the left (horizontal).
    const float start = std::max(0.0f, vertical ? c->anchoredPosition.y : -c->anchoredPosition.x);
    const float extent = vertical ? viewSize.y : viewSize.x;
    const int perLine = std::max(cellsPerLine, 1);
    const int firstLine = static_cast<int>(std::floor(start / step));
    const int lastLine = static_cast<int>(std::floor((start + extent) / step));
    int first = firstLine * perLine;
    int last = std::min(count_ - 1, (lastLine + 1) * perLine - 1);
    if (first > count_ - 1) return Point::Empty();
    return {std::max(first, 0), last};
}

void GridAdapterBase::Place(BaseItemViewsHolder& holder) const {
    engine::RectTransform* rt = holder.root.Get();
    if (!rt) return;
    const int perLine = std::max(cellsPerLine, 1);
    const int line = holder.ItemIndex / perLine, column = holder.ItemIndex % perLine;
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {cellWidth, cellHeight};
    const float along = line * ((vertical ? cellHeight : cellWidth) + spacing);
    const float across = column * ((vertical ? cellWidth : cellHeight) + spacing);
    // y grows upward, so lines of a vertical grid, and columns of a horizontal one, go to negative
    // y. Index 7 at 3 per line, with cells of 100 and spacing 10, lands at (110, -220).
    rt->anchoredPosition = vertical ? engine::Vector2{across, -along} : engine::Vector2{along, -across};
}

std::shared_ptr<BaseItemViewsHolder> GridAdapterBase::TakeHolder() {
    if (!free_.empty()) {
        auto h = free_.back();
        free_.pop_back();
        return h;
    }
    engine::RectTransform* c = Content();
    if (!cellPrefab || !c) return nullptr;
    engine::Object* o = engine::Instantiate(*cellPrefab, c->GetObject());
    if (!o) return nullptr;
    auto h = NewHolder();
    // Must precede CollectViews, which looks for the child views under root.
    h->root = engine::RectTransform::Ensure(o);
    h->CollectViews();
    holders_.push_back(h);
    ++created_;
    return h;
}

void GridAdapterBase::Park(const std::shared_ptr<BaseItemViewsHolder>& holder) {
    // A parked holder shows no item, so IsRequestStillValid turns down replies that arrive for its
    // former index.
    holder->ItemIndex = -1;
    if (engine::RectTransform* rt = holder->root.Get()) rt->GetObject()->SetActive(false);
    free_.push_back(holder);
}

void GridAdapterBase::UpdateVisible() {
    const Point next = ComputeRange();
    if (next == range_) return;
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!next.Contains(it->first)) {
            Park(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    range_ = next;
    for (int i = next.x; next.x <= next.y && i <= next.y; ++i) {
        if (!visible_.count(i)) {
            auto h = TakeHolder();
            if (!h) break;
            // Index and map entry are set before binding: Place computes the position from
            // ItemIndex, and HolderRef, when used during binding, finds the holder through
            // visible_.
            h->ItemIndex = i;
            visible_[i] = h;
            if (engine::RectTransform* rt = h->root.Get()) rt->GetObject()->SetActive(true);
            Place(*h);
            UpdateViewsHolder(*h);
        }
        // Leaves before the increment, so i cannot overflow when next.y is the largest int.
        if (i == next.y) break;
    }
}

void GridAdapterBase::ResetItems(int count, bool contentPanelEndEdgeStationary, bool keepVelocity) {
    const int previous = count_;
    engine::RectTransform* c = Content();
    // Read before SizeContent changes it, to measure the growth below.
    const float oldLength = c ? (vertical ? c->GetRect().height : c->GetRect().width) : 0.0f;
    count_ = std::max(count, 0);
    // Every shown item may have changed: all holders are bound again. They are parked last index first, so
    // that each is taken back for the index it showed and what it is still loading stays its own.
    for (auto it = visible_.rbegin(); it != visible_.rend(); ++it) Park(it->second);
    visible_.clear();
    // Clears the range so that UpdateVisible does not take an unchanged range as nothing to do.
    range_ = Point::Empty();
    SizeContent();
    if (c && contentPanelEndEdgeStationary) {
        // Shifting the content by its growth keeps the distance to its end: 110 more length moves
        // a vertical grid's y up by 110. This has to happen before UpdateVisible reads the
        // position.
        const float grown = (vertical ? c->GetRect().height : c->GetRect().width) - oldLength;
        if (vertical)
            c->anchoredPosition.y += grown;
        else
            c->anchoredPosition.x -= grown;
    }
    if (!keepVelocity)
        if (engine::ScrollRect* s = scrollRect.Get()) s->StopMovement();
    UpdateVisible();
    OnItemsUpdated.Raise(previous, count_);
}

void GridAdapterBase::Refresh(bool contentPanelEndEdgeStationary, bool keepVelocity) {
    ResetItems(count_, contentPanelEndEdgeStationary, keepVelocity);
}
