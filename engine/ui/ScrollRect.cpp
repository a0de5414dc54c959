/*
 * Moves a content rectangle under a view and keeps it within the edges that movementType allows.
 * Drag and wheel handlers work out a wanted anchored position, CalculateOffset says how far that
 * leaves a gap at an edge, and SetContentAnchoredPosition stores the result. LateUpdate adds
 * spring and glide, samples the drag speed and raises onValueChanged when something differs from
 * the last snapshot. CalculateOffset reads cached bounds, so UpdateBounds has to run first.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The further the pull, the less it yields, and the result stays below viewSize: 100 past the edge
// of a 100 wide view gives (1 - 1 / 1.55) * 100, about 35.5. The sign follows the input.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both sides agree when output has passed the target, from below or from above; it then snaps
    // to the target, which also makes the velocity 0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void ScrollRect::Awake() { RectTransform::Ensure(GetObject()); }

// A drag cut off by disabling does not go on, and clearing hasPrev_ makes the next LateUpdate with
// content raise onValueChanged.
void ScrollRect::OnEnable() {
    dragging_ = false;
    hasPrev_ = false;
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ContentBoundsInView() const {
    RectTransform* c = content.Get();
    RectTransform* view = ViewRect();
    if (!c || !view) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Affine2D toView = view->LocalToWorld().Inverse();
    Bounds b;
    for (int i = 0; i < 4; ++i) {
        Vector2 p = toView.Apply({corners[i].x, corners[i].y});
        if (i == 0) {
            b.min = b.max = p;
        } else {
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    Rect vr = view ? view->GetRect() : Rect();
    viewBounds_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    contentBounds_ = ContentBoundsInView();
    RectTransform* c = content.Get();
    if (!c) return;
    // Content smaller than the view keeps its pivot's place inside the view.
    Vector2 size = contentBounds_.Size(), center = contentBounds_.Center();
    // Example: a view from 0 to 100 and content from 0 to 40 with pivot.x 0 leave an excess of 60.
    // The center moves from 20 to 50 and the size becomes 100, so CalculateOffset sees no gap.
    Vector2 excess = viewBounds_.Size() - size;
    if (excess.x > 0) {
        center.x -= excess.x * (c->pivot.x - 0.5f);
        size.x = viewBounds_.Size().x;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (c->pivot.y - 0.5f);
        size.y = viewBounds_.Size().y;
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the move that closes the gap at an edge once the content has shifted by delta, or zero
// when there is none.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        // View 0 to 100, content 0 to 300 and delta 20 give minOffset -20 and maxOffset -220, so
        // the answer is -20. UpdateBounds makes the content at least as large as the view, so both
        // tests cannot hold together.
        float maxOffset = viewBounds_.max.x - max.x;
        float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = viewBounds_.max.y - max.y;
        float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position != c->anchoredPosition) {
        c->anchoredPosition = position;
        UpdateBounds();
    }
}

// Clearing the velocity here and not in OnBeginDrag stops a glide even when no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

// A one-axis view takes only drags that run at least as much along its axis as across it: with
// only horizontal set, a delta of (3, 8) is refused.
bool ScrollRect::AcceptsDrag(const PointerEventData& e) const {
    if (horizontal && vertical) return true;
    if (horizontal) return std::fabs(e.delta.x) >= std::fabs(e.delta.y);
    if (vertical) return std::fabs(e.delta.y) >= std::fabs(e.delta.x);
    return false;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    RectTransform* view = ViewRect();
    // OnDrag measures from these two starting points and not from the last event, so rounding
    // errors do not add up.
    pointerStartLocal_ = {};
    if (view) view->ScreenPointToLocal(e.position, pointerStartLocal_);
    contentStartPosition_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !IsActiveAndEnabled() || !content) return;
    RectTransform* view = ViewRect();
    Vector2 local;
    if (!view || !view->ScreenPointToLocal(e.position, local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    // The full offset first puts the content at the edge; Elastic then gives part of the pull
    // back. offset points inward, so subtracting RubberDelta, which has the same sign, moves
    // outward again.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.Size().y);
    }
    SetContentAnchoredPosition(position);
}

// velocity_ is kept, so with inertia on LateUpdate lets the content glide on at the drag's speed.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel down scrolls the content up
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition + delta * scrollSensitivity;
    // Elastic may overshoot here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime;
    Vector2 offset = CalculateOffset({0, 0});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                float current = At(c->anchoredPosition, axis);
                At(position, axis) = SmoothDamp(current, current + At(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at 0.135, a speed of
                // 1000 is about 367 after half a second, in one step or in thirty.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 o = CalculateOffset(position - c->anchoredPosition);
            position += o;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        // Blends in the measured speed by dt * 10, about a sixth at 60 frames per second, so one
        // jerky frame does not decide the throw.
        Vector2 newVelocity = (c->anchoredPosition - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || c->anchoredPosition != prevPosition_) {
        // The first frame counts as a change too, so listeners see the starting position.
        UpdatePrevData();
        // The snapshot is stored before the call, so a move made by a listener counts as a new
        // change next frame.
        onValueChanged.Raise(NormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = content.Get()) prevPosition_ = c->anchoredPosition;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

// Refreshes the cached bounds although it is const, so the answer is current outside LateUpdate
// too. A view from 0 to 100 over content from -50 to 250 hides 200 and gives 50 / 200 = 0.25.
float ScrollRect::HorizontalNormalizedPosition() const {
    auto* self = const_cast<ScrollRect*>(this);
    self->UpdateBounds();
    float hidden = contentBounds_.Size().x - viewBounds_.Size().x;
    if (hidden <= 0) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() const {
    auto* self = const_cast<ScrollRect*>(this);
    self->UpdateBounds();
    float hidden = contentBounds_.Size().y - viewBounds_.Size().y;
    if (hidden <= 0) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// Works the reading backwards: with 200 hidden and a view starting at 0, 0.25 puts the content's
// lower edge at -50. The value is not limited to 0..1 here.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float hidden = At(contentBounds_.Size(), axis) - At(viewBounds_.Size(), axis);
    float minPosition = At(viewBounds_.min, axis) - value * hidden;
    float move = minPosition - At(contentBounds_.min, axis);
    if (std::fabs(move) > 0.01f) {
        At(c->anchoredPosition, axis) += move;
        // Otherwise leftover speed would carry the content away from the place just set.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine
