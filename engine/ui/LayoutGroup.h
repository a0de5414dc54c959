/*
 * Declares the common base of the layout groups and the layer shared by rows and columns. A group
 * is a layout element and a layout controller at once: it reports the totals measured from its
 * children and also places those children, which lets groups nest. The size getters only read
 * stored totals, so they are as fresh as the last measuring run.
 */
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"  // Component::GetComponent is defined there
#include "engine/Math.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

// Base of the groups that place their children. Runs in the layout phase.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float MinWidth() const override { return total_[0][0]; }
    float PreferredWidth() const override { return total_[0][1]; }
    float FlexibleWidth() const override { return total_[0][2]; }
    float MinHeight() const override { return total_[1][0]; }
    float PreferredHeight() const override { return total_[1][1]; }
    float FlexibleHeight() const override { return total_[1][2]; }

    void CalculateLayoutInputHorizontal() override;
    void Awake() override;

    // The children this group places: active, with a rectangle, not ignoring layout.
    const std::vector<RectTransform*>& RectChildren() const { return children_; }

protected:
    RectTransform* Self() const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return total_[axis][0]; }
    float TotalPreferred(int axis) const { return total_[axis][1]; }
    float TotalFlexible(int axis) const { return total_[axis][2]; }
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    // Not owned. Filled by CalculateLayoutInputHorizontal and valid only while those children
    // live.
    std::vector<RectTransform*> children_;
    // First index is the axis, 0 horizontal and 1 vertical; second is 0 min, 1 preferred, 2
    // flexible.
    float total_[2][3] = {{0, 0, 0}, {0, 0, 0}};
};

// Children in one row or one column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Gives children a flexible size of at least 1, so they share surplus space even when they ask
    // for none.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    // When off, a child keeps its own sizeDelta on that axis and is only moved.
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min, float& pref, float& flex) const;
};

}  // namespace engine
