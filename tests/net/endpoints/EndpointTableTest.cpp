// The endpoint table's one test, played by every row of CoreEndpointRowsTest
// and FeatureEndpointRowsTest, and the rules found by endpoint.

#include <string>
#include <utility>
#include <vector>

#include "EndpointFixture.h"
#include "net/EndpointTable.h"
#include "platform/services/Services.h"

using test::FakeReply;

// A row is played through a series of rounds, and its fields decide what each one expects.
// Exchange clears the alerts, the events and the client's timestamp before a round, so rounds do
// not see each other's results; logouts and opened links are not cleared and are compared with a
// count taken just before the tap. The alert settings decide whether the two 426 rounds run at
// all. A failed ASSERT leaves the whole test, so the row's later rounds are then not played. The
// plain test at the end checks the client's own rule table instead.
TEST_P(EndpointTable, SendsItsRequestAndHandlesEveryKindOfReply) {
    const EndpointCase& c = GetParam();
    // Only these two header sets need the stored session; rows with other headers, or none, run
    // signed out.
    if (c.headers && (*c.headers == EHeaderType::Generic || *c.headers == EHeaderType::Token)) SignIn();

    {
        SCOPED_TRACE("200");
        auto calls = Exchange(c, Ok(c));
        // Only gives the summary when there was exactly one callback; two would read "calls: 2"
        // and fail. The success summary is not passed through Expected, so a row cannot use
        // "uncalled" for it.
        EXPECT_EQ(Only(calls), c.ok);
        test::FakeRequest request = RequestOf(c);
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.target, c.target);
        if (c.headers) EXPECT_TRUE(test::FakeBackend::CheckHeaderSet(request, *c.headers));
        else EXPECT_TRUE(request.BackendHeaderNames().empty()) << "a header-less request carries no backend header";
        // An empty string is still compared and demands an empty body; only an absent value skips
        // the check.
        if (c.body) {
            EXPECT_EQ(request.body, *c.body);
        }
        if (!c.form.empty()) {
            EXPECT_EQ(request.FormFields(), c.form);
        }
        // Exchange set the timestamp to 0, so any other value came from this reply. Text and
        // number stamps must both end up as the same number.
        EXPECT_EQ(api->currentTimestamp, c.clock == Clock::Never ? 0 : kStamp);
        if (c.okAlert) {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].title, c.okAlert);
            EXPECT_EQ(alerts[0].description, "OK");
            // When the flag is not set, the order is left unchecked.
            if (c.okAlertFirst) {
                EXPECT_EQ(events.front(), std::string("alert:") + c.okAlert) << "the success alert comes first";
            }
        } else {
            EXPECT_TRUE(alerts.empty());
        }
    }
    {
        SCOPED_TRACE("refused with 400");
        // The last argument says whether to wait for a callback. For "uncalled" the round waits
        // for the request and a moment more, so that a stray callback would be counted.
        auto calls = Exchange(c, Refused(c, 400), c.refused != "uncalled");
        EXPECT_EQ(Only(calls), Expected(c.refused));
        // Only Always rows take the time from a refusal; OnSuccess rows must stay at 0.
        EXPECT_EQ(api->currentTimestamp, c.clock == Clock::Always ? kStamp : 0);
        if (c.alert.title && c.alert.on400) {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].title, c.alert400 ? c.alert400 : c.alert.title);
            EXPECT_EQ(alerts[0].description, "nope");
        } else {
            EXPECT_TRUE(alerts.empty());
        }
    }
    {
        SCOPED_TRACE("refused with 401");
        const std::string& refused = c.refused401.empty() ? c.refused : c.refused401;
        auto calls = Exchange(c, Refused(c, 401), refused != "uncalled");
        EXPECT_EQ(Only(calls), Expected(refused));
        // on400 plays no part here: a row that is silent on a 400 still shows the logout alert on
        // a 401.
        if (c.alert.title) {
            ASSERT_EQ(alerts.size(), 1u);
            if (c.alert.checks426) {
                EXPECT_EQ(alerts[0].title, c.alert.title);
            }
            int before = logouts;
            alerts[0].buttonTapped(true);
            EXPECT_EQ(logouts, before + 1) << "the 401 alert's button logs out";
        } else {
            EXPECT_TRUE(alerts.empty());
        }
    }
    if (c.alert.checks426) {
        SCOPED_TRACE("426 without an update link");
        const bool shows = c.alert.title && !c.alert.withReply;
        // A row's own update summary wins. Otherwise kFixedNoReply shows its alert and expects
        // refused, kSilent has no alert due and also expects refused, while kLocalized wants a
        // link that is not there, shows nothing and expects failed.
        const std::string expected =
            !c.update.empty() ? c.update : (shows || !c.alert.title ? c.refused : c.failed);
        auto calls = Exchange(c, Refused(c, 426, "Update"), expected != "uncalled");
        EXPECT_EQ(Only(calls), Expected(expected));
        ASSERT_EQ(alerts.size(), shows ? 1u : 0u);
        if (shows) {
            EXPECT_EQ(alerts[0].title, c.alert.title);
        }
    }
    if (c.alert.checks426) {
        SCOPED_TRACE("426 with an update link");
        test::FakeReply reply = Refused(c, 426, "Update");
        // With a link present the alert appears for withReply rows too, unlike in the round
        // before.
        reply.data = platform::Json::parse(R"([{"url":"https://store.example/qorv"}])");
        // The callback's summary of a 400 does not hold here (another status, message and data).
        auto calls = Exchange(c, reply, c.refused != "uncalled");
        // Only the number of callbacks is checked.
        EXPECT_EQ(calls.size(), c.refused == "uncalled" ? 0u : 1u);
        if (c.alert.title) {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].title, c.alert.title);
            EXPECT_EQ(alerts[0].description, "Update");
            auto& urls = platform::Services::Sandbox().urlOpener;
            // Links opened by earlier rows may still be listed, so the count is taken before the
            // tap.
            const size_t opened = urls.Opened().size();
            alerts[0].buttonTapped(true);
            // Only an alert that carries the reply has the link to open.
            ASSERT_EQ(urls.Opened().size(), opened + (c.alert.withReply ? 1u : 0u));
            if (c.alert.withReply) {
                EXPECT_EQ(urls.Opened().back(), "https://store.example/qorv");
            }
        } else {
            EXPECT_TRUE(alerts.empty());
        }
    }
    {
        SCOPED_TRACE("empty reply");
        auto calls = Exchange(c, FakeReply::Dropped(), c.failed != "uncalled");
        EXPECT_EQ(Only(calls), Expected(c.failed));
        EXPECT_TRUE(alerts.empty());
        // A lost reply carries no time, so even Always rows must leave the timestamp at 0.
        EXPECT_EQ(api->currentTimestamp, 0);
    }
    {
        SCOPED_TRACE("unreadable reply");
        // The HTTP status alone does not make this a refusal: the body cannot be read, so the
        // row's failed summary applies, as for the empty reply.
        auto calls = Exchange(c, FakeReply::Raw(500, "<html>busy</html>", "text/html"), c.failed != "uncalled");
        EXPECT_EQ(Only(calls), Expected(c.failed));
        EXPECT_TRUE(alerts.empty());
    }
}

