#pragma once

#include <string_view>
#include <vector>

namespace platform {

// A Motion-JPEG file: JPEG pictures one after another.
struct MjpegStream {
    // Each whole picture from its start marker to its end marker, found by
    // walking the segments (so a thumbnail inside a header does not cut a frame);
    // bytes between pictures and a cut-off last picture are skipped.
    static std::vector<std::string_view> SplitFrames(std::string_view bytes);
};

}  // namespace platform
