/*
 * Moves a rectangle by adding a tweener component to its object and playing it. Updates blend
 * start and end by the eased value, then write x and y to the anchored position.
 */
#include "ui/Tweener.h"

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

void Tweener::OnComplete() {
    EasingControl::OnComplete();
    // Comes after the base handling, which still needs the component. With the flag set, don't
    // keep the pointer from AnchorTo past completion.
    if (destroyOnComplete) engine::Destroy(this);
}

void Vector3Tweener::OnUpdate() {
    // From 10 to 30, an eased value of 0.25 gives 15.
    currentTweenValue = startTweenValue + (endTweenValue - startTweenValue) * currentValue;
    EasingControl::OnUpdate();
}

void AnchorPositionTweener::Awake() { rect_ = GetComponent<engine::RectTransform>(); }

void AnchorPositionTweener::OnUpdate() {
    // Must run first, as it computes the vector written below.
    Vector3Tweener::OnUpdate();
    if (engine::RectTransform* rt = rect_.Get()) rt->anchoredPosition = {currentTweenValue.x, currentTweenValue.y};
}

Tweener* LayoutRectAnimationExtensions::AnchorTo(engine::RectTransform* rect, engine::Vector3 position) {
    return AnchorTo(rect, position, Tweener::DefaultDuration, Tweener::DefaultEquation);
}

Tweener* LayoutRectAnimationExtensions::AnchorTo(engine::RectTransform* rect, engine::Vector3 position, float duration) {
    return AnchorTo(rect, position, duration, Tweener::DefaultEquation);
}

Tweener* LayoutRectAnimationExtensions::AnchorTo(engine::RectTransform* rect, engine::Vector3 position, float duration,
                                                 EasingEquations::Equation equation) {
    if (!rect || !rect->GetObject()) return nullptr;
    auto* tweener = rect->GetObject()->AddComponent<AnchorPositionTweener>();
    tweener->startTweenValue = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    tweener->endTweenValue = position;
    tweener->duration = duration;
    // A null equation selects the default.
    tweener->equation = equation ? equation : Tweener::DefaultEquation;
    tweener->Play();
    return tweener;
}
