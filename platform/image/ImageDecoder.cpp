/*
 * Turns PNG and JPEG bytes into RGBA textures along two paths. Resource loaders call Decode
 * directly and touch no budget. Downloads go through DecodeDownloaded, usually on a worker started
 * by DecodeAsync: it reserves a decoding share, decodes, shrinks to the side limit, then takes
 * pixels from the download budget, shrinking again if it got fewer than it asked for. The two
 * atomic counters are shared by all threads, and the returned texture's deleter gives its pixels
 * back.
 */
#include "platform/image/ImageDecoder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <stb_image.h>

#include "engine/Resources.h"
#include "platform/Worker.h"

namespace platform {
namespace {

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool IsPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }

bool IsJpeg(std::string_view b) {
    return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
           static_cast<unsigned char>(b[2]) == 0xFF;
}

// The JPEG decoder pads a cut-off stream with grey instead of failing, so a
// JPEG must carry its end marker after the start of its scan.
bool JpegIsWhole(std::string_view b) {
    // The search starts at 2 to skip the two-byte start marker. Bytes after the end marker are
    // tolerated, since its last occurrence may lie anywhere behind the scan start.
    size_t scan = b.find("\xFF\xDA", 2);
    if (scan == std::string_view::npos) return false;
    return b.rfind("\xFF\xD9") != std::string_view::npos && b.rfind("\xFF\xD9") > scan;
}

std::atomic<int64_t> downloadedPixels{0};

// Takes up to want pixels of the budget; returns what it got (0 when too little was left).
int64_t TakeBudget(int64_t want, int64_t least) {
    int64_t used = downloadedPixels.load();
    for (;;) {
        int64_t left = ImageDecoder::kDownloadedPixelBudget - used;
        int64_t take = std::min(want, left);
        if (take < least) return 0;
        // A failed exchange reloads used, so the next round recomputes what is left. With
        // 67,000,000 of 67,108,864 used, a want of 1,000,000 and a least of 4096 gets 108,864.
        if (downloadedPixels.compare_exchange_weak(used, used + take)) return take;
    }
}

std::atomic<int64_t> decodingPixels{0};

// What decoding costs at its peak, in RGBA pixels, read from the header alone:
// the decoder's buffer at the file's own channels and depth, its RGBA result
// and our copy of that. 0 when the header is unreadable.
int64_t DecodePeakPixels(std::string_view bytes) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels) || w <= 0 || h <= 0) return 0;
    const int64_t depth = stbi_is_16_bit_from_memory(data, len) ? 2 : 1;
    const int64_t area = static_cast<int64_t>(w) * h;
    // Twice the area covers the two RGBA buffers; the rest turns the decoder's own bytes into
    // 4-byte pixels, rounded up. An 8-bit, 3-channel picture of 4000 x 3000 costs 24,000,000 +
    // 9,000,000 = 33,000,000, so two fit in the budget at once and a third is refused.
    return area * 2 + (area * channels * depth + 3) / 4;
}

// Holds a share of the decoding budget while one picture decodes.
class DecodingShare {
public:
    explicit DecodingShare(int64_t pixels) {
        int64_t used = decodingPixels.load();
        do {
            // Refusal leaves held_ at 0, so the destructor then gives nothing back.
            if (pixels > ImageDecoder::kDecodingPixelBudget - used) return;
        } while (!decodingPixels.compare_exchange_weak(used, used + pixels));
        held_ = pixels;
    }
    ~DecodingShare() { decodingPixels -= held_; }
    DecodingShare(const DecodingShare&) = delete;
    DecodingShare& operator=(const DecodingShare&) = delete;
    // Also false for a share of 0 pixels, which is why the caller tests the peak as well.
    bool granted() const { return held_ > 0; }

private:
    int64_t held_ = 0;
};

}  // namespace

// A snapshot that other threads may change at once; it includes pixels reserved for a picture
// still being shrunk.
int64_t ImageDecoder::DownloadedPixelsInUse() { return downloadedPixels.load(); }

