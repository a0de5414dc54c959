/*
 * Slides a strip sideways page by page in an endless coroutine, with the page count taken from the
 * children present when StartAutoScroll is called. Start must have run first, since it records the
 * x that each round returns to.
 */
#include "home/NewsAutoscroll.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

void NewsAutoscroll::Start() { intialpos = engine::RectTransform::Ensure(GetObject())->anchoredPosition.x; }

void NewsAutoscroll::StartAutoScroll() {
    const int children = static_cast<int>(GetObject()->ChildCount());
    // Two children make a page, rounded up: 5 children give 3 pages, so the strip rests at 0, -906
    // and -1812 from its start before going back.
    movetimes = (children + 1) / 2;
    // Two loops at once would pull the same x against each other.
    if (running_) StopRoutine(running_);
    running_ = StartRoutine(AutoMove());
}

engine::Routine NewsAutoscroll::MoveTo(float x, float seconds) {
    auto* rect = engine::RectTransform::Ensure(GetObject());
    const float from = rect->anchoredPosition.x;
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime;
        const float t = seconds > 0 ? std::min(1.0f, elapsed / seconds) : 1.0f;
        rect->anchoredPosition.x = from + (x - from) * t;
    }
    // Lands exactly on x, also when seconds is 0 and the loop never runs.
    rect->anchoredPosition.x = x;
}

engine::Routine NewsAutoscroll::AutoMove() {
    // movespeed is the seconds a move takes, so a larger value is slower.
    co_await MoveTo(intialpos, movespeed);
    while (true) {
        co_await engine::Wait(moveDuration);
        ++currentmoveindex;
        auto* rect = engine::RectTransform::Ensure(GetObject());
        if (currentmoveindex < movetimes) {
            co_await MoveTo(rect->anchoredPosition.x - moveAount, movespeed);
        } else {
            co_await MoveTo(intialpos, movespeed);
            currentmoveindex = 0;
        }
    }
}
