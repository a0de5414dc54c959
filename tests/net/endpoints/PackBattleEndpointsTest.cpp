// The pack-battle family beyond its table rows: the error report, its place
// before a refused round's alert, and the free pack's refusal.

#include <optional>
#include <string>
#include <vector>

#include "EndpointFixture.h"
#include "model/battle/BattleRecords.h"
#include "model/store/StoreRecords.h"

namespace {

using Json = platform::Json;
using test::FakeReply;

// Runs the pack-battle calls against a fake backend and checks both what is sent and what comes
// back. Each network test sets the backend's reply first, makes the call, and compares the
// callback's arguments as text. Error reports travel as PUT requests of their own, so ErrorReports
// filters them out of everything the backend recorded, and the tests poll it with Await before
// reading the first entry. The last test needs no backend and checks the JSON text of a round
// record.
class PackBattleEndpoints : public SignedInEndpointFixture {
protected:
    std::vector<test::FakeRequest> ErrorReports() const {
        std::vector<test::FakeRequest> reports;
        for (auto& request : backend.Requests())
            if (request.path == "/packwar/errorlog") reports.push_back(request);
        return reports;
    }
};

// The message contains quotes, so the expected body also shows that they are escaped inside the
// JSON string.
TEST_F(PackBattleEndpoints, TheErrorReportNamesTheUserAndTheModule) {
    backend.On("PUT", "/packwar/errorlog", FakeReply::Ok());
    api->LogPackwarNetworkError("room join failed: \"lobby\"");
    ASSERT_TRUE(Await([&] { return ErrorReports().size() == 1; }));
    // The absence of an alert can't be awaited, so some time passes before it is checked.
    Settle(0.2);
    test::FakeRequest report = ErrorReports()[0];
    EXPECT_EQ(report.method, "PUT");
    EXPECT_EQ(report.body, R"({"user_id":"u1","module_name":"PackWar","error":"room join failed: \"lobby\""})");
    EXPECT_TRUE(test::FakeBackend::CheckHeaderSet(report, EHeaderType::Generic));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PackBattleEndpoints, ARefusedRoundIsReportedBeforeItsAlertAndItsCallback) {
    backend.On("PUT", "/packwar/exchange/B1", FakeReply::Status(400, "Round closed"));
    backend.On("PUT", "/packwar/errorlog", FakeReply::Ok());
    // The counter is static and is not reset here, so only the difference from this value counts
    // the requests of this test.
    const int32_t sentBefore = APIHandlerNativeAndroid::apiCounter;
    // Earlier events are dropped so that the whole list, order included, can be compared below.
    events.clear();
    auto calls = Run([&](auto report) { api->Exchangecards("B1", "{}", [report](bool ok) { report(Flag(ok)); }); });
    EXPECT_EQ(calls, std::vector<std::string>{"false"});
    EXPECT_EQ(events, (std::vector<std::string>{"alert:Warnung", "callback"}));
    ASSERT_EQ(requestsSentAtAlert.size(), 1u);
    EXPECT_EQ(requestsSentAtAlert[0], sentBefore + 2) << "the round and then its error report were sent before the alert";
    // The counter above tells that the report was sent; its arrival at the backend has to be
    // awaited separately.
    ASSERT_TRUE(Await([&] { return ErrorReports().size() == 1; }));
    EXPECT_EQ(ErrorReports()[0].body, R"({"user_id":"u1","module_name":"PackWar","error":"Exchangecards Round closed 400"})");
}

// The 502 carries HTML instead of a JSON reply. The callback still gets false, but neither a
// report nor an alert follows, unlike the readable 400 above.
TEST_F(PackBattleEndpoints, AnUnreadableRoundReplyIsNotReported) {
    backend.On("PUT", "/packwar/exchange/B1", FakeReply::Raw(502, "<html>gateway</html>", "text/html"));
    auto calls = Run([&](auto report) { api->Exchangecards("B1", "{}", [report](bool ok) { report(Flag(ok)); }); });
    EXPECT_EQ(calls, std::vector<std::string>{"false"});
    Settle(0.2);
    EXPECT_TRUE(ErrorReports().empty());
    EXPECT_TRUE(alerts.empty());
}

// The HTTP status is 200 and the refusal is the 400 inside the body. The callback must still get
// the parsed reply, since the stock figures are in its error object.
TEST_F(PackBattleEndpoints, ARefusedFreePackHandsBackTheReply) {
    backend.On("POST", "/packwar/free",
               FakeReply::Raw(200, R"({"status":400,"message":"Taken","timestamp":"1700000000",)"
                                   R"("error_object":{"pack_count":1,"pack_used_count":0,"pack_sold_count":1}})"));
    auto calls = Run([&](auto report) {
        api->FreeBattlePack("{}", [report](bool ok, const std::vector<Card>&, const PackDetail&,
                                           const std::optional<PackPurchaseResponse>& reply) {
            // The -1 marks a missing reply and can't be confused with a sold count of 0.
            report(Said(Flag(ok), reply ? reply->error_object.pack_sold_count : -1));
        });
    });
    EXPECT_EQ(calls, std::vector<std::string>{"false 1"});
    EXPECT_EQ(api->currentTimestamp, 1700000000);
}

// Status 200 is not enough: "noon" can't be read as a number, so the call fails without a reply
// record and without an alert.
TEST_F(PackBattleEndpoints, AFreePackWithATimeStampThatIsNotANumberCannotBeUsed) {
    backend.On("POST", "/packwar/free", FakeReply::Raw(200, R"({"status":200,"message":"OK","timestamp":"noon"})"));
    auto calls = Run([&](auto report) {
        api->FreeBattlePack("{}", [report](bool ok, const std::vector<Card>&, const PackDetail&,
                                           const std::optional<PackPurchaseResponse>& reply) {
            report(Said(Flag(ok), reply ? "reply" : "none"));
        });
    });
    EXPECT_EQ(calls, std::vector<std::string>{"false none"});
    EXPECT_TRUE(alerts.empty());
}

// The comparison is on text, so key order counts. Fields left unset are written too, as empty
// strings, an empty list and the default bstatus.
TEST(BattleExchange, WritesTheRoundInItsKeyOrder) {
    BattleExchange exchange;
    exchange.attributes.uocid = "c1";
    exchange.attributes.wid = "DRAW";
    exchange.attributes.round = 5;
    EXPECT_EQ(platform::ToJson(exchange),
              R"({"attributes":{"uocid":"c1","utcid":"","uoid":"","utid":"","aone":"","atwo":"","wid":"DRAW",)"
              R"("round":5,"summary":[],"bstatus":"cards_distributed"}})");
}

}  // namespace
