#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

class Engine;
struct DrawItem;

// Whole pixels from (x0, y0) up to but not including (x1, y1), rows from the top.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return Empty() ? 0 : static_cast<int64_t>(x1 - x0) * (y1 - y0); }
    bool operator==(const PixelBox&) const = default;
};

// Paints the UI of the current engine into an RGBA image with Cairo: root
// canvases by sorting order, each graphic under its rect's transform, masks as
// clipping and canvas-group alpha. The screen (UI points, y up) is scaled to
// the image (pixels, y down); a screen of another aspect than the image is
// scaled to fit and centred. A frame repaints only the pixels of what changed
// since the last one: a frame where nothing changed paints nothing.
class Renderer {
public:
    // Cairo's largest image side.
    static constexpr int kMaxSide = 32767;

    Renderer(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Colour behind everything.
    Color background = Color::Black();

    // False (and the old size kept) when the size is not positive or too large.
    bool Resize(int width, int height);
    int Width() const;
    int Height() const;

    // Paints one frame of the current engine's UI.
    void Render();
    // Paints a given draw list.
    void Render(const std::vector<DrawItem>& items);

    // The pixels the last Render painted: empty when the picture stayed as it was.
    const std::vector<PixelBox>& Painted() const;
    // How many frames painted something so far.
    uint64_t Paints() const;
    // The next Render repaints the whole picture.
    void Invalidate();

    // Paints every frame in the engine's render phase, until Detach or destruction.
    void Attach(Engine& engine);
    void Detach();
    bool Attached() const;

    // The last frame, 8-bit RGBA, rows from the top.
    Texture Snapshot() const;
    // The last frame as Cairo keeps it: 32-bit premultiplied ARGB words in native
    // byte order, Stride() bytes a row; over an opaque background the frame has no
    // alpha and the top byte of each word is undefined.
    const uint8_t* Pixels() const;
    int Stride() const;

    // For tests comparing pictures: what the renderer draws itself (scaled opaque
    // sprites, upright glyphs) drawn by Cairo instead.
    void DrawAllWithCairo(bool on);

    // Cached glyph bitmaps and texture surfaces, for tests.
    size_t CachedGlyphs() const;
    size_t CachedSurfaces() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
