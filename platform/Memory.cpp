/*
 * Caps the number of glibc malloc arenas once per process; without glibc it does nothing.
 */
#include "platform/Memory.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void Memory::FewArenas() {
    static std::once_flag once;
    std::call_once(once, [] {
#if defined(__GLIBC__)
        mallopt(M_ARENA_MAX, kArenas);
#endif
    });
}

}  // namespace platform
