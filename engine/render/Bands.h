#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Paints rows [0, rows) in bands on up to `threads` threads, the caller's among
// them: runs of rowsPerRun rows are taken in turn, so rows of unequal cost still
// spread evenly. Each band must write only its own rows. With one thread, or
// when no thread can be started, the caller paints every band itself.
void PaintInBands(int rows, int threads, int rowsPerRun, const std::function<void(int y0, int y1)>& paint);

// How many threads a picture of this many pixels is worth painting on: one per
// pixelsPerThread, at most maxThreads and the machine's cores.
int BandThreads(int64_t pixels, int64_t pixelsPerThread, int maxThreads);

}  // namespace engine
