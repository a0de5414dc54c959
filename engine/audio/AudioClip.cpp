/*
 * Makes clips that carry a name, length and format but no samples, either from given values or
 * from the header of a WAV file. The registered loader reads a resource's bytes and passes them to
 * FromWav, which walks the chunks until it reaches the sound data.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>

#include "engine/Resources.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = length < 0 ? 0 : length;
    return c;
}

namespace {
// Reads four bytes, lowest first: 44 AC 00 00 in hex gives 44100. The casts to unsigned char stop
// bytes above 7F from being sign-extended. The caller checks that the bytes exist.
uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromWav(const std::string& name, const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return nullptr;
    size_t at = 12;
    uint16_t channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        uint32_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            // The fields read below lie within the first 16 bytes of the chunk.
            if (size < 16 || body + 16 > b.size()) return nullptr;
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            bits = U16(b, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // The format has to come before the data, as the length is computed from it; the zero
            // checks also prevent a division by zero.
            if (!haveFormat || channels == 0 || rate == 0 || bits == 0) return nullptr;
            // A declared size beyond the end of the file is cut to the bytes present.
            uint64_t available = std::min<uint64_t>(size, b.size() - body);
            uint64_t frameBytes = static_cast<uint64_t>(channels) * ((bits + 7) / 8);
            auto c = std::make_shared<AudioClip>();
            c->name = name;
            c->channels = channels;
            c->frequency = static_cast<int>(rate);
            // The integer division drops an incomplete last frame. At 44100 Hz, 176400 bytes of
            // 16-bit stereo are 44100 frames of 4 bytes, so 1 second.
            c->length = static_cast<float>(static_cast<double>(available / frameBytes) / rate);
            return c;
        }
        // Chunks are padded to an even size, so a 5-byte chunk takes up 6.
        at = body + size + (size & 1);
    }
    return nullptr;
}

void RegisterAudioClipLoader(Resources& resources) {
    resources.RegisterLoader<AudioClip>([](Resources& r, const std::string& path) -> std::shared_ptr<const AudioClip> {
        auto bytes = r.ReadBytes(path);
        if (!bytes) return nullptr;
        size_t slash = path.find_last_of('/');
        return AudioClip::FromWav(slash == std::string::npos ? path : path.substr(slash + 1), *bytes);
    });
}

}  // namespace engine
