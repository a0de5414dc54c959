/*
 * Snaps a dragged panel to whole pages. Update copies the panel's x; when a drag ends, that copy
 * and the current page give the new page, and a routine glides the panel there. StartSnap derives
 * its target from currentPage, so that must be set first.
 */
#include "ui/PageScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/ToolkitShell.h"

engine::Routine PagerSnap(engine::Ref<engine::RectTransform> panel, float target, float speed) {
    for (;;) {
        engine::RectTransform* rt = panel.Get();
        if (!rt) co_return;
        float x = rt->anchoredPosition.x;
        // A fraction of the distance each frame never lands exactly: stop when
        // close, or when a step no longer moves the position (far pages, where
        // the position's precision is coarser than any fixed tolerance).
        const float fraction = std::clamp(engine::Time::deltaTime * speed, 0.0f, 1.0f);
        // With x 0, target -1536, speed 15 and a frame of 0.02 s the fraction is 0.3 and next is
        // -460.8. The clamp to 1 prevents overshoot on a long frame, and a zero fraction does not
        // count as being stuck.
        const float next = x + (target - x) * fraction;
        if (std::fabs(target - x) <= PageScroll::kSnapTolerance || (fraction > 0.0f && next == x)) {
            rt->anchoredPosition.x = target;
            co_return;
        }
        rt->anchoredPosition.x = next;
        co_await engine::NextFrame();
    }
}

// With pageDistance 1536 page 1 rests at -1536; with changeValue 40, x below -1576 gives 2, x
// above -1496 gives 0, and the limits themselves stay on 1. The result may lie outside the
// existing pages; OnEndDrag clamps it.
int PagerSwipeTarget(float positionX, int old, int changeValue, int pageDistance) {
    const float base = static_cast<float>(old) * static_cast<float>(pageDistance);
    if (positionX < -static_cast<float>(changeValue) - base) return old + 1;
    if (positionX > static_cast<float>(changeValue) - base) return old - 1;
    return old;
}

void PageScroll::Start() { Update(); }

void PageScroll::Update() {
    if (engine::RectTransform* rt = panel.Get()) positionX = rt->anchoredPosition.x;
}

void PageScroll::StartSnap(float speed) {
    StartRoutine(PagerSnap(panel, -static_cast<float>(currentPage) * static_cast<float>(pageDistance), speed));
}

void PageScroll::OnBeginDrag(engine::PointerEventData&) {
    dragging = true;
    // A running snap would go on writing x against the drag.
    StopAllRoutines();
}

void PageScroll::OnDrag(engine::PointerEventData&) {}

void PageScroll::OnEndDrag(engine::PointerEventData&) {
    ToolkitShell::PlaySound("generic_swipe");
    dragging = false;
    const int old = currentPage;
    // A pager without pages stays on page 0.
    const int page = std::clamp(PagerSwipeTarget(positionX, old, changeValue, pageDistance), 0, std::max(count - 1, 0));
    currentPage = page;
    StartSnap(15.0f);
    if (page != old) Animate(page);
}

// Selecting the current page starts no new snap but still repaints the dots. index is used as
// given, so the caller must keep it in range.
void PageScroll::OnPageSelect(int index) {
    if (index != currentPage) {
        currentPage = index;
        StopAllRoutines();
        StartSnap(15.0f);
    }
    Animate(index);
}

// Resets the dots before lighting one, so an index outside them leaves none lit.
void PageScroll::Animate(int index) {
    if (pageDots.empty()) return;
    for (auto& dot : pageDots)
        if (engine::Image* d = dot.Get()) d->sprite = unSelectedSprite;
    if (index >= 0 && index < static_cast<int>(pageDots.size()))
        if (engine::Image* d = pageDots[index].Get()) d->sprite = selectedSprite;
}
