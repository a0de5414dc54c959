/*
 * Converts a pair of anchor points, one on the element and one on its parent, into the
 * anchoredPosition that makes them meet. AnchorPosition does the arithmetic; one caller applies
 * the result at once and the other hands it to a tween. Awake must run first, since it fills the
 * myRT they all depend on.
 */
#include "ui/LayoutAnchor.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/Tweener.h"

using engine::TextAnchor;
using engine::Vector2;

namespace {
// Rounds to a whole number, halves to even.
float RoundEven(float v) { return std::nearbyint(v); }
}  // namespace

Vector2 LayoutAnchor::GetPosition(Vector2 size, TextAnchor anchor) {
    int a = static_cast<int>(anchor);
    // The nine anchors run row by row from the top left, while y grows upwards. Value 5 is column
    // 2, row 1, so a 200 by 100 rectangle gives (200, 50).
    int column = a % 3, row = a / 3;
    float x = column == 0 ? 0.0f : column == 1 ? size.x / 2 : size.x;
    float y = row == 0 ? size.y : row == 1 ? size.y / 2 : 0.0f;
    return {x, y};
}

Vector2 LayoutAnchor::AnchorPosition(TextAnchor myAnchor, TextAnchor parentAnchor, Vector2 offset) const {
    engine::RectTransform* me = myRT.Get();
    if (!me) return offset;
    Vector2 parentSize = me->ParentLocalRect().Size();
    Vector2 mySize = me->GetRect().Size();
    Vector2 parentPoint = GetPosition(parentSize, parentAnchor);
    Vector2 myPoint = GetPosition(mySize, myAnchor);
    Vector2 pivot{std::clamp(me->pivot.x, 0.0f, 1.0f), std::clamp(me->pivot.y, 0.0f, 1.0f)};
    Vector2 anchorCentre = me->anchorMin + Vector2::Scale(me->anchorMax - me->anchorMin, pivot);
    // Removes the element's own anchors and pivot from the result. A 100 by 50 element with
    // centred anchors and pivot, put lower right in a 400 by 300 parent, gets x = 400 - 200 - 100
    // + 50 = 150 and y = 0 - 150 - 0 + 25 = -125.
    Vector2 position = parentPoint - Vector2::Scale(anchorCentre, parentSize) - myPoint + Vector2::Scale(mySize, pivot) + offset;
    return {RoundEven(position.x), RoundEven(position.y)};
}

void LayoutAnchor::SnapToAnchorPosition(TextAnchor myAnchor, TextAnchor parentAnchor, Vector2 offset) {
    if (engine::RectTransform* me = myRT.Get()) me->anchoredPosition = AnchorPosition(myAnchor, parentAnchor, offset);
}

Tweener* LayoutAnchor::MoveToAnchorPosition(TextAnchor myAnchor, TextAnchor parentAnchor, Vector2 offset) {
    engine::RectTransform* me = myRT.Get();
    if (!me) return nullptr;
    // The target is fixed at the call, so a later change of size isn't followed.
    return LayoutRectAnimationExtensions::AnchorTo(me, engine::Vector3(AnchorPosition(myAnchor, parentAnchor, offset)));
}

void LayoutAnchor::Awake() {
    myRT = engine::RectTransform::Ensure(GetObject());
    // Called by hand so that parentRT is set before any change of parent.
    OnTransformParentChanged();
}

void LayoutAnchor::OnTransformParentChanged() {
    engine::Object* parent = GetObject() ? GetObject()->Parent() : nullptr;
    parentRT = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
}
