/*
 * Sends replies of many shapes through APIHandler::Call and checks what the caller gets: the
 * outcome, the record, the alert and the clock. Exchange does one round trip, from installing the
 * route to the callback. Alerts do not come back with it; they collect in the fixture's list
 * through the queueAlert hook, so the table tests clear that list before each case. The tables
 * vary either the reply or the columns of the EndpointRow, which adjust the standard handling.
 */
#include <optional>
#include <string>
#include <vector>

#include "NetFixture.h"

namespace {

using API::ReplyOutcome;
using test::FakeReply;
using Json = platform::Json;

// A reply record with a payload of any shape, to see what a refusal hands back.
struct CountReply : BaseResponse {
    // Plain Json takes a payload of any shape and stays null when none is handed over, which lets
    // a test tell a withheld payload from a delivered one.
    platform::Json data;
};
JSON_RECORD_EXTENDS(CountReply, BaseResponse, data)

FakeReply WithTimestamp(FakeReply reply, Json timestamp) {
    reply.timestamp = std::move(timestamp);
    return reply;
}

// Sets the status of the HTTP response apart from the one in the body, so that the two can
// disagree.
FakeReply Http(int httpStatus, FakeReply reply) {
    reply.httpStatus = httpStatus;
    return reply;
}

// The data of a 426 is a list of entries, and the link for the alert's button is the "url" in an
// entry.
FakeReply ForceUpdate(Json data) {
    FakeReply reply = FakeReply::Status(426, "Update the app");
    reply.data = std::move(data);
    return reply;
}

FakeReply WithoutStatus(std::string message) {
    FakeReply reply;
    // Clears the status so that the body goes out without one, which is a different case from a
    // status of the wrong type.
    reply.status.reset();
    reply.message = std::move(message);
    return reply;
}

class ReplyHandlingTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        SignIn();
    }

    struct Result {
        // Empty until the callback has run, which is what Exchange waits for.
        std::optional<ReplyOutcome> outcome;
        CountReply record;
    };

    // Sends one request of the row to a route answering reply; waits for the callback.
    Result Exchange(const API::EndpointRow& row, const FakeReply& reply) {
        // Each call registers the same route again, so the loops below rely on the newest reply
        // being the one that answers.
        backend.On("POST", "/v3/x", reply);
        Result result;
        // The callback writes into a local by reference, so Exchange must not return before it has
        // run. The record is copied, since the callback only gets a reference to it.
        api->Call<CountReply>(row, backend.Url("/v3/x"), "{}", [&](ReplyOutcome o, const CountReply& r) {
            result.outcome = o;
            result.record = r;
        });
        EXPECT_TRUE(Await([&] { return result.outcome.has_value(); })) << "no callback";
        return result;
    }

    // The columns not named here keep their defaults, which is the standard handling that the
    // other rows are compared with.
    static constexpr API::EndpointRow kStandard{.name = "X", .method = API::RequestMethod::Post};
};

struct ReplyCase {
    const char* name;
    FakeReply reply;
    ReplyOutcome outcome;
    std::optional<std::string> alertMessage;  // none: no alert
};

