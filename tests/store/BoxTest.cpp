/*
 * Drives the store's Box through its opening in stepped engine time and checks what it leaves
 * behind: the pack count, the flying packs, the lock on the top canvas and the VIP time. Tests
 * spawn a box on that canvas, advance the clock with h.Step and read the shared root and canvas,
 * so the step lengths must fit the animation's timing. The remaining tests cover the coin flight
 * and the routing of flip events, which need no box.
 */
#include <cmath>

#include "app/screens/ITopPanel.h"
#include "app/vip/VIPManager.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "store/Box.h"
#include "store/CoinsMovingAnimation.h"
#include "store/FlipAnimationHelper.h"
#include "store/PackAnimationHelper.h"
#include "store/StorePrefabs.h"
#include "tests/cards/CardViewFixture.h"

namespace {
using cardtest::CardViewTest;

class BoxTest : public CardViewTest {
protected:
    // Registers the store prefabs before a test body spawns one, and gives the root a VIPManager
    // so the time granted by a box can be read back.
    BoxTest() {
        RegisterStorePrefabs(h.Engine().GetResources());
        Root()->vipManager = engine::Object::Create("VIP")->AddComponent<VIPManager>();
    }
    // Opens a box with the given number of default pack details and 3 * 86400 = 259200 seconds of
    // VIP time, the three days checked once the box has gone.
    Box* Open(int packs, const std::string& colour = "") {
        auto* box = Spawn<Box>(Box::kPrefab, topCanvas);
        box->SetView(std::vector<PackDetail>(static_cast<size_t>(packs)), colour, 3 * 86400, nullptr);
        return box;
    }
    size_t Flying() { return engine::Object::FindObjectsOfType<PackAnimationHelper>(false).size(); }
    // A canvas without a CanvasGroup counts as unlocked; only a group that refuses interaction
    // counts as locked.
    bool Locked() {
        auto* group = topCanvas->GetComponent<engine::CanvasGroup>();
        return group && !group->interactable;
    }
};

TEST_F(BoxTest, ColourTexts) {
    struct Case {
        const char* text;
        bool parsed;
        float r, g, b, a;
    };
    // The prefix may be "#", "0x" or absent, followed by six or eight hex digits. The last pair of
    // eight is alpha, so 80 gives 128 / 255, about 0.5; with six digits alpha is 1. The
    // three-digit short form is refused.
    const Case cases[] = {
        {"#FF000080", true, 1, 0, 0, 128 / 255.0f},
        {"0x00FF00", true, 0, 1, 0, 1},
        {"3366CC", true, 0x33 / 255.0f, 0x66 / 255.0f, 0xCC / 255.0f, 1},
        {"", false, 0, 0, 0, 0},
        {"#GG0000", false, 0, 0, 0, 0},
        {"#FFF", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto colour = Box::ParseColour(c.text);
        // This has to be fatal: if a refused text were expected to parse, the reads below would
        // have no colour behind them.
        ASSERT_EQ(colour.has_value(), c.parsed);
        if (!colour) continue;
        EXPECT_FLOAT_EQ(colour->r, c.r);
        EXPECT_FLOAT_EQ(colour->g, c.g);
        EXPECT_FLOAT_EQ(colour->b, c.b);
        EXPECT_FLOAT_EQ(colour->a, c.a);
    }
}

// Green tells the cases apart: the tint has 0 there and an untouched material has 1. Top slots 1
// and 3 take the tint, slot 0 doesn't, and the bottom materials all do.
TEST_F(BoxTest, TheColourGoesOnTheColouredSlotsAndAnEmptyOneLeavesThem) {
    Box* box = Open(2, "#FF000080");
    EXPECT_FLOAT_EQ(box->topMaterials[1]->color.a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(box->topMaterials[3]->color.r, 1);
    EXPECT_FLOAT_EQ(box->topMaterials[0]->color.g, 1) << "the picture slots keep their colour";
    for (const auto& m : box->bottomMaterials) EXPECT_FLOAT_EQ(m->color.g, 0);
    Box* plain = Open(2, "");
    for (const auto& m : plain->bottomMaterials) EXPECT_FLOAT_EQ(m->color.g, 1);
}

TEST_F(BoxTest, ABoxOfFiveSendsFourPacksAndCountsFive) {
    // Starting from 1 shows that the box adds to the count: 1 + 5 = 6, where overwriting it would
    // give 5.
    root->inventoryPacksCount = 1;
    Box* box = Open(5);
    EXPECT_EQ(box->remaingPacks, 4);
    EXPECT_TRUE(Locked());
    h.Step(2.1);  // opened; it closes 1.5 s later
    EXPECT_EQ(Flying(), 0u);
    // Now at 3.6 s: four packs are in the air and all five are already counted, so the count
    // doesn't wait for them to land.
    h.Step(1.5);
    EXPECT_EQ(Flying(), 4u);
    EXPECT_EQ(root->inventoryPacksCount, 6);
    h.Step(1.5);
    EXPECT_EQ(Flying(), 0u) << "each pack goes at its end";
    EXPECT_EQ(engine::Object::FindObjectsOfType<Box>(false).size(), 0u);
    EXPECT_FALSE(Locked());
    // The fields are folded back into seconds. The margin of 10 leaves room for the time ticking
    // down, while a second grant would give 518400 and fail.
    const VIPManager& vip = *root->vipManager;
    EXPECT_NEAR(vip.days * 86400 + vip.hours * 3600 + vip.minutes * 60 + vip.seconds, 3 * 86400, 10)
        << "granted once, when the box goes";
}

TEST_F(BoxTest, ACoverBoxCountsNoPacksAndUnlocksWhenDestroyed) {
    auto* box = Spawn<Box>(Box::kCoverPrefab, topCanvas);
    box->SetViewForCover(CoverType::insertCover);
    // Five seconds is well past the 3.6 s by which an ordinary box has added its packs.
    h.Step(5.0);
    EXPECT_EQ(root->inventoryPacksCount, 0);
    Box* locked = Open(1);
    EXPECT_TRUE(Locked());
    // Destroyed before its animation can finish, so the unlock has to come from the destruction
    // itself. Otherwise the canvas would stay blocked.
    engine::Destroy(locked->GetObject());
    h.Step(0.1);
    EXPECT_FALSE(Locked());
}

// With a count of 2, the coin takes the second slot: its icon is hidden and the coin shown.
// Without a coin both icons show. The first slot's icon is visible either way.
TEST_F(BoxTest, PowerUpsShowTheCoinOnlyWhenTheBoxHasOne) {
    for (bool coin : {true, false}) {
        SCOPED_TRACE(coin);
        Box* box = Open(1);
        box->coinexist = coin;
        box->GetObject()->SendMessage("PowerUpCount", 2);
        box->GetObject()->SendMessage("coinAnimation");
        EXPECT_EQ(box->powerUpsCount, 2);
        EXPECT_EQ(Shown(box->GetObject()->Find("PowerUp_Coin")), coin);
        EXPECT_EQ(Shown(box->GetObject()->Find("PowerUp_2/PowerUp/Icon")), !coin);
        EXPECT_TRUE(Shown(box->GetObject()->Find("PowerUp_1/PowerUp/Icon")));
    }
}

TEST_F(BoxTest, TheCoinFlightTakesItsTriggerAndGoesAtItsEnd) {
    struct Case {
        int type;
        const char* state;
    };
    // Types 0 to 2 each start a flight that removes its object at the end. Type 3 starts none, so
    // the animator stays in Idle and the object survives.
    for (const Case& c : {Case{0, "Top"}, Case{1, "Middle"}, Case{2, "Bottom"}, Case{3, "Idle"}}) {
        SCOPED_TRACE(c.type);
        engine::Object* flight = engine::Instantiate(h.Engine().GetResources().Load<engine::Prefab>(CoinsMovingAnimation::kPrefab), topCanvas);
        auto* coins = flight->Find(CoinsMovingAnimation::kChild)->GetComponent<CoinsMovingAnimation>();
        coins->SetAnimationType(c.type);
        h.Step(0.1);
        EXPECT_TRUE(coins->animator->GetCurrentAnimatorStateInfo(0).IsName(c.state));
        // Taken while the object is alive, because the raw pointer can't tell whether it has been
        // destroyed since. The cleanup below uses the pointer only when this reference still
        // holds.
        engine::Ref<engine::Object> ref(flight);
        h.Step(1.5);
        EXPECT_EQ(!ref, c.type <= 2);
        if (ref) engine::Destroy(flight);
        h.Step(0.05);
    }
}

// A cell that counts its flip messages.
class FlipCell : public engine::Behaviour {
public:
    // Counted separately, so a flip delivered as a flip back would show.
    int flips = 0, backs = 0;
    void Awake() override {
        RegisterMessage("OnFlipAnimEvent", [this](const std::any&) { ++flips; });
        RegisterMessage("OnFlipBackAnimEvent", [this](const std::any&) { ++backs; });
    }
};

// Both cells are set and each event is sent once. The VIP cell receives both and the pack cell
// none, so the pack is not notified as well.
TEST_F(BoxTest, FlipEventsGoToTheFirstCellSet) {
    auto* helper = engine::Object::Create("Flip")->AddComponent<FlipAnimationHelper>();
    auto* vip = engine::Object::Create("Vip")->AddComponent<FlipCell>();
    auto* pack = engine::Object::Create("Pack")->AddComponent<FlipCell>();
    helper->vipItem = vip;
    helper->pack = pack;
    helper->GetObject()->SendMessage("OnFlipAnimationAction");
    helper->GetObject()->SendMessage("OnFlipBackAnimationAction");
    EXPECT_EQ(vip->flips, 1);
    EXPECT_EQ(vip->backs, 1);
    EXPECT_EQ(pack->flips + pack->backs, 0);
}
}  // namespace
