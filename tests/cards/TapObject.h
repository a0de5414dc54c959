#pragma once

#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

namespace cardtest {

// A finger's tap on the object's centre; false when the object is hidden or
// something else is on top there (the tap is made all the same).
inline bool TapObject(test::Harness& h, engine::Object* o) {
    if (!o || !o->ActiveInHierarchy()) return false;
    engine::Vector3 c[4];
    o->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    const engine::Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    auto hits = engine::EventSystem::Current()->RaycastAll(centre);
    const bool onTop = !hits.empty() && (hits.front().gameObject == o || hits.front().gameObject->IsChildOf(o));
    test::UiDriver(h).TapAt(centre);
    return onTop;
}

}  // namespace cardtest
