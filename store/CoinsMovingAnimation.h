#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Animator;
}

// The coin reward flight, from the top, the middle or the bottom of the screen.
class CoinsMovingAnimation : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Store/CoinMoving";
    static constexpr const char* kChild = "Rewards";

    engine::Ref<engine::Animator> animator;

    // 0 "Top", 1 "Middle", 2 "Bottom"; other values set nothing.
    void SetAnimationType(int type);
    // The flight's end: the whole flight goes.
    void OnAnimationEnd();
    void Awake() override;
};
