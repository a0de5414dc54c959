// A save compares only the accounts and trades their containers marked: every
// way of changing one must still reach the disk, and the check the tests run
// under must catch a change made behind the marks.
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tools/backend/BackendState.h"
#include "tools/backend/StateStore.h"

namespace backendtest {
namespace {

using backend::BackendState;
using backend::UserAccount;
using platform::Json;

// One fixed time for accounts, trades and saves keeps ages the same in each run: a trade made at
// kNow - 100 expires at kNow + 3500.
constexpr int64_t kNow = 1798200000;

// A pending trade with a single bid, whose id is the trade's plus "b", so "t1" holds "t1b". The
// extra braces around the bid make bids an array of one object, which gives the tests a nested
// value to change.
Json Trade(const std::string& id, const std::string& owner, int64_t at) {
    return {{"_id", id},          {"user_id", owner},          {"type", "open"},      {"friend_id", ""},
            {"status", "pending"}, {"created_at", at},          {"updated_at", at},    {"expires_at", at + 3600},
            {"is_featured", false}, {"trade_message", ""},      {"offered_cards", Json::array()},
            {"preferred_cards", Json::array()},
            {"bids", {{{"_id", id + "b"}, {"user_id", owner}, {"status", "waiting"}, {"created_at", at},
                       {"proposed_cards", Json::array()}}}}};
}

class MarkedWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run side by side out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() / ("qorv_marked_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        std::string error;
        store_ = backend::StateStore::Open(folder_.string(), QORV_BACKEND_SEED_DIR, kNow, state_, &error);
        ASSERT_TRUE(store_) << error;
        for (int i = 0; i < 3; ++i) ids_.push_back(state_.CreateUser("Guest", kNow).Id());
        for (int i = 0; i < 3; ++i) state_.trades.push_back(Trade("t" + std::to_string(i), ids_[0], kNow - 100 + i));
        // Writes the three accounts and three trades first, so that the next save in a test has
        // only the test's own change to find.
        ASSERT_TRUE(store_->Save(state_, kNow, &error)) << error;
    }
    void TearDown() override {
        // The store goes before its folder, since files still open cannot be removed on some
        // platforms. The error code keeps a failed removal from throwing out of the teardown.
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // The accounts and trades the database holds, read back as a fresh state.
    Json OnDisk() {
        // Loads into a state of its own and leaves state_ alone, so that a caller can compare what
        // is in memory with what was stored.
        BackendState fresh;
        std::string error;
        EXPECT_TRUE(store_->Reload(fresh, &error)) << error;
        return fresh.ToJson();
    }

    std::filesystem::path folder_;
    BackendState state_;
    std::unique_ptr<backend::StateStore> store_;
    std::vector<std::string> ids_;
};

TEST_F(MarkedWritesTest, EveryWayOfChangingAnAccountOrATradeReachesTheDisk) {
    // Without the full comparison: what is written is only what the marks found.
    store_->SetVerifySaves(false);
    // The changes run in this order on one state and build on each other. "erase" removes the
    // account that "CreateUser" has just added to the end of ids_, and "trades.push_back" brings
    // the list to four before "trades.erase" takes the first away. A container sees only that it
    // hands out a reference, not the write that follows through it, so each row takes a different
    // way to such a reference or changes the container itself.
    const std::vector<std::pair<const char*, std::function<void(BackendState&)>>> changes = {
            {"operator[]", [&](BackendState& s) { s.users[ids_[0]].record["nick_name"] = "one"; }},
            {"at", [&](BackendState& s) { s.users.at(ids_[1]).record["score"]["coins"] = 77; }},
            {"find", [&](BackendState& s) { s.users.find(ids_[2])->second.sessions.emplace_back("tok", "ref"); }},
            {"FindUser", [&](BackendState& s) { s.FindUser(ids_[0])->Count("open_pack", 3); }},
            {"a walk", [&](BackendState& s) {
                 for (auto& [id, user] : s.users) user.following[ids_[1]] = kNow;
             }},
            {"CreateUser", [&](BackendState& s) { ids_.push_back(s.CreateUser("Guest", kNow).Id()); }},
            {"erase", [&](BackendState& s) { s.users.erase(ids_.back()); }},
            {"RemoveUser", [&](BackendState& s) { s.RemoveUser(ids_[2]); }},
            {"trades.Find", [&](BackendState& s) { (*s.trades.Find("t1"))["status"] = "closed"; }},
            {"trades[]", [&](BackendState& s) { s.trades[0]["bids"][0]["status"] = "rejected"; }},
            {"trades.back", [&](BackendState& s) { s.trades.back()["trade_message"] = "hello"; }},
            {"trades.push_back", [&](BackendState& s) { s.trades.push_back(Trade("t9", ids_[1], kNow)); }},
            {"a walk of trades", [&](BackendState& s) {
                 for (Json& trade : s.trades) trade["is_featured"] = true;
             }},
            {"trades.erase", [&](BackendState& s) { s.trades.erase(s.trades.begin()); }},
            {"trades assigned", [&](BackendState& s) { s.trades = Json::array({Trade("t5", ids_[0], kNow)}); }},
    };
    for (const auto& [how, change] : changes) {
        change(state_);
        std::string error;
        ASSERT_TRUE(store_->Save(state_, kNow, &error)) << how << ": " << error;
        // Compared after each change and not once at the end: a later change that marks the same
        // account would carry a missed one to the disk with it and hide the gap.
        const Json disk = OnDisk();
        const Json memory = state_.ToJson();
        EXPECT_EQ(disk["users"], memory["users"]) << "changed by " << how;
        EXPECT_EQ(disk["trades"], memory["trades"]) << "changed by " << how;
    }
}

TEST_F(MarkedWritesTest, TheFullComparisonCatchesAChangeMadeBehindTheMarks) {
    store_->SetVerifySaves(true);
    // A pointer kept past a save changes what its container no longer watches.
    UserAccount* user = state_.FindUser(ids_[1]);
    Json* trade = state_.trades.Find("t2");
    std::string error;
    // This save uses up the marks left by the two lookups above, so the write through the kept
    // pointer that follows has none.
    ASSERT_TRUE(store_->Save(state_, kNow, &error)) << error;
    user->record["nick_name"] = "unseen";
    EXPECT_FALSE(store_->Save(state_, kNow, &error));
    EXPECT_NE(error.find("accounts"), std::string::npos) << error;

    // Brings state_ back to what is stored and so drops the "unseen" name, which would otherwise
    // make the next save fail over accounts again. The contents are replaced, so the trade has to
    // be looked up anew.
    ASSERT_TRUE(store_->Reload(state_, &error)) << error;
    trade = state_.trades.Find("t2");
    // The lookup just above marks the trade again; saving once more clears that before the hidden
    // write.
    ASSERT_TRUE(store_->Save(state_, kNow, &error)) << error;
    (*trade)["status"] = "closed";
    EXPECT_FALSE(store_->Save(state_, kNow, &error));
    EXPECT_NE(error.find("trades"), std::string::npos) << error;
    // Nothing of the refused save was written.
    EXPECT_EQ(OnDisk()["trades"][2]["status"], "pending");
}

TEST(TradeListTest, LookupsFollowChangesMadeThroughAnyAccessor) {
    backend::TradeList trades;
    for (int i = 0; i < 5; ++i) trades.push_back(Trade("t" + std::to_string(i), "u", 100 + i));
    // Clears the marks as if the list had just been saved, so that the lookups below start from
    // unmarked trades.
    trades.ForgetChanges();
    ASSERT_TRUE(trades.Find("t3"));  // builds the index
    // The last argument names the trade to leave out. The time 103 belongs to "t3" (100 + 3), so
    // the answer is true when asked for "t0" and false when asked for "t3" itself.
    EXPECT_TRUE(trades.HoldsInt("updated_at", 103, "t0"));
    EXPECT_FALSE(trades.HoldsInt("updated_at", 103, "t3"));  // only the trade itself holds it

    // A marked trade changes its id and time; the index still answers.
    trades[3]["_id"] = "moved";
    trades[3]["updated_at"] = 500;
    EXPECT_FALSE(trades.Find("t3"));
    // Goes through the const overload, which has to find the new id as well.
    ASSERT_TRUE(std::as_const(trades).Find("moved"));
    EXPECT_TRUE(trades.HoldsInt("updated_at", 500, "t0"));
    EXPECT_FALSE(trades.HoldsInt("updated_at", 103, "t0"));
    // With the marks gone the list can no longer tell which trade moved, so the index itself must
    // now hold "moved" and 500 and have dropped "t3" and 103.
    trades.ForgetChanges();
    EXPECT_FALSE(trades.Find("t3"));
    EXPECT_EQ(trades.Find("moved"), &trades[3]);
    EXPECT_FALSE(trades.HoldsInt("updated_at", 103, "t0"));

    // Of two trades with one id the first is found; after an erase the places move.
    auto madeAt = [](const Json* trade) { return trade ? (*trade)["created_at"].get<int64_t>() : -1; };
    trades.push_back(Trade("t1", "u", 900));
    EXPECT_EQ(madeAt(trades.Find("t1")), 101);
    // The list was t0, t1, t2, moved, t4 and the second t1. Without entry 1 the later t1 becomes
    // the one found, and t4 slides from place 4 to 3.
    trades.erase(trades.begin() + 1);
    EXPECT_EQ(madeAt(trades.Find("t1")), 900);
    EXPECT_EQ(trades.Find("t4"), &trades[3]);
    // After the erase every trade counts as changed, so a save would compare them all.
    EXPECT_TRUE(trades.AllMarked());
}

}  // namespace
}  // namespace backendtest
