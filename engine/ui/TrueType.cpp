/*
 * Compiles the stb_truetype implementation and reads a font's units per em from its head table.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include "engine/ui/TrueType.h"

namespace engine {

int TrueTypeUnitsPerEm(const unsigned char* data, int fontOffset) {
    if (!data || fontOffset < 0) return 2048;
    const stbtt_uint32 head = stbtt__find_table(const_cast<stbtt_uint8*>(data), static_cast<stbtt_uint32>(fontOffset), "head");
    if (head == 0) return 2048;
    // Big-endian 16-bit value: bytes 0x03 0xE8 give 1000.
    const int units = data[head + 18] << 8 | data[head + 19];
    return units > 0 ? units : 2048;
}

}  // namespace engine
