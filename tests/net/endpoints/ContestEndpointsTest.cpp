// The contest family beyond its table rows: the reservation address and its
// passcode, the payment rule, the schedules file, the team requests and the
// leaderboards' spinner.

#include <string>
#include <vector>

#include "EndpointFixture.h"
#include "model/contest/ContestRecords.h"
#include "engine/Log.h"
#include "platform/Files.h"

namespace {

using Json = platform::Json;
using test::FakeReply;

class ContestEndpoints : public SignedInEndpointFixture {
protected:
    void TearDown() override {
        // The sink set by the passcode test captures this fixture, so it is removed before the
        // fixture goes away; a later log line would otherwise reach a dead object.
        engine::Debug::SetSink({});
        SignedInEndpointFixture::TearDown();
    }

    // Asks for one contest list and folds the answer into a single text: success, entry mode,
    // number of contests, time stamp. An empty success for VIP reads "true VIP 0 0".
    std::vector<std::string> Hub(EContestType type, EContestSubType sub) {
        return Run([&](auto report) {
            api->getMultiContestData(false, type, sub,
                                     [report](bool ok, EContestSubType s,
                                              const std::vector<ContestData>& contests, double stamp) {
                                         report(Said(Flag(ok), ContestSubTypeName(s), contests.size(),
                                                     static_cast<int64_t>(stamp)));
                                     });
        });
    }

