// The root object's remaining services: image files read as sprites, the score
// counter over the main screen, and the daily-bonus calls.

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "RootSvcFixture.h"
#include "app/root/ScoreUpdateHandler.h"
#include "engine/Texture.h"
#include "engine/ui/RectTransform.h"
#include "model/store/DailyRewardsStatus.h"

namespace {

namespace fs = std::filesystem;
using Json = platform::Json;
using test::FakeReply;

// Adds nothing to the base; it gives these tests a suite name of their own and serves as the root
// of the table-driven fixtures below.
class RootServicesMore : public RootSvcTest {};

struct SpriteRow {
    std::string name;
    friend void PrintTo(const SpriteRow& row, std::ostream* os) { *os << row.name; }
    std::optional<std::string> fixture;  // none: no file at all
    bool expectSprite;
};

class LoadSpriteFiles : public RootServicesMore, public ::testing::WithParamInterface<SpriteRow> {};

TEST_P(LoadSpriteFiles, AFileBecomesASpritePinnedAtItsLowerLeftCorner) {
    const SpriteRow& row = GetParam();
    // The row's name is part of the path, so the cases do not read each other's files. For
    // "Missing" nothing is written there.
    const std::string path = h.CacheDir() + "/sprite-" + row.name + ".png";
    if (row.fixture) {
        // "banner.png" stands for the contents of that fixture file; any other text is written as
        // the file's contents itself.
        const std::string bytes = *row.fixture == "banner.png" ? Fixture("banner.png") : *row.fixture;
        ASSERT_TRUE(platform::Files::WriteAtomic(path, bytes));
    }
    int calls = 0;
    std::shared_ptr<engine::Sprite> got;
    // The routine needs a behaviour to run on, so a bare one is put on the main canvas.
    auto* host = engine::Object::Create("Host", mainCanvas)->AddComponent<engine::Behaviour>();
    host->StartRoutine(root->LoadSprite(path, [&](std::shared_ptr<engine::Sprite> s) {
        ++calls;
        got = std::move(s);
    }));
    ASSERT_TRUE(Await([&] { return calls > 0; }));
    // The extra time would let a second callback show up; the count must stay at one. Failed loads
    // call back as well, with a null sprite.
    Settle(0.1);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(got != nullptr, row.expectSprite);
    if (!got) return;
    EXPECT_EQ(got->pivot, engine::Vector2(0, 0));
    ASSERT_NE(got->texture, nullptr);
    EXPECT_GT(got->texture->width, 0);
    // The sprite spans the full width of its texture, with its pivot at 0, 0.
    EXPECT_EQ(got->rect.width, static_cast<float>(got->texture->width));
}

// "Truncated" holds only the eight-byte PNG signature, so it starts like an image but has no image
// data. Together with plain text and a missing file it must end in a null sprite.
INSTANTIATE_TEST_SUITE_P(Files, LoadSpriteFiles,
                         ::testing::Values(SpriteRow{"Image", "banner.png", true}, SpriteRow{"Missing", std::nullopt, false},
                                           SpriteRow{"NotAnImage", std::string("plain text"), false},
                                           SpriteRow{"Truncated", std::string("\x89PNG\r\n\x1a\n", 8), false}),
                         [](const auto& info) { return info.param.name; });

struct HudRow {
    std::string name;
    friend void PrintTo(const HudRow& row, std::ostream* os) { *os << row.name; }
    engine::Vector2 asked;
    engine::Vector2 expected;
};

class HudAnimation : public RootServicesMore, public ::testing::WithParamInterface<HudRow> {
protected:
    static constexpr engine::Vector2 kOwnPlace{0, 420};
    void SetUp() override {
        RootServicesMore::SetUp();
        // The counter's own place, so that "kept" and "moved to 0, 0" differ.
        auto& resources = h.Engine().GetResources();
        auto original = resources.Load<engine::Prefab>(ScoreUpdateHandler::kPrefab);
        ASSERT_NE(original, nullptr);
        // The original build function is copied into the new one, because this registration takes
        // the prefab's place under the same name. The position is set after the build so that it
        // overrides whatever the build chose.
        resources.RegisterPrefab(ScoreUpdateHandler::kPrefab, [build = original->build](engine::Object& o) {
            build(o);
            engine::RectTransform::Ensure(&o)->anchoredPosition = kOwnPlace;
        });
    }
};

// A zero means "keep" only when both values are zero: 0, 0 leaves the counter at 0, 420, while 0,
// -300 moves it to exactly that point and does not keep the old value of either axis.
TEST_P(HudAnimation, TheCounterOpensOnTheMainCanvasWhereAskedUnlessBothAreZero) {
    const HudRow& row = GetParam();
    ScoreUpdateHandler* hud = root->dataHandler->StartHudAnimation(row.asked.x, row.asked.y);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetObject()->Parent(), mainCanvas);
    EXPECT_EQ(hud->GetObject()->Name(), "XPAnimationPanel(Clone)");
    EXPECT_EQ(engine::RectTransform::Of(hud->GetObject())->anchoredPosition, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Places, HudAnimation,
                         ::testing::Values(HudRow{"BothZeroKeepsItsPlace", {0, 0}, {0, 420}},
                                           HudRow{"OnlyXZero", {0, -300}, {0, -300}},
                                           HudRow{"OnlyYZero", {250, 0}, {250, 0}},
                                           HudRow{"Both", {-120, 80}, {-120, 80}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RootServicesMore, WithoutAMainCanvasThereIsNoCounter) {
    // Only the scene handler's reference is cleared. The fixture's own mainCanvas pointer still
    // reaches the object, which lets the last check confirm that nothing was created under it.
    ShellRoot::Current().sceneHandler->mainCanvas = engine::Ref<engine::Object>();
    EXPECT_EQ(root->dataHandler->StartHudAnimation(10, 10), nullptr);
    EXPECT_EQ(mainCanvas->Find("XPAnimationPanel(Clone)"), nullptr);
}

// The daily-bonus replies: server time "1000" and the next bonus due at exp_at.
FakeReply Bonus(int32_t expAt, int32_t reward, const std::string& type = "coins") {
    FakeReply reply = FakeReply::Ok(Json{{"rwrd", reward}, {"typ", type}, {"exp_at", expAt}, {"_id", "b1"}});
    // Fixing the server time makes the countdown independent of the machine's clock: an expAt of
    // 1001 always leaves one second.
    reply.timestamp = "1000";
    return reply;
}

struct RemainingRow {
    std::string name;
    friend void PrintTo(const RemainingRow& row, std::ostream* os) { *os << row.name; }
    int32_t expAt;
    RemainingHours expected;
    bool claimable;
};

class DailyBonusRemaining : public RootServicesMore, public ::testing::WithParamInterface<RemainingRow> {};

TEST_P(DailyBonusRemaining, TheCountdownAndWhetherItCanBeClaimed) {
    const RemainingRow& row = GetParam();
    backend.On("GET", "/inventory/v2/user/rewards", Bonus(row.expAt, 50));
    std::vector<DailyRewardsStatus> announced;
    // The handler writes to a local vector, so the subscription is removed at the end of the test.
    auto sub = root->OnDailyBonusChanged.Add([&](const DailyRewardsStatus& s) { announced.push_back(s); });
    root->CallDailyBonusRemainingTimeAPI();
    ASSERT_TRUE(Await([&] { return !announced.empty(); }));
    // The status has to be stored on the root as well as announced, and one reply announces it
    // exactly once.
    ASSERT_TRUE(root->dailyRewardStatus.has_value());
    const DailyRewardsStatus& status = *root->dailyRewardStatus;
    EXPECT_EQ(status.remainingTime.h, row.expected.h);
    EXPECT_EQ(status.remainingTime.m, row.expected.m);
    EXPECT_EQ(status.remainingTime.s, row.expected.s);
    EXPECT_EQ(status.isClaimOn, row.claimable);
    EXPECT_EQ(status.reward_value, 50);
    EXPECT_EQ(status.reward_type, "coins");
    EXPECT_EQ(announced.size(), 1u);
    sub.Remove();
}

// 3661 seconds split into 1 h, 1 min, 1 s. A bonus is claimable from zero on downwards, and past
// times are not clamped: -61 seconds divide toward zero into 0 h, -1 min, -1 s.
INSTANTIATE_TEST_SUITE_P(Times, DailyBonusRemaining,
                         ::testing::Values(RemainingRow{"Ahead", 1000 + 3661, {1, 1, 1}, false},
                                           RemainingRow{"OneSecond", 1001, {0, 0, 1}, false},
                                           RemainingRow{"Due", 1000, {0, 0, 0}, true},
                                           RemainingRow{"Passed", 1000 - 61, {0, -1, -1}, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RootServicesMore, AFailedCountdownRequestChangesNothing) {
    // Due already, so the root object's tick leaves it as it is.
    DailyRewardsStatus before;
    before.remainingTime = {0, 0, 0};
    before.isClaimOn = true;
    before.reward_value = 10;
    before.reward_type = "gems";
    root->dailyRewardStatus = before;
    int announced = 0;
    auto sub = root->OnDailyBonusChanged.Add([&](const DailyRewardsStatus&) { ++announced; });
    backend.On("GET", "/inventory/v2/user/rewards", FakeReply::Status(500, "down"));
    root->CallDailyBonusRemainingTimeAPI();
    // The request count shows only that the call arrived. The alert shows that the failure was
    // handled, so the status is compared after that point.
    ASSERT_TRUE(Await([&] { return RequestsTo("/inventory/v2/user/rewards") == 1 && !alerts.empty(); }));
    Settle(0.2);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(root->dailyRewardStatus->reward_value, 10);
    EXPECT_EQ(root->dailyRewardStatus->reward_type, "gems");
    EXPECT_TRUE(root->dailyRewardStatus->isClaimOn);
    sub.Remove();
}

TEST_F(RootServicesMore, ClaimingShowsTheSpinnerAndStartsTheNextCountdown) {
    // A full day ahead must read as 24 hours and 0 minutes; the hours do not wrap round to zero.
    backend.On("POST", "/inventory/user/rewards", Bonus(1000 + 86400, 75));
    std::vector<DailyRewardsStatus> answers;
    root->CallDailyBonusUpdateAPI([&](const DailyRewardsStatus& s) { answers.push_back(s); });
    // Checked before any waiting, so the spinner must be up by the time the call returns.
    EXPECT_TRUE(root->IsLoaderIsRunning());
    EXPECT_NE(topCanvas->Find(GameManager::kSpinnerName), nullptr);
    ASSERT_TRUE(Await([&] { return !answers.empty(); }));
    h.Frame();
    EXPECT_FALSE(root->IsLoaderIsRunning());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].remainingTime.h, 24);
    EXPECT_EQ(answers[0].remainingTime.m, 0);
    EXPECT_FALSE(answers[0].isClaimOn);
    EXPECT_EQ(answers[0].reward_value, 75);
    // The answer goes to the callback and also replaces the status kept on the root, which is no
    // longer claimable.
    ASSERT_TRUE(root->dailyRewardStatus.has_value());
    EXPECT_FALSE(root->dailyRewardStatus->isClaimOn);
    const test::FakeRequest claim = backend.LastTo("POST", "/inventory/user/rewards");
    const Json body = Json::parse(claim.body);
    // Only the presence of the time zone is checked, not its value.
    EXPECT_TRUE(body["attributes"].contains("timeZone")) << claim.body;
}

TEST_F(RootServicesMore, AFailedClaimStopsTheSpinnerAndCallsNoOne) {
    DailyRewardsStatus before;
    // Claimable with a value of 20, so a change made by the failed claim would show in either
    // field.
    before.isClaimOn = true;
    before.reward_value = 20;
    root->dailyRewardStatus = before;
    backend.On("POST", "/inventory/user/rewards", FakeReply::Status(400, "already claimed"));
    int answers = 0;
    root->CallDailyBonusUpdateAPI([&](const DailyRewardsStatus&) { ++answers; });
    // The callback is not called on failure, which leaves the stopping spinner as the sign that
    // the reply was handled. The settling time after it would reveal a late call.
    ASSERT_TRUE(Await([&] { return !root->IsLoaderIsRunning(); }));
    Settle(0.2);
    EXPECT_EQ(answers, 0);
    // The bonus stays claimable after the refusal, with its old value.
    EXPECT_TRUE(root->dailyRewardStatus->isClaimOn);
    EXPECT_EQ(root->dailyRewardStatus->reward_value, 20);
}

}  // namespace
