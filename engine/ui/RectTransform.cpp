/*
 * Turns anchors, pivot, offset and size into rectangles and transforms, worked out afresh on each
 * request by walking up the parents. Resolve is the core: from the parent's rectangle it derives
 * this one, measured from its own pivot, and the pivot's place in the parent's space; GetRect and
 * LocalPosition each keep one of the two. Matrices start from LocalPosition and are chained to the
 * root, and point conversion, corners and hit tests build on them. Only the parent lookup and the
 * sorted component list are cached.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"

namespace engine {

// Repeated calls hand back the rectangle already there, so an object does not gain a second one.
RectTransform* RectTransform::Ensure(Object* object) {
    if (!object) return nullptr;
    if (auto* rt = Of(object)) return rt;
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const Object* object) {
    if (!object) return nullptr;
    // Exact type test by name address first (no class derives from RectTransform);
    // the general cast only when that finds nothing.
    const char* name = typeid(RectTransform).name();
    // typeid of a plain reference, not of a call, so clang sees no side effects in it.
    for (const auto& c : object->Components()) {
        const Component& held = *c;
        if (typeid(held).name() == name && !c->IsDestroying()) return static_cast<RectTransform*>(c.get());
    }
    // Code split over shared libraries can hold several copies of one type's name, so differing
    // addresses do not prove differing types. This pass compares the types themselves.
    for (const auto& c : object->Components()) {
        const Component& held = *c;
        if (typeid(held) == typeid(RectTransform) && !c->IsDestroying()) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

RectTransform* RectTransform::ParentRect() const {
    Object* o = GetObject();
    Object* p = o ? o->Parent() : nullptr;
    if (!p) return nullptr;
    // Cached by parent; the Ref reads empty if that rectangle went away.
    if (p == parentObject_)
        if (RectTransform* r = parentRect_.Get()) return r;
    // A parent without a rectangle stores an empty Ref, so the next call searches again and finds
    // one added in the meantime.
    RectTransform* r = Of(p);
    parentObject_ = p;
    parentRect_ = Ref<RectTransform>(r);
    return r;
}

Rect RectTransform::ParentLocalRect() const {
    if (RectTransform* p = ParentRect()) return p->GetRect();
    return Rect(0, 0, Screen::width, Screen::height);
}

// Reads parts_ as it stands. Callers without a parent rectangle therefore call Parts() first, or a
// newly added canvas would go unnoticed; with a parent the canvas plays no role here.
void RectTransform::Resolve(const Rect& parentRect, bool hasParentRect, Rect& rect, Vector2& localPos) const {
    Vector2 aMin = anchorMin, aMax = anchorMax, delta = sizeDelta, pos = anchoredPosition, pv = pivot;
    if (parts_.canvas && !hasParentRect) {
        // A root canvas covers the screen.
        aMin = {0, 0};
        aMax = {1, 1};
        delta = {0, 0};
        pos = {0, 0};
        pv = {0.5f, 0.5f};
    }
    // lo and hi are the corners of the anchor box. In an 800 by 600 parent at the origin, anchors
    // 0 to 1, sizeDelta (-20, -20), a centred pivot and no offset give size 780 by 580, localPos
    // (400, 300) and a rect starting at (-390, -290).
    Vector2 lo{parentRect.x + parentRect.width * aMin.x, parentRect.y + parentRect.height * aMin.y};
    Vector2 hi{parentRect.x + parentRect.width * aMax.x, parentRect.y + parentRect.height * aMax.y};
    Vector2 size = (hi - lo) + delta;
    localPos = {lo.x + (hi.x - lo.x) * pv.x + pos.x, lo.y + (hi.y - lo.y) * pv.y + pos.y};
    rect = Rect(-pv.x * size.x, -pv.y * size.y, size.x, size.y);
}

Rect RectTransform::GetRect() const {
    Rect r;
    Vector2 p;
    RectTransform* parent = ParentRect();
    if (!parent) Parts();  // a root canvas covers the screen
    Resolve(parent ? parent->GetRect() : Rect(0, 0, Screen::width, Screen::height), parent != nullptr, r, p);
    return r;
}

Vector3 RectTransform::LocalPosition() const {
    Rect r;
    Vector2 p;
    RectTransform* parent = ParentRect();
    if (!parent) Parts();
    Resolve(parent ? parent->GetRect() : Rect(0, 0, Screen::width, Screen::height), parent != nullptr, r, p);
    return {p.x, p.y, localZ};
}

// The pivot moves one for one with anchoredPosition, so adding the gap reaches the target without
// solving for the anchors: from x 30 to 50 adds 20. A root canvas ignores anchoredPosition, so
// there only z takes effect.
void RectTransform::SetLocalPosition(Vector3 target) {
    Vector3 now = LocalPosition();
    anchoredPosition += Vector2(target.x - now.x, target.y - now.y);
    localZ = target.z;
}

Affine2D RectTransform::LocalMatrix() const {
    Vector3 p = LocalPosition();
    return Affine2D::TRS({p.x, p.y}, localEulerAngles.z, {localScale.x, localScale.y});
}

Affine2D RectTransform::LocalToWorld() const {
    Affine2D m = LocalMatrix();
    // Parents multiply from the left, so a point passes through its own matrix first and the
    // root's last.
    for (RectTransform* p = ParentRect(); p; p = p->ParentRect()) m = p->LocalMatrix() * m;
    return m;
}

Vector3 RectTransform::Position() const {
    // The pivot is the origin of local space. Depth is a plain sum up the chain, untouched by
    // scale or rotation.
    Vector2 p = LocalToWorld().Apply({0, 0});
    float z = localZ;
    for (RectTransform* q = ParentRect(); q; q = q->ParentRect()) z += q->localZ;
    return {p.x, p.y, z};
}

// Reverses Position(): x and y go back through the parent's matrix, and the parent's summed depth
// is subtracted from z.
void RectTransform::SetPosition(Vector3 world) {
    Affine2D parent;
    float parentZ = 0;
    if (RectTransform* p = ParentRect()) {
        parent = p->LocalToWorld();
        parentZ = p->Position().z;
    }
    Vector2 local = parent.Inverse().Apply({world.x, world.y});
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

// z is handed through as given; localZ is not added, unlike in Position().
Vector3 RectTransform::TransformPoint(Vector3 local) const {
    Vector2 p = LocalToWorld().Apply({local.x, local.y});
    return {p.x, p.y, local.z};
}

Vector3 RectTransform::InverseTransformPoint(Vector3 world) const {
    Vector2 p = LocalToWorld().Inverse().Apply({world.x, world.y});
    return {p.x, p.y, world.z};
}

// Corners run from lower left through upper left and upper right to lower right.
void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = GetRect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    Affine2D m = LocalToWorld();
    for (int i = 0; i < 4; ++i) {
        Vector2 p = m.Apply({out[i].x, out[i].y});
        out[i] = {p.x, p.y, 0};
    }
}

// Solves Resolve's size formula for sizeDelta. In a parent 800 wide with anchors at 0.25 and 0.75,
// a size of 500 needs 500 - 400 = 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = ParentLocalRect();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    Affine2D m = LocalToWorld();
    // A collapsed matrix, such as one with zero scale, has no inverse. local is then left
    // untouched, and ContainsScreenPoint reports a miss.
    if (!m.Invertible()) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

// Rescans only when the component count or the last component's handle differs from the previous
// scan. The result refers to the cache itself, so a later rescan changes it under anyone still
// holding it.
const UiParts& RectTransform::Parts() const {
    Object* o = GetObject();
    if (!o) return parts_;
    const auto& comps = o->Components();
    uint32_t lastIndex = comps.empty() ? 0 : comps.back()->HandleIndex();
    uint32_t lastGen = comps.empty() ? 0 : comps.back()->HandleGeneration();
    if (comps.size() == partsCount_ && lastIndex == partsLastIndex_ && lastGen == partsLastGen_) return parts_;
    partsCount_ = comps.size();
    partsLastIndex_ = lastIndex;
    partsLastGen_ = lastGen;
    parts_ = UiParts{};
    std::vector<std::pair<ILayoutController*, Component*>> groups;
    for (const auto& c : comps) {
        Component* raw = c.get();
        if (auto* x = dynamic_cast<Canvas*>(raw)) parts_.canvas = x;
        if (auto* x = dynamic_cast<CanvasGroup*>(raw)) parts_.group = x;
        // The first Graphic is kept, whereas for the other single slots a later component replaces
        // an earlier one.
        if (auto* x = dynamic_cast<Graphic*>(raw); x && !parts_.graphic) parts_.graphic = x;
        if (auto* x = dynamic_cast<Mask*>(raw)) parts_.mask = x;
        if (auto* x = dynamic_cast<GraphicRaycaster*>(raw)) parts_.raycaster = x;
        if (auto* x = dynamic_cast<LayoutElement*>(raw)) parts_.layoutElement = x;
        if (auto* x = dynamic_cast<ILayoutElement*>(raw)) parts_.elements.push_back({x, raw});
        // Components that size their own object go straight into the list and groups wait to be
        // appended, so walking it in order settles the object's size before its children are
        // placed.
        if (auto* x = dynamic_cast<ILayoutController*>(raw)) (x->ControlsSelf() ? parts_.controllers : groups).push_back({x, raw});
    }
    parts_.controllers.insert(parts_.controllers.end(), groups.begin(), groups.end());
    return parts_;
}

void RectTransform::OnTransformParentChanged() {}

}  // namespace engine
