#pragma once

#include "engine/Component.h"

namespace engine {

// Marks a canvas as a receiver of taps. Every canvas receives taps; one whose
// GraphicRaycaster is disabled does not (its nested canvases decide for themselves).
class GraphicRaycaster : public Behaviour {};

}  // namespace engine
