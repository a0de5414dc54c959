#pragma once

#include <cstdint>

namespace engine {

// 32-bit pixels as Cairo keeps them: premultiplied, native byte order, stride bytes a row.
struct PixelPlane {
    const uint8_t* data = nullptr;
    int width = 0, height = 0, stride = 0;
};

// Where a box of destination pixels samples an upright source: the centre of
// pixel (x, y) maps to source point (kx * (x + 0.5) + tx, ky * (y + 0.5) + ty).
// centreX/centreY are where that mapping is exact in pixman's fixed point (it
// rounds the scale and keeps the picture right at the middle of what it draws).
struct UprightMap {
    double kx = 1, tx = 0, ky = 1, ty = 0;
    double centreX = 0, centreY = 0;
};

// Fills [x0, x1) x [y0, y1) of dst with an opaque source (its alpha byte is not
// read) filtered as pixman's bilinear filter does with padded edges: the same
// 7-bit weights and the same truncation, so the picture equals Cairo's. It is
// done in two passes, each needed source row widened once and each output row
// a blend of two widened rows; bands of rows go to up to `threads` threads, and
// every pixel comes out the same however the rows are cut. The output's alpha is 255.
void ScaleOpaque(const PixelPlane& src, const UprightMap& map, uint8_t* dst, int dstStride, int x0, int y0, int x1, int y1,
                 int threads = 1);

}  // namespace engine
