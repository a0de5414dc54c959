/*
 * Turns cell indices into positions and scroll positions into index ranges. A container reads the
 * content's anchors to choose a direction and builds a flow for it; the flow asks the spacer for
 * distances along the axes and gives them the signs and anchors of that direction. Container and
 * flow share one spacer, so a count changed by its Insert or Remove reaches both, but the content
 * is resized only when AutoSize runs afterwards. Line lists use CellWidth as the extent along the
 * scroll axis, even when they run vertically.
 */
#include "ui/TableViewHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/TableViewCell.h"

using engine::TextAnchor;
using engine::Vector2;

namespace TableViewHelpers {

namespace {
int AtLeastOne(int v) { return v < 1 ? 1 : v; }
}  // namespace

// CellHeight and FixedValue stay 0 here, so PerLine gives 1 and GetPositionY gives 0 for each
// index.
UniformSpacer::UniformSpacer(int cellWidth, int cellCount) : CellWidth(cellWidth), CellCount(cellCount) {}

// FixedLength is the depth of one grid line along the scroll axis: the cell height when scrolling
// vertically, else the width.
UniformSpacer::UniformSpacer(int cellWidth, int cellHeight, int cellCount, int fixedValue, bool isVertical)
    : CellWidth(cellWidth), CellHeight(cellHeight), CellCount(cellCount), FixedValue(fixedValue), IsVertical(isVertical),
      FixedLength(isVertical ? cellHeight : cellWidth), grid_(true) {}

int UniformSpacer::PerLine() const { return AtLeastOne(FixedValue); }

// A vertical grid fills row by row, a horizontal one column by column. With 3 per line, index 7 is
// column 1, row 2 in a vertical grid, and column 2, row 1 in a horizontal one.
int UniformSpacer::GetPositionX(int i) const {
    if (!grid_) return i * CellWidth;
    return IsVertical ? CellWidth * (i % PerLine()) : CellWidth * (i / PerLine());
}

int UniformSpacer::GetPositionY(int i) const {
    if (!grid_) return i * CellHeight;
    return IsVertical ? CellHeight * (i / PerLine()) : CellHeight * (i % PerLine());
}

// Both ends of the range are inclusive. An empty list returns early, as clamping to CellCount - 1
// would give -1.
Point UniformSpacer::GetVisibleCellRange(int screenStart, int screenEnd) const {
    if (CellCount <= 0) return Point::Empty();
    int first, last;
    if (grid_) {
        int length = AtLeastOne(FixedLength), f = PerLine();
        first = (screenStart / length) * f;
        // The first cell of the line after the one holding screenEnd.
        last = (screenEnd / length + 1) * f;
    } else {
        int extent = AtLeastOne(CellWidth);
        // With cells of 100 and the same view this gives 2 to 6, partly visible cells included.
        first = screenStart / extent;
        last = screenEnd / extent;
    }
    // Scrolling back past the start makes screenStart negative, hence the floor at 0.
    if (first < 0) first = 0;
    if (last > CellCount - 1) last = CellCount - 1;
    return {first, last};
}

Flow::Flow(FlowKind kind, engine::ScrollRect* scroll, std::shared_ptr<UniformSpacer> spacer)
    : kind_(kind), scroll_(scroll), spacer_(std::move(spacer)) {
    // The extent is read once, so a view resized later needs a new flow. Rounding up keeps a
    // fractional last pixel inside the view; without a scroll or rectangle it stays 0.
    if (auto* rt = scroll ? scroll->GetComponent<engine::RectTransform>() : nullptr) {
        float extent = IsVerticalFlow() ? rt->sizeDelta.y : rt->sizeDelta.x;
        extent_ = static_cast<int>(std::ceil(extent));
    }
}

bool Flow::IsVerticalFlow() const {
    switch (kind_) {
        case FlowKind::TopToBottom:
        case FlowKind::BottomToTop:
        case FlowKind::TopToBottomGrid:
        case FlowKind::BottomToTopGrid: return true;
        default: return false;
    }
}

int Flow::FixedValue() const { return spacer_ ? spacer_->PerLine() : 1; }

Point Flow::GetVisibleCellRange() const {
    engine::ScrollRect* scroll = scroll_.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content || !spacer_) return Point::Empty();
    Vector2 pos = content->anchoredPosition;
    int start = 0;
    // Scrolling forward moves the content against the direction its cells run: up (positive y) for
    // top to bottom, left (negative x) for left to right. The sign makes start grow from 0 in all
    // eight kinds.
    switch (kind_) {
        case FlowKind::TopToBottom:
        case FlowKind::TopToBottomGrid: start = static_cast<int>(std::nearbyint(pos.y)); break;
        case FlowKind::BottomToTop:
        case FlowKind::BottomToTopGrid: start = -static_cast<int>(std::nearbyint(pos.y)); break;
        case FlowKind::LeftToRight:
        case FlowKind::LeftToRightGrid: start = -static_cast<int>(std::nearbyint(pos.x)); break;
        case FlowKind::RightToLeft:
        case FlowKind::RightToLeftGrid: start = static_cast<int>(std::nearbyint(pos.x)); break;
    }
    return spacer_->GetVisibleCellRange(start, start + extent_);
}

