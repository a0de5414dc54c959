/*
 * Checks that overlapping BoxCollider2D areas on UI rectangles report enter and exit to both
 * objects, once per change, and that the areas follow the transform. Both objects write into one
 * shared log, so the tests check the order of the messages as well as their number. Moving a
 * rectangle has its effect on the next frame, when overlaps are compared again.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/physics/Collider2D.h"

namespace uitest {
namespace {

using engine::BoxCollider2D;
using engine::Collider2D;

// The log pointer must be set before the first overlap, since both handlers write through it
// without a check.
struct TriggerLog : engine::Behaviour, engine::ITriggerHandler2D {
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override { log->push_back(Name() + " enter " + (other ? other->Name() : "?")); }
    void OnTriggerExit2D(Collider2D* other) override { log->push_back(Name() + " exit " + (other ? other->Name() : "?")); }
};

class TriggerTest : public UiTest {
protected:
    void SetUp() override {
        Object* canvas = MakeCanvas("Canvas");
        slot = MakeRect("Slot", canvas, {0, 0}, {100, 100});
        slot->GetObject()->AddComponent<BoxCollider2D>();
        slot->GetObject()->AddComponent<TriggerLog>()->log = &log;
        // The card's left edge is at 275 and the slot's right edge at 50, so the first frame logs
        // nothing.
        card = MakeRect("Card", canvas, {300, 0}, {50, 50});
        card->GetObject()->AddComponent<BoxCollider2D>();
        card->GetObject()->AddComponent<TriggerLog>()->log = &log;
        h.Frame();
    }
    RectTransform* slot = nullptr;
    RectTransform* card = nullptr;
    std::vector<std::string> log;
};

TEST_F(TriggerTest, EnterAndExitOnceEachWay) {
    EXPECT_TRUE(log.empty());
    card->anchoredPosition = {60, 0};  // overlaps by 15
    h.Frame();
    // A second frame with the overlap unchanged must not report enter again.
    h.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Slot enter Card", "Card enter Slot"}));
    card->anchoredPosition = {80, 0};  // edges apart
    h.Frame();
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "Slot exit Card");
}

TEST_F(TriggerTest, DisablingAColliderExits) {
    card->anchoredPosition = {0, 0};
    h.Frame();
    // Drops the two enter messages, so that only the exits are compared.
    log.clear();
    card->GetObject()->GetComponent<BoxCollider2D>()->SetEnabled(false);
    h.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Slot exit Card", "Card exit Slot"}));
}

TEST_F(TriggerTest, AreasFollowTheWorldTransform) {
    Collider2D* c = slot->GetObject()->GetComponent<BoxCollider2D>();
    // The slot's centre is the screen's centre, (400, 300), so its lower corner is at (350, 250).
    EXPECT_EQ(c->WorldBounds(), engine::Rect(350, 250, 100, 100));
    slot->localScale = {2, 2, 1};
    EXPECT_EQ(c->WorldBounds(), engine::Rect(300, 200, 200, 200));
    c->size = {10, 10};
    c->offset = {5, 0};
    // The scale of 2 applies to offset and size alike: the centre moves to 400 + 5 * 2 = 410 and
    // the side becomes 20, which puts the corner at (400, 290).
    EXPECT_EQ(c->WorldBounds(), engine::Rect(400, 290, 20, 20));
}

}  // namespace
}  // namespace uitest
