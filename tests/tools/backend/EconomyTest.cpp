#include "BackendFixture.h"

namespace backendtest {
namespace {

using platform::Json;

constexpr const char* kGuest = "3b2a1908-0000-4000-8000-0000000000e1";

class EconomyTest : public BackendFixture {
protected:
    Json Record(const std::string& token) { return Get("/users/v2/user", token).json["data"]; }
};

// What the app sends with a local score: the score push, the tour skip and the
// nickname step carry balances, which are accepted in form and not taken.
TEST_F(EconomyTest, AScoreTheClientWritesIsNoBalance) {
    struct Case {
        const char* name;
        const char* attributes;
        const char* field;  // a field the same form does change
        Json value;
    };
    const Case cases[] = {
            {"score push", R"({"score":{"level":9,"xp_points":9000,"coins":99999,"cards":50,"packs":40,"box":30},"source":"Guest"})",
             "source", "Guest"},
            {"tour skip", R"({"on_boarding":1,"on_boarding_stage":4,"on_boarding_step_count":0,"source":"Guest","score":{"coins":1500}})",
             "on_boarding", 1},
            {"numbers as text", R"({"nick_name":"Counter","source":"Guest","score":{"coins":"123456","xp_points":"77"}})",
             "nick_name", "Counter"},
    };
    for (const char* method : {"POST", "PUT"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(method) + " " + c.name);
            const std::string token = NewGuest(kGuest);
            const Json before = Record(token)["score"];
            Sent sent = SendForm(method, "/users/v2/user", {{"attributes", c.attributes}}, token);
            ASSERT_EQ(sent.Status(), 200) << sent.body;
            if (std::string(method) == "POST") {
                EXPECT_EQ(sent.json["data"]["score"], before);
            }
            const Json after = Record(token);
            EXPECT_EQ(after["score"], before);
            EXPECT_EQ(after[c.field], c.value);
        }
    }
}

// A claim sent again (the app retries when a reply is lost) gets the answer of
// the claim already made and credits nothing more.
TEST_F(EconomyTest, ARetriedClaimCreditsOnce) {
    struct Case {
        const char* name;
        const char* path;
        Json body;
        int credit;
    };
    const Case cases[] = {
            {"daily bonus", "/purchase/user/rewards", {{"attributes", {{"timeZone", "02:00:00"}}}}, 0},
            {"achievement rule", "/achievements", {{"attributes", {{"count", 10}, {"activity_key", "open_pack"}}}}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string token = c.credit == 0 ? NewGuest(kGuest) : std::string(kDemoToken);
        const int reward = c.credit == 0 ? Get("/purchase/v2/user/rewards", token).json["data"]["rwrd"].get<int>() : c.credit;
        const int coins = Record(token)["score"]["coins"];

        Sent first = PostJson(c.path, c.body, token);
        ASSERT_EQ(first.Status(), 200) << first.body;
        EXPECT_EQ(Record(token)["score"]["coins"], coins + reward);
        for (int retry = 0; retry < 3; ++retry) {
            Sent again = PostJson(c.path, c.body, token);
            EXPECT_EQ(again.Status(), 400) << again.body;
            if (first.json["data"].contains("exp_at")) {
                EXPECT_EQ(again.json["data"], first.json["data"]);
            }
            EXPECT_EQ(Record(token)["score"]["coins"], coins + reward);
        }
    }
}

}  // namespace
}  // namespace backendtest