// Line kinds first stretch the cell across the content, then fall through to the grid case for the
// anchors both share. Grid cells skip place, so their rectangle keeps its own size.
void Flow::ConfigureCell(TableViewCell* cell, int index) {
    if (!cell) return;
    engine::RectTransform* rt = cell->GetComponent<engine::RectTransform>();
    const float size = spacer_ ? static_cast<float>(spacer_->GetSize(index)) : 0.0f;
    auto place = [&](Vector2 min, Vector2 max, Vector2 pivot, Vector2 sizeDelta) {
        if (!rt) return;
        rt->anchorMin = min;
        rt->anchorMax = max;
        rt->pivot = pivot;
        rt->sizeDelta = sizeDelta;
    };
    switch (kind_) {
        case FlowKind::TopToBottom:
            // Anchors spanning the full width with a sizeDelta of 0 on that axis make the cell as
            // wide as the content; only its height is set.
            place({0, 1}, {1, 1}, {0, 1}, {0, size});
            [[fallthrough]];
        case FlowKind::TopToBottomGrid:
            cell->SetShowAnchors(TextAnchor::UpperLeft, TextAnchor::UpperLeft);
            // The cell's left edge on the parent's right edge puts it just outside, so vertical
            // lists hide sideways and horizontal ones downwards.
            cell->SetHideAnchors(TextAnchor::UpperLeft, TextAnchor::UpperRight);
            break;
        case FlowKind::BottomToTop:
            place({0, 0}, {1, 0}, {0, 0}, {0, size});
            [[fallthrough]];
        case FlowKind::BottomToTopGrid:
            cell->SetShowAnchors(TextAnchor::LowerLeft, TextAnchor::LowerLeft);
            cell->SetHideAnchors(TextAnchor::LowerLeft, TextAnchor::LowerRight);
            break;
        case FlowKind::LeftToRight:
            place({0, 0}, {0, 1}, {0, 0}, {size, 0});
            [[fallthrough]];
        case FlowKind::LeftToRightGrid:
            cell->SetShowAnchors(TextAnchor::LowerLeft, TextAnchor::LowerLeft);
            cell->SetHideAnchors(TextAnchor::UpperLeft, TextAnchor::LowerLeft);
            break;
        case FlowKind::RightToLeft:
            place({1, 0}, {1, 1}, {1, 0}, {size, 0});
            [[fallthrough]];
        case FlowKind::RightToLeftGrid:
            cell->SetShowAnchors(TextAnchor::LowerRight, TextAnchor::LowerRight);
            cell->SetHideAnchors(TextAnchor::UpperRight, TextAnchor::LowerRight);
            break;
    }
}

