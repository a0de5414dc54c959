// The app's own request pipeline against the local backend: both are built
// from the same wire rules, and here they have to agree.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteropFixture.h"
#include "model/BaseResponse.h"

namespace {

using API::ReplyOutcome;

// Sends requests through the app's own client to the local backend and checks both ends: the
// outcome the client reports and the entry the backend logs. SignIn stores a session token for the
// requests that follow, and Call turns the callback interface into a blocking one, so requests
// reach the log in the order the test makes them. The alerts list shows whether a failure was also
// reported to the user.
class ClientInteropTest : public interop::InteropFixture {
protected:
    // ASSERT_TRUE needs a void function, and on failure it leaves only this helper, so the calling
    // test still runs on.
    void SignIn(const std::string& token) {
        API::TokenModel session;
        session.token = token;
        session.refreshToken = "unused";
        session.isLoggedIn = true;
        ASSERT_TRUE(API::TokenFiles::WriteToken(session));
    }

    // Sends through the client and waits for its outcome.
    template <class Reply = BaseResponse>
    ReplyOutcome Call(const API::EndpointRow& row, const std::string& url, const std::string& body = {}) {
        // Stays empty until the callback runs, so a wait that gives up is recorded as a test
        // failure and returned as Failed.
        std::optional<ReplyOutcome> outcome;
        api->Call<Reply>(row, url, body, [&](ReplyOutcome o, const Reply&) { outcome = o; });
        EXPECT_TRUE(Await([&] { return outcome.has_value(); }));
        return outcome.value_or(ReplyOutcome::Failed);
    }
};

TEST_F(ClientInteropTest, EveryHeaderSetTheClientSendsPassesTheBackendsChecks) {
    SignIn("seed-demo-token");
    AppConfig* config = AppConfig::Instance();

    std::optional<std::pair<bool, int64_t>> stamp;
    api->GetServerTimeStamp([&](bool ok, int64_t ts) { stamp = {ok, ts}; });
    ASSERT_TRUE(Await([&] { return stamp.has_value(); }));
    EXPECT_TRUE(stamp->first);
    // The callback gets milliseconds while currentTimestamp keeps seconds. The product,
    // 1798200000000, does not fit in 32 bits, hence the int64_t factor.
    EXPECT_EQ(stamp->second, int64_t{1798200000} * 1000);
    EXPECT_EQ(api->currentTimestamp, 1798200000);

    EXPECT_EQ(Call({.name = "UserLogin", .method = API::RequestMethod::Post, .headers = EHeaderType::Login},
                   config->remoteConfigURLForLogin + "/login",
                   R"({"loginType":"guest","guestId":"7e57c11e-0000-4000-8000-000000000001"})"),
              ReplyOutcome::Success);
    EXPECT_EQ(Call({.name = "GetUserDetails"}, config->remoteConfigURLForUser + "/v2/user"), ReplyOutcome::Success);
    EXPECT_EQ(Call({.name = "GetTeamsList", .headers = std::nullopt}, config->remoteConfigURLForTeamsList + "/mobile/teams"),
              ReplyOutcome::Success);
    EXPECT_EQ(Call({.name = "GetBannersData", .headers = EHeaderType::Basic}, server->BaseUrl() + "/banners?type=login"),
              ReplyOutcome::Success);

    std::optional<ReplyOutcome> form;
    // The name holds a non-ASCII letter, so the form body carries a multi-byte character.
    api->CallMultipart<BaseResponse>({.name = "UpdateUserDetails", .method = API::RequestMethod::MultipartPut},
                                     config->remoteConfigURLForUser + "/v2/user",
                                     {{"attributes", R"({"first_name":"Zoë","source":"Email"})"}},
                                     [&](ReplyOutcome o, const BaseResponse&) { form = o; });
    ASSERT_TRUE(Await([&] { return form.has_value(); }));
    EXPECT_EQ(*form, ReplyOutcome::Success);

    auto log = server->Log();
    // One entry per request in call order: timestamp 0, login 1, user 2, teams 3, banners 4, form
    // 5. The indexes below depend on it.
    ASSERT_EQ(log.size(), 6u);
    for (const auto& entry : log) EXPECT_TRUE(entry.refusal.empty()) << entry.target << ": " << entry.refusal;
    EXPECT_EQ(log[3].headerSet, backend::HeaderSet::Headerless);
    EXPECT_EQ(log[4].headerSet, backend::HeaderSet::Basic);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ClientInteropTest, AnUnknownTokenIsRefusedWithTheStatusThatLogsOut) {
    SignIn("revoked-token");
    EXPECT_EQ(Call({.name = "GetUserDetails"}, AppConfig::Instance()->remoteConfigURLForUser + "/v2/user"),
              ReplyOutcome::Refused);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_FALSE(alerts[0].description.empty());
    // The refused request was the latest one, so its entry is at the back of the log.
    EXPECT_EQ(server->Log().back().status, 401);
}

}  // namespace
