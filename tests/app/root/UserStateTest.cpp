/*
 * Drives a DataHandler directly to check how score changes, level-ups and level lookups behave,
 * then lets it send user details to a fake backend and compares the form field as exact text. The
 * fixture gives every test a fresh handler with an empty user model and records the score events,
 * so tests can compare the stored score with what listeners were told. Levels are either written
 * into the table by hand or served by the backend. Tests that use the backend sign in and register
 * the reply before the call, then wait for a callback or a recorded request.
 */
#include <climits>
// The user state holder: local score changes, level-up and the level table.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/startup/StartupFixture.h"

namespace {

using Update = std::tuple<ScoreType, int32_t, bool>;

class UserState : public StartupTest {
protected:
    // The model has to be set before a test touches S(), which reaches straight through it to the
    // score.
    void SetUp() override {
        StartupTest::SetUp();
        holder->userDataModel = UserDetailsResponseModel{};
        // Events are stored in the order they are raised, and the level-up test depends on that
        // order.
        holder->OnScoreUpdate.Add([this](ScoreType type, int32_t value, bool flag) { updates.emplace_back(type, value, flag); });
    }
    // Levels 1..count, each ending at 100 x its number.
    void Levels(int count) {
        std::vector<LevelsDetail> table;
        // Level i runs from (i - 1) * 100 to i * 100, so level 2 covers 100 to 200 and each level
        // starts where the one before ended.
        for (int i = 1; i <= count; ++i) table.push_back({0, (i - 1) * 100, i * 100, i, "#fff"});
        holder->levelDetails = table;
    }
    // Refers to the score inside the current model, so writing through it changes what the holder
    // works on.
    Score& S() { return holder->userDataModel->score; }

    std::shared_ptr<DataHandler> holder = std::make_shared<DataHandler>(nullptr);
    std::vector<Update> updates;
};

// One score kind with the counter it should change and whether it raises an event. The pointer to
// member lets one loop body check a different field for each row.
struct KindCase {
    ScoreType type;
    int32_t Score::*counter;  // none: not a score counter
    bool announced;
};

TEST_F(UserState, EachKindChangesItsOwnCounter) {
    const std::vector<KindCase> cases = {
        {ScoreType::Box, &Score::box, false},       {ScoreType::Cards, &Score::cards, false},
        {ScoreType::Coins, &Score::coins, true},    {ScoreType::Xp, &Score::xp_points, true},
        {ScoreType::Level, &Score::level, false},   {ScoreType::Packs, &Score::packs, false},
        {ScoreType::Trades, nullptr, false},        {ScoreType::Achievements, nullptr, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Model and event list start afresh for each row, so a value left by an earlier kind
        // cannot hide a wrong write.
        holder->userDataModel = UserDetailsResponseModel{};
        updates.clear();
        Score returned = holder->AddLocalUserScore(c.type, 7, false);
        // This is a copy, so clearing the counter further down leaves the stored score alone.
        Score after = S();
        Score zero;
        if (c.counter) {
            EXPECT_EQ(after.*(c.counter), 7);
            EXPECT_EQ(returned.*(c.counter), 7);
            after.*(c.counter) = 0;
        }
        // With the expected counter set back to zero, the whole score must serialise like a new
        // one. If adding 7 coins had also moved the packs, the two JSON texts would differ here.
        EXPECT_EQ(platform::ToJson(after), platform::ToJson(zero));
        // Achievements are counted on the model itself, next to the score, so the 7 appears there
        // for that one kind.
        EXPECT_EQ(holder->userDataModel->achievement, c.type == ScoreType::Achievements ? 7 : 0);
        ASSERT_EQ(updates.size(), c.announced ? 1u : 0u);
        if (c.announced) {
            EXPECT_EQ(updates[0], Update(c.type, 7, false));
        }
    }
}

// Starting from 50, a change of -20 leaves 30. The event holds 30 and not -20, and the flag passes
// through as given.
TEST_F(UserState, NegativeValuesSubtractAndTheEventCarriesTheTotal) {
    S().coins = 50;
    holder->AddLocalUserScore(ScoreType::Coins, -20, true);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], Update(ScoreType::Coins, 30, true));
}

