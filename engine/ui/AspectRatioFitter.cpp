/*
 * Resizes a rectangle to a width-to-height ratio, by deriving one side from the other or by sizing
 * both against the parent. Without a rectangle or with a ratio of zero or less it changes nothing.
 */
#include "engine/Object.h"
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::Apply() {
    RectTransform* rt = RectTransform::Of(GetObject());
    if (!rt || aspectRatio <= 0) return;
    Rect r = rt->GetRect();
    switch (aspectMode) {
        case AspectMode::None: return;
        case AspectMode::WidthControlsHeight: rt->SetSizeWithCurrentAnchors(Axis::Vertical, r.width / aspectRatio); return;
        case AspectMode::HeightControlsWidth: rt->SetSizeWithCurrentAnchors(Axis::Horizontal, r.height * aspectRatio); return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            Rect parent = rt->ParentLocalRect();
            Vector2 size{parent.width, parent.width / aspectRatio};
            bool fit = aspectMode == AspectMode::FitInParent;
            // Starts from the parent's full width and switches to its full height if the result
            // overflows when fitting, or falls short when enveloping. For a 200 by 100 parent and
            // ratio 1, fitting gives 100 by 100 and enveloping keeps 200 by 200.
            if ((size.y > parent.height) == fit) size = {parent.height * aspectRatio, parent.height};
            // Centred on the parent, anchored to all its edges.
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            rt->anchoredPosition = {0, 0};
            // With stretched anchors sizeDelta is the difference from the parent's size, so it is
            // negative for a smaller rectangle.
            rt->sizeDelta = {size.x - parent.width, size.y - parent.height};
            return;
        }
    }
}

}  // namespace engine
