/*
 * Checks the path from encoded image bytes to textures of four bytes a pixel, and back again
 * through the PNG writer. Known fixtures go in by direct decoding, by asynchronous decoding, as
 * sprite resources and as downloads from a loopback server, and the tests compare sizes, names and
 * single pixels. The asynchronous tests need a live harness that runs frames until the callbacks
 * have come. Downloaded pictures draw on one pixel count that belongs to the decoder and not to a
 * test, so that test measures against the value it finds at its start.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FixtureFiles.h"
#include "engine/Engine.h"
#include "platform/image/ImageDecoder.h"
#include "platform/image/PngWriter.h"
#include "support/Harness.h"

using platform::ImageDecoder;

namespace {

// Rows are packed with no padding, four bytes a pixel. In a 3-pixel-wide texture (2, 1) starts at
// (1 * 3 + 2) * 4 = 20. The index is not checked, so the point must lie inside the texture.
std::vector<uint8_t> Pixel(const engine::Texture& t, int x, int y) {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4;
    return {t.pixels[i], t.pixels[i + 1], t.pixels[i + 2], t.pixels[i + 3]};
}

TEST(ImageDecoder, PngPixelsRowsFromTheTopWithAlpha) {
    auto tex = ImageDecoder::Decode(fixtures::Bytes("rgba_3x2.png"), "logo");
    ASSERT_TRUE(tex.has_value());
    EXPECT_EQ(tex->width, 3);
    EXPECT_EQ(tex->height, 2);
    EXPECT_EQ(tex->name, "logo");
    EXPECT_EQ(Pixel(*tex, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(*tex, 2, 0), (std::vector<uint8_t>{0, 0, 255, 255}));
    // White at half alpha keeps 255 in its colours: they are not multiplied by alpha, which would
    // give 128 here.
    EXPECT_EQ(Pixel(*tex, 0, 1), (std::vector<uint8_t>{255, 255, 255, 128}));
    EXPECT_EQ(Pixel(*tex, 2, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(ImageDecoder, JpegDecodesOpaque) {
    auto tex = ImageDecoder::Decode(fixtures::Bytes("red_16x8.jpg"));
    ASSERT_TRUE(tex.has_value());
    EXPECT_EQ(tex->width, 16);
    EXPECT_EQ(tex->height, 8);
    auto p = Pixel(*tex, 5, 5);
    // JPEG is lossy, so the colours get a margin. The format carries no alpha, and the decoder
    // must fill in exactly 255.
    EXPECT_GT(p[0], 240);
    EXPECT_LT(p[1], 20);
    EXPECT_EQ(p[3], 255);
}

TEST(ImageDecoder, BrokenBytesAreAFailure) {
    std::string png = fixtures::Bytes("rgba_3x2.png");
    std::string jpg = fixtures::Bytes("red_16x8.jpg");
    // An empty fixture would turn the truncated cases below into copies of the empty one, and they
    // would pass without testing anything.
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpg.empty());
    std::string corruptPng = png;
    // XOR with 0xFF flips all eight bits, so the byte differs whatever it held.
    corruptPng[40] = static_cast<char>(corruptPng[40] ^ 0xFF);  // inside the compressed data
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "<html>404 Not Found</html>"},
        {"gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"},
        {"png signature only", png.substr(0, 8)},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"corrupt png", corruptPng},
        {"truncated jpeg", jpg.substr(0, jpg.size() / 2)},
        {"jpeg header only", jpg.substr(0, 20)},
    };
    for (const auto& [name, bytes] : cases) {
        // Declared inside the loop, so that a message left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(ImageDecoder::Decode(bytes, "x", &error).has_value()) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(ImageDecoder, SpriteHasPivotInPixelsAndName) {
    auto tex = std::make_shared<const engine::Texture>(*ImageDecoder::Decode(fixtures::Bytes("red_16x8.jpg"), "card"));
    // Without further arguments the pivot is the centre, 16 x 8 giving (8, 4), and the name is the
    // texture's.
    auto centred = ImageDecoder::MakeSprite(tex);
    ASSERT_TRUE(centred);
    EXPECT_EQ(centred->name, "card");
    EXPECT_FLOAT_EQ(centred->rect.width, 16);
    EXPECT_FLOAT_EQ(centred->rect.height, 8);
    EXPECT_FLOAT_EQ(centred->pivot.x, 8);
    EXPECT_FLOAT_EQ(centred->pivot.y, 4);
    // The pivot goes in as a fraction of the size and comes out in pixels: {0, 1} on 16 x 8
    // becomes (0, 8).
    auto corner = ImageDecoder::MakeSprite(tex, {0, 1}, "fbpic");
    EXPECT_EQ(corner->name, "fbpic");
    EXPECT_FLOAT_EQ(corner->pivot.x, 0);
    EXPECT_FLOAT_EQ(corner->pivot.y, 8);
    EXPECT_EQ(ImageDecoder::MakeSprite(nullptr), nullptr);
}

TEST(ImageDecoder, DecodeAsyncDeliversOnTheMainThread) {
    test::Harness h;
    std::shared_ptr<const engine::Texture> good, bad;
    int calls = 0;
    bool onMain = true;
    ImageDecoder::DecodeAsync(fixtures::Bytes("rgba_3x2.png"), "a", [&](std::shared_ptr<const engine::Texture> t) {
        good = t;
        ++calls;
        // Joined with its old value, so one delivery off the main thread or outside a frame leaves
        // it false for good.
        onMain = onMain && h.Engine().MainThread().IsMainThread() && h.Engine().InFrame();
    });
    ImageDecoder::DecodeAsync("not an image", "b", [&](std::shared_ptr<const engine::Texture> t) {
        bad = t;
        ++calls;
    });
    // The callbacks write to locals by reference, so nothing is read before both have run. The
    // failed decode must call back too, with a null texture, or the count stops at 1.
    ASSERT_TRUE(h.RunUntilReal([&] { return calls == 2; }, 5));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->width, 3);
    EXPECT_FALSE(bad);
    EXPECT_TRUE(onMain);
}

TEST(ImageDecoder, ResourcesLoadSpritesFromImageFiles) {
    test::Harness h;
    auto& res = h.Engine().GetResources();
    ImageDecoder::RegisterLoaders(res);
    // Maps the resource name to the fixture. The sprite's name below is the last part of the
    // resource name, extension included, and not the fixture's.
    res.AddFileOverride("Images/TestLogo.png", fixtures::Path("rgba_3x2.png"));
    auto sprite = res.Load<engine::Sprite>("Images/TestLogo.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->width, 3);
    EXPECT_EQ(sprite->name, "TestLogo.png");
    EXPECT_FALSE(res.Load<engine::Sprite>("Images/NoSuchImage"));
}

TEST(PngWriter, WritesWhatTheDecoderReadsBack) {
    test::Harness h;
    engine::Texture t;
    t.width = 4;
    t.height = 3;
    for (int i = 0; i < 12; ++i) {
        // Each pixel gets its own values, so swapped rows or channels would show. The largest, 11
        // * 20 = 220, still fits a byte. Pixel 0 has alpha 0, and its colour must survive all the
        // same.
        uint8_t v = static_cast<uint8_t>(i * 20);
        t.pixels.insert(t.pixels.end(), {v, static_cast<uint8_t>(255 - v), 7, static_cast<uint8_t>(i * 10)});
    }
    std::string path = h.CacheDir() + "/SharedImage.png";
    ASSERT_TRUE(platform::PngWriter::Write(t, path));
    auto read = ImageDecoder::Decode(*platform::Files::ReadAll(path));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, 4);
    EXPECT_EQ(read->height, 3);
    // PNG is lossless, so all 4 * 3 * 4 = 48 bytes must match exactly.
    EXPECT_EQ(read->pixels, t.pixels);

    engine::Texture broken;
    broken.width = 2;
    broken.height = 2;
    // A 2 x 2 texture needs 16 bytes; with 3 the writer must give nothing.
    broken.pixels.resize(3);
    EXPECT_FALSE(platform::PngWriter::Encode(broken).has_value());
}

}  // namespace

#include "platform/image/TextureDownload.h"
#include "support/LoopbackServer.h"

namespace {

TEST(TextureDownload, DecodedImageOrNothingWithTheReason) {
    test::Harness h;
    test::LoopbackServer server;
    server.On("GET", "/thumbs/12.png", test::LoopbackReply::Of(200, fixtures::Bytes("rgba_3x2.png"), "image/png"));
    server.On("GET", "/thumbs/html.png", test::LoopbackReply::Of(200, "<html>oops</html>", "text/html"));
    server.On("GET", "/thumbs/gone.png", test::LoopbackReply::Of(404, "gone", "text/plain"));
    // The flag tells "no answer yet" from "answered without a picture", since the texture is null
    // in both.
    struct Got {
        bool called = false;
        std::shared_ptr<const engine::Texture> texture;
        int status = 0;
    };
    Got ok, html, gone;
    // The callback keeps a reference to the result, which therefore has to outlive the request.
    auto fetch = [&](const std::string& path, Got& into) {
        platform::TextureDownload::Get(server.Url(path), [&into](std::shared_ptr<const engine::Texture> t,
                                                                 const platform::HttpResponse& r) {
            into = {true, std::move(t), r.status};
        });
    };
    fetch("/thumbs/12.png", ok);
    fetch("/thumbs/html.png", html);
    fetch("/thumbs/gone.png", gone);
    ASSERT_TRUE(h.RunUntilReal([&] { return ok.called && html.called && gone.called; }, 10));
    ASSERT_TRUE(ok.texture);
    EXPECT_EQ(ok.texture->width, 3);
    EXPECT_EQ(ok.texture->name, "12.png");
    EXPECT_FALSE(html.texture);
    // The transfer succeeded and the body is no image, so the status stays 200 beside a null
    // texture.
    EXPECT_EQ(html.status, 200);
    EXPECT_FALSE(gone.texture);
    EXPECT_EQ(gone.status, 404);
}

}  // namespace

namespace {

// Encodes an opaque picture whose red is one value in the left half and another in the right, so a
// test can tell scaling from cropping. With an odd width the middle column counts as right. A
// refused encoding throws from value().
std::string PngOf(int w, int h, uint8_t left, uint8_t right) {
    engine::Texture t;
    t.width = w;
    t.height = h;
    t.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = t.pixels.data() + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = x < w / 2 ? left : right;
            p[1] = p[2] = 0;
            p[3] = 255;
        }
    return platform::PngWriter::Encode(t).value();
}

}  // namespace

// Downloaded pictures are scaled down to fit their side limit and one budget of
// live pixels; the budget comes back when the pictures go.
TEST(ImageDecoder, DownloadedPicturesFitTheirSideAndTheBudget) {
    // Pictures held elsewhere may already be counted, so later checks use the difference from this
    // value.
    const int64_t start = ImageDecoder::DownloadedPixelsInUse();
    // The longer side is halved to meet the limit and the other follows: 4000 x 1000 becomes 2000
    // x 500.
    auto wide = ImageDecoder::DecodeDownloaded(PngOf(4000, 1000, 200, 40), "banner", 2000);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 2000);
    EXPECT_EQ(wide->height, 500);
    EXPECT_EQ(Pixel(*wide, 10, 10)[0], 200) << "the picture is scaled, not cut";
    // Cut to its first 2000 columns, the picture would show the left value, 200, here.
    EXPECT_EQ(Pixel(*wide, 1990, 490)[0], 40);
    // The scaled size is charged, 1,000,000 pixels and not the 4,000,000 of the source.
    EXPECT_EQ(ImageDecoder::DownloadedPixelsInUse() - start, 2000 * 500);

    // Fill the budget with big pictures: each one fits, and then none does.
    const std::string big = PngOf(4096, 4096, 1, 2);
    // Holding the pointers keeps the pixels charged; dropped at once, each picture would make room
    // for the next and the budget would never fill.
    std::vector<std::shared_ptr<const engine::Texture>> held;
    for (int i = 0; i < 8; ++i) {
        auto t = ImageDecoder::DecodeDownloaded(big, "big");
        if (!t) break;
        held.push_back(std::move(t));
    }
    EXPECT_LE(ImageDecoder::DownloadedPixelsInUse(), ImageDecoder::kDownloadedPixelBudget);
    EXPECT_LT(held.size(), 8u) << "the budget stops a flood of big pictures";
    std::string error;
    EXPECT_FALSE(ImageDecoder::DecodeDownloaded(big, "one more", ImageDecoder::kMaxSide, &error));
    EXPECT_EQ(error, "picture budget spent");

    held.clear();
    wide.reset();
    EXPECT_EQ(ImageDecoder::DownloadedPixelsInUse(), start) << "released pictures give their pixels back";
    EXPECT_TRUE(ImageDecoder::DecodeDownloaded(big, "again"));
}

namespace {

// A PNG whose header says w x h RGBA at 16 bits a channel, followed by a scrap
// of data: small on disk, huge once decoded.
std::string WidePngHeader(int w, int h) {
    // PNG stores its integers with the high byte first: 8192 becomes 00 00 20 00.
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // The explicit length keeps the zero bytes, at which a plain literal would end. Two sizes of 4
    // bytes and these 5 make the 13 announced as the chunk length.
    std::string ihdr = be32(static_cast<uint32_t>(w)) + be32(static_cast<uint32_t>(h)) + std::string("\x10\x06\x00\x00\x00", 5);
    std::string png = "\x89PNG\r\n\x1a\n";
    png += be32(13) + "IHDR" + ihdr + be32(0);
    png += be32(8) + "IDAT" + std::string("\x78\x9c\x00\x00\x00\x00\x00\x00", 8) + be32(0);
    return png;
}

// The decoder's own buffers are reckoned from the header: a picture that would
// take more than the decoding budget is refused before any pixel is allocated,
// while one within it still decodes.
TEST(ImageDecoder, APictureTooLargeToDecodeIsRefusedFromItsHeader) {
    std::string error;
    // At 8 bytes a pixel, 8192 x 8192 comes to 536,870,912 bytes. The exact message shows that
    // size was the reason, not the scrap of data.
    EXPECT_FALSE(ImageDecoder::DecodeDownloaded(WidePngHeader(8192, 8192), "banner", ImageDecoder::kMaxBannerSide, &error));
    EXPECT_EQ(error, "picture too large to decode now");
    EXPECT_TRUE(ImageDecoder::DecodeDownloaded(PngOf(2048, 1024, 9, 9), "banner", ImageDecoder::kMaxBannerSide));
}

}  // namespace