TEST_F(ReplyHandlingTest, StandardHandlingGoesByTheBodysStatus) {
    // The status in the body decides, not the HTTP status: a body with 200 succeeds over HTTP 500,
    // and JSON with 404 is refused. A refusal raises an alert with the reply's message, while a
    // reply that cannot be used fails without one. A 200 without data fails because CountReply has
    // a data field; BaseResponse has none and accepts the same reply. A 426 needs at least one
    // entry in its list, though not a link.
    const ReplyCase cases[] = {
        {"200", FakeReply::Ok(7), ReplyOutcome::Success, std::nullopt},
        {"200 with null data", FakeReply::Raw(200, R"({"status":200,"message":"OK","data":null})"),
         ReplyOutcome::Failed, std::nullopt},
        {"200 without data", FakeReply::Ok(), ReplyOutcome::Failed, std::nullopt},
        {"401", FakeReply::Status(401, "Session expired"), ReplyOutcome::Refused, "Session expired"},
        {"426 with a link", ForceUpdate(Json::parse(R"([{"version":[{"appversion":"9"}],"url":"https://x.test/a"}])")),
         ReplyOutcome::Refused, "Update the app"},
        {"426 with an entry but no link", ForceUpdate(Json::parse(R"([{"version":[]}])")), ReplyOutcome::Refused,
         "Update the app"},
        {"426 with an empty list", ForceUpdate(Json::array()), ReplyOutcome::Failed, std::nullopt},
        {"426 without data", FakeReply::Status(426, "Update"), ReplyOutcome::Failed, std::nullopt},
        {"111", FakeReply::Status(111, "Not available"), ReplyOutcome::Refused, "Not available"},
        {"400", FakeReply::Status(400, "No"), ReplyOutcome::Refused, "No"},
        {"HTML 500", FakeReply::Raw(500, "<html><body>Internal error</body></html>", "text/html"),
         ReplyOutcome::Failed, std::nullopt},
        {"JSON 404 carrying a status", Http(404, FakeReply::Status(404, "x")), ReplyOutcome::Refused, "x"},
        {"HTTP 500 carrying status 200", Http(500, FakeReply::Ok(1)), ReplyOutcome::Success, std::nullopt},
        {"no status", WithoutStatus("what"), ReplyOutcome::Refused, "what"},
        {"empty reply", FakeReply::Raw(200, ""), ReplyOutcome::Failed, std::nullopt},
        {"JSON that is not an object", FakeReply::Raw(200, "[1,2]"), ReplyOutcome::Failed, std::nullopt},
        {"truncated JSON", FakeReply::Raw(200, "{\"status\":200,"), ReplyOutcome::Failed, std::nullopt},
        {"status of the wrong type", FakeReply::Raw(200, R"({"status":"two hundred"})"), ReplyOutcome::Failed,
         std::nullopt},
        {"dropped connection", FakeReply::Dropped(), ReplyOutcome::Failed, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        Result result = Exchange(kStandard, c.reply);
        EXPECT_EQ(result.outcome, c.outcome);
        if (!c.alertMessage) {
            EXPECT_TRUE(alerts.empty());
            continue;
        }
        // Fatal, because the lines below index the first alert.
        ASSERT_EQ(alerts.size(), 1u);
        // The fixture's getText turns "Warning" into this word, so the match shows that the title
        // went through the text lookup.
        EXPECT_EQ(alerts[0].title, "Warnung");
        EXPECT_EQ(alerts[0].description, *c.alertMessage);
        EXPECT_EQ(alerts[0].buttonTitles, std::vector<std::string>{"OK"});
    }
}

TEST_F(ReplyHandlingTest, ConnectionRefusedFailsWithoutAnAlert) {
    // A second backend is started only to get a URL and then stopped, so that nothing listens
    // there when the call is made.
    test::FakeBackend gone;
    std::string url = gone.Url("/v3/x");
    gone.Stop();
    std::optional<ReplyOutcome> outcome;
    api->Call<BaseResponse>(kStandard, url, "{}", [&](ReplyOutcome o, const BaseResponse&) { outcome = o; });
    ASSERT_TRUE(Await([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, ReplyOutcome::Failed);
    EXPECT_TRUE(alerts.empty());
}

struct ButtonCase {
    const char* name;
    FakeReply reply;
    int logouts;
    int homes;
    std::vector<std::string> opened;
};

TEST_F(ReplyHandlingTest, AlertButtonActsOnTheStatus) {
    const ButtonCase cases[] = {
        {"401 logs out", FakeReply::Status(401, "m"), 1, 0, {}},
        {"426 opens the web link", ForceUpdate(Json::parse(R"([{"url":"https://store.test/app"}])")), 0, 0,
         {"https://store.test/app"}},
        {"426 opens no other scheme", ForceUpdate(Json::parse(R"([{"url":"intent://evil"}])")), 0, 0, {}},
        {"426 without a link opens nothing", ForceUpdate(Json::parse(R"([{}])")), 0, 0, {}},
        {"111 goes home", FakeReply::Status(111, "m"), 0, 1, {}},
        {"400 does nothing", FakeReply::Status(400, "m"), 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        // The list of opened URLs keeps growing from case to case, so only what was added after
        // this point is compared.
        size_t openedBefore = Opened().size();
        logouts = homes = 0;
        Exchange(kStandard, c.reply);
        ASSERT_EQ(alerts.size(), 1u);
        // Calling an empty std::function throws, so the handler has to be present even for a 400,
        // where the button does nothing.
        ASSERT_TRUE(alerts[0].buttonTapped);
        alerts[0].buttonTapped(false);  // answered without the button: nothing
        EXPECT_EQ(logouts + homes, 0);
        EXPECT_EQ(Opened().size(), openedBefore);
        alerts[0].buttonTapped(true);
        EXPECT_EQ(logouts, c.logouts);
        EXPECT_EQ(homes, c.homes);
        // Takes the tail of the list from openedBefore on. For the link with another scheme that
        // tail has to be empty.
        EXPECT_EQ(std::vector<std::string>(Opened().begin() + openedBefore, Opened().end()), c.opened);
    }
}

struct RowCase {
    const char* name;
    API::EndpointRow row;
    FakeReply reply;
    ReplyOutcome outcome;
    std::optional<std::string> alertTitle;
};

TEST_F(ReplyHandlingTest, RowsChangeTheAlert) {
    // An empty update list fails under the standard row but is only refused here, where no alert
    // is to be shown and so no entry is needed for it. With Only401And426 the outcome is the same
    // as before and just the alert for other statuses goes away.
    const RowCase cases[] = {
        {"no alert", {.name = "A", .method = API::RequestMethod::Post, .alert = API::AlertRule::None},
         FakeReply::Status(401, "m"), ReplyOutcome::Refused, std::nullopt},
        {"no alert and a bad update entry", {.name = "A", .method = API::RequestMethod::Post, .alert = API::AlertRule::None},
         ForceUpdate(Json::array()), ReplyOutcome::Refused, std::nullopt},
        {"only 401 and 426: a 400", {.name = "B", .method = API::RequestMethod::Post, .alert = API::AlertRule::Only401And426},
         FakeReply::Status(400, "m"), ReplyOutcome::Refused, std::nullopt},
        {"only 401 and 426: a 401", {.name = "B", .method = API::RequestMethod::Post, .alert = API::AlertRule::Only401And426},
         FakeReply::Status(401, "m"), ReplyOutcome::Refused, "Warnung"},
        {"fixed title", {.name = "C", .method = API::RequestMethod::Post, .alertTitle = "Alert"},
         FakeReply::Status(400, "m"), ReplyOutcome::Refused, "Alert"},
    };
    // The outcome is checked in each case as well, because a row that silences the alert must
    // still report the refusal to its caller.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        Result result = Exchange(c.row, c.reply);
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.alertTitle) {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].title, *c.alertTitle);
        } else {
            EXPECT_TRUE(alerts.empty());
        }
    }
}

TEST_F(ReplyHandlingTest, RefusalPayloadIsEmptyUnlessTheRowHandsTheReply) {
    FakeReply refused = FakeReply::Status(400, "Out of stock");
    // The backend sends this payload in both exchanges, so a null in the first record means that
    // the client held it back.
    refused.data = 3;
    Result bare = Exchange(kStandard, refused);
    EXPECT_EQ(bare.outcome, ReplyOutcome::Refused);
    // Status and message are handed over even with the standard row; only the payload depends on
    // the refusal column.
    EXPECT_EQ(bare.record.status, 400);
    EXPECT_EQ(bare.record.message, "Out of stock");
    EXPECT_TRUE(bare.record.data.is_null());

    API::EndpointRow handsReply{.name = "Buy", .method = API::RequestMethod::Post,
                                .refusal = API::RefusalPayload::Reply};
    Result full = Exchange(handsReply, refused);
    EXPECT_EQ(full.outcome, ReplyOutcome::Refused);
    EXPECT_EQ(full.record.data, 3);
}

TEST_F(ReplyHandlingTest, DroppedRepliesNeverCallBack) {
    struct DropCase {
        const char* name;
        API::EndpointRow row;
        FakeReply reply;
    };
    const DropCase cases[] = {
        {"empty", {.name = "D", .method = API::RequestMethod::Post, .onEmpty = API::ReplyFallback::Drop},
         FakeReply::Raw(200, "")},
        {"unreadable", {.name = "D", .method = API::RequestMethod::Post, .onUnreadable = API::ReplyFallback::Drop},
         FakeReply::Raw(200, "<html>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.On("POST", "/v3/d", c.reply);
        // With Drop there is no callback to wait for. The test waits for the request count to rise
        // above this value, then allows half a second more for a callback that should not come.
        size_t before = backend.RequestCount();
        bool called = false;
        api->Call<BaseResponse>(c.row, backend.Url("/v3/d"), "{}",
                                [&](ReplyOutcome, const BaseResponse&) { called = true; });
        ASSERT_TRUE(Await([&] { return backend.RequestCount() > before; }));
        // The reply is in; a few more frames deliver it.
        Await([&] { return called; }, 0.5);
        EXPECT_FALSE(called);
    }
    // The list is not cleared between the cases, so this covers both of them.
    EXPECT_TRUE(alerts.empty());
}

struct ClockCase {
    const char* name;
    API::ClockRule rule;
    FakeReply reply;
    ReplyOutcome outcome;
    int32_t anchor;  // 0: the clock is left alone
};

TEST_F(ReplyHandlingTest, ClockColumnDecidesWhetherTheReplyMovesTheClock) {
    // A time stamp may be seconds as a number or milliseconds as text: "1700000200999" becomes
    // 1700000200, with the remainder dropped and not rounded. One that cannot be read makes the
    // whole reply fail, even a 401 that would otherwise raise an alert, whereas a missing one does
    // no harm.
    const ClockCase cases[] = {
        {"anchor on 200", API::ClockRule::Anchor, WithTimestamp(FakeReply::Ok(1), 1700000000), ReplyOutcome::Success,
         1700000000},
        {"a refusal moves it too", API::ClockRule::Anchor, WithTimestamp(FakeReply::Status(400, "no"), 1700000100),
         ReplyOutcome::Refused, 1700000100},
        {"milliseconds as text", API::ClockRule::Anchor, WithTimestamp(FakeReply::Ok(1), "1700000200999"),
         ReplyOutcome::Success, 1700000200},
        {"leave", API::ClockRule::Leave, WithTimestamp(FakeReply::Ok(1), 1700000300), ReplyOutcome::Success, 0},
        {"on success only, refused", API::ClockRule::AnchorOnSuccess,
         WithTimestamp(FakeReply::Status(400, "no"), 1700000400), ReplyOutcome::Refused, 0},
        {"on success only, 200", API::ClockRule::AnchorOnSuccess, WithTimestamp(FakeReply::Ok(1), 1700000500),
         ReplyOutcome::Success, 1700000500},
        {"unreadable time stamp", API::ClockRule::Anchor, WithTimestamp(FakeReply::Ok(1), "soon"),
         ReplyOutcome::Failed, 0},
        {"unreadable time stamp, refused", API::ClockRule::Anchor, WithTimestamp(FakeReply::Status(401, "m"), "x1"),
         ReplyOutcome::Failed, 0},
        {"no time stamp", API::ClockRule::Anchor, FakeReply::Ok(1), ReplyOutcome::Success, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        // Each case starts from zero, so a clock that was left alone can be told from one that was
        // moved, and no value carries over from the case before.
        api->currentTimestamp = 0;
        Result result = Exchange({.name = "T", .method = API::RequestMethod::Post, .clock = c.rule}, c.reply);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(api->currentTimestamp, c.anchor);
        if (c.outcome == ReplyOutcome::Failed) {
            EXPECT_TRUE(alerts.empty());
        }
    }
}

TEST_F(ReplyHandlingTest, CallbackThatThrowsIsContained) {
    backend.On("POST", "/v3/x", FakeReply::Ok());
    int calls = 0;
    api->Call<BaseResponse>(kStandard, backend.Url("/v3/x"), "{}", [&](ReplyOutcome, const BaseResponse&) {
        // Counted before the throw, so the call is recorded although the callback does not finish.
        ++calls;
        throw std::runtime_error("caller bug");
    });
    ASSERT_TRUE(Await([&] { return calls > 0; }));
    // Runs on for a moment after the exception, so that a second delivery of the same reply would
    // show up in the count.
    harness.Step(0.1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
