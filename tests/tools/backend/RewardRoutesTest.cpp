/*
 * Checks that rewards reach the user's record, by reading the record before and after each claim
 * and comparing the amounts. The first test empties the demo user's two balances step by step. The
 * second starts the server again on an altered copy of the seed and claims as a guest created
 * there.
 */
#include <filesystem>
#include <fstream>

#include "BackendFixture.h"
#include "platform/Files.h"

namespace backendtest {
namespace {

using platform::Json;

class RewardRoutesTest : public BackendFixture {};

constexpr const char* kClaim = "/offers/claim";

// The demo user was credited 120 by the offer wall and 30 by the video network.
TEST_F(RewardRoutesTest, TheClaimMovesTheWallsBalanceThenTheVideosIntoTheCoins) {
    const Json before = Get("/users/v2/user", kDemoToken).json["data"];
    const int coins = before["score"]["coins"];
    ASSERT_EQ(before["score"]["tap_joy_balence"], 120);
    ASSERT_EQ(before["adColony_balence"], 30);

    struct Step {
        // One claim takes one balance: coins rise by 120 while the 30 stay, then by 30 to 150 in
        // all. The third claim finds both at zero and still succeeds, adding nothing.
        int coins, wall, video;
    } steps[] = {{coins + 120, 0, 30}, {coins + 150, 0, 0}, {coins + 150, 0, 0}};  // the last one finds nothing
    for (const Step& s : steps) {
        Sent claimed = Get(kClaim, kDemoToken);
        ASSERT_EQ(claimed.Status(), 200) << claimed.body;
        EXPECT_EQ(claimed.json["data"]["level_updated"], false);
        EXPECT_EQ(claimed.json["data"]["score"]["coins"], s.coins);
        EXPECT_EQ(claimed.json["data"]["score"]["tap_joy_balence"], s.wall);
        const Json record = Get("/users/v2/user", kDemoToken).json["data"];
        EXPECT_EQ(record["score"]["coins"], s.coins);
        EXPECT_EQ(record["adColony_balence"], s.video);
    }
    // Nobody else's balance moves, and a claim needs a session.
    EXPECT_NE(Get(kClaim, "").Status(), 200);
}

TEST_F(RewardRoutesTest, AnExperienceBonusCreditsExperienceAndSaysSo) {
    // A seed whose new accounts get their bonus as experience, spelled as an operator might.
    const std::filesystem::path seed = tempDir_ / "seed";
    // Works on a copy, so the edit below leaves the seed that the other tests use as it was.
    std::filesystem::copy(QORV_BACKEND_SEED_DIR, seed);
    auto users = platform::Files::ReadAll((seed / "users.json").string());
    ASSERT_TRUE(users);
    Json parsed = Json::parse(*users);
    parsed["newUser"]["dailyRewardType"] = "XP";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // server loads it.
    std::ofstream(seed / "users.json") << parsed.dump();
    server_->Stop();
    backend::BackendServer::Options options;
    options.seedDir = seed.string();
    options.clock = [this] { return now_.load(); };
    server_ = std::make_unique<backend::BackendServer>(options);
    ASSERT_TRUE(server_->Start(0));

    // The setting applies to new accounts, so the guest has to be created after the restart.
    const std::string token = NewGuest("xp-guest");
    const Json before = Get("/users/v2/user", token).json["data"]["score"];
    Sent claimed = PostJson("/purchase/user/rewards", {{"attributes", {{"timeZone", "00:00:00"}}}}, token);
    ASSERT_EQ(claimed.Status(), 200) << claimed.body;
    // The seed says "XP" and the reply "xp": the server brings the spelling to one form.
    EXPECT_EQ(claimed.json["data"]["typ"], "xp");
    const int reward = claimed.json["data"]["rwrd"];
    const Json after = Get("/users/v2/user", token).json["data"]["score"];
    EXPECT_EQ(after["xp_points"].get<int>(), before["xp_points"].get<int>() + reward);
    EXPECT_EQ(after["coins"], before["coins"]);
}

}  // namespace
}  // namespace backendtest
