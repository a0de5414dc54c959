/*
 * Checks what the analytics calls hand to the engagement service, read back from the sandbox's
 * call log. One test follows events and user info into the logged payload, down to key order and
 * value types; the other sends page and activity constants and looks for the same strings in the
 * log. The vocabulary tables are also checked for repeated names.
 */
#include <set>

#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/AnalyticsVocabulary.h"
#include "model/account/UserRecords.h"
#include "platform/services/Services.h"
#include "app/screens/ShellFixture.h"

TEST_F(ShellTest, AnalyticsSendsTrimmedNamesAndTypedParametersInOrder) {
    AnalyticsManager::FireAnalyticsEvent("  Pack ", {{"PackName", "Gold"}, {"Price", 250}, {"isGuestUser", "True"},
                                                     {"isFeatured", true}, {"SelectBy", std::vector<std::string>{"a"}}});
    auto call = platform::Services::Sandbox().engagement.Log().Last("TrackEvent");
    ASSERT_EQ(call.args.size(), 1u);
    EXPECT_EQ(call.args[0], "Pack");
    // Comparing the dumped text checks order and type at once: 250 stays a number, "True" stays a
    // string and true stays a boolean.
    EXPECT_EQ(platform::DumpJson(call.payload),
              R"({"PackName":"Gold","Price":250,"isGuestUser":"True","isFeatured":true,"SelectBy":["a"]})");
    AnalyticsManager::FireAnalyticsEvent("RedeemCode");
    // An event fired without parameters still sends an empty object.
    EXPECT_EQ(platform::DumpJson(platform::Services::Sandbox().engagement.Log().Last("TrackEvent").payload), "{}");

    UserDetailsResponseModel user;
    user.user_id = "u1";
    user.nick_name = "kim";
    user.score.level = 4;
    AnalyticsManager::FireUserInfo(user, "tok", false, false, false, "German");
    auto guest = platform::Services::Sandbox().engagement.Log().Last("SetUserInfo").payload;
    // The record holds u1, yet a guest's payload carries an empty id; the same record gives u1
    // once the flags change below.
    EXPECT_EQ(guest["appuID"], "");
    EXPECT_EQ(guest["isGuestUser"], "YES");
    EXPECT_EQ(guest["level"], 4);
    EXPECT_EQ(guest.begin().key(), "appuID");
    AnalyticsManager::FireUserInfo(user, "tok", true, true, false, "German");
    auto registered = platform::Services::Sandbox().engagement.Log().Last("SetUserInfo").payload;
    EXPECT_EQ(registered["appuID"], "u1");
    EXPECT_EQ(registered["isVip"], "YES");
    EXPECT_EQ(registered["language"], "German");
}

TEST_F(ShellTest, VocabularyNamesReachTheServiceUnchanged) {
    AnalyticsManager::FirePage(AnalyticsPages::CONTACT_SUPPORT);
    AnalyticsManager::FirePage(AnalyticsPages::PackBattle_Leaderboard_WinPercent);
    AnalyticsManager::FireActivity(AnalyticsActivities::tradeInitiate);
    const auto& log = platform::Services::Sandbox().engagement.Log();
    auto pages = log.Calls("TrackPageView");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].args, (std::vector<std::string>{"CONTACT/SUPPORT", "{}"}));
    EXPECT_EQ(pages[1].args, (std::vector<std::string>{"PackBattle_Leaderboard_Win%", "{}"}));
    EXPECT_EQ(log.Last("ShowActivity").args, (std::vector<std::string>{"tradeInitiate", "-1"}));
    // A set drops repeats, so its size falls below the table's when a name occurs twice: a, b, a
    // gives 2 against 3.
    auto distinct = [](const auto& names) {
        std::set<std::string> seen(std::begin(names), std::end(names));
        return seen.size() == std::size(names);
    };
    EXPECT_TRUE(distinct(AnalyticsEvents::All));
    EXPECT_TRUE(distinct(AnalyticsPages::All));
    EXPECT_TRUE(distinct(AnalyticsActivities::All));
    AnalyticsManager::EngagementTerminate();
    EXPECT_EQ(log.Count("Terminate"), 1u);
}
