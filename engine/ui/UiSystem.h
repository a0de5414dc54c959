#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Input.h"

namespace engine {

class Engine;
class Canvas;
class Graphic;
class EventSystem;
class RectTransform;

// One item of what a renderer paints, in painting order.
struct DrawItem {
    Graphic* graphic = nullptr;
    Affine2D toScreen;     // local space of the graphic to screen points
    Rect rect;             // the graphic's local rectangle
    Color color;           // colour with tint and group alpha
    bool clipped = false;  // clip is in screen points, axis-aligned bounds of the masks above
    Rect clip;
    bool visible = true;   // false for a mask graphic that is hidden
};

// The per-engine home of UI state: input, the event system and the canvases, and
// the frame work of the input and layout phases.
class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem();

    // The current engine's UI system, made on first use; nullptr without an engine.
    static UiSystem* Get();
    static UiSystem* Find();

    Input::State& InputState() { return *input_; }
    EventSystem& Events() { return *events_; }

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Root canvases that are active, back to front.
    std::vector<Canvas*> RootCanvases() const;

    // Lays out every active canvas now (the layout phase calls it each frame).
    void LayoutAll();
    // Lays out one subtree now.
    void LayoutSubtree(RectTransform* root);
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    std::vector<DrawItem> BuildDrawList() const;

private:
    std::unique_ptr<Input::State> input_;
    std::unique_ptr<EventSystem> events_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<uint64_t> systems_;
    Engine* engine_;
};

}  // namespace engine
