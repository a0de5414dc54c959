/*
 * Paints card views off-screen and judges them by the brightness of single pixels. Each test puts
 * views under the fixture's canvases, steps the harness where a view needs time to open or turn,
 * then calls Paint, which writes the picture as a PNG and hands back its pixels. The checks
 * compare two spots or two pictures, or use a loose floor, so no exact colour is expected. The
 * sampled spots are fixed offsets from the screen's centre, so moving a view means moving its
 * spots too.
 */
#include <cstdio>
#include <cstdlib>

#include "cards/BigCardView.h"
#include "cards/CardBackView.h"
#include "cards/SmallCardCell.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"
#include "platform/image/PngWriter.h"
#include "tests/cards/CardViewFixture.h"

namespace {
using cardtest::CardViewTest;

// The screen's centre in the picture, which is painted a pixel a unit.
constexpr int kCx = static_cast<int>(ShellLayout::kScreenWidth) / 2, kCy = static_cast<int>(ShellLayout::kScreenHeight) / 2;

// The card views painted on a phone-sized screen and written as a PNG.
class CardPicturesTest : public CardViewTest {
protected:
    // The base constructor has already sized the screen and built the canvases. The renderer takes
    // the same size, so one canvas unit stays one pixel, which the sampled coordinates rely on.
    CardPicturesTest() {
        renderer = std::make_unique<engine::Renderer>(static_cast<int>(ShellLayout::kScreenWidth),
                                                      static_cast<int>(ShellLayout::kScreenHeight));
        renderer->background = engine::Color(0.95f, 0.95f, 0.97f, 1);
        renderer->Attach(h.Engine());
    }
    // Lets go of the renderer while the base fixture's harness, whose engine it is attached to,
    // still exists.
    ~CardPicturesTest() override { renderer.reset(); }

