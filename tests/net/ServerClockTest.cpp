/*
 * Checks two things the app learns from the server: what time it is, and whether it can be reached
 * at all. The clock tests feed numbers, text or a fetched reply into SetCurrentTimestamp, read the
 * stored anchor, and move a fake local clock to see the server time follow. The probe tests point
 * CheckConnectivity at a fake backend that answers, drops, stays silent or is gone. Both groups
 * set remoteConfigURLFortimeStamp before the call, since the time request and the probe share that
 * address.
 */
#include <optional>
#include <string>

#include "NetFixture.h"
#include "net/NetworkCheck.h"

namespace {

using test::FakeReply;

class ServerClockTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        // The lambda reads the member at each call, so a test moves the device clock just by
        // changing local.
        API::LocalClock::SetSource([this] { return local; });
    }
    double local = 1'000'000.0;  // the device's local wall clock
};

struct Int64Case {
    int64_t value;
    int32_t anchor;  // 0: ignored
};

TEST_F(ServerClockTest, SixtyFourBitValuesOfElevenDigitsOrMoreAreMilliseconds) {
    // Eleven digits or more are divided by 1000 and the rest is dropped: 99999999999 becomes
    // 99999999, not 100000000. Ten digits are narrowed instead: 9999999999 minus twice 2^32 leaves
    // 1410065407. A negative value leaves the anchor alone.
    const Int64Case cases[] = {
        {1700000000123, 1700000000}, {1700000000, 1700000000}, {99999999999, 99999999},
        {9999999999, static_cast<int32_t>(9999999999)},  // ten digits: seconds, kept in 32 bits
        {1, 1},                      {0, 0},
        {-1700000000, 0},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so an ignored value shows as 0 and not as the previous case's
        // anchor.
        api->currentTimestamp = 0;
        api->SetCurrentTimestamp(c.value);
        EXPECT_EQ(api->currentTimestamp, c.anchor) << c.value;
    }
}

TEST_F(ServerClockTest, ThirtyTwoBitValuesAreSecondsAsTheyAre) {
    const std::pair<int32_t, int32_t> cases[] = {{1700000000, 1700000000}, {5, 5}, {0, 0}, {-3, 0}};
    for (const auto& [value, anchor] : cases) {
        api->currentTimestamp = 0;
        // The static type of value picks the 32-bit overload.
        api->SetCurrentTimestamp(value);
        EXPECT_EQ(api->currentTimestamp, anchor) << value;
    }
}

struct TextCase {
    std::string text;
    // Tells whether the text was read as a number, not whether the clock moved: "-42" parses, yet
    // the anchor stays 0.
    bool parses;
    int32_t anchor;
};