engine::Texture ImageDecoder::Downscale(const engine::Texture& texture, int maxWidth, int maxHeight) {
    const int w = texture.width, h = texture.height;
    if (w <= 0 || h <= 0 || (w <= maxWidth && h <= maxHeight)) return texture;
    // The tighter side sets the scale: 4096 x 3072 into 2048 x 2048 gives min(0.5, 0.667), so 2048
    // x 1536. Limits below 1 count as 1.
    const double scale = std::min(static_cast<double>(std::max(1, maxWidth)) / w,
                                  static_cast<double>(std::max(1, maxHeight)) / h);
    // Rounding down keeps within the limit, and the floor of 1 keeps very thin pictures from
    // vanishing: a height of 2 at scale 0.125 becomes 1, not 0.
    const int tw = std::max(1, static_cast<int>(std::floor(w * scale)));
    const int th = std::max(1, static_cast<int>(std::floor(h * scale)));
    engine::Texture out;
    out.width = tw;
    out.height = th;
    out.name = texture.name;
    out.pixels.resize(static_cast<size_t>(tw) * th * 4);
    for (int y = 0; y < th; ++y) {
        // Each target row averages source rows y0 up to but not including y1, and columns work
        // alike. Neighbouring blocks meet without gap or overlap: 5 source columns into 2 give 0-1
        // and 2-4. At least one row and column per block keeps n above zero.
        const int y0 = static_cast<int>(static_cast<int64_t>(y) * h / th);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(y + 1) * h / th));
        for (int x = 0; x < tw; ++x) {
            const int x0 = static_cast<int>(static_cast<int64_t>(x) * w / tw);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<int64_t>(x + 1) * w / tw));
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* row = texture.pixels.data() + (static_cast<size_t>(sy) * w + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, row += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
            }
            const uint64_t n = static_cast<uint64_t>(y1 - y0) * static_cast<uint64_t>(x1 - x0);
            uint8_t* dst = out.pixels.data() + (static_cast<size_t>(y) * tw + x) * 4;
            // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
            for (int c = 0; c < 4; ++c) dst[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

std::shared_ptr<const engine::Texture> ImageDecoder::DecodeDownloaded(std::string_view bytes, const std::string& name,
                                                                      int maxSide, std::string* error) {
    // The size is known from the header, before any pixel is allocated.
    std::optional<engine::Texture> decoded;
    {
        // The share lasts until this block closes, so it covers the decode but not the scaling
        // after it. A peak of 0 still goes on to Decode, which reports the exact reason.
        const int64_t peak = DecodePeakPixels(bytes);
        DecodingShare share(peak);
        if (peak > 0 && !share.granted()) {
            Fail(error, "picture too large to decode now");
            return nullptr;
        }
        decoded = Decode(bytes, name, error);
    }
    if (!decoded) return nullptr;
    maxSide = std::clamp(maxSide, 1, kMaxSide);
    engine::Texture tex = Downscale(*decoded, maxSide, maxSide);
    // Frees the full-size pixels now rather than at return, since tex is a separate copy.
    decoded.reset();
    const int64_t pixels = static_cast<int64_t>(tex.width) * tex.height;
    // Small pictures must fit whole, larger ones need at least 64 x 64: a 32 x 32 picture asks for
    // its 1024 pixels, a 1000 x 1000 one accepts 4096 or more.
    const int64_t least = std::min<int64_t>(pixels, static_cast<int64_t>(kMinBudgetSide) * kMinBudgetSide);
    int64_t granted = TakeBudget(pixels, least);
    if (granted == 0) {
        Fail(error, "picture budget spent");
        return nullptr;
    }
    if (granted < pixels) {
        // Area grows with the square of the side, hence the root. If 1024 x 1024 is granted
        // 300,000 pixels, the factor is about 0.535 and the result 547 x 547 = 299,209; the 791
        // left over go back to the budget.
        const double side = std::sqrt(static_cast<double>(granted) / static_cast<double>(pixels));
        tex = Downscale(tex, std::max(1, static_cast<int>(tex.width * side)),
                        std::max(1, static_cast<int>(tex.height * side)));
        const int64_t kept = static_cast<int64_t>(tex.width) * tex.height;
        downloadedPixels -= granted - kept;
        granted = kept;
    }
    // The deleter captures the corrected count, so exactly what this texture holds is returned. It
    // runs on whichever thread drops the last reference, which the atomic counter allows.
    return std::shared_ptr<const engine::Texture>(new engine::Texture(std::move(tex)),
                                                  [granted](const engine::Texture* t) {
                                                      downloadedPixels -= granted;
                                                      delete t;
                                                  });
}

std::optional<engine::Texture> ImageDecoder::Decode(std::string_view bytes, const std::string& name,
                                                    std::string* error) {
    bool png = IsPng(bytes);
    if (!png && !IsJpeg(bytes)) {
        Fail(error, "not a PNG or JPEG image");
        return std::nullopt;
    }
    if (!png && !JpegIsWhole(bytes)) {
        Fail(error, "truncated JPEG");
        return std::nullopt;
    }
    // The decoder takes its length as an int, so this must come before the cast below.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Fail(error, "image too large");
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
        Fail(error, std::string("unreadable image header: ") + stbi_failure_reason());
        return std::nullopt;
    }
    // Checked from the header, before the load below allocates pixels for the picture.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        Fail(error, "image size out of range");
        return std::nullopt;
    }
    // The final 4 forces RGBA output, while channels still receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) {
        Fail(error, std::string("corrupt image: ") + stbi_failure_reason());
        return std::nullopt;
    }
    engine::Texture tex;
    tex.width = w;
    tex.height = h;
    tex.name = name;
    tex.pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return tex;
}

