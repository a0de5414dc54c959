// The store and rewards family beyond its table rows: the daily bonus's time
// left and time zone, refused coin purchases with their stock, and the
// request forms the store screens rely on.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "EndpointFixture.h"
#include "platform/Device.h"
#include "model/store/RewardRecords.h"
#include "model/store/StoreRecords.h"

namespace {

using Json = platform::Json;
using test::FakeReply;

// Checks the store and rewards calls against a fake backend, with this helper building replies
// whose time stamp and data vary by case. Most tests walk a table: they register the case's reply,
// run the call, and compare the callback's arguments joined into one string. The server clock in
// currentTimestamp, the recorded alerts and the device's settings outlive a single pass, so the
// loops set or clear them where a check depends on them. Refusals are sent as HTTP 200 with the
// refusing status in the body.
FakeReply Reply(int status, Json timestamp, Json data, const std::string& message = "OK") {
    FakeReply reply = FakeReply::Status(status, message);
    reply.timestamp = std::move(timestamp);
    reply.data = std::move(data);
    return reply;
}

class StoreEndpoints : public SignedInEndpointFixture {};

// The report lists the success flag, the time left in hours, minutes and seconds, the reward, and
// the type in brackets, which keep an empty type visible.
struct TimeLeftCase {
    const char* name;
    Json timestamp;      // as the reply writes it
    int32_t expAt;
    std::string report;  // the callback
    int32_t clock;       // the server clock afterwards
};

// The time left is the expiry minus the time stamp of the same reply, not minus the device's time,
// so fixed numbers give fixed results.
TEST_F(StoreEndpoints, DailyBonusCountsTheTimeLeftFromTheRepliesOwnTimeStamp) {
    // In the first row 1700003725 - 1700000000 = 3725 seconds, which is 1 h 2 min 5 s. In the
    // second, 90000 seconds stay 25 hours instead of rolling into a day. A passed expiry keeps its
    // sign in each part: -90 seconds become 0, -1 and -30. Where the time stamp can't be used for
    // the count, the callback gets false with zeros and an empty type, even though the data holds
    // a reward.
    const TimeLeftCase cases[] = {
        {"an hour, two minutes and five seconds", "1700000000", 1700003725, "true 1 2 5 40 [coins]", 1700000000},
        {"hours are not capped", "1700000000", 1700090000, "true 25 0 0 40 [coins]", 1700000000},
        {"passed 90 seconds ago", "1700000000", 1699999910, "true 0 -1 -30 40 [coins]", 1700000000},
        {"due now", "1700000000", 1700000000, "true 0 0 0 40 [coins]", 1700000000},
        {"no time stamp", nullptr, 1700003725, "false 0 0 0 0 []", 0},
        // The clock takes the milliseconds; the count needs 32-bit seconds.
        {"time stamp in milliseconds", "1700000000000", 1700003725, "false 0 0 0 0 []", 1700000000},
        {"time stamp that is not a number", "soon", 1700003725, "false 0 0 0 0 []", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json data = {{"exp_at", c.expAt}, {"rwrd", 40}, {"typ", "coins"}};
        backend.On("GET", "/inventory/v2/user/rewards", Reply(200, c.timestamp, data));
        // Without this reset the clock would keep the value of the previous case, and the rows
        // that expect 0 could not show that the reply left it alone.
        api->currentTimestamp = 0;
        alerts.clear();
        auto calls = Run([&](auto report) {
            api->GetDailyRewardsRemainingTime(
                [report](bool ok, const RemainingHours& left, int32_t reward, const std::string& type) {
                    report(Said(Flag(ok), left.h, left.m, left.s, reward, "[" + type + "]"));
                });
        });
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], c.report);
        EXPECT_TRUE(alerts.empty());
        EXPECT_EQ(api->currentTimestamp, c.clock);
    }
}

// The difference is 1000 - (1000 - 7322) = 7322 seconds, or 7200 + 120 + 2. The result is returned
// and also stored in the record, so later readers of remainingHours see the same figures.
TEST(DailyRewardsResponseData, RemainingTimeIsKeptInTheRecord) {
    DailyRewardsResponseData data;
    data.exp_at = 1000;
    RemainingHours left = data.RemainingTime(1000 - 7322);
    EXPECT_EQ(left.h, 2);
    EXPECT_EQ(left.m, 2);
    EXPECT_EQ(left.s, 2);
    EXPECT_EQ(data.remainingHours.h, 2);
    EXPECT_EQ(data.remainingHours.s, 2);
}

// Offsets are minutes from UTC, positive to the east; the text is what the claim must send.
struct ZoneCase {
    int32_t offsetMinutes;
    const char* text;
};

