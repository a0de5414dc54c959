/*
 * Measures the content along one axis and sets the rectangle to that size; each axis is a separate
 * call, and an unconstrained one is left as it was.
 */
#include "engine/Object.h"
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit(Axis axis) {
    FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = RectTransform::Of(GetObject());
    if (!rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