void ImageDecoder::DecodeAsync(std::string bytes, std::string name,
                               std::function<void(std::shared_ptr<const engine::Texture>)> done, int maxSide) {
    // A heap slot owned by both closures: the worker writes it and the completion reads it. Any
    // failure leaves it null, and the error text is not passed on.
    auto result = std::make_shared<std::shared_ptr<const engine::Texture>>();
    Worker::Run(
        [bytes = std::move(bytes), name = std::move(name), result, maxSide] {
            *result = DecodeDownloaded(bytes, name, maxSide);
        },
        [result, done = std::move(done)] {
            if (done) done(*result);
        });
}

std::shared_ptr<engine::Sprite> ImageDecoder::MakeSprite(std::shared_ptr<const engine::Texture> texture,
                                                         engine::Vector2 pivot, std::string name) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    float w = static_cast<float>(texture->width);
    float h = static_cast<float>(texture->height);
    sprite->rect = engine::Rect(0, 0, w, h);
    // The relative pivot becomes pixels: 0.5, 0.5 on a 200 x 100 texture is 100, 50.
    sprite->pivot = engine::Vector2(pivot.x * w, pivot.y * h);
    // Must run before the texture is moved from below, as the fallback name is read through it.
    sprite->name = name.empty() ? texture->name : std::move(name);
    sprite->texture = std::move(texture);
    return sprite;
}

void ImageDecoder::RegisterLoaders(engine::Resources& resources) {
    resources.RegisterLoader<engine::Texture>(
        [](engine::Resources& r, const std::string& path) -> std::shared_ptr<const engine::Texture> {
            auto bytes = r.ReadBytes(path);
            if (!bytes) return nullptr;
            // Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the whole path
            // becomes the name.
            std::string name = path.substr(path.find_last_of('/') + 1);
            auto tex = Decode(*bytes, name);
            return tex ? std::make_shared<const engine::Texture>(std::move(*tex)) : nullptr;
        });
    resources.RegisterLoader<engine::Sprite>(
        [](engine::Resources& r, const std::string& path) -> std::shared_ptr<const engine::Sprite> {
            // Loads through the resource system, so the texture loader above does the decoding and
            // its null carries through.
            auto tex = r.Load<engine::Texture>(path);
            return tex ? MakeSprite(tex, {0.5f, 0.5f}, tex->name) : nullptr;
        });
}

}  // namespace platform
