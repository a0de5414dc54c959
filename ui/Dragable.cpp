/*
 * Decides at the start of a drag whether it scrolls the list or carries a copy of the item, and
 * keeps to that until the drag ends. While scrolling, the events are forwarded to the scroll rect.
 * While carrying, the source is hidden and the copy follows the pointer, shrinking towards the
 * target's scale; the end restores the source, reports the drop through one of two events and
 * destroys the copy.
 */
#include "ui/Dragable.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UiTag.h"
#include "ui/VisualCopy.h"

namespace {
void SetActive(const engine::Ref<engine::Object>& o, bool active) {
    if (engine::Object* obj = o.Get()) obj->SetActive(active);
}
void SetScale(const engine::Ref<engine::Object>& o, float s) {
    if (engine::Object* obj = o.Get())
        if (auto* rt = obj->GetComponent<engine::RectTransform>()) rt->localScale = {s, s, s};
}
}  // namespace

float Dragable::DragAngle(engine::Vector2 delta) {
    float m = delta.Magnitude();
    if (m <= 0) return 0.0f;
    // Clamped because rounding can push the ratio just past 1, where acos gives NaN. Up and down
    // both give 90, so the sign of y is lost.
    return std::acos(std::clamp(delta.x / m, -1.0f, 1.0f)) * engine::kRad2Deg;
}

bool Dragable::PicksUp(float angle, bool horizontal, float thresholdDegrees) {
    // With 45 degrees, h is 22.5: a horizontal list gives up the item between 22.5 and 157.5, a
    // vertical one below 67.5 or above 112.5.
    const float h = thresholdDegrees / 2.0f;
    if (horizontal) return angle > h && angle < 180.0f - h;
    return angle < 90.0f - h || angle > 90.0f + h;
}

void Dragable::InitializeDrag(engine::LayoutElement* element, engine::Object* controllerObject) {
    layoutElement = element;
    controller = controllerObject;
}

void Dragable::Start() {
    if (!scrollRect) scrollRect = GetObject()->GetComponentInParent<engine::ScrollRect>();
    engine::Object* root = GetObject()->Root();
    rootRect = root ? root->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Vector3 Dragable::WorldPointIn(engine::RectTransform* root, engine::Vector2 screen) {
    engine::Vector2 local;
    if (!root || !root->ScreenPointToLocal(screen, local)) return engine::Vector3(screen);
    return root->TransformPoint(engine::Vector3(local));
}

engine::Vector3 Dragable::PointerInRoot(const engine::PointerEventData& e) const { return WorldPointIn(rootRect.Get(), e.position); }

void Dragable::OnBeginDrag(engine::PointerEventData& e) {
    SetActive(artifactInfoPanel, false);
    if (PicksUp(DragAngle(e.delta), horizontalScroll, threshold)) {
        alloScroll = false;
        PickUp(e);
        return;
    }
    alloScroll = true;
    if (engine::ScrollRect* s = scrollRect.Get()) s->OnBeginDrag(e);
}

void Dragable::PickUp(engine::PointerEventData& e) {
    // A copy that still exists blocks a second pick-up.
    if (dragableObject || !controller) return;
    engine::Object* parent = ParentTransform.Get();
    if (!parent) {
        engine::Object* p = GetObject()->Parent();
        p = p ? p->Parent() : nullptr;
        // Without a set parent the copy goes three levels above this object.
        parent = p ? p->Parent() : nullptr;
    }
    engine::Object* copy = CopyVisual(controller.Get(), parent);
    dragableObject = copy;
    if (copy->Name() != "icon(Clone)")
        if (engine::LayoutElement* le = layoutElement.Get()) le->ignoreLayout = true;
    // Hidden by scale, so the source object stays active during the drag.
    SetScale(controller, 0.0f);
    startPos = PointerInRoot(e);
    if (engine::RectTransform* t = thresholdObject.Get())
        destinationThreshold = engine::Vector3::Distance(*startPos, t->Position());
    if (auto* rt = copy->GetComponent<engine::RectTransform>()) rt->SetPosition(*startPos);
}

void Dragable::OnDrag(engine::PointerEventData& e) {
    if (alloScroll)
        if (engine::ScrollRect* s = scrollRect.Get()) s->OnDrag(e);
    SetActive(artifactInfoPanel, true);
    engine::Object* copy = dragableObject.Get();
    if (!copy) return;
    auto* rt = copy->GetComponent<engine::RectTransform>();
    if (!rt) return;
    const engine::Vector3 pointer = PointerInRoot(e);
    rt->SetPosition(pointer);
    if (engine::RectTransform* t = thresholdObject.Get(); t && startPos && destinationThreshold > 0) {
        float d = engine::Vector3::Distance(*startPos, pointer);
        // With a target scale of 0.5 and a distance of 200, a pointer 100 away gives 0.75; from
        // 200 on it stays 0.5.
        float s = 1.0f - std::min(d, destinationThreshold) / destinationThreshold * (1.0f - t->localScale.x);
        rt->localScale = {s, s, s};
    }
}

void Dragable::OnEndDrag(engine::PointerEventData& e) {
    startPos.reset();
    SetActive(artifactInfoPanel, true);
    if (alloScroll)
        if (engine::ScrollRect* s = scrollRect.Get()) s->OnEndDrag(e);
    // A drag that only scrolled ends here and raises no drop event.
    if (!dragableObject) return;
    if (engine::LayoutElement* le = layoutElement.Get()) le->ignoreLayout = false;
    SetScale(controller, 1.0f);
    // The copy must still exist here, since Drop compares the hits with it to skip it.
    Drop(e);
    engine::Destroy(dragableObject.Get());
    dragableObject.Reset();
}

void Dragable::Drop(engine::PointerEventData& e) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) {
        OnObjectUnDetected.Raise(true);
        return;
    }
    auto hits = events->RaycastAll(e.position);
    for (const auto& hit : hits) {
        // Only the first hit with the wanted tag counts; the copy under the pointer is passed
        // over.
        if (!hit.gameObject || hit.gameObject == dragableObject.Get() || UiTag::Of(hit.gameObject) != tagName) continue;
        if (tagName != "SelectedHero") {
            OnobjectDetected.Raise(hit.gameObject);
            return;
        }
        // A panel under the pointer that already holds a card wins over the hero's free slots.
        for (const auto& other : hits)
            if (UiTag::Of(other.gameObject) == "SelectedPanel" && HoldsCard(other.gameObject)) {
                OnobjectDetected.Raise(other.gameObject);
                return;
            }
        engine::Object* hero = hit.gameObject;
        // Child 0 is never offered as a slot. The first later child without a card is taken; if
        // all hold one, the drop counts as missed.
        for (size_t i = 1; i < hero->ChildCount(); ++i) {
            engine::Object* child = hero->GetChild(i);
            if (!HoldsCard(child)) {
                OnobjectDetected.Raise(child);
                return;
            }
        }
        break;
    }
    OnObjectUnDetected.Raise(true);
}
