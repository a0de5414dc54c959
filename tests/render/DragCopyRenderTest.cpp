#include "RenderFixture.h"
#include "engine/ui/Text.h"
#include "ui/Dragable.h"

namespace rendertest {
namespace {

// A list item picked up across its list: what follows the finger is drawn.
TEST_F(RenderTest, TheDragCopyOfAnItemIsDrawnUnderTheFinger) {
    Object* canvas = MakeCanvas("Canvas");
    Object* list = MakeRect("List", canvas, {0, 0}, {100, 100})->GetObject();
    Object* row = MakeRect("Row", list, {0, 0}, {100, 100})->GetObject();
    // The card: a red picture with a green badge in its upper right corner.
    engine::Image* card = MakeImage("Card", row, {10, 10}, {20, 20}, Color(1, 0, 0));
    MakeImage("Badge", card->GetObject(), {14, 14}, {6, 6}, Color(0, 1, 0));
    auto* dragable = MakeRect("Handle", card->GetObject(), {0, 0}, {20, 20})->GetObject()->AddComponent<Dragable>();
    dragable->controller = card->GetObject();
    dragable->ParentTransform = canvas;
    Paint();

    engine::PointerEventData e;
    e.position = {20, 20};
    e.delta = {1, 0};  // across a vertical list
    dragable->OnBeginDrag(e);
    ASSERT_TRUE(dragable->dragableObject);
    e.position = {70, 60};
    dragable->OnDrag(e);
    Texture moved = Paint();
    // The copy's pivot (its lower-left corner, as the card's) is under the finger,
    // with the badge where the card has it.
    EXPECT_TRUE(Near(At(moved, 73, 63), kRed));
    EXPECT_TRUE(Near(At(moved, 87, 77), kGreen));
    EXPECT_TRUE(Near(At(moved, 67, 57), kBlack));
    // The card itself shrank to nothing while it is carried.
    EXPECT_TRUE(Near(At(moved, 15, 15), kBlack));

    dragable->OnEndDrag(e);
    h.Engine().FlushDestroyed();
    Texture dropped = Paint();
    EXPECT_TRUE(Near(At(dropped, 15, 15), kRed));
    EXPECT_TRUE(Near(At(dropped, 73, 63), kBlack));
}

}  // namespace
}  // namespace rendertest
