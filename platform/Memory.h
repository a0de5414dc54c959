#pragma once

namespace platform {

// How the process's allocator is set up.
class Memory {
public:
    // At most this many allocator arenas: with one per thread (the workers, the
    // HTTP client, the decoders) every thread keeps the memory it freed, and the
    // app's resident set grows well past what it holds.
    static constexpr int kArenas = 2;

    // Limits the arenas; once is enough, later calls do nothing. Call it before
    // threads start.
    static void FewArenas();
};

}  // namespace platform
