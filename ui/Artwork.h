#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Texture.h"

// The pictures the project draws itself (tools/gen_images writes them under
// resources/Images). Prefab builders take their icons from here.
namespace artwork {

// The picture at path ("Images/TopBar/home"), named after its file. When it cannot be
// loaded (a run without image loaders, a missing file) a picture of the same name and
// size without pixels, so the screens still lay out and tell their icons apart.
std::shared_ptr<engine::Sprite> Sprite(const std::string& path, engine::Vector2 size);

}  // namespace artwork
