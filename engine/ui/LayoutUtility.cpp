#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool Live(ILayoutElement* e) {
    auto* c = dynamic_cast<Component*>(e);
    return c && c->IsActiveAndEnabled();
}

template <class Get>
float Property(const RectTransform* rt, Get get, float fallback) {
    if (!rt) return fallback;
    float value = fallback;
    int best = -1000000;
    bool any = false;
    for (ILayoutElement* e : rt->Parts().elements) {
        if (!Live(e)) continue;
        float v = get(*e);
        if (v < 0) continue;
        int p = e->LayoutPriority();
        if (!any || p > best) {
            best = p;
            value = v;
            any = true;
        } else if (p == best && v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, Axis axis) {
    return axis == Axis::Horizontal ? Property(rt, [](ILayoutElement& e) { return e.MinWidth(); }, 0)
                                    : Property(rt, [](ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, Axis axis) {
    float pref = axis == Axis::Horizontal ? Property(rt, [](ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                                          : Property(rt, [](ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    return std::max(GetMinSize(rt, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, Axis axis) {
    return axis == Axis::Horizontal ? Property(rt, [](ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                                    : Property(rt, [](ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    if (!rt) return true;
    LayoutElement* le = rt->Parts().layoutElement;
    return le && le->IsActiveAndEnabled() && le->ignoreLayout;
}

}  // namespace engine