    // Lines caught by the log sink, for tests that install one.
    std::vector<std::string> logs;
};

struct ReserveCase {
    const char* name;
    bool vip;
    const char* passcode;
    const char* target;
};

TEST_F(ContestEndpoints, ReservationCarriesTheVipFlagAndTheEncodedPasscode) {
    // The flag is spelled True or False with a capital, and an empty passcode drops the whole
    // parameter rather than sending "password=". In the last case the space becomes %20, the
    // ampersand %26 and the equals sign %3D; left as they are, the passcode would add a second
    // vip=True to the address.
    const ReserveCase cases[] = {
        {"VIP with a passcode", true, "k3y", "/contests/season/s1/reserve?vip=True&password=k3y"},
        {"without VIP time", false, "k3y", "/contests/season/s1/reserve?vip=False&password=k3y"},
        {"no passcode", true, "", "/contests/season/s1/reserve?vip=True"},
        {"a passcode with an ampersand and a space", false, "a b&vip=True",
         "/contests/season/s1/reserve?vip=False&password=a%20b%26vip%3DTrue"},
    };
    backend.On("PUT", "/contests/season/s1/reserve", FakeReply::Ok("seat"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag in the address follows this fixture value and is not an argument of the call,
        // so it must be set first.
        vip = c.vip;
        Run([&](auto report) {
            api->ReserveContest(false, "s1", c.passcode,
                                [report](bool ok, const ContestReserverResponce&) { report(Flag(ok)); });
        });
        EXPECT_EQ(backend.Last().target, c.target);
        // Everything travels in the address; the PUT has no body.
        EXPECT_TRUE(backend.Last().body.empty());
    }
}

TEST_F(ContestEndpoints, ThePasscodeNeverReachesTheLog) {
    engine::Debug::SetSink([this](engine::LogLevel, const std::string& line) { logs.push_back(line); });
    // Letters and a hyphen stay the same under percent-encoding, so a logged address would contain
    // this text as it stands and the search below would find it.
    const std::string passcode = "Secret-Pass";
    // One reply for each way the call can end: success, a refusal with a message, a lost
    // connection and a body that is not JSON. Each may log on its own path.
    const FakeReply replies[] = {FakeReply::Ok("seat"), FakeReply::Status(400, "Wrong passcode"), FakeReply::Dropped(),
                                 FakeReply::Raw(502, "<html>gateway</html>", "text/html")};
    for (const auto& reply : replies) {
        backend.On("PUT", "/contests/season/s1/reserve", reply);
        Run([&](auto report) {
            api->ReserveContest(false, "s1", passcode,
                                [report](bool ok, const ContestReserverResponce&) { report(Flag(ok)); });
        });
    }
    for (const auto& line : logs) EXPECT_EQ(line.find(passcode), std::string::npos) << line;
}

TEST_F(ContestEndpoints, HubListsByEntryMode) {
    backend.On("GET", "/contests/my-contests", FakeReply::Ok(Json::object()));
    // The contest type chooses the path and the sub type becomes entry_mode.
    auto calls = Hub(EContestType::MYCONTEST, EContestSubType::VIP);
    EXPECT_EQ(backend.Last().target, "/contests/my-contests?entry_mode=VIP");
    EXPECT_EQ(calls, std::vector<std::string>{"true VIP 0 0"}) << "no contest_schedules: an empty list";
}

TEST_F(ContestEndpoints, EveryReadableReplyGoesToTheSchedulesFileWhateverItsStatus) {
    FakeReply refused = FakeReply::Status(500, "down");
    // This stamp must reach the file, while the caller of the failed request gets 0 for it.
    refused.timestamp = 1700000000123;
    backend.On("GET", "/contests/all-contests", refused);
    auto calls = Hub(EContestType::ALL, EContestSubType::REGULAR);
    EXPECT_EQ(calls, std::vector<std::string>{"false REGULAR 0 0"});
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Warning") << "the fixed title, not looked up";
    auto file = platform::Files::ReadAll(SchedulesPath());
    // Checked before the optional is read below.
    ASSERT_TRUE(file.has_value());
    // The record written out, not the raw body.
    EXPECT_EQ(*file, R"({"status":500,"message":"down","data":{"season_mata_id":"","contest_schedules":[]},)"
                     R"("timestamp":1700000000123})");
}

TEST_F(ContestEndpoints, AnEmptyReplyLeavesTheFileAndReportsFailure) {
    // Known content to start from, so that an untouched file can be told from one that was emptied
    // or rewritten.
    ASSERT_TRUE(platform::Files::WriteAtomic(SchedulesPath(), "earlier"));
    backend.On("GET", "/contests/all-contests", FakeReply::Dropped());
    backend.On("GET", "/contests/season/s1/games", FakeReply::Dropped());
    backend.On("GET", "/contests/rewards/s1", FakeReply::Dropped());
    backend.On("GET", "/contests/contests/list", FakeReply::Dropped());
    backend.On("GET", "/contests/home-list", FakeReply::Dropped());
    std::vector<std::string> calls;
    // Shared by the five calls below. They are all started before the first wait, so their answers
    // may come in any order; the expected results are equal, so the order does not matter.
    auto report = [&calls](bool ok) { calls.push_back(Flag(ok)); };
    api->getMultiContestData(false, EContestType::ALL, EContestSubType::VIP,
                             [&](bool ok, auto, const auto&, double) { report(ok); });
    api->getCurrentSeasonMatches(false, "s1", [&](bool ok, const auto&, const auto&, double) { report(ok); });
    api->GetUserReward(false, "s1", [&](bool ok, const UserRewardsData&) { report(ok); });
    api->getScheduledMatches(false, [&](bool ok, const MobileContent&, double) { report(ok); });
    api->getHomePanelSchedules(false, [&](bool ok, const ContestSchedule&, double) { report(ok); });
    // Waits for the fifth callback; one call that never reports would fail here.
    ASSERT_TRUE(Await([&] { return calls.size() == 5; }));
    EXPECT_EQ(calls, std::vector<std::string>(5, "false"));
    EXPECT_TRUE(alerts.empty());
    // A missing file reads as empty text, so a deleted file fails the comparison too.
    EXPECT_EQ(platform::Files::ReadAll(SchedulesPath()).value_or(""), "earlier");
}

TEST_F(ContestEndpoints, TheReplyReachesTheCallerWhenTheFileCannotBeWritten) {
    // A file where the folder should be: nothing can be written below it.
    ASSERT_TRUE(platform::Files::WriteAtomic(platform::Files::PersistentDataPath() + "/blocker", "x"));
    // Redirects the schedules file below "/blocker", which is a plain file, so neither the folder
    // nor the file can be created.
    AppConfig::Instance()->SCHEDULES_INFO_PATH = "/blocker/schedules.json";
    backend.On("GET", "/contests/season/s1/games",
               FakeReply::Ok(Json{{"contest_schedules", Json::array({Json{{"contest_id", "w1"}}})}}));
    auto calls = Run([&](auto report) {
        api->getCurrentSeasonMatches(false, "s1", [report](bool ok, const std::vector<ContestSchedule>& weeks,
                                                           const std::vector<SeasonSchedule>&, double) {
            report(Said(Flag(ok), weeks.size()));
        });
    });
    EXPECT_EQ(calls, std::vector<std::string>{"true 1"});
    // Confirms that the write really failed, and so that the "true 1" above did not depend on it.
    EXPECT_FALSE(platform::Files::Exists(SchedulesPath()));
}

struct PaymentCase {
    const char* name;
    // The whole raw body, since the cases turn on whether data is missing, null or empty.
    std::string reply;
    std::string report;
    const char* alert;  // message of the "Warning" alert; none: no alert
};

TEST_F(ContestEndpoints, PaymentCountsAsMadeWithDataOrWithoutAMessage) {
    // Data present, even an empty string, means paid whatever the message says. With data missing
    // or null the message decides: none means paid, while "Not enough coins" means failure and
    // becomes the alert's text. A status of 400 fails even though data is there.
    const PaymentCase cases[] = {
        {"data and a message", R"({"status":200,"message":"Paid","data":"tx1"})", "true [tx1]", nullptr},
        {"empty data", R"({"status":200,"message":"Paid","data":""})", "true []", nullptr},
        {"no data, no message", R"({"status":200,"message":""})", "true [none]", nullptr},
        {"no data and a message", R"({"status":200,"message":"Not enough coins"})", "false [none]",
         "Not enough coins"},
        {"null data and a message", R"({"status":200,"message":"Closed","data":null})", "false [none]", "Closed"},
        {"refused", R"({"status":400,"message":"Full","data":"x"})", "false [none]", "Full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The HTTP status is 200 for each case, so the refused one rests on the status inside the
        // body.
        backend.On("PUT", "/contests/season/s1/iap", FakeReply::Raw(200, c.reply));
        alerts.clear();
        events.clear();
        auto calls = Run([&](auto report) {
            api->ContestPayment(R"({"data":{},"signature":"sig"})", false, true, "s1",
                                [report](bool ok, const ContestPaymentResponse& reply) {
                                    // The brackets keep an empty string, "[]", apart from no value
                                    // at all, "[none]". The refused case reports "[none]" although
                                    // its reply held "x".
                                    report(Said(Flag(ok), "[" + reply.data.value_or("none") + "]"));
                                });
        });
        EXPECT_EQ(calls, std::vector<std::string>{c.report});
        // The receipt is sent on exactly as the caller gave it, neither parsed nor rewritten.
        EXPECT_EQ(backend.Last().body, R"({"data":{},"signature":"sig"})");
        if (!c.alert) {
            EXPECT_TRUE(alerts.empty());
            continue;
        }
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "Warning");
        EXPECT_EQ(alerts[0].description, c.alert);
        EXPECT_EQ(events.front(), "alert:Warning") << "the alert comes before the callback";
    }
}

TEST_F(ContestEndpoints, SavingATeamCallsBackBeforeTheSuccessAlert) {
    backend.On("POST", "/contests/team", FakeReply::Ok(Json{{"team_id", "tm1"}}));
    events.clear();
    Run([&](auto report) { api->createTeam(Json::object(), false, [report](bool ok, const createTeamID&) { report(Flag(ok)); }); });
    // The reverse of the payment warning above, where the alert comes first.
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "alert:Erfolg"}));
}