// The sign is written once, in front, and a positive offset has none. For example -570 minutes are
// 9 hours and 30 minutes behind, giving "-09:30:00", and 765 = 12 * 60 + 45 gives "12:45:00".
TEST_F(StoreEndpoints, DailyBonusClaimSendsTheDevicesOffsetFromUtc) {
    const ZoneCase cases[] = {{0, "00:00:00"},   {-240, "-04:00:00"}, {330, "05:30:00"},
                              {-570, "-09:30:00"}, {765, "12:45:00"},  {-720, "-12:00:00"}};
    // The expiry lies 60 seconds after the time stamp, hence the 1 minute and the reward of 5 in
    // each expected report.
    backend.On("POST", "/inventory/user/rewards", Reply(200, "1700000000", {{"exp_at", 1700000060}, {"rwrd", 5}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(API::APIHandler::TimeZoneText(c.offsetMinutes), c.text);
        // Starting from the current device info changes the offset alone and keeps the other
        // fields as they were.
        platform::DeviceInfo device = platform::Device::Info();
        device.utcOffsetMinutes = c.offsetMinutes;
        platform::Device::Set(device);
        auto calls = Run([&](auto report) {
            api->UpdateDailyRewards(false, [report](bool ok, const RemainingHours& left, int32_t reward) {
                report(Said(Flag(ok), left.m, reward));
            });
        });
        EXPECT_EQ(calls, std::vector<std::string>{"true 1 5"});
        test::FakeRequest request = backend.Last();
        EXPECT_EQ(request.body, std::string(R"({"attributes":{"timeZone":")") + c.text + "\"}}");
        EXPECT_TRUE(test::FakeBackend::CheckHeaderSet(request, EHeaderType::Generic));
    }
}

TEST_F(StoreEndpoints, DailyBonusClaimReadsTheZoneAtTheMomentOfTheClaim) {
    backend.On("POST", "/inventory/user/rewards", Reply(200, "1700000000", {{"exp_at", 1700000060}, {"rwrd", 5}}));
    platform::DeviceInfo device = platform::Device::Info();
    // With no offset set, the zone must come from the system, which the loop below changes through
    // TZ.
    device.utcOffsetMinutes.reset();  // the machine's own zone
    platform::Device::Set(device);
    const char* saved = std::getenv("TZ");
    // The text is copied because a later setenv may invalidate the pointer from getenv. The
    // pointer itself still tells an unset TZ from an empty one.
    const std::string savedZone = saved ? saved : "";
    // The zone changes during the run (a journey, a change of daylight saving time).
    const std::pair<const char*, const char*> zones[] = {{"<+0330>-3:30", "03:30:00"}, {"<-04>4", "-04:00:00"}};
    // POSIX zone strings count the offset westward, so "-3:30" means ahead of UTC and is sent as
    // "03:30:00", while "4" is sent as "-04:00:00". Two zones in one run show that the offset is
    // not kept from the first claim.
    for (const auto& [zone, text] : zones) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        // The C library takes up the new TZ value here, before the claim reads the local offset.
        tzset();
        auto calls = Run([&](auto report) {
            api->UpdateDailyRewards(false, [report](bool ok, const RemainingHours&, int32_t) { report(Flag(ok)); });
        });
        EXPECT_EQ(calls, std::vector<std::string>{"true"});
        EXPECT_EQ(backend.Last().body, std::string(R"({"attributes":{"timeZone":")") + text + "\"}}");
    }
    // The environment belongs to the whole process, so later tests would otherwise run in the last
    // zone. The loop uses EXPECT checks, which don't leave the test, so a failed one still reaches
    // this restore.
    if (saved) setenv("TZ", savedZone.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

// The status is the one inside the body, and the report begins with the success flag.
struct StockCase {
    const char* name;
    int status;
    std::string report;
};

// The three pack replies carry the same stock, so the status alone decides: 400 hands it back,
// while 401 and 500 give no reply object.
TEST_F(StoreEndpoints, RefusedCoinPurchaseHandsTheStockToTheCell) {
    const StockCase packs[] = {
        {"refused: the stock comes back", 400, "false 100 10 90"},
        {"logged out: nothing comes back", 401, "false none"},
        {"any other refusal: nothing", 500, "false none"},
    };
    for (const auto& c : packs) {
        SCOPED_TRACE(c.name);
        backend.On("POST", "/inventory/v3/buy/with/coin",
                   FakeReply::Raw(200, platform::DumpJson(Json{
                                           {"status", c.status},
                                           {"message", "Sold out"},
                                           {"timestamp", "1700000000"},
                                           {"error_object",
                                            {{"pack_count", 100}, {"pack_used_count", 10}, {"pack_sold_count", 90}}}})));
        // Cleared for each case, because the check below expects exactly one alert per refusal.
        alerts.clear();
        auto calls = Run([&](auto report) {
            api->PurchasePackWithCoins("{}", [report](bool ok, const std::optional<PackPurchaseResponse>& reply) {
                // The optional is empty for 401 and 500, so it has to be tested before
                // error_object is read.
                if (!reply) return report(Said(Flag(ok), "none"));
                const ErrorPackObject& stock = reply->error_object;
                report(Said(Flag(ok), stock.pack_count, stock.pack_used_count, stock.pack_sold_count));
            });
        });
        EXPECT_EQ(calls, std::vector<std::string>{c.report});
        ASSERT_EQ(alerts.size(), 1u) << "one status alert for every refusal";
        EXPECT_EQ(alerts[0].description, "Sold out");
        EXPECT_EQ(api->currentTimestamp, 1700000000);
    }

    // Boxes follow the same rule with their own counters. The 0 after the flag is the size of the
    // pack list, which is empty on a refusal.
    const StockCase boxes[] = {
        {"refused: the stock comes back", 400, "false 0 12 3 4"},
        {"logged out: nothing comes back", 401, "false 0 none"},
    };
    for (const auto& c : boxes) {
        SCOPED_TRACE(std::string("box: ") + c.name);
        backend.On("POST", "/inventory/v3/buy/with/coin",
                   FakeReply::Raw(200, platform::DumpJson(Json{
                                           {"status", c.status},
                                           {"message", "Sold out"},
                                           {"error_object",
                                            {{"box_created_count", 12}, {"box_used_count", 3}, {"box_sold_count", 4}}}})));
        auto calls = Run([&](auto report) {
            api->PurchaseBoxWithCoins(false, "{}",
                                      [report](bool ok, const std::vector<PackDetail>& packs,
                                               const std::optional<BoxPurchaseResponse>& reply) {
                                          if (!reply) return report(Said(Flag(ok), packs.size(), "none"));
                                          const ErrorBoxObject& stock = reply->error_object;
                                          report(Said(Flag(ok), packs.size(), stock.box_created_count,
                                                      stock.box_used_count, stock.box_sold_count));
                                      });
        });
        EXPECT_EQ(calls, std::vector<std::string>{c.report});
    }
}

// "col1" is passed in but must not appear in the query. Comparing the whole target catches an
// extra parameter as well as a wrong order.
TEST_F(StoreEndpoints, TypeThreePacksLeaveTheCollectionOut) {
    backend.On("GET", "/store/packMeta", FakeReply::Ok(Json::array()));
    auto calls = Run([&](auto report) {
        api->GetChaseCardPacks(false, "0", "col1", "100", "false", false,
                               [report](bool ok, const std::vector<PackDetail>&) { report(Flag(ok)); });
    });
    EXPECT_EQ(calls, std::vector<std::string>{"true"});
    EXPECT_EQ(backend.Last().target, "/store/packMeta?t=0&type=3&l=100&vip=false");
}

// An empty list counts as success and gives a record of zeros. Counting from an expiry of 0 to the
// reply's time stamp would give a large negative time, so the 0 also shows that no such count
// reaches the callback.
TEST_F(StoreEndpoints, VipStatusWithoutAnEntryIsAnEmptyRecord) {
    backend.On("GET", "/inventory/user_role", Reply(200, "1700000000", Json::array()));
    auto calls = Run([&](auto report) {
        api->GetUserVIPStatus(false, [report](bool ok, const UserVIPResponseData& vip) {
            report(Said(Flag(ok), vip.exp_at, vip.remainingTime.h));
        });
    });
    EXPECT_EQ(calls, std::vector<std::string>{"true 0 0"});
}

// The status handed back is the 200 from the body, although the flag is false. A caller must
// therefore go by the flag, not by the status.
TEST_F(StoreEndpoints, BrandsHandBackTheStatusOfAReplyThatCannotBeUsed) {
    // Readable, but its time stamp is text where a number belongs: no record.
    backend.On("GET", "/catalog/v2/coinBundle",
               FakeReply::Raw(200, R"({"status":200,"message":"OK","timestamp":"later","data":[]})"));
    auto calls = Run([&](auto report) {
        api->GetStoreCoinsList(false, [report](bool ok, int32_t status, const std::vector<CoinsBundle>&) {
            report(Said(Flag(ok), status));
        });
    });
    EXPECT_EQ(calls, std::vector<std::string>{"false 200"});
    EXPECT_TRUE(alerts.empty());
}

}  // namespace
