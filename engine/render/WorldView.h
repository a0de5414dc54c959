#pragma once

#include <cstdint>
#include <memory>

#include "engine/Handle.h"
#include "engine/physics/Camera.h"
#include "engine/ui/RawImage.h"

namespace engine {

// A camera's view of the 3D world as a graphic in canvas order: the sky by view
// direction, then every enabled sprite and mesh renderer as a flat quad, by
// sorting order and then far to near, rays meeting the quad's plane for
// perspective-correct texture coordinates (exact every few pixels of a row,
// stepped between), sampled bilinearly from a mip chain, lit by the sun's
// intensity, fogged, alpha composited; no sky under an opaque first quad. It
// fills a pixel buffer of its own (its rect times resolutionScale) that the 2D
// renderer shows like any raw image, so the picture is the same headless and
// in the window. A world at rest (same camera, transforms, pictures, material
// values, light, fog and sky) is not painted again. Taps pass through it.
class WorldView : public RawImage {
public:
    Ref<Camera> camera;
    // Pixels of the buffer per UI point.
    float resolutionScale = 1.0f;
    // At most this many threads paint a large view, taking runs of rows in turn.
    int paintThreads = 4;
    // Off, every layer is painted in full, one channel at a time: the plain way the
    // fast one is checked against (the same pixels).
    bool fastPaths = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Paints now when the world changed since the last paint; true when it painted.
    bool Refresh();
    // Paints now at the given pixel size, whatever changed (for pictures and benchmarks).
    void PaintAt(int width, int height);
    uint64_t Paints() const { return paints_; }
    // The buffer's size in pixels, from the rect.
    void BufferSize(int& width, int& height) const;

private:
    uint64_t Signature(int width, int height) const;
    std::shared_ptr<Texture> buffer_;
    uint64_t signature_ = 0;
    uint64_t paints_ = 0;
};

}  // namespace engine
