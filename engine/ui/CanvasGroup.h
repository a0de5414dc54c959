#pragma once

#include "engine/Component.h"
#include "engine/Object.h"  // Component::GetComponent is defined there

namespace engine {

class Object;

// Alpha, interactability and hit-testing for a whole subtree. Groups multiply
// down the tree until one that ignores its parents.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined over the groups from the object up.
    static float EffectiveAlpha(const Object* object);
    static bool AllowsInteraction(const Object* object);
    static bool AllowsRaycasts(const Object* object);
};

}  // namespace engine
