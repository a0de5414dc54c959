#include <vector>

#include "RenderFixture.h"
#include "engine/ui/RawImage.h"
#include "platform/Files.h"
#include "platform/image/PngWriter.h"
#include "ui/RemoteImageBehaviour.h"

namespace rendertest {
namespace {

// Two colours side by side: the left half of the columns one, the right half the other.
Texture Halves(int w, int h, Rgba left, Rgba right) {
    Texture t;
    t.width = w;
    t.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba& c = x < w / 2 ? left : right;
            t.pixels.insert(t.pixels.end(), {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                             static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.a)});
        }
    return t;
}

class RemoteImageRenderTest : public RenderTest {
protected:
    // A grid cell's picture: a 40 x 40 raw image at (30, 30) that loads by URL.
    RemoteImageBehaviour* MakeCellImage() {
        Object* canvas = MakeCanvas("Canvas");
        Object* o = MakeRect("Thumb", canvas, {30, 30}, {40, 40})->GetObject();
        o->AddComponent<engine::RawImage>();
        auto* r = o->AddComponent<RemoteImageBehaviour>();
        r->_LoadingTexture = std::make_shared<Texture>(Halves(2, 2, kBlack, kBlack));
        return r;
    }
    // Puts the picture in the disk cache under the URL, as an earlier download would.
    static void Cache(const std::string& url, const Texture& picture) {
        platform::Files::EnsureDirectory(RemoteImageBehaviour::CacheFolder());
        ASSERT_TRUE(platform::Files::WriteAtomic(RemoteImageBehaviour::CachePath(url), *platform::PngWriter::Encode(picture)));
    }
    // Loads the URL and waits until the picture is on the control.
    void LoadAndWait(RemoteImageBehaviour* r, const std::string& url) {
        int done = 0;
        r->Load(url, true, [&done](bool, bool ok) { done += ok ? 1 : 0; });
        ASSERT_TRUE(h.RunUntilReal([&] { return done > 0; }, 10.0)) << url;
    }
};

TEST_F(RemoteImageRenderTest, ARecycledCellShowsEachNewPictureAtItsOwnSize) {
    Cache("https://cdn.example/cards/first.png", Halves(4, 4, kRed, kRed));
    Cache("https://cdn.example/cards/second.png", Halves(8, 2, kGreen, kBlue));
    Cache("https://cdn.example/cards/third.png", Halves(2, 2, kWhite, kWhite));
    RemoteImageBehaviour* cell = MakeCellImage();

    LoadAndWait(cell, "https://cdn.example/cards/first.png");
    // Drawn more than once, so the renderer keeps copies made at the drawn size.
    Paint();
    Texture first = Paint();
    EXPECT_TRUE(Near(At(first, 35, 50), kRed));
    EXPECT_TRUE(Near(At(first, 65, 50), kRed));

    // The cell is bound to another card: the new picture, with its own proportions.
    LoadAndWait(cell, "https://cdn.example/cards/second.png");
    Paint();
    Texture second = Paint();
    EXPECT_TRUE(Near(At(second, 35, 50), kGreen));
    EXPECT_TRUE(Near(At(second, 65, 50), kBlue));

    LoadAndWait(cell, "https://cdn.example/cards/third.png");
    Texture third = Paint();
    EXPECT_TRUE(Near(At(third, 35, 50), kWhite));
    EXPECT_TRUE(Near(At(third, 65, 50), kWhite));
}

TEST_F(RemoteImageRenderTest, ATextureFilledAgainInPlaceIsDrawnWithItsNewPixels) {
    Object* canvas = MakeCanvas("Canvas");
    auto* raw = MakeRect("Picture", canvas, {30, 30}, {40, 40})->GetObject()->AddComponent<engine::RawImage>();
    auto texture = std::make_shared<Texture>(Halves(4, 4, kRed, kRed));
    raw->texture = texture;
    Paint();
    EXPECT_TRUE(Near(At(Paint(), 50, 50), kRed));

    *texture = Halves(6, 2, kBlue, kGreen);
    Texture after = Paint();
    EXPECT_TRUE(Near(At(after, 35, 50), kBlue));
    EXPECT_TRUE(Near(At(after, 65, 50), kGreen));
}

}  // namespace
}  // namespace rendertest