TEST_F(ContestEndpoints, WithoutAStoredContestTheTeamIsNotAskedFor) {
    // A baseline, so requests sent during set-up do not count.
    size_t before = backend.RequestCount();
    std::vector<std::string> calls;
    // The contest id passed here does not replace the stored one: with nothing stored the call
    // still fails.
    api->getcreatedTeam(false, "c-arg", [&](bool ok, const ContestTeam&) { calls.push_back(Flag(ok)); });
    EXPECT_TRUE(calls.empty()) << "reported on a later frame, not inside the call";
    ASSERT_TRUE(Await([&] { return !calls.empty(); }));
    // Leaves time for a second callback or a late request to show up before the final checks.
    Settle(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"false"});
    EXPECT_EQ(backend.RequestCount(), before);
}

TEST_F(ContestEndpoints, LeaderboardRepliesStopTheSpinnerAfterTheCallback) {
    // Success, refusal, lost connection and unreadable body: each must stop the spinner, or a
    // failed leaderboard would leave it turning.
    const FakeReply replies[] = {FakeReply::Ok(Json::object()), FakeReply::Status(400, "no"), FakeReply::Dropped(),
                                 FakeReply::Raw(500, "<html/>", "text/html")};
    // Records the stop in the same list as the callback, which is what makes their order visible.
    API::ShellHooks::Current().stopLoadingSpinner = [this] { events.push_back("spinner"); };
    for (const auto& reply : replies) {
        backend.On("GET", "/contests/leaderboard/season/s1", reply);
        backend.On("GET", "/contests/leaderboard/contest/w1/cards", reply);
        backend.On("GET", "/contests/leaderboard/season/s1/cards", reply);
        // Emptied before each call, so every comparison sees the events of one request.
        events.clear();
        alerts.clear();
        Run([&](auto report) {
            api->getLeaderboadContesuserwiseponits(false, 1, 50, true, "s1",
                                                   [report](bool ok, const LeaderBoardData&) { report(Flag(ok)); });
        });
        EXPECT_EQ(events, (std::vector<std::string>{"callback", "spinner"}));
        // No user is passed to this call; u1 comes from the signed-in session, whereas the two
        // card calls below name u2 themselves.
        EXPECT_EQ(backend.Last().target, "/contests/leaderboard/season/s1?user_id=u1&range_from=1&range_to=50");
        events.clear();
        Run([&](auto report) {
            api->getCardWiseWeeklyPoints(false, 1, 50, "u2", true, "w1",
                                         [report](bool ok, const usersData&) { report(Flag(ok)); });
        });
        EXPECT_EQ(events, (std::vector<std::string>{"callback", "spinner"}));
        events.clear();
        Run([&](auto report) {
            api->getCardWiseWSeasonPoints(false, 1, 50, "u2", true, "s1",
                                          [report](bool ok, const usersData&) { report(Flag(ok)); });
        });
        // As the week's do: a failed season request must not leave the spinner turning.
        EXPECT_EQ(events, (std::vector<std::string>{"callback", "spinner"})) << "the season's card points stop the spinner";
        // The alerts were last cleared at the top of this round, so this covers all three
        // leaderboard calls.
        EXPECT_TRUE(alerts.empty());
    }
}

}  // namespace