TEST_F(ServerClockTest, TextMustBeADecimalInteger) {
    const TextCase cases[] = {
        {"", true, 0},
        {"1700000000123", true, 1700000000},
        {" 1700000000 ", true, 1700000000},
        {"+42", true, 42},
        {"-42", true, 0},
        {"0", true, 0},
        {"soon", false, 0},
        {"12a", false, 0},
        {"1.5", false, 0},
        {"+-1", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        api->currentTimestamp = 0;
        EXPECT_EQ(api->SetCurrentTimestamp(c.text), c.parses) << "\"" << c.text << "\"";
        EXPECT_EQ(api->currentTimestamp, c.anchor) << "\"" << c.text << "\"";
    }
}

TEST_F(ServerClockTest, ServerTimeIsTheAnchorPlusWholeLocalSecondsElapsed) {
    api->SetCurrentTimestamp(int64_t{1700000000});
    EXPECT_EQ(api->GetCurrentTimeStamp(), 1700000000);
    // Elapsed time is cut, not rounded: 2.9 seconds count as 2, and after the next step 3602.9
    // count as 3602.
    local += 2.9;
    EXPECT_EQ(api->GetCurrentTimeStamp(), 1700000002);
    local += 3600;  // the device clock moved forward by an hour
    EXPECT_EQ(api->GetCurrentTimeStamp(), 1700003602);
    // A new anchor also restarts the elapsed count, so the 3602.9 seconds gathered so far are not
    // added to it.
    api->SetCurrentTimestamp(int32_t{1600000000});  // the last anchor wins, earlier or not
    EXPECT_EQ(api->GetCurrentTimeStamp(), 1600000000);
}

TEST_F(ServerClockTest, BeforeTheFirstAnchorTheServerTimeIsDefined) {
    auto fresh = engine::Object::Create("other")->AddComponent<API::APIHandler>();
    // No particular value is required here, just the same one twice while the local clock stands
    // still.
    int32_t first = fresh->GetCurrentTimeStamp();
    EXPECT_EQ(first, fresh->GetCurrentTimeStamp());
}

TEST_F(ServerClockTest, GetServerTimeStampAnchorsSecondsAndHandsBackTheValueAsReceived) {
    Config()->remoteConfigURLFortimeStamp = backend.Url("/timestamp");
    SignIn();
    FakeReply reply = FakeReply::Ok();
    reply.timestamp = 1700000000456;
    backend.On("GET", "/timestamp", reply);
    std::optional<std::pair<bool, int64_t>> result;
    api->GetServerTimeStamp([&](bool ok, int64_t ts) { result = {ok, ts}; });
    ASSERT_TRUE(Await([&] { return result.has_value(); }));
    // The caller gets the milliseconds untouched, while the stored anchor is the same moment in
    // seconds.
    EXPECT_EQ(*result, (std::pair<bool, int64_t>{true, 1700000000456}));
    EXPECT_EQ(api->currentTimestamp, 1700000000);
    EXPECT_TRUE(test::FakeBackend::CheckHeaderSet(backend.Last(), EHeaderType::Generic));
}

TEST_F(ServerClockTest, GetServerTimeStampFailuresAreFalseAndZeroWithoutAnAlert) {
    Config()->remoteConfigURLFortimeStamp = backend.Url("/timestamp");
    SignIn();
    FakeReply refused = FakeReply::Status(401, "m");
    // A refused reply may still carry a time stamp; it must not become the anchor.
    refused.timestamp = 1700000000;
    const FakeReply cases[] = {refused, FakeReply::Raw(200, ""), FakeReply::Raw(500, "<html>", "text/html")};
    for (const auto& reply : cases) {
        backend.On("GET", "/timestamp", reply);
        std::optional<std::pair<bool, int64_t>> result;
        api->GetServerTimeStamp([&](bool ok, int64_t ts) { result = {ok, ts}; });
        ASSERT_TRUE(Await([&] { return result.has_value(); }));
        EXPECT_EQ(*result, (std::pair<bool, int64_t>{false, 0}));
    }
    EXPECT_EQ(api->currentTimestamp, 0);
    EXPECT_TRUE(alerts.empty());
}

class ProbeTest : public NetFixture {
protected:
    // Returns an empty optional when no answer comes in time. That equals neither true nor false,
    // so a probe that never calls back fails either expectation.
    std::optional<bool> Probe(double seconds = 5) {
        std::optional<bool> reachable;
        NetworkCheck::CheckConnectivity([&](bool up) { reachable = up; }, true);
        Await([&] { return reachable.has_value(); }, seconds);
        return reachable;
    }
};

TEST_F(ProbeTest, NoNetworkOnTheDeviceIsFalseAtOnceWithoutARequest) {
    platform::Services::Sandbox().connectivity.SetReachability(platform::NetworkReachability::NotReachable);
    Config()->remoteConfigURLFortimeStamp = backend.Url("/timestamp");
    std::optional<bool> reachable;
    NetworkCheck::CheckConnectivity([&](bool up) { reachable = up; });
    // Checked before any frame is stepped, so the callback must have run inside the call itself.
    EXPECT_EQ(reachable, false);
    // Gives a request sent by mistake the time to arrive before the count is read.
    harness.Step(0.1);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST_F(ProbeTest, AnyHttpAnswerCountsAsUp) {
    Config()->remoteConfigURLFortimeStamp = backend.Url("/timestamp");
    const FakeReply cases[] = {FakeReply::Ok(), FakeReply::Raw(500, "<html>", "text/html"),
                               FakeReply::Raw(404, "")};
    for (const auto& reply : cases) {
        backend.On("GET", "/timestamp", reply);
        EXPECT_EQ(Probe(), true);
    }
    EXPECT_TRUE(backend.Last().BackendHeaderNames().empty()) << "the probe carries no header set";
}

TEST_F(ProbeTest, UnreachableServerIsDown) {
    test::FakeBackend gone;
    // The address is taken while the server still runs; stopping it afterwards leaves an address
    // where nothing answers.
    Config()->remoteConfigURLFortimeStamp = gone.Url("/timestamp");
    gone.Stop();
    EXPECT_EQ(Probe(), false);
    backend.On("GET", "/timestamp", FakeReply::Dropped());
    Config()->remoteConfigURLFortimeStamp = backend.Url("/timestamp");
    EXPECT_EQ(Probe(), false);
}

TEST_F(ProbeTest, SilentServerIsDownWithinTenSeconds) {
    Config()->remoteConfigURLFortimeStamp = backend.Url("/timestamp");
    backend.On("GET", "/timestamp", FakeReply::Silent(30));
    // Waits a little longer than the probe's own limit, so the false must come from the probe
    // giving up; the reply is held back for 30 seconds.
    EXPECT_EQ(Probe(NetworkCheck::kProbeTimeOutSeconds + 1.5), false);
}

TEST_F(ProbeTest, MissingCallbackIsFine) {
    Config()->remoteConfigURLFortimeStamp = backend.Url("/timestamp");
    backend.On("GET", "/timestamp", FakeReply::Ok());
    NetworkCheck::CheckConnectivity(nullptr);
    ASSERT_TRUE(Await([&] { return backend.RequestCount() == 1; }));
    // The count shows just that the request arrived. This step lets the reply come back, which is
    // when a null callback would be called.
    harness.Step(0.1);
}

}  // namespace
