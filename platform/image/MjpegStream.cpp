#include "platform/image/MjpegStream.h"

#include <cstdint>

namespace platform {

namespace {
inline uint8_t At(std::string_view b, size_t i) { return static_cast<uint8_t>(b[i]); }

// The end of the picture starting at soi (just past its end marker), or 0 when it is cut off.
size_t PictureEnd(std::string_view b, size_t soi) {
    size_t i = soi + 2;
    while (i + 1 < b.size()) {
        if (At(b, i) != 0xFF) return 0;
        uint8_t marker = At(b, i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD9) return i + 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        if (i + 3 >= b.size()) return 0;
        size_t len = (static_cast<size_t>(At(b, i + 2)) << 8) | At(b, i + 3);
        if (len < 2) return 0;
        i += 2 + len;
        if (marker == 0xDA) {
            // Entropy-coded data runs to the next marker that is neither a stuffed zero nor a restart.
            while (i + 1 < b.size()) {
                if (At(b, i) == 0xFF) {
                    uint8_t n = At(b, i + 1);
                    if (n == 0x00 || (n >= 0xD0 && n <= 0xD7) || n == 0xFF) {
                        i += n == 0xFF ? 1 : 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
        }
    }
    return 0;
}
}  // namespace

std::vector<std::string_view> MjpegStream::SplitFrames(std::string_view bytes) {
    std::vector<std::string_view> frames;
    size_t i = 0;
    while (i + 1 < bytes.size()) {
        if (At(bytes, i) == 0xFF && At(bytes, i + 1) == 0xD8) {
            size_t end = PictureEnd(bytes, i);
            if (end) {
                frames.push_back(bytes.substr(i, end - i));
                i = end;
                continue;
            }
        }
        ++i;
    }
    return frames;
}

}  // namespace platform
