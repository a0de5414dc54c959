// The schedule pieces no contest screen fills yet, built as a screen would host
// them: the week list cell's title and status colours, the game block's rows
// and padding, the empty tables' five cells.

#include <gtest/gtest.h>

#include "contest/ContestManager.h"
#include "contest/ContestPrefabs.h"
#include "contest/ScheduleLists.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/Harness.h"

namespace {

// One cell goes through all four cases, so each starts with the colour the last one left. "PAUSED"
// has to follow "SCHEDULED" directly: the unchanged colour is how the test sees that an unknown
// word sets none.
TEST(ScheduleLists, AWeekCellShowsItsNumberAndColoursItsStatus) {
    test::Harness h;
    // The cell is put together by hand with just the two texts that filling it writes to, so no
    // prefab is needed.
    auto* cell = engine::Object::Create("Cell")->AddComponent<ScheduleListCell>();
    cell->contestTitle = engine::Object::Create("Title")->AddComponent<engine::Text>();
    cell->status = engine::Object::Create("Status")->AddComponent<engine::Text>();
    const struct {
        const char* word;
        engine::Color colour;
    } cases[] = {
        {"COMPLETED", engine::Color(0, 1, 1, 1)},
        {"RUNNING", MatchDetailCell::kRunning},
        {"SCHEDULED", ScheduleManager::kScheduled},
        {"PAUSED", ScheduleManager::kScheduled},  // another word keeps the colour
    };
    int index = 0;
    for (const auto& c : cases) {
        ContestSchedule week;
        week.status = c.word;
        cell->SetScheduleData(week, index);
        EXPECT_EQ(cell->status->text, c.word);
        EXPECT_EQ(cell->status->color, c.colour) << c.word;
        ++index;
    }
    // The last call passed index 3, and the title counts from 1, hence week 4. The object takes
    // the same name.
    EXPECT_EQ(cell->contestTitle->text, "week # 4");
    EXPECT_EQ(cell->GetObject()->Name(), "week # 4");
}

TEST(ScheduleLists, AGameBlockAddsARowPerGameAndGoesLast) {
    test::Harness h;
    RegisterContestPrefabs(h.Engine().GetResources());
    engine::Object* parent = engine::Object::Create("Parent");
    auto* block = engine::Object::Create("Block", parent)->AddComponent<ScheduleManger>();
    // Created after the block, so the block starts as the first of two children. The check for
    // index 1 below then proves that filling it moved it to the end.
    engine::Object::Create("Other", parent);
    engine::Object* rect = engine::Object::Create("Rect", block->GetObject());
    block->scheduleRect = engine::RectTransform::Ensure(rect);
    auto* column = rect->AddComponent<engine::VerticalLayoutGroup>();
    block->Schedulecell = h.Engine().GetResources().Load<engine::Prefab>("Prefabs/Contest/MatchDetailCell");
    ASSERT_TRUE(block->Schedulecell);
    MatchDetail a, b;
    a.match_id = 11;
    a.game_status = "scheduled";
    b.match_id = 12;
    b.game_status = "complete";
    EXPECT_FALSE(block->SetMatchesData({a, b}, "RUNNING"));
    ASSERT_EQ(rect->ChildCount(), 2u);
    // Rows follow the order of the matches given, and each is named after its match id.
    EXPECT_EQ(rect->GetChild(0)->Name(), "11");
    EXPECT_EQ(rect->GetChild(1)->GetComponent<MatchDetailCell>()->contestType, "RUNNING");
    EXPECT_EQ(parent->GetChild(1), block->GetObject());
    EXPECT_EQ(column->padding.top, 110);
    EXPECT_EQ(column->padding.bottom, 20);
}

}  // namespace
