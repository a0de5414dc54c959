// The icons under resources/Images are the generator's output: each is drawn
// again and compared pixel by pixel with the checked-in file, so a drawing
// changed without rerunning build/dev/tools/qorv_gen_images (or a file edited
// by hand) fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/image/ImageDecoder.h"
#include "tools/artwork/Artwork.h"
#include "ui/Theme.h"

namespace {

const std::string kResources = QORV_TEST_RESOURCES_DIR;

TEST(Artwork, EveryCheckedInIconIsWhatTheGeneratorDraws) {
    ASSERT_FALSE(artwork::Icons().empty());
    for (const artwork::Picture& picture : artwork::Icons()) {
        SCOPED_TRACE(picture.path);
        auto stored = platform::Files::ReadAll(kResources + "/" + picture.path + ".png");
        ASSERT_TRUE(stored.has_value()) << "not checked in; run qorv_gen_images";
        auto expected = platform::ImageDecoder::Decode(artwork::RenderPng(picture));
        auto actual = platform::ImageDecoder::Decode(*stored);
        ASSERT_TRUE(expected && actual);
        ASSERT_EQ(actual->width, picture.width);
        ASSERT_EQ(actual->height, picture.height);
        size_t differing = 0;
        for (size_t i = 0; i < actual->pixels.size(); ++i) differing += actual->pixels[i] != expected->pixels[i];
        EXPECT_EQ(differing, 0u) << "the file differs from the drawing; run qorv_gen_images";
    }
}

TEST(Artwork, DrawingIsTheSameEveryTimeAndEveryIconShowsSomething) {
    std::set<std::string> paths;
    for (const artwork::Picture& picture : artwork::Icons()) {
        SCOPED_TRACE(picture.path);
        EXPECT_TRUE(paths.insert(picture.path).second) << "drawn twice";
        const std::string png = artwork::RenderPng(picture);
        EXPECT_EQ(png, artwork::RenderPng(picture));
        auto decoded = platform::ImageDecoder::Decode(png);
        ASSERT_TRUE(decoded);
        size_t opaque = 0;
        for (size_t i = 3; i < decoded->pixels.size(); i += 4) opaque += decoded->pixels[i] > 128;
        EXPECT_GT(opaque, decoded->pixels.size() / 4 / 20) << "at least a twentieth of it is drawn";
    }
}

// The icons the screens name are all in the set.
TEST(Artwork, TheNamedIconsAreDrawn) {
    std::set<std::string> paths;
    for (const artwork::Picture& picture : artwork::Icons()) paths.insert(picture.path);
    for (const char* name : {"home", "store", "back", "next", "inventory", "backGlow", "homeVip", "backVip", "inventoryVip",
                             "themeHome", "themeBack", "themeStore", "themeInventory"})
        EXPECT_TRUE(paths.count(std::string("Images/TopBar/") + name)) << name;
    for (const char* name : {"Images/Collection/o90", "Images/Collection/o91", "Images/Collection/o92", "Images/Common/coins",
                             "Images/Common/xp", "Images/Common/level", "Images/SideMenu/moduleCell", "Images/Home/trade",
                             "Images/Home/packBattle", "Images/Home/achievements"})
        EXPECT_TRUE(paths.count(name)) << name;
}

TEST(Artwork, CardPackAndBoxArtArePicturesOfTheAskedSize) {
    artwork::CardFace face{"ALEX KEEPER", "GK", "REDHAVEN CITY", {0.8, 0.1, 0.1}, {1, 1, 1}, 7, 50, 3, true, "GOLDEN"};
    struct Case {
        const char* name;
        std::string png;
        int width, height;
    } cases[] = {
        {"front", artwork::CardFrontPng(face, 256, 360), 256, 360},
        {"back", artwork::CardBackPng(face, 256, 360), 256, 360},
        {"thumbnail", artwork::CardFrontPng(face, 128, 180), 128, 180},
        {"pack", artwork::PackPng("QORV", "SEASON PACK", artwork::ColourOf("qorv"), 256, 360), 256, 360},
        {"box", artwork::BoxPng("QORV", "SEASON BOX", artwork::ColourOf("qorv"), 256, 256), 256, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = platform::ImageDecoder::Decode(c.png);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, c.width);
        EXPECT_EQ(decoded->height, c.height);
    }
    // A refused size gives no picture rather than a broken one.
    EXPECT_TRUE(artwork::CardFrontPng(face, 0, 360).empty());
    EXPECT_TRUE(artwork::PackPng("Q", "T", {0, 0, 0}, 5000, 10).empty());
}

// A badge's ring and its disc are two colours a person tells apart, also for names whose two
// hashed hues land close ("LEGENDS" came out one flat blue).
TEST(Artwork, EveryBadgesRingStandsApartFromItsDisc) {
    for (const char* name : {"LEGENDS", "CLASSIC", "CLUB", "QORV", "REDHAVEN CITY", "Northbay Rovers", "a", ""}) {
        SCOPED_TRACE(name);
        auto badge = platform::ImageDecoder::Decode(artwork::BadgePng(name, 100, 100));
        ASSERT_TRUE(badge);
        auto at = [&](int x, int y) {
            const size_t i = (static_cast<size_t>(y) * 100 + static_cast<size_t>(x)) * 4;
            return std::array<int, 3>{badge->pixels[i], badge->pixels[i + 1], badge->pixels[i + 2]};
        };
        const auto ring = at(50, 9), disc = at(22, 50);  // the ring's band at the top; the disc left of the star
        int apart = 0;
        for (size_t c = 0; c < 3; ++c) apart += std::abs(ring[c] - disc[c]);
        EXPECT_GE(apart, 120) << "ring " << ring[0] << "," << ring[1] << "," << ring[2] << " disc " << disc[0] << ","
                              << disc[1] << "," << disc[2];
    }
}

// The landing's page dots lie on the lower band of its banners: an unselected dot has a part (its ring or its
// middle) at 3:1 or more against every backdrop there, and against the landing's own background.
TEST(Artwork, TheUnselectedPageDotStandsOutOnTheLandingAndItsBanners) {
    const artwork::Picture* dot = nullptr;
    for (const artwork::Picture& picture : artwork::Icons())
        if (picture.path == "Images/Common/dotUnselected") dot = &picture;
    ASSERT_NE(dot, nullptr);
    auto drawn = platform::ImageDecoder::Decode(artwork::RenderPng(*dot));
    ASSERT_TRUE(drawn);
    auto colourAt = [](const engine::Texture& t, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4;
        return theme::Rgb(t.pixels[i], t.pixels[i + 1], t.pixels[i + 2]);
    };
    const int mid = drawn->width / 2;
    const engine::Color middle = colourAt(*drawn, mid, mid);
    const engine::Color ring = colourAt(*drawn, mid + drawn->width / 3, mid);  // a third of the width out
    std::vector<engine::Color> backdrops{theme::kBackground};
    for (const char* name : {"landing-1", "landing-2", "landing-3", "welcome", "LEGENDS", ""}) {
        auto banner = platform::ImageDecoder::Decode(artwork::ArtPng(artwork::Art::Banner, name, 400, 160));
        ASSERT_TRUE(banner) << name;
        for (int x = 0; x < banner->width; x += 20) backdrops.push_back(colourAt(*banner, x, banner->height * 9 / 10));
    }
    for (const engine::Color& behind : backdrops) {
        const float best = std::max(theme::Contrast(ring, behind), theme::Contrast(middle, behind));
        EXPECT_GE(best, 3.0f) << "behind " << behind.r * 255 << "," << behind.g * 255 << "," << behind.b * 255;
    }
}

}  // namespace
