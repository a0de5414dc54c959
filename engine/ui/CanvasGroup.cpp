/*
 * Combines the canvas groups on an object and its ancestors into one alpha or a yes-or-no answer.
 * The three queries share one upward walk and differ in the callback, which returns false to end
 * it early.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Disabled groups are skipped along with their ignoreParentGroups flag. A group that ignores its
// parents is itself counted before the walk ends.
template <class Fn>
void ForGroupsUp(const Object* object, Fn fn) {
    for (const Object* o = object; o; o = o->Parent()) {
        // UI objects answer from their cached parts; others are searched.
        if (RectTransform* rt = RectTransform::Of(o)) {
            CanvasGroup* g = rt->Parts().group;
            if (!g || !g->IsActiveAndEnabled()) continue;
            if (!fn(*g) || g->ignoreParentGroups) return;
            continue;
        }
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->IsActiveAndEnabled()) continue;
            if (!fn(*g) || g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Object* object) {
    float a = 1.0f;
    ForGroupsUp(object, [&](CanvasGroup& g) {
        // An alpha of 0.5 under another of 0.5 gives 0.25; with no groups the result stays 1.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Object* object) {
    bool ok = true;
    ForGroupsUp(object, [&](CanvasGroup& g) {
        // The walk ends at the first refusal, so a later group can't overwrite a false.
        ok = g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Object* object) {
    bool ok = true;
    ForGroupsUp(object, [&](CanvasGroup& g) {
        ok = g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace engine
