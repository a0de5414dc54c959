#include "engine/render/ScreenCapture.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"

namespace engine {

Texture ScreenCapture::ReadScreen() {
    if (!Engine::Current()) return {};
    int width = static_cast<int>(std::lround(Screen::width));
    int height = static_cast<int>(std::lround(Screen::height));
    if (width <= 0 || height <= 0 || width > Renderer::kMaxSide || height > Renderer::kMaxSide) return {};
    // A renderer of its own, so an attached one (the window's) keeps its frame.
    Renderer renderer(width, height);
    renderer.Render();
    return renderer.Snapshot();
}

}  // namespace engine
