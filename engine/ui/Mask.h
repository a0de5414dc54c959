#pragma once

#include "engine/Component.h"

namespace engine {

// Clips drawing and hit testing of its subtree to its rectangle.
class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
