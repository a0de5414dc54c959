#pragma once

#include <memory>

#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture (or part of one, by uvRect) stretched over its rectangle.
class RawImage : public Graphic {
public:
    std::shared_ptr<const Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
