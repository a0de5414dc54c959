#pragma once

#include <cstdint>

namespace engine {

// A colour as Cairo hands a solid source to pixman: channels clamped, turned to
// 16 bits with the colour premultiplied, then their top bytes, in the frame's word order.
uint32_t SolidPixel(double r, double g, double b, double a);

// Paints a solid colour (SolidPixel) through an 8-bit coverage mask whose top-left
// pixel lands on (x, y), over the pixels of dst inside [x0, x1) x [y0, y1), with
// pixman's arithmetic for that operation, so the picture is Cairo's to the bit.
void MaskSolid(uint32_t color, const uint8_t* mask, int maskWidth, int maskHeight, int maskStride, int x, int y, uint8_t* dst,
               int dstStride, int x0, int y0, int x1, int y1);

}  // namespace engine