// INT32_MAX - 5 plus 100 does not fit in 32 bits, so the total has to stop at INT32_MAX, and
// likewise at INT32_MIN going down. The row 10 - 3 = 7 shows that ordinary sums are left as they
// are.
TEST_F(UserState, CountersStopAtTheirLimitsInsteadOfWrapping) {
    struct Case {
        int32_t start;
        int32_t add;
        int32_t expected;
    };
    for (Case c : {Case{INT32_MAX - 5, 100, INT32_MAX}, Case{INT32_MIN + 5, -100, INT32_MIN}, Case{INT32_MAX, INT32_MAX, INT32_MAX},
                   Case{10, -3, 7}}) {
        updates.clear();
        S().coins = c.start;
        // Both counters start alike because they show the limit in different places: coins through
        // the event, packs through the returned score. Packs raise no event, which is why one is
        // expected and not two.
        S().packs = c.start;
        holder->AddLocalUserScore(ScoreType::Coins, c.add, false);
        EXPECT_EQ(holder->AddLocalUserScore(ScoreType::Packs, c.add, false).packs, c.expected) << c.start << "+" << c.add;
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0], Update(ScoreType::Coins, c.expected, false)) << c.start << "+" << c.add;
    }
}

// Level 1 ends at 100, so having exactly 100 is already enough to leave it. Adding 0 changes no
// points and only sets off the check. A listener hears of level 2 before it hears the points
// total.
TEST_F(UserState, ExperienceAtTheLevelsEndRaisesOneLevelBeforeTheXpEvent) {
    Levels(5);
    S().level = 1;
    S().xp_points = 100;
    holder->AddLocalUserScore(ScoreType::Xp, 0, false);
    EXPECT_EQ(S().level, 2);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0], Update(ScoreType::Level, 2, true));
    EXPECT_EQ(updates[1], Update(ScoreType::Xp, 100, false));
}

// 250 points lie past the ends of levels 1 and 2, yet the first change moves only from 1 to 2. The
// second change adds nothing and still moves to 3, where 250 is short of the end at 300.
TEST_F(UserState, PassingTwoLevelEndsGainsOneLevelPerChange) {
    Levels(5);
    S().level = 1;
    holder->AddLocalUserScore(ScoreType::Xp, 250, false);
    EXPECT_EQ(S().level, 2);
    holder->AddLocalUserScore(ScoreType::Xp, 0, false);
    EXPECT_EQ(S().level, 3);
}

// 1000 points exceed every end in the table, so only the missing table, and then the lack of a
// level after 3, can hold the level back.
TEST_F(UserState, NoLevelUpAtTheLastLevelOrWithoutATable) {
    S().level = 1;
    S().xp_points = 1000;
    holder->CheckForLevelUp();
    EXPECT_EQ(S().level, 1);
    Levels(3);
    S().level = 3;
    holder->CheckForLevelUp();
    EXPECT_EQ(S().level, 3);
    EXPECT_TRUE(updates.empty());
}

// A 0 in the second column stands for a null result. With three levels, 1 and 2 are found, while
// the last level gives null just like numbers outside the table.
TEST_F(UserState, GetLevelInfoBounds) {
    EXPECT_EQ(holder->GetLevelInfo(1), nullptr);
    Levels(3);
    const std::vector<std::pair<int, int>> cases = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 0}};
    for (auto [level, num] : cases) {
        SCOPED_TRACE(level);
        const LevelsDetail* info = holder->GetLevelInfo(level);
        if (num == 0) {
            EXPECT_EQ(info, nullptr);
        } else {
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->num, num);
        }
    }
}

