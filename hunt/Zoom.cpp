/*
 * Turns the change in the gap between two fingers into a scale step for the target, and keeps the
 * scroll view disabled while exactly two touches are down. The limits set by SetZoomData are
 * static and so shared by all instances; Start copies the maximum once, so later changes do not
 * reach initialOrthoSize.
 */
#include "hunt/Zoom.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void Zoom::SetZoomData(int maxOrtho, int minOrtho, int, int) {
    MIN_ORTHO = minOrtho;
    MAX_ORTHO = maxOrtho;
    MIN_ORTH_TO_HIDE_FOREGROUND = static_cast<float>(maxOrtho - 2);
}

void Zoom::Start() {
    m_fZoomSmoothness = 12;
    canZoomOnMap = true;
    initialOrthoSize = static_cast<float>(MAX_ORTHO);
}

void Zoom::Update() {
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    engine::ScrollRect* view = scroll.Get();
    if (touches.size() != 2) {
        if (view) view->SetEnabled(true);
        return;
    }
    if (view) view->SetEnabled(false);
    isPinchZoomWorking = true;
    g_bIsDoubleTouch = true;
    const engine::Touch& a = touches[0];
    const engine::Touch& b = touches[1];
    const float previous = engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    currentDistance = engine::Vector2::Distance(a.position, b.position);
    // Negative when the fingers spread: a gap going from 100 to 120 gives -20, which at speed 0.5
    // and a 0.02 s frame enlarges the scale by 0.2.
    const float change = previous - currentDistance;
    engine::RectTransform* target = Target.Get();
    if (!target) return;
    scalefactor = target->localScale;
    const float step = change * ZOOM_SPEED * engine::Time::deltaTime;
    scalefactor.x -= step;
    scalefactor.y -= step;
    // This path does not write the scale back, and the next pinch frame reads it afresh from the
    // target, so the step is dropped. Without a callback the clamp below holds the limit.
    if (scalefactor.x >= maxScale.x && zoomout) {
        zoomout();
        return;
    }
    if (scalefactor.x <= minScale.x && zoomin) {
        zoomin();
        return;
    }
    scalefactor.x = std::clamp(scalefactor.x, minScale.x, maxScale.x);
    scalefactor.y = std::clamp(scalefactor.y, minScale.y, maxScale.y);
    target->localScale = scalefactor;
}

// The flag is static and outlives this object, and Update only sets it, so it is cleared here.
void Zoom::OnDestroy() { g_bIsDoubleTouch = false; }
