/*
 * Checks sharing against the sandbox's share sheet, which records each request instead of showing
 * it. A text share is recorded at once, whereas a screenshot share waits for the end of the frame,
 * so those tests step a frame before reading the sheet. The saved PNG is read back from disk and
 * judged by its header and bytes. The last test calls the encoder directly and needs no scene.
 */
#include "cards/BigCardView.h"
#include "cards/SocialShare.h"
#include "engine/ui/Image.h"
#include "platform/Files.h"
#include "platform/image/PngWriter.h"
#include "support/UiDriver.h"
#include "tests/cards/CardViewFixture.h"

namespace {
using cardtest::CardViewTest;

// Width, height and colour type (2 RGB, 6 RGBA) from a PNG's header.
struct PngHeader {
    uint32_t width = 0, height = 0;
    // Stays -1 when the bytes are too short or not a PNG, a value no real colour type has.
    int colourType = -1;
};
PngHeader ReadHeader(const std::string& bytes) {
    PngHeader h;
    // Byte 25 is the last one read, hence the minimum of 26. The 8-byte signature and the first
    // chunk's length and type fill bytes 0 to 15; width starts at 16, height at 20, and colour
    // type follows the bit depth at 25.
    if (bytes.size() < 26 || bytes.compare(1, 3, "PNG") != 0) return h;
    // PNG numbers are big-endian: 00 00 02 1C is 2 * 256 + 28 = 540. The cast to uint8_t comes
    // first because a plain char may be negative and would spread its sign into the higher bytes.
    auto be = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    h.width = be(16);
    h.height = be(20);
    h.colourType = uint8_t(bytes[25]);
    return h;
}

class SharingTest : public CardViewTest {
protected:
    SocialShare* sharer = engine::Object::Create("Sharer")->AddComponent<SocialShare>();
    platform::ShareSheetSandbox& sheet = platform::Services::Sandbox().shareSheet;
    // A file that cannot be read gives an empty string, which ReadHeader turns into zero sizes.
    std::string Shot() const { return platform::Files::ReadAll(SocialShare::SharedImagePath()).value_or(""); }
};

TEST_F(SharingTest, ScreenshotIsAnRgbPngOfTheScreenAndEachShareReplacesIt) {
    engine::Screen::SetSize(540, 960);
    engine::Object* red = engine::Object::Create("Red", canvas);
    // The red image fills the canvas, so recolouring it later is sure to change the screenshot's
    // bytes.
    engine::RectTransform::Ensure(red)->Stretch();
    red->AddComponent<engine::Image>()->color = {1, 0, 0, 1};
    int done = 0;
    sharer->ShareInfoWithScreenShot("first", "VELTRA", [&] { ++done; });
    EXPECT_TRUE(sheet.Requests().empty()) << "waits for the end of the frame";
    h.Frame();
    ASSERT_EQ(sheet.Requests().size(), 1u);
    EXPECT_EQ(done, 1);
    const platform::ShareRequest first = sheet.Requests()[0];  // a copy: the list grows below
    EXPECT_EQ(first.text, "first");
    EXPECT_EQ(first.subject, "VELTRA");
    EXPECT_EQ(first.imagePath, platform::Files::TemporaryCachePath() + "/SharedImage.png");
    std::string firstShot = Shot();
    PngHeader header = ReadHeader(firstShot);
    EXPECT_EQ(header.width, 540u);
    EXPECT_EQ(header.height, 960u);
    EXPECT_EQ(header.colourType, 2);

    red->GetComponent<engine::Image>()->color = {0, 0, 1, 1};
    sheet.SetDismissed(true);  // the user cancels: the completion has run all the same
    sharer->ShareInfoWithScreenShot("second", "VELTRA", [&] { ++done; });
    h.Frame();
    ASSERT_EQ(sheet.Requests().size(), 2u);
    EXPECT_EQ(done, 2);
    // Both shares use one path, so the file's contents have to be compared to tell them apart.
    EXPECT_EQ(sheet.Requests()[1].imagePath, first.imagePath);
    EXPECT_NE(Shot(), firstShot) << "the second screenshot replaced the first";
}

TEST_F(SharingTest, TextShareHasNoFileAndAnUnwritableFileSharesNothing) {
    sharer->ShareInfoOnly("join me", "You have been referred to Qorv!");
    ASSERT_EQ(sheet.Requests().size(), 1u);
    EXPECT_TRUE(sheet.Requests()[0].imagePath.empty());
    EXPECT_EQ(sheet.Requests()[0].subject, "You have been referred to Qorv!");

    // A folder where the file should be: it cannot be written.
    platform::Files::EnsureDirectory(SocialShare::SharedImagePath());
    bool called = false;
    sharer->ShareInfoWithScreenShot("x", "VELTRA", [&] { called = true; });
    h.Frame();
    // The one request is still the text share from above; a failed write adds none and does not
    // run the completion.
    EXPECT_EQ(sheet.Requests().size(), 1u);
    EXPECT_FALSE(called);
}

TEST_F(SharingTest, DestroyedSharerSharesNothing) {
    sharer->ShareInfoWithScreenShot("x", "VELTRA", nullptr);
    // Destroyed in the same frame as the request, before the capture is due. The two frames below
    // give a leftover capture the chance to show itself.
    engine::Destroy(sharer->GetObject());
    h.Frame();
    h.Frame();
    EXPECT_TRUE(sheet.Requests().empty());
}

TEST_F(SharingTest, BigCardSharesItsScreenshotWithTheStoreLinks) {
    // Both links are set before the button is tapped, as the expected text is built from them.
    AppConfig::Instance()->appStoreLink = "https://apps.example/qorv";
    AppConfig::Instance()->playStoreLink = "https://play.example/qorv";
    Card card;
    card.c_id = "c1";
    card.cmId = "m1";
    card.nm = "Kai";
    card.haveIt = true;
    auto prefab = h.Engine().GetResources().Load<engine::Prefab>(CardViewLauncher::kBigCardPrefab);
    ASSERT_TRUE(CardViewLauncher::Current().showBigCard(prefab, topCanvas, card, false, false));
    h.Step(1.5);
    ASSERT_TRUE(test::UiDriver(h).Tap("Canvas/TopCanvas/AlbumCardPanel(Clone)/Bottom/ShareButton"));
    h.Frame();
    ASSERT_EQ(sheet.Requests().size(), 1u);
    EXPECT_EQ(sheet.Requests()[0].subject, "VELTRA");
    EXPECT_EQ(sheet.Requests()[0].text,
              "Look at this card in my Qorv collection!\nApp Store: https://apps.example/qorv\n"
              "Play Store: https://play.example/qorv");
    EXPECT_FALSE(sheet.Requests()[0].imagePath.empty());
    auto calls = platform::Services::Sandbox().engagement.Log().Calls("TrackEvent");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().args[0], "ShareCard");
    EXPECT_EQ(calls.back().payload.value("From", ""), "PacksHave");
    EXPECT_EQ(calls.back().payload.value("CardId", ""), "m1");
    // rfind with position 0 returns 0 only when the text starts with this phrase, so the rest of
    // the wording is free to change.
    EXPECT_EQ(BigCardView::ShareText(false).rfind("I am chasing this card", 0), 0u);
}

TEST(PngWriterChannelsTest, RgbDropsAlphaAndKeepsColours) {
    engine::Texture t;
    t.width = 2;
    t.height = 1;
    t.pixels = {255, 0, 0, 10, 0, 0, 255, 255};
    auto rgb = platform::PngWriter::Encode(t, platform::PngWriter::Channels::Rgb);
    auto rgba = platform::PngWriter::Encode(t);
    ASSERT_TRUE(rgb && rgba);
    EXPECT_EQ(ReadHeader(*rgb).colourType, 2);
    EXPECT_EQ(ReadHeader(*rgba).colourType, 6);
    // Two pixels of four channels need 8 bytes. With 7 left the encoder must give no result
    // instead of reading past the end.
    t.pixels.pop_back();
    EXPECT_FALSE(platform::PngWriter::Encode(t, platform::PngWriter::Channels::Rgb));
}

}  // namespace