TEST_F(UserState, TheLevelTableArrivingOutOfOrderIsSortedBeforeTheFirstLookup) {
    SignIn();
    backend.On("GET", "/catalog/v2/levels",
               FakeReply::Ok(Json::array({{{"num", 3}, {"end_xp", 300}}, {{"num", 1}, {"end_xp", 100}},
                                          {{"num", 2}, {"end_xp", 200}}})));
    // -1 means no answer yet and 0 a null answer, so the wait ends either way and the comparison
    // with 200 tells them apart.
    int got = -1;
    holder->GetLevelDetails(2, [&](const LevelsDetail* info) { got = info ? info->end_xp : 0; });
    ASSERT_TRUE(Await([&] { return got != -1; }));
    EXPECT_EQ(got, 200);
    ASSERT_TRUE(holder->levelDetails.has_value());
    EXPECT_EQ((*holder->levelDetails)[0].num, 1);
}

// An empty list counts as a failure even though the request itself succeeds. Nothing signals that
// failure, so the test lets some time pass before checking that neither callback nor table
// appeared.
TEST_F(UserState, AFailedLevelTableGivesNoCallback) {
    SignIn();
    backend.On("GET", "/catalog/v2/levels", FakeReply::Ok(Json::array()));
    bool called = false;
    holder->GetLevelDetails(1, [&](const LevelsDetail*) { called = true; });
    Settle(0.5);
    EXPECT_FALSE(called);
    EXPECT_FALSE(holder->levelDetails.has_value());
}

// Tour progress goes out with the account's own source: an e-mail account sent as a
// guest would be taken for one afterwards. A record naming no known source goes as a guest.
TEST_F(UserState, TourProgressKeepsTheAccountsOwnSource) {
    SignIn();
    backend.On("PUT", "/users/v2/user", FakeReply::Ok());
    for (auto [source, sent] : {std::pair{"Email", "Email"}, std::pair{"Social", "Social"}, std::pair{"Guest", "Guest"},
                                std::pair{"", "Guest"}}) {
        holder->userDataModel->source = source;
        // The two flags are separate so that a callback reporting failure still ends the wait and
        // is then caught by the check on ok.
        bool done = false, ok = false;
        holder->UpdateUserDetailsToServer(0, 2, 3, true, [&](bool success) { done = true, ok = success; });
        ASSERT_TRUE(Await([&] { return done; }));
        EXPECT_TRUE(ok);
        auto fields = backend.LastTo("PUT", "/users/v2/user").FormFields();
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].first, "attributes");
        // The comparison is on exact text, so the order of the keys counts too. The arguments 0, 2
        // and 3 fill the first three keys and the source comes last.
        EXPECT_EQ(fields[0].second, std::string(R"({"on_boarding":0,"on_boarding_stage":2,"on_boarding_step_count":3,"source":")") +
                                        sent + "\"}")
            << source;
    }
}

// The two senders nothing calls yet: their attributes go out in the order given.
TEST_F(UserState, AttributesAndAReducedScoreAreSentInTheirOrder) {
    SignIn();
    holder->userDataModel->source = "Email";
    backend.On("PUT", "/users/v2/user", FakeReply::Ok());
    holder->UpdateUserDetailsToServer({{"nick_name", "Kai"}, {"fav_team", "7"}, {"avatar", "a3"}}, "");
    // No callback is passed here, so the test watches the recorded requests. The count comes first
    // so that LastTo is asked only after the path has been requested.
    ASSERT_TRUE(Await([&] { return RequestsTo("/users/v2/user") > 0 && backend.LastTo("PUT", "/users/v2/user").method == "PUT"; }));
    auto fields = backend.LastTo("PUT", "/users/v2/user").FormFields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].second, R"({"nick_name":"Kai","fav_team":"7","avatar":"a3","source":"Email"})");

    Score score;
    score.level = 4;
    score.xp_points = 410;
    score.coins = 900;
    score.packs = 2;
    score.box = 1;
    score.cards = 55;  // not part of the reduced score
    // The path was already requested above, so the wait needs a higher count than this one;
    // otherwise it would end at once on the older request.
    const size_t before = RequestsTo("/users/v2/user");
    holder->UpdateUserScoreDetailsToServer(score);
    ASSERT_TRUE(Await([&] { return RequestsTo("/users/v2/user") > before; }));
    fields = backend.LastTo("PUT", "/users/v2/user").FormFields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].second,
              R"({"score":{"level":4,"xp_points":410,"coins":900,"packs":2,"box":1},"source":"Email"})");
}

}  // namespace
