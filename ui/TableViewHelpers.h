#pragma once

#include <memory>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/Point.h"

namespace engine {
class ScrollRect;
}
class TableViewCell;

// Index-to-position arithmetic of the recycling list: a spacer knows sizes and
// grid lines, a flow the direction cells run in and how they are anchored, a
// container picks the flow and sizes the scroll content. Integers throughout.
namespace TableViewHelpers {

class ISpacer {
public:
    virtual ~ISpacer() = default;
    virtual int GetSize(int index) const = 0;
    virtual int TotalSize() const = 0;
    virtual int GetPositionX(int index) const = 0;
    virtual int GetPositionY(int index) const = 0;
    virtual void Insert(int index) = 0;
    virtual void Remove(int index) = 0;
    virtual Point GetVisibleCellRange(int screenStart, int screenEnd) const = 0;
};

class IFlow {
public:
    virtual ~IFlow() = default;
    virtual void ConfigureCell(TableViewCell* cell, int index) = 0;
    virtual Point GetVisibleCellRange() const = 0;
    engine::Vector2 GetCellOffset(int index) const { return GetCellOffset(index, 0, 0); }
    virtual engine::Vector2 GetCellOffset(int index, int paddingX, int paddingY) const = 0;
};

class IContainer {
public:
    virtual ~IContainer() = default;
    virtual IFlow* Flow() const = 0;
    virtual void AutoSize() = 0;
};

// Every cell of one size. A zero extent or a grid without cells per line counts
// as 1 in the arithmetic, so a misconfigured list shows cells instead of dividing
// by zero.
class UniformSpacer : public ISpacer {
public:
    int CellWidth = 0;
    int CellHeight = 0;
    int CellCount = 0;
    int FixedValue = 0;
    bool IsVertical = false;
    int FixedLength = 0;

    // A single line.
    UniformSpacer(int cellWidth, int cellCount);
    // A grid of fixedValue cells per line.
    UniformSpacer(int cellWidth, int cellHeight, int cellCount, int fixedValue, bool isVertical);

    bool IsGrid() const { return grid_; }
    int PerLine() const;

    int GetSize(int index) const override { return CellWidth; }
    int TotalSize() const override { return CellCount * CellWidth; }
    int GetPositionX(int index) const override;
    int GetPositionY(int index) const override;
    void Insert(int index) override { ++CellCount; }
    void Remove(int index) override { --CellCount; }
    Point GetVisibleCellRange(int screenStart, int screenEnd) const override;

private:
    bool grid_ = false;
};

enum class FlowKind { TopToBottom, BottomToTop, LeftToRight, RightToLeft, TopToBottomGrid, BottomToTopGrid,
                      LeftToRightGrid, RightToLeftGrid };

// One flow class covers the eight directions; the kind picks the row of the table.
class Flow : public IFlow {
public:
    Flow(FlowKind kind, engine::ScrollRect* scroll, std::shared_ptr<UniformSpacer> spacer);

    FlowKind Kind() const { return kind_; }
    bool IsGrid() const { return kind_ >= FlowKind::TopToBottomGrid; }
    bool IsVerticalFlow() const;
    // The view extent along the scroll axis, taken when the flow was built.
    int ViewExtent() const { return extent_; }
    int FixedValue() const;

    void ConfigureCell(TableViewCell* cell, int index) override;
    Point GetVisibleCellRange() const override;
    using IFlow::GetCellOffset;
    engine::Vector2 GetCellOffset(int index, int paddingX, int paddingY) const override;

private:
    FlowKind kind_;
    engine::Ref<engine::ScrollRect> scroll_;
    std::shared_ptr<UniformSpacer> spacer_;
    int extent_ = 0;
};

// A single line of cells: the content grows along the scroll axis only.
class LineContainer : public IContainer {
public:
    IFlow* Flow() const override { return flow_.get(); }
    void AutoSize() override;

protected:
    LineContainer(engine::ScrollRect* scroll, std::shared_ptr<UniformSpacer> spacer, bool vertical);

private:
    engine::Ref<engine::ScrollRect> scroll_;
    std::shared_ptr<UniformSpacer> spacer_;
    bool vertical_;
    std::unique_ptr<TableViewHelpers::Flow> flow_;
};

// Top to bottom when the content hangs from the top, else bottom to top.
class VerticalContainer : public LineContainer {
public:
    VerticalContainer(engine::ScrollRect* scroll, std::shared_ptr<UniformSpacer> spacer)
        : LineContainer(scroll, std::move(spacer), true) {}
};

// Left to right when the content starts at the left, else right to left.
class HorizontalContainer : public LineContainer {
public:
    HorizontalContainer(engine::ScrollRect* scroll, std::shared_ptr<UniformSpacer> spacer)
        : LineContainer(scroll, std::move(spacer), false) {}
};

class GridContainer : public IContainer {
public:
    int FixedValue = 0;
    bool IsVertical = true;
    int CellWidth = 0;
    int CellHeight = 0;
    int CellCount = 0;

    GridContainer(engine::ScrollRect* scroll, std::shared_ptr<UniformSpacer> spacer, int fixedValue, bool isVertical,
                  int cellWidth, int cellHeight, int cellCount);
    IFlow* Flow() const override { return flow_.get(); }
    void AutoSize() override;

private:
    engine::Ref<engine::ScrollRect> scroll_;
    std::shared_ptr<UniformSpacer> spacer_;
    std::unique_ptr<TableViewHelpers::Flow> flow_;
};

}  // namespace TableViewHelpers
