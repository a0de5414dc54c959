#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Sequence;
}

// Moves its object's anchored position to targetPos and back for ever, on the
// engine's tween library.
class Postiontween : public engine::Behaviour {
public:
    engine::Vector3 targetPos;
    float speed = 1.0f;  // seconds of one way

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Sequence> sequence_;
};
