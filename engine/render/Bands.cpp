#include "engine/render/Bands.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

void PaintInBands(int rows, int threads, int rowsPerRun, const std::function<void(int y0, int y1)>& paint) {
    if (rows <= 0) return;
    rowsPerRun = std::max(1, rowsPerRun);
    const int runs = (rows + rowsPerRun - 1) / rowsPerRun;
    threads = std::clamp(threads, 1, runs);
    if (threads == 1) {
        paint(0, rows);
        return;
    }
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next.fetch_add(1); i < runs; i = next.fetch_add(1))
            paint(i * rowsPerRun, std::min(rows, (i + 1) * rowsPerRun));
    };
    std::vector<std::thread> started;
    started.reserve(static_cast<size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) {
        try {
            started.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to spare: the others take its rows
        }
    }
    work();
    for (std::thread& t : started) t.join();
}

int BandThreads(int64_t pixels, int64_t pixelsPerThread, int maxThreads) {
    // Asking costs a read of the system's files; the answer does not change.
    static const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const int64_t wanted = pixelsPerThread > 0 ? pixels / pixelsPerThread : 1;
    return static_cast<int>(std::clamp<int64_t>(wanted, 1, std::max(1, std::min(maxThreads, cores))));
}

}  // namespace engine
