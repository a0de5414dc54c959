/*
 * Measures and places the children of row and column layout groups. The horizontal measuring step
 * gathers the children that take part into children_, and vertical measuring and placing walk that
 * same list, so it has to run first. Measuring leaves min, preferred and flexible totals for each
 * axis in total_; placing reads them back to decide whether children shrink, sit at their
 * preferred size or share the surplus. Rows and columns use the same measuring code and differ in
 * the isVertical flag they pass.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void LayoutGroup::Awake() { RectTransform::Ensure(GetObject()); }

RectTransform* LayoutGroup::Self() const { return RectTransform::Of(GetObject()); }

// The list holds raw pointers and is rebuilt on each run, so a child that is added, hidden or
// destroyed afterwards shows up in it only at the next run. Without an object it is left empty.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    Object* o = GetObject();
    if (!o) return;
    for (size_t i = 0; i < o->ChildCount(); ++i) {
        Object* c = o->GetChild(i);
        if (!c->ActiveSelf() || c->IsDestroying()) continue;
        auto* rt = RectTransform::Of(c);
        if (!rt || LayoutUtility::IgnoresLayout(rt)) continue;
        children_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    total_[axis][0] = min;
    total_[axis][1] = preferred;
    total_[axis][2] = flexible;
}

// Reads the anchor as a 3 by 3 grid numbered row by row: value 5 gives 5 % 3 = 2, so 1.0 across,
// and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// A group 200 wide with padding 10 on both sides and 100 of centred content needs 120, has 80 to
// spare and starts at 10 + 40 = 50. When the content is too large the surplus is negative, and
// centred content overhangs both ends.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    RectTransform* rt = Self();
    float available = rt ? (axis == 0 ? rt->GetRect().width : rt->GetRect().height) : 0;
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, axis == 0 ? child->sizeDelta.x : child->sizeDelta.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    // Children are placed from the parent's upper-left corner.
    child->anchorMin = {0, 1};
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the child's
    // actual size.
    child->anchorMax = {0, 1};
    if (axis == 0) {
        child->sizeDelta.x = size;
        child->anchoredPosition.x = pos + size * child->pivot.x;
    } else {
        child->sizeDelta.y = size;
        // y grows upward while pos counts down from the top edge, hence the minus signs. With pos
        // 10, size 40 and pivot.y 0.5 the pivot lands at -10 - 20 = -30.
        child->anchoredPosition.y = -pos - size * (1.0f - child->pivot.y);
    }
}

// A child whose size is not controlled reports its current sizeDelta as both min and preferred, so
// it is never counted as shrinkable. Force expand raises flex to at least 1, which earns the child
// a share of any surplus.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min,
                                                 float& pref, float& flex) const {
    if (!control) {
        min = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
        pref = min;
        flex = 0;
    } else {
        LayoutUtility::GetSizes(child, axis == 0 ? Axis::Horizontal : Axis::Vertical, min, pref, flex);
    }
    if (expand) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    // True when this axis runs across the stacking direction: a column on axis 0 or a row on axis
    // 1. The largest child then sets the total; along the stacking direction the children add up.
    bool alongOther = isVertical ^ (axis == 1);
    for (RectTransform* child : children_) {
        float min, pref, flex;
        ChildSizes(child, axis, control, expand, min, pref, flex);
        if (alongOther) {
            totalMin = std::max(min + pad, totalMin);
            totalPref = std::max(pref + pad, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += min + spacing;
            totalPref += pref + spacing;
            totalFlex += flex;
        }
    }
    // The loop added spacing after each child, but three children have only two gaps.
    if (!alongOther && !children_.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    totalPref = std::max(totalMin, totalPref);
    SetLayoutInputForAxis(totalMin, totalPref, totalFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* self = Self();
    if (!self) return;
    float size = axis == 0 ? self->GetRect().width : self->GetRect().height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    bool alongOther = isVertical ^ (axis == 1);
    if (alongOther) {
        float inner = size - pad;
        for (RectTransform* child : children_) {
            float min, pref, flex;
            ChildSizes(child, axis, control, expand, min, pref, flex);
            // With size 200, inner 180, min 20 and preferred 50, a child without flex gets 50,
            // while one with flex fills the 180.
            float required = std::clamp(inner, min, flex > 0 ? size : std::max(min, pref));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float own = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexMultiplier = 0;
    // The preferred total already contains the padding, so it is compared with the full size.
    // StartOffset adds the padding itself, which is why pad is taken off below.
    float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0)
            pos = StartOffset(axis, TotalPreferred(axis) - pad);
        else
            flexMultiplier = surplus / TotalFlexible(axis);
    }
    float lerp = 0;
    // Equal totals would divide by zero. Otherwise children shrink in step: size 150 between
    // totals of 100 and 200 gives 0.5, so each child lands halfway between its own min and
    // preferred.
    if (TotalMin(axis) != TotalPreferred(axis))
        lerp = Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (RectTransform* child : children_) {
        float min, pref, flex;
        ChildSizes(child, axis, control, expand, min, pref, flex);
        float childSize = Lerp(min, pref, lerp) + flex * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned within the slot it would have filled; pos
            // still advances by the whole slot.
            float own = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }

}  // namespace engine
