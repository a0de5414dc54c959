#pragma once

#include "engine/Component.h"
#include "engine/Object.h"  // Component::GetComponent is defined there

namespace engine {

class RectTransform;

// A drawing and hit-testing root. A canvas without a parent rectangle covers the
// screen. A nested canvas belongs to its parent's order unless it overrides sorting.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    int sortingLayerID = 0;  // layers draw in rising id order, then by sortingOrder
    bool overrideSorting = false;

    bool IsRootCanvas() const;
    // The outermost canvas above (or this one).
    Canvas* RootCanvas() const;
    // The canvas whose order this one draws in: itself when root or overriding.
    bool SortsOnItsOwn() const { return IsRootCanvas() || overrideSorting; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
