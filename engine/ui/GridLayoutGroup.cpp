/*
 * Measures and places children in a grid of equal cells. The two input methods report the space
 * the grid wants; the two set methods then size the children and position them. The flexible
 * vertical input depends on the current width, so the width has to be settled before it runs. Both
 * axes are positioned in the last step, since the column and row counts are needed together.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(children_.size());
    int minColumns, preferredColumns;
    // A count of zero or less is treated as 1, which keeps the divisions below valid.
    int k = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = k;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up, so 7 children in 3 rows need 3 columns. The small subtraction keeps a float
        // error just above a whole number from adding a column.
        minColumns = preferredColumns = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(k) - 0.001f));
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children prefer 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = static_cast<float>(padding.Horizontal());
    // Each cell brings one gap and the last gap is taken off again: 3 columns of 100 with spacing
    // 10 need 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(children_.size());
    int k = std::max(1, constraintCount);
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(k) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = k;
    } else {
        RectTransform* rt = Self();
        float width = rt ? rt->GetRect().width : 0;
        // Adding one spacing makes up for the last cell having no gap after it. A width of 320
        // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns; the 0.001 guards an exact
        // fit against rounding.
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) /
                                                                  (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    float space = static_cast<float>(padding.Vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    for (RectTransform* child : children_) {
        // With both anchors on one point, sizeDelta is the cell's own size and doesn't vary with
        // the parent.
        child->anchorMin = {0, 1};
        child->anchorMax = {0, 1};
        child->sizeDelta = cellSize;
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    RectTransform* rt = Self();
    if (!rt) return;
    Rect r = rt->GetRect();
    int count = static_cast<int>(children_.size());
    int cellCountX = 1, cellCountY = 1;
    int k = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = k;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = k;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less can't be divided by, so the count becomes unlimited and is
        // clamped to what the children need below.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((r.width - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) /
                                                                   (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((r.height - static_cast<float>(padding.Vertical()) + spacing.y + 0.001f) /
                                                                   (cellSize.y + spacing.y))));
    }
    // Relies on the order of Corner: odd values are the right corners, and values from 2 up are
    // the lower ones.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    // Keeps the upper bound of std::clamp at 1 or more when there are no children; a bound below
    // the lower one is undefined.
    int safeCount = std::max(1, count);
    if (startAxis == StartAxis::Horizontal) {
        perMain = cellCountX;
        // Counts only the columns in use, so 3 children in a row with room for 5 are aligned as a
        // block 3 cells wide.
        actualX = std::clamp(cellCountX, 1, safeCount);
        int cap = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perMain)));
        actualY = std::clamp(cellCountY, 1, std::max(1, cap));
    } else {
        perMain = cellCountY;
        actualY = std::clamp(cellCountY, 1, safeCount);
        int cap = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perMain)));
        actualX = std::clamp(cellCountX, 1, std::max(1, cap));
    }
    Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                     static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis == StartAxis::Horizontal) {
            // With 3 per row, child 4 lands in column 1, row 1.
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors within the used columns: of 3, column 0 becomes 2, so filling starts at the
        // right.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(children_[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(children_[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

}  // namespace engine
