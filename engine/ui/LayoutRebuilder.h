#pragma once

namespace engine {

class RectTransform;

// Runs layout now instead of waiting for the layout phase.
struct LayoutRebuilder {
    // Lays out the subtree under rt (its groups and fitters).
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
    // Lays out every canvas.
    static void ForceUpdateCanvases();
};

}  // namespace engine
