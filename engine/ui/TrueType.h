#pragma once

// stb_truetype's declarations for the engine's font readers; its one
// implementation is compiled in TrueType.cpp.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
// Units per em from the font's head table (2048 when it has none or it reads 0).
int TrueTypeUnitsPerEm(const unsigned char* data, int fontOffset);
}  // namespace engine
