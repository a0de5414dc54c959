#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

// Pinch-scales a UI element inside a scroll view: two fingers take the view's
// scrolling away and spread (enlarge) or close (shrink) the element within its
// limits; at a limit the matching action runs instead.
class Zoom : public engine::Behaviour {
public:
    static inline int MIN_ORTHO = 2;
    static inline int MAX_ORTHO = 5;
    static inline float MIN_ORTH_TO_HIDE_FOREGROUND = 3;
    static inline bool g_bIsDoubleTouch = false;

    float ZOOM_SPEED = 0.5f;
    float m_fZoomSmoothness = 0;
    bool canZoomOnMap = false;
    int shipSplitBGCount = 0;
    float initialOrthoSize = 0;
    engine::Ref<engine::RectTransform> Target;
    engine::Vector3 minScale{1, 1, 1}, maxScale{3, 3, 1};
    engine::Ref<engine::ScrollRect> scroll;
    bool isPinchZoomWorking = false;
    std::function<void()> zoomout, zoomin;
    engine::Vector3 scalefactor;
    float prevDistance = 0, currentDistance = 0, savedOrthoSize = 0;

    static void SetZoomData(int maxOrtho, int minOrtho, int maxOrthoPinch, int shipBGCount);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

// Raises its trigger when the pointer leaves the object.
class SelectableObject : public engine::Behaviour, public engine::IPointerExitHandler {
public:
    std::function<void()> Trigger;
    void OnPointerExit(engine::PointerEventData&) override {
        if (Trigger) Trigger();
    }
};