    // Runs a frame first, so the snapshot follows whatever the test changed last. A failed write
    // is recorded with EXPECT, and the picture is still returned for the caller's own checks.
    engine::Texture Paint(const std::string& name) {
        h.Frame();
        engine::Texture picture = renderer->Snapshot();
        std::string path = h.CacheDir() + "/" + name + ".png";
        EXPECT_TRUE(platform::PngWriter::Write(picture, path));
        // QORV_PICTURES_DIR keeps a copy after the run, for a person to look at.
        if (const char* keep = std::getenv("QORV_PICTURES_DIR")) {
            EXPECT_TRUE(platform::PngWriter::Write(picture, std::string(keep) + "/" + name + ".png"));
        }
        return picture;
    }
    // Adds red, green and blue, so the result runs from 0 to 765; the fourth byte is skipped.
    // Pixels lie row by row: in a picture 100 wide, x 2 and y 1 start at byte (100 + 2) * 4 = 408.
    // The point must lie inside the picture.
    static int Brightness(const engine::Texture& t, int x, int y) {
        const uint8_t* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
        return p[0] + p[1] + p[2];
    }
    SmallCardCell* CellAt(engine::Vector2 at) {
        auto* cell = Spawn<SmallCardCell>(SmallCardCell::kPrefab);
        engine::RectTransform::Of(cell->GetObject())->anchoredPosition = at;
        return cell;
    }
    std::unique_ptr<engine::Renderer> renderer;
};

// Both ids come from the last name, so two cards with the same last name share them unless the
// test sets its own.
Card Sample(const std::string& first, const std::string& last, bool owned) {
    Card card;
    card.c_id = "c-" + last;
    card.cmId = "m-" + last;
    card.player_first_name = first;
    card.player_last_name = last;
    card.plyrPos = "midfielder";
    card.powRank = 91;
    card.mulplr = 4;
    card.haveIt = owned;
    card.card_count = owned ? 1 : 0;
    return card;
}

TEST_F(CardPicturesTest, SmallCellsShowOwnedGroupedNotOwnedAndChosenCards) {
    Card owned = Sample("Kai", "Brenner", true);
    owned.bookmarked = true;
    Card grouped = Sample("Ana", "Lobo", true);
    grouped.card_count = 3;
    grouped.c_ids = {"a", "b", "c"};
    grouped.typ = 1;
    Card missing = Sample("Rui", "Costa", false);
    Card chosen = Sample("Ola", "Berg", true);
    chosen.lock_status = true;
    chosen.lock_undr = "trade";

    CellAt({-350, 400})->LoadNew(owned, 0, false, nullptr, false, nullptr, "u1", "");
    CellAt({0, 400})->LoadNew(grouped, 1, false, nullptr, false, nullptr, "u1", "");
    CellAt({350, 400})->LoadNew(missing, 2, false, nullptr, false, nullptr, "u1", "");
    CellAt({-350, -100})->LoadNew(chosen, 3, false, nullptr, true, nullptr, "u1", "T1");
    CellAt({0, -100})->LoadNew(Sample("Eli", "Saar", true), 4, false, nullptr, true, nullptr, "u1", "T1");

    engine::Texture picture = Paint("small_cells");
    // y grows downwards in the picture.
    int ownedLight = Brightness(picture, kCx - 350, kCy - 400 - 60);
    int missingLight = Brightness(picture, kCx + 350, kCy - 400 - 60);
    // The margin of 150 is 50 a channel on average, so a slight difference between the two faces
    // is not enough to pass.
    EXPECT_LT(missingLight + 150, ownedLight) << "the overlay dims a card not owned";
}

TEST_F(CardPicturesTest, BigCardViewAndItsBack) {
    Card card = Sample("Kai", "Brenner", true);
    card.lmt = "500";
    card.sNo = 42;
    card.card_count = 2;
    card.skl = 820;
    card.speed = 640;
    card.hnds = 310;
    card.strn = 905;
    card.pow = 450;
    card.tmNm = "North Harbour";
    auto prefab = h.Engine().GetResources().Load<engine::Prefab>(CardViewLauncher::kBigCardPrefab);
    ASSERT_TRUE(CardViewLauncher::Current().showBigCard(prefab, topCanvas, card, false, false));
    h.Step(1.5);
    engine::Texture front = Paint("big_card");
    // The trade and share buttons are drawn below the card.
    EXPECT_GT(Brightness(front, kCx - 330, kCy + 470), 300);

    auto* view = topCanvas->Find("AlbumCardPanel(Clone)")->GetComponent<BigCardView>();
    CardBackDetail detail;
    detail.playerPosition = "MF";
    detail.game.gameStatus = "live";
    detail.game.minutesPlayed = 90;
    detail.game.goals = 1;
    detail.game.assists = 2;
    detail.season.gamesPlayed = 21;
    detail.season.goals = 9;
    detail.teamName = "North Harbour";
    detail.lastGameOpponent = "Eastfield";
    detail.lastGameTime = 1751630400000;
    detail.GP = 14;
    detail.averageGP = 6.5;
    // Set before the flip, so the details are in place when the back turns into view.
    view->cardBackDetail = detail;
    view->FlipAction();
    h.Step(0.6);
    engine::Texture back = Paint("big_card_back");
    // The same pixel is read from both pictures; a flip that changed nothing would give equal
    // values.
    EXPECT_NE(Brightness(back, kCx, kCy - 220), Brightness(front, kCx, kCy - 220));
}

TEST_F(CardPicturesTest, CopiesViewInATrade) {
    std::vector<Card> copies;
    for (int i = 0; i < 5; ++i) {
        Card copy = Sample("Ana", "Lobo", true);
        // Sample gives all five the same ids; only c_id is made distinct, so they stay copies of
        // one cmId.
        copy.c_id = "c" + std::to_string(i);
        copy.card_count = 5;
        copy.lock_status = i == 1;
        copy.lock_undr = i == 1 ? "trade" : "";
        copy.bookmarked = i == 2;
        copies.push_back(copy);
    }
    ASSERT_TRUE(CardViewLauncher::Current().showCopies(topCanvas, copies, nullptr, true, false));
    h.Step(0.3);
    engine::Texture picture = Paint("copies_view");
    // Cells are drawn inside the frame: the first cell's face is lighter than the frame.
    EXPECT_GT(Brightness(picture, kCx - 324, kCy - 420), Brightness(picture, kCx, kCy + 740) + 100);
}

}  // namespace
