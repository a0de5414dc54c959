#pragma once

#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RectTransform;

// The sizes an object reports to layout, combined over its layout elements.
struct LayoutUtility {
    static float GetMinSize(const RectTransform* rt, Axis axis);
    static float GetPreferredSize(const RectTransform* rt, Axis axis);
    static float GetFlexibleSize(const RectTransform* rt, Axis axis);
    // All three in one pass.
    static void GetSizes(const RectTransform* rt, Axis axis, float& min, float& preferred, float& flexible);
    // True when a LayoutElement takes the object out of its parent's layout.
    static bool IgnoresLayout(const RectTransform* rt);
};

}  // namespace engine