Vector2 Flow::GetCellOffset(int i, int px, int py) const {
    if (!spacer_) return {};
    const int posX = spacer_->GetPositionX(i);
    // A line needs only the X distance, whichever way it runs: index 3 with cells of 100 gives {0,
    // -300} top to bottom and {300, 0} left to right.
    if (!IsGrid()) {
        const float along = static_cast<float>(px + posX);
        switch (kind_) {
            case FlowKind::TopToBottom: return {0, -along};
            case FlowKind::BottomToTop: return {0, along};
            case FlowKind::LeftToRight: return {along, 0};
            default: return {-along, 0};
        }
    }
    const int posY = spacer_->GetPositionY(i);
    const int f = FixedValue();
    // In a vertical grid the first column takes no px and the first row no py. With 3 per line,
    // cells of 100 x 80 and padding 5 and 6, index 4 gives {105, -86}.
    const float X = static_cast<float>(i % f != 0 ? posX + px : posX);
    const float Y = static_cast<float>(i / f != 0 ? posY + py : posY);
    switch (kind_) {
        case FlowKind::TopToBottomGrid: return {X, -Y};
        case FlowKind::RightToLeftGrid: return {-X, Y};
        default: return {X, Y};
    }
}

namespace {
engine::RectTransform* ContentOf(const engine::Ref<engine::ScrollRect>& scroll) {
    engine::ScrollRect* s = scroll.Get();
    return s ? s->content.Get() : nullptr;
}
Vector2 ContentAnchorMax(engine::ScrollRect* scroll) {
    engine::RectTransform* c = scroll ? scroll->content.Get() : nullptr;
    // Without content this fallback selects top to bottom or left to right.
    return c ? c->anchorMax : Vector2{0, 1};
}
}  // namespace

LineContainer::LineContainer(engine::ScrollRect* scroll, std::shared_ptr<UniformSpacer> spacer, bool vertical)
    : scroll_(scroll), spacer_(spacer), vertical_(vertical) {
    const Vector2 max = ContentAnchorMax(scroll);
    FlowKind kind = vertical ? (max.y > 0.5f ? FlowKind::TopToBottom : FlowKind::BottomToTop)
                             : (max.x < 0.5f ? FlowKind::LeftToRight : FlowKind::RightToLeft);
    // The qualified name is needed because the member function Flow() hides the class of that name
    // here.
    flow_ = std::make_unique<TableViewHelpers::Flow>(kind, scroll, std::move(spacer));
}

void LineContainer::AutoSize() {
    if (engine::RectTransform* c = ContentOf(scroll_))
        c->SetSizeWithCurrentAnchors(vertical_ ? engine::Axis::Vertical : engine::Axis::Horizontal,
                                     static_cast<float>(spacer_->TotalSize()));
}

GridContainer::GridContainer(engine::ScrollRect* scroll, std::shared_ptr<UniformSpacer> spacer, int fixedValue,
                             bool isVertical, int cellWidth, int cellHeight, int cellCount)
    : FixedValue(fixedValue), IsVertical(isVertical), CellWidth(cellWidth), CellHeight(cellHeight), CellCount(cellCount),
      scroll_(scroll), spacer_(spacer) {
    Vector2 max = ContentAnchorMax(scroll);
    FlowKind kind = isVertical ? (max.y > 0.5f ? FlowKind::TopToBottomGrid : FlowKind::BottomToTopGrid)
                               : (max.x < 0.5f ? FlowKind::LeftToRightGrid : FlowKind::RightToLeftGrid);
    flow_ = std::make_unique<TableViewHelpers::Flow>(kind, scroll, std::move(spacer));
}

void GridContainer::AutoSize() {
    // The spacer's count follows animated inserts and removals.
    if (spacer_) CellCount = spacer_->CellCount;
    const int f = AtLeastOne(FixedValue);
    // A partly filled line counts whole: 10 cells at 3 per line take 3 + 1 = 4 lines.
    const int lines = CellCount / f + (CellCount % f != 0 ? 1 : 0);
    engine::RectTransform* c = ContentOf(scroll_);
    if (!c) return;
    if (IsVertical)
        c->SetSizeWithCurrentAnchors(engine::Axis::Vertical, static_cast<float>(lines * CellHeight));
    else
        c->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, static_cast<float>(lines * CellWidth));
}

}  // namespace TableViewHelpers
