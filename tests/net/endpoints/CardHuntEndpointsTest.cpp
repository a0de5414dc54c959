// The card-hunt family beyond its table rows: the cover bodies, coordinates
// in the address, the cover replies' 32-bit time stamps, and the replies that
// report failure without an alert.

#include <string>
#include <vector>

#include "EndpointFixture.h"
#include "model/hunt/HuntRecords.h"
#include "platform/Device.h"
#include "model/store/StoreRecords.h"

namespace {

using Json = platform::Json;
using test::FakeReply;

class CardHuntEndpoints : public SignedInEndpointFixture {};

TEST_F(CardHuntEndpoints, EachCoverUseTakesOneCoverOfItsKind) {
    // Kind 0 takes one from b_cvrs; the other kinds tried, even -1, take one from i_cvrs. The
    // bodies are compared as text, so both keys must be present, in this order.
    const std::pair<int32_t, const char*> cases[] = {
        {0, R"({"attributes":{"i_cvrs":0,"b_cvrs":1}})"},
        {1, R"({"attributes":{"i_cvrs":1,"b_cvrs":0}})"},
        {2, R"({"attributes":{"i_cvrs":1,"b_cvrs":0}})"},
        {-1, R"({"attributes":{"i_cvrs":1,"b_cvrs":0}})"},
    };
    backend.On("POST", "/hunt/reduce", FakeReply::Ok(Json::array()));
    for (const auto& [kind, body] : cases) {
        SCOPED_TRACE(kind);
        Run([&](auto report) { api->ReduceCoversToUser(kind, [report](bool ok, const PackResponse&) { report(Flag(ok)); }); });
        EXPECT_EQ(backend.Last().body, body);
        EXPECT_TRUE(test::FakeBackend::CheckHeaderSet(backend.Last(), EHeaderType::Generic));
    }
}

TEST(PurchaseCoverBody, KeysInOrderWithTheirDefaults) {
    // The two constructors fill different gaps: id and quantity give "combo" and "coins", while
    // id, type and purchase type leave the quantity at 0.
    EXPECT_EQ(platform::ToJson(PurchaseCoverBody("p1", 3)),
              R"({"attributes":{"item_id":"p1","type":"combo","purchase_type":"coins","quantity":3}})");
    EXPECT_EQ(platform::ToJson(PurchaseCoverBody("p1", "combo", "cash")),
              R"({"attributes":{"item_id":"p1","type":"combo","purchase_type":"cash","quantity":0}})");
}

struct SpotCase {
    const char* name;
    engine::Vector2 pos;
    const char* separator;  // the device's decimal separator
    const char* target;
};

TEST_F(CardHuntEndpoints, CoordinatesAreWrittenWithADotWhateverTheDevice) {
    // The numbers must come out in the shortest form that fits a float. -33.8688f widened to a
    // double would show further digits, -0.0001 must not turn into -1e-04, and whole degrees carry
    // no ".0". Each of these would change the address and miss the route.
    const SpotCase cases[] = {
        {"dot device", {28.5f, 77.25f}, ".", "/hunt/venues/28.5/77.25"},
        {"comma device", {28.5f, 77.25f}, ",", "/hunt/venues/28.5/77.25"},
        {"south and west", {-33.8688f, -70.6693f}, ",", "/hunt/venues/-33.8688/-70.6693"},
        {"near the meridian, no exponent", {51.4779f, -0.0001f}, ".", "/hunt/venues/51.4779/-0.0001"},
        {"whole degrees", {10.0f, 0.0f}, ".", "/hunt/venues/10/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies the current device, changes the one field and sets it back, so the rest of the
        // device stays as the fixture left it. It has to happen before the request, as the address
        // is built during the call.
        platform::DeviceInfo device = platform::Device::Info();
        device.numberDecimalSeparator = c.separator;
        platform::Device::Set(device);
        backend.On("GET", std::string(c.target), FakeReply::Ok(Json::array()));
        auto calls = Run([&](auto report) {
            api->GetFeaturePoints(c.pos, [report](bool ok, bool, const std::vector<CardHunterPoints>&) { report(Flag(ok)); });
        });
        EXPECT_EQ(calls, std::vector<std::string>{"true"});
        EXPECT_EQ(backend.Last().target, c.target);
    }
}

TEST_F(CardHuntEndpoints, CoverTimeStampsAreSecondsAndSettingsMayBeMilliseconds) {
    struct Case {
        const char* name;
        const char* route;
        // Held as Json so that one table can carry stamps of either size.
        Json timestamp;
        std::function<void(API::APIHandler&, std::function<void(std::string)>)> call;
        std::string report;
        // The anchor expected after the call, in seconds.
        int32_t clock;
    };
    auto covers = [](API::APIHandler& api, std::function<void(std::string)> report) {
        api.GetUserCovers([report](bool ok, const CoversDetails&) { report(Flag(ok)); });
    };
    auto settings = [](API::APIHandler& api, std::function<void(std::string)> report) {
        api.GetCardHunterSettings([report](bool ok, const CardhunterSettings&) { report(Flag(ok)); });
    };
    // 1700000123456 is above the 32-bit limit of 2147483647. The settings reply takes it and
    // anchors 1700000123, while the covers reply fails as a whole, so the caller gets false and
    // the clock does not move.
    const Case cases[] = {
        {"settings in milliseconds", "/hunt/settings", 1700000123456, settings, "true", 1700000123},
        {"settings in seconds", "/hunt/settings", 1700000123, settings, "true", 1700000123},
        {"covers in seconds", "/hunt/covers", 1700000123, covers, "true", 1700000123},
        {"covers at 0 leave the clock", "/hunt/covers", 0, covers, "true", 5},
        // Milliseconds do not fit the covers' 32-bit time stamp: the reply cannot be read.
        {"covers in milliseconds", "/hunt/covers", 1700000123456, covers, "false", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeReply reply = FakeReply::Ok(Json::object());
        reply.timestamp = c.timestamp;
        backend.On("GET", c.route, reply);
        // A starting value that no reply carries: finding 5 afterwards proves the clock was left
        // alone, which 0 could not show for the reply stamped 0.
        api->currentTimestamp = 5;
        auto calls = Run([&](auto report) { c.call(*api, report); });
        EXPECT_EQ(calls, std::vector<std::string>{c.report});
        EXPECT_EQ(api->currentTimestamp, c.clock);
        EXPECT_TRUE(alerts.empty());
    }
}

TEST_F(CardHuntEndpoints, TheCoversStoreReportsARefusalWithoutAnAlert) {
    backend.On("GET", "/hunt/store", FakeReply::Status(500, "down"));
    auto calls = Run([&](auto report) {
        // The server's message "down" is not shown to the user; the callback's false is the one
        // sign of the failure.
        api->GetStoreForCovers(false, "0", "", "100", "false",
                               [report](bool ok, int32_t, int32_t, const std::vector<PackDetail>&) { report(Flag(ok)); });
    });
    EXPECT_EQ(calls, std::vector<std::string>{"false"});
    EXPECT_TRUE(alerts.empty());
}

TEST_F(CardHuntEndpoints, ConsumablesWithoutDataAreAFailure) {
    backend.On("GET", "/hunt/consumables", FakeReply::Ok());
    auto calls = Run([&](auto report) {
        // The callback's parameter type selects this overload; the same method name also serves a
        // callback taking UserDetailsResponseModel. A reply with status success but no data gives
        // false and a Combo whose count is 0.
        api->GetUserDetails([report](bool ok, const Combo& combo) { report(Said(Flag(ok), combo.b_cvrs)); });
    });
    EXPECT_EQ(calls, std::vector<std::string>{"false 0"});
    EXPECT_TRUE(alerts.empty());
}

TEST_F(CardHuntEndpoints, VenuesReadTheirPositionLatitudeFirst) {
    // The position {1.0f, 2.0f} is written as "/1/2", by the same rule as the venue addresses
    // above.
    backend.On("GET", "/hunt/instant/1/2",
               FakeReply::Ok(Json::parse(R"([{"id":"v1","radius":25.5,"evengt_end_time":1700000123000,)"
                                         R"("geometry":{"coordinates":[48.1,11.5],"type":"Point"}}])")));
    std::vector<CardHunterPoints> venues;
    Run([&](auto report) {
        api->GetUserInstantCardVenu({1.0f, 2.0f}, [&venues, report](bool ok, const std::vector<CardHunterPoints>& v) {
            // Copied out so that the fields can be checked after the call has finished.
            venues = v;
            report(Flag(ok));
        });
    });
    // Stops the test here if the list is empty, since indexing it below would be undefined.
    ASSERT_EQ(venues.size(), 1u);
    // The pair is kept in the order received. GeoJSON puts longitude first, so a reader that
    // swapped the two to follow it would break this.
    EXPECT_EQ(venues[0].geometry.coordinates, (std::vector<double>{48.1, 11.5}));
    EXPECT_FLOAT_EQ(venues[0].radius, 25.5f);
    // The end time stays in milliseconds and needs 64 bits; it is not cut to seconds as the
    // clock's anchor is.
    EXPECT_EQ(venues[0].evengt_end_time, 1700000123000);
}

}  // namespace