namespace {

// Rows are found by position: the first and last of each family show a shift.
TEST(EndpointRows, EachEndpointFindsTheRowOfItsName) {
    const std::pair<API::Endpoint, const char*> rows[] = {
        {API::Endpoint::UserLogin, "UserLogin"},
        {API::Endpoint::UpdateAchivementClaimDetails, "UpdateAchivementClaimDetails"},
        {API::Endpoint::GetAllUsers, "GetAllUsers"},
        {API::Endpoint::GetBlockedUsers, "GetBlockedUsers"},
        {API::Endpoint::GetBannersData, "GetBannersData"},
        {API::Endpoint::GetLoginBannersData, "GetLoginBannersData"},
        {API::Endpoint::GetUnlockedModules, "GetUnlockedModules"},
        {API::Endpoint::GetAlbums, "GetAlbums"},
        {API::Endpoint::ChaseCard, "ChaseCard"},
        {API::Endpoint::GetCardBackDetail, "GetCardBackDetail"},
        {API::Endpoint::GetTeamDetails, "GetTeamDetails"},
    };
    // An entry added or removed in only one of the enum and the table moves the rows behind it,
    // and the names then stop matching.
    for (const auto& [endpoint, name] : rows) EXPECT_EQ(API::EndpointRule(endpoint).name, name);
}

}  // namespace
