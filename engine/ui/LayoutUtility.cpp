/*
 * Works out the min, preferred and flexible size of a rectangle by polling the layout elements
 * listed in its Parts(). Inactive components and negative answers are passed over, and a size
 * nobody has an opinion on comes out as 0. Property answers for one size and GetSizes gathers
 * three in one walk; both carry the same selection rule, so a change to one has to be made in the
 * other.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The any flag lets the first opinion in whatever its priority. An element of priority 0 saying 80
// beats one of priority 1 saying -1, but loses once that one says 50.
template <class Get>
float Property(const RectTransform* rt, Get get, float fallback) {
    if (!rt) return fallback;
    float value = fallback;
    int best = -1000000;
    bool any = false;
    for (const auto& [e, c] : rt->Parts().elements) {
        if (!c->IsActiveAndEnabled()) continue;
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
    // Keeps preferred from falling below min: min 60 with preferred 40 gives 60.
    return std::max(GetMinSize(rt, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, Axis axis) {
    return axis == Axis::Horizontal ? Property(rt, [](ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                                    : Property(rt, [](ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

void LayoutUtility::GetSizes(const RectTransform* rt, Axis axis, float& min, float& preferred, float& flexible) {
    min = preferred = flexible = 0;
    if (!rt) return;
    // Per property: the highest priority with an opinion wins; ties take the largest value.
    int best[3] = {0, 0, 0};
    // Kept per size, since one element may decide the min while another of lower priority decides
    // the preferred size.
    bool any[3] = {false, false, false};
    float* out[3] = {&min, &preferred, &flexible};
    bool horizontal = axis == Axis::Horizontal;
    for (const auto& [e, c] : rt->Parts().elements) {
        if (!c->IsActiveAndEnabled()) continue;
        float v[3] = {horizontal ? e->MinWidth() : e->MinHeight(), horizontal ? e->PreferredWidth() : e->PreferredHeight(),
                      horizontal ? e->FlexibleWidth() : e->FlexibleHeight()};
        int p = e->LayoutPriority();
        for (int k = 0; k < 3; ++k) {
            if (v[k] < 0) continue;
            if (!any[k] || p > best[k]) {
                best[k] = p;
                *out[k] = v[k];
                any[k] = true;
            } else if (p == best[k] && v[k] > *out[k]) {
                *out[k] = v[k];
            }
        }
    }
    preferred = std::max(min, preferred);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    if (!rt) return true;
    LayoutElement* le = rt->Parts().layoutElement;
    // A disabled LayoutElement has no say, so its object stays in the layout even with
    // ignoreLayout set.
    return le && le->IsActiveAndEnabled() && le->ignoreLayout;
}

}  // namespace engine
