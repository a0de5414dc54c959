/*
 * Runs a screen's life cycle: showing and hiding each start a routine that waits one frame and
 * then calls the matching finish method, which updates visibility and calls the stored callback.
 * Input stays blocked from the start of a show until its callback has returned, and from the start
 * of a hide onwards. Overlay screens also slide in from below and are destroyed after sliding out.
 */
#include "app/screens/BaseView.h"

#include <algorithm>
#include <cmath>

#include "app/util/Extensions.h"
#include "app/screens/SceneHandler.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "net/RequestQueue.h"

void BaseView::Awake() {
    parentObject = GetObject();
    if (!canvasGroup) canvasGroup = SceneObjectExtensions::GetOrAddComponent<engine::CanvasGroup>(GetObject());
}

void BaseView::OnDestroy() {
    CancelInvoke();
    StopAllRoutines();
    RequestQueue::Instance().Flush();
}

SceneHandler* BaseView::GetSceneHandler() const { return _SceneHandler.Get(); }

void BaseView::SetSceneHandler(SceneHandler* handler) { _SceneHandler = handler; }

void BaseView::SetInteractable(bool interactable) {
    if (auto* group = canvasGroup.Get()) group->interactable = interactable;
}

void BaseView::Show() {
    if (auto* o = parentObject.Get()) o->SetActive(true);
    SetInteractable(false);
    ShowTyped();
}

void BaseView::Show(ViewCallback onShown) {
    // The callback stays stored after use, so a later Show() without one calls it again.
    OnShown = std::move(onShown);
    Show();
}

void BaseView::ShowTyped() { StartRoutine(ShowAnimation()); }

engine::Routine BaseView::ShowAnimation() {
    co_await engine::NextFrame();
    OnShowFinished();
}

void BaseView::OnShowFinished() {
    isVisible_ = true;
    if (OnShown) OnShown(this);
    SetInteractable(true);
}

void BaseView::Hide() { HideTyped(); }

void BaseView::Hide(ViewCallback onHidden) {
    OnHidden = std::move(onHidden);
    Hide();
}

void BaseView::HideTyped() {
    SetInteractable(false);
    StartRoutine(HideAnimation());
}

engine::Routine BaseView::HideAnimation() {
    co_await engine::NextFrame();
    OnHideFinished();
}

void BaseView::OnHideFinished() {
    // The object is deactivated before OnHidden runs, so the callback sees a screen that is
    // already hidden.
    if (auto* o = parentObject.Get()) o->SetActive(false);
    isVisible_ = false;
    if (OnHidden) OnHidden(this);
}

void BaseView::PresentModelViewController() {
    auto* rect = engine::RectTransform::Ensure(GetObject());
    engine::Vector3 p = rect->Position();
    rect->SetPosition({p.x, p.y - 2048.0f, p.z - 2.0f});
    slideRoutine_ = StartRoutine(Slide(kSlideSpeed, false));
}

void BaseView::DismissModelViewController() {
    // Stops a slide still under way; otherwise two routines would pull the same y towards
    // different targets.
    StopRoutine(slideRoutine_);
    slideRoutine_ = StartRoutine(Slide(kSlideSpeed, true));
}

engine::Routine BaseView::Slide(float speed, bool moveDown) {
    const float target = moveDown ? kSlideOutY : kSlideInY;
    auto* rect = engine::RectTransform::Ensure(GetObject());
    while (std::fabs(rect->anchoredPosition.y - target) > 2.0f) {
        // The clamp makes a long frame land on the target instead of overshooting. Sliding in from
        // -2050 to 2 with a deltaTime of 0.02, t is 0.2 and the first step covers 410.4 units, to
        // -1639.6.
        float t = std::clamp(engine::Time::deltaTime * speed, 0.0f, 1.0f);
        rect->anchoredPosition.y += (target - rect->anchoredPosition.y) * t;
        co_await engine::NextFrame();
    }
    if (moveDown) engine::Destroy(GetObject());
}
