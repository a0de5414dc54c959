/*
 * Plays the card hunt through its routes: covers are claimed, bought and spent, venues are found
 * near a position, cards are locked and captured there, and the static map is drawn. A capture
 * follows a lock: the lock names a card at a venue, and the capture must name the same pair before
 * the lock ends. Periods, opening hours and lock times all follow now_, which the tests push
 * forward. Where a reply does not show enough, WithState reads or sets the backend's state
 * directly. The capture tests build on the helpers of the route tests.
 */
#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "BackendFixture.h"
#include "platform/image/ImageDecoder.h"
#include "tools/backend/HuntRoutes.h"

namespace backendtest {
namespace {

using platform::Json;

// Latitude, then longitude, split by a slash as the venue path takes them. The distances in the
// tests below are measured from this point.
constexpr const char* kCentre = "48.137154/11.576124";
// The map route checks this key in place of a bearer token; a wrong or absent key is answered with
// 403.
constexpr const char* kMapKey = "QorvLocalStaticMapKey-0123456789abcdefg";

class HuntRoutesTest : public BackendFixture {
protected:
    // Each call asks the server again, so a count read after a step shows that step. The combo
    // holds sleeves in b_cvrs and hard covers in i_cvrs.
    Json Combo() { return Get("/hunt/consumables", kDemoToken).json["data"]["combo"]; }
    int64_t Sleeves() { return Combo()["b_cvrs"].get<int64_t>(); }
    int64_t HardCovers() { return Combo()["i_cvrs"].get<int64_t>(); }
    Sent Store() { return Get("/hunt/store?p=0&l=5&type=covers", kDemoToken); }
    Sent Reduce(const Json& attributes) {
        return PostJson("/hunt/covers/reduce", {{"attributes", attributes}}, kDemoToken);
    }
    // Puts a lock straight into the state, so a test can choose the kind of cover it needs instead
    // of depending on which card a venue gives. The state keeps one lock per user, so a second
    // call replaces the first. The lock ends the given number of seconds after the present value
    // of now_.
    void Lock(const std::string& kind, int64_t seconds) {
        server_->WithState([&](backend::BackendState& state) {
            state.huntLocks[kDemoUserId] = {"hv_fountain", "cm00001", kind, now_.load() + seconds};
        });
    }
    Json Venues(const std::string& position) { return Get("/hunt/venues/" + position, kDemoToken).json; }
    Sent Map(const std::string& query) { return Get("/maps/staticmap?" + query, "", Set::Headerless); }
};

// Free covers once a period: the store counts down to the next claim, an early
// or repeated claim is refused and changes nothing, and the counts live in one
// place that the consumables, the inventory and a purchase all read.
TEST_F(HuntRoutesTest, CoversAreClaimedOncePerPeriod) {
    EXPECT_EQ(Sleeves(), 3) << "the demo user's seeded covers";
    EXPECT_EQ(HardCovers(), 1);
    Sent store = Store();
    ASSERT_EQ(store.Status(), 200) << store.body;
    EXPECT_EQ(store.json["data"]["freeTime"], 0);
    EXPECT_EQ(store.json["data"]["combo"].size(), 2u);

    Sent claim = Get("/hunt/covers/claim", kDemoToken);
    ASSERT_EQ(claim.Status(), 200) << claim.body;
    // A claim gives two sleeves and one hard cover, which takes the seeded 3 and 1 to 5 and 2.
    EXPECT_EQ(claim.json["data"], (Json{{"b_cvrs", 2}, {"i_cvrs", 1}}));
    EXPECT_EQ(Sleeves(), 5);
    EXPECT_EQ(HardCovers(), 2);
    EXPECT_EQ(Get("/hunt/covers", kDemoToken).json["data"], (Json{{"b_cvrs", 5}, {"i_cvrs", 2}}));
    // The countdown is in milliseconds, while now_ counts seconds: four hours are 14400 seconds,
    // or 14400000 here.
    EXPECT_EQ(Store().json["data"]["freeTime"], 4 * 3600 * 1000);

    EXPECT_EQ(Get("/hunt/covers/claim", kDemoToken).Status(), 400) << "a second claim";
    // One second before the period ends the countdown shows 1000, and a claim is still refused.
    // With the next second the period is over and the claim goes through, taking the sleeves from
    // 5 to 7.
    now_ += 4 * 3600 - 1;
    EXPECT_EQ(Store().json["data"]["freeTime"], 1000);
    EXPECT_EQ(Get("/hunt/covers/claim", kDemoToken).Status(), 400) << "a second early";
    EXPECT_EQ(Sleeves(), 5);
    now_ += 1;
    EXPECT_EQ(Get("/hunt/covers/claim", kDemoToken).Status(), 200);
    EXPECT_EQ(Sleeves(), 7);

    ASSERT_EQ(PostJson("/hunt/covers/purchase", {{"attributes", {{"item_id", "cv_hard"}, {"quantity", 2}}}}, kDemoToken)
                      .Status(),
              200);
    // The two claims have brought the hard covers from 1 to 3, and the purchase of two makes 5.
    EXPECT_EQ(HardCovers(), 5) << "a purchase adds to the same counts";
    EXPECT_EQ(Get("/hunt/store?p=0&l=5&type=packs", kDemoToken).Status(), 400);
    EXPECT_EQ(Get("/hunt/covers/claim", "").Status(), 401);
}

// A cover is used only one at a time, of the kind a live lock needs, and only
// while the user has one.
TEST_F(HuntRoutesTest, ACoverIsUsedOnlyForALiveLockThatNeedsIt) {
    const Json sleeve = {{"i_cvrs", 0}, {"b_cvrs", 1}}, hard = {{"i_cvrs", 1}, {"b_cvrs", 0}};
    EXPECT_EQ(Reduce(sleeve).Status(), 400) << "no lock";
    Lock("b_cvrs", 300);
    // The lock is live and covers of both kinds are in hand, so these are refused for their form:
    // both kinds at once, none, two of one kind, a field left out, and a number sent as text.
    for (const Json& wrong : {Json{{"i_cvrs", 1}, {"b_cvrs", 1}}, Json{{"i_cvrs", 0}, {"b_cvrs", 0}},
                              Json{{"i_cvrs", 0}, {"b_cvrs", 2}}, Json{{"b_cvrs", 1}}, Json{{"i_cvrs", "0"}, {"b_cvrs", 1}}})
        EXPECT_EQ(Reduce(wrong).Status(), 400) << wrong.dump();
    EXPECT_EQ(Reduce(hard).Status(), 400) << "the lock needs a sleeve";
    EXPECT_EQ(HardCovers(), 1);
    // The three seeded sleeves go one by one under the same lock, so using a cover does not end
    // the lock.
    for (int64_t left : {2, 1, 0}) {
        ASSERT_EQ(Reduce(sleeve).Status(), 200);
        EXPECT_EQ(Sleeves(), left);
    }
    // No time has passed and the lock is still live, so what refuses this one is the count of 0.
    EXPECT_EQ(Reduce(sleeve).Status(), 400) << "never below 0";
    EXPECT_EQ(Sleeves(), 0);
    Lock("i_cvrs", 10);
    // A lock of ten seconds is already over when exactly ten have passed. The hard cover it asks
    // for is there and must remain.
    now_ += 10;
    EXPECT_EQ(Reduce(hard).Status(), 400) << "the lock ran out";
    EXPECT_EQ(HardCovers(), 1);
}

// Open venues within 5 km, latitude first, with the caller's count and the end
// of the day's window; a position that is not plain numbers in range is refused.
TEST_F(HuntRoutesTest, VenuesNearAPositionAreTheOpenOnesWithinReach) {
    // Sets one card as already issued to this user at the market, so the reply can be seen to
    // count per venue: 1 there and 0 at the fountain.
    server_->WithState([](backend::BackendState& state) { state.huntIssued[{kDemoUserId, "hv_market"}] = 1; });
    Json reply = Venues(kCentre);
    ASSERT_EQ(reply["status"], 200) << reply.dump();
    std::map<std::string, Json> byId;
    // Keyed by id, because the test does not depend on the order in which the venues come.
    for (const Json& v : reply["data"]) byId[v["id"].get<std::string>()] = v;
    ASSERT_EQ(byId.size(), 3u) << "at noon the far lookout is out of reach, the others open";
    // Works out the distance on a flat plane, which is close enough over a few hundred metres. A
    // degree of latitude is taken as 111320 metres; a degree of longitude is shorter by the cosine
    // of the latitude, about 74 kilometres here. The latitude is at index 0.
    auto metres = [](const Json& v) {
        const double lat = v["geometry"]["coordinates"][0].get<double>(), lng = v["geometry"]["coordinates"][1].get<double>();
        const double north = (lat - 48.137154) * 111320, east = (lng - 11.576124) * 111320 * std::cos(48.137154 * M_PI / 180);
        return std::hypot(north, east);
    };
    EXPECT_LT(metres(byId["hv_fountain"]), 60);
    EXPECT_NEAR(metres(byId["hv_market"]), 300, 5);
    EXPECT_EQ(byId["hv_market"]["issued_cards_count"], 1);
    EXPECT_EQ(byId["hv_fountain"]["issued_cards_count"], 0);
    // The tests start at noon, so going back 12 hours gives midnight and adding 23 gives closing
    // time. The result is in milliseconds, unlike now_.
    EXPECT_EQ(byId["hv_market"]["evengt_end_time"], (kStart - 12 * 3600 + 23 * 3600) * 1000) << "closes at 23:00";
    EXPECT_EQ(byId["hv_fountain"]["evengt_end_time"], (kStart + 12 * 3600) * 1000) << "open all day, until midnight";
    EXPECT_NE(byId["hv_fountain"]["properties"]["img_url"].get<std::string>().find("/images/venues/hv_fountain.png"),
              std::string::npos);

    now_ += 11 * 3600 + 1800;  // 23:30
    Json late = Venues(kCentre);
    ASSERT_EQ(late["data"].size(), 1u);
    EXPECT_EQ(late["data"][0]["id"], "hv_fountain");
    // The clock still stands at 23:30, so the lookout must be open then as well as near enough.
    Json north = Venues("48.2/11.576124");
    ASSERT_EQ(north["data"].size(), 1u) << "7 km north, only the lookout is within 5 km";
    EXPECT_EQ(north["data"][0]["id"], "hv_far");

    // Several of these would pass a lenient number parser, which takes exponents, leading spaces,
    // nan and hexadecimal. The others have a second dot, lie beyond 90 degrees of latitude or 180
    // of longitude, or lack digits.
    for (const char* bad : {"1e1/11", "48.1/ 11", "nan/11", "48.1.2/11", "91/11", "48/181", "48/0x1", "48/", "-/11"}) {
        Sent sent = Get(std::string("/hunt/venues/") + bad, kDemoToken);
        EXPECT_NE(sent.Status(), 200) << bad;
    }
    EXPECT_EQ(Venues("-33.0/-151.5")["data"].size(), 0u) << "south and west parse";
}

TEST_F(HuntRoutesTest, SettingsCarryEveryField) {
    Sent sent = Get("/hunt/settings", kDemoToken);
    ASSERT_EQ(sent.Status(), 200) << sent.body;
    const Json& data = sent.json["data"];
    for (const char* field : {"id", "key", "style", "instant_cards_enabled", "instant_radius_in_meters",
                              "instant_time_in_sec", "isLastCard", "venue_disable_time_in_sec"})
        EXPECT_TRUE(data.contains(field)) << field;
    EXPECT_EQ(data["instant_radius_in_meters"], 150);
    EXPECT_EQ(data["instant_time_in_sec"], 300);
    // A present-day time has 10 digits in seconds and 13 in milliseconds, so 11 or more rules out
    // seconds.
    EXPECT_GE(std::to_string(sent.json["timestamp"].get<int64_t>()).size(), 11u) << "milliseconds";
}

// The static map: the client's request as it sends it, the key checked, a picture
// of scale x size pixels whose streets stay put in the world when the centre moves.
TEST_F(HuntRoutesTest, TheStaticMapDrawsTheSameStreetsShiftedForAMovedCentre) {
    const std::string key = std::string("&key=") + kMapKey;
    Sent full = Map("center=48.137154,11.576124&zoom=15&scale=2&size=1280x1280" + key + "&style=feature:poi|visibility:off");
    ASSERT_EQ(full.httpStatus, 200) << full.body;
    auto picture = platform::ImageDecoder::Decode(full.body);
    ASSERT_TRUE(picture);
    // The size asked for is multiplied by the scale: 1280 * 2 = 2560 pixels on each side.
    EXPECT_EQ(picture->width, 2560);
    EXPECT_EQ(picture->height, 2560);

    const struct {
        std::string query;
        int status;
    } refusals[] = {
        {"center=48.1,11.5&zoom=15&scale=2&size=1280x1280&key=wrong", 403},
        {"center=48.1,11.5&zoom=15&scale=2&size=1280x1280", 403},
        {"center=48.1,11.5&zoom=22&scale=2&size=64x64" + key, 400},
        {"center=48.1,11.5&zoom=15&scale=3&size=64x64" + key, 400},
        {"center=48.1,11.5&zoom=15&scale=2&size=1281x64" + key, 400},
        {"center=48.1&zoom=15&scale=2&size=64x64" + key, 400},
        {"center=48.1,1e1&zoom=15&scale=2&size=64x64" + key, 400},
        {"center=95,11&zoom=15&scale=2&size=64x64" + key, 400},
    };
    // The first two lack the right key and get 403. The others carry it and break one rule each,
    // such as zoom 22, scale 3, a side of 1281 or a latitude of 95, and get 400.
    for (const auto& r : refusals) EXPECT_EQ(Map(r.query).httpStatus, r.status) << r.query;

    // 40 pixels east at zoom 15, scale 1.
    const double metresPerPixel = 156543.03392 / 32768;
    // Turns 40 pixels into degrees of longitude. The world is 2^15 = 32768 times finer at zoom 15,
    // which gives about 4.777 metres a pixel and 191 metres for the shift. Both the metres per
    // pixel and the metres per degree of longitude shrink by the cosine of the latitude, so it
    // cancels out and is not needed here.
    const double shift = 40 * metresPerPixel / backend::HuntRoutes::kMetresPerDegree;
    // Fetches and decodes one small map around the given longitude. Nine decimals keep the shift
    // from being lost in rounding, and the extra parameter shows that one the route does not know
    // is ignored.
    auto at = [&](double lng) {
        char centre[64];
        std::snprintf(centre, sizeof centre, "center=48.137154,%.9f", lng);
        Sent sent = Map(std::string(centre) + "&zoom=15&scale=1&size=200x200" + key + "&unknown=1");
        EXPECT_EQ(sent.httpStatus, 200);
        return platform::ImageDecoder::Decode(sent.body);
    };
    auto a = at(11.576124), b = at(11.576124 + shift);
    ASSERT_TRUE(a && b);
    int same = 0, compared = 0, differs = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; ++x) {
            // The second map is centred 40 pixels further east, so its column x shows what the
            // first has at x + 40. That is why x stops at 159: column 199 is the last of the first
            // map. Each pixel takes four bytes.
            const uint8_t* pa = &a->pixels[(static_cast<size_t>(y) * 200 + x + 40) * 4];
            const uint8_t* pb = &b->pixels[(static_cast<size_t>(y) * 200 + x) * 4];
            const uint8_t* pa0 = &a->pixels[(static_cast<size_t>(y) * 200 + x) * 4];
            ++compared;
            // A channel may be off by up to 8, so small differences in blending or rounding do not
            // count as another street.
            if (std::abs(pa[0] - pb[0]) <= 8 && std::abs(pa[1] - pb[1]) <= 8 && std::abs(pa[2] - pb[2]) <= 8) ++same;
            if (std::abs(pa0[0] - pb[0]) > 8 || std::abs(pa0[1] - pb[1]) > 8) ++differs;
        }
    EXPECT_GT(same, compared * 97 / 100) << "the same streets, 40 pixels over";
    // Of the 200 * 160 = 32000 pixels compared, more than 31040 must match when shifted, and more
    // than 640 must differ when not. Without the second check a blank or unmoving picture would
    // pass.
    EXPECT_GT(differs, compared / 50) << "and not the same picture in place";
}

// What a capture moves, read straight from the backend's state.
struct Taken {
    int64_t sleeves = 0, hardCovers = 0, cardsScore = 0, issued = 0;
    size_t hunted = 0;  // copies from the hunt
    // Compares every field, so one comparison with an expected value also shows that nothing else
    // in the set has moved.
    bool operator==(const Taken&) const = default;
};

class HuntCaptureTest : public HuntRoutesTest {
protected:
    // Takes all its values inside one WithState call, so they belong to the same moment. For an
    // unknown user all counts stay 0.
    Taken TakenBy(const std::string& userId, const std::string& venue) {
        Taken t;
        server_->WithState([&](backend::BackendState& state) {
            backend::UserAccount* user = state.FindUser(userId);
            if (!user) return;
            const Json& combo = user->record["combo"];
            t.sleeves = combo.value("b_cvrs", 0);
            t.hardCovers = combo.value("i_cvrs", 0);
            t.cardsScore = user->record["score"].value("cards", 0);
            // Looks the entry up with find, since indexing the map would create one and so change
            // the state that is being read.
            auto issued = state.huntIssued.find({userId, venue});
            t.issued = issued == state.huntIssued.end() ? 0 : issued->second;
            // The comparison adds 1 for a copy that came from the hunt and 0 for the others, so
            // the user's other cards do not count.
            for (const backend::CardCopy& copy : state.cards.CopiesOf(userId)) t.hunted += copy.source == "card_hunter";
        });
        return t;
    }
    Sent LockAt(const std::string& venue, const std::string& token = kDemoToken) {
        return Get("/hunt/lock/" + venue + "/card", token);
    }
    // The capture sends no body: venue and card both stand in the path, and the token tells whose
    // lock is meant.
    Sent CaptureAt(const std::string& venue, const std::string& card, const std::string& token = kDemoToken) {
        return Call("POST", "/hunt/capture/" + venue + "/card/" + card + "/capture", token);
    }
};

// A lock holds one card of the venue's pool for three minutes and answers it
// again while it lives; the capture spends one cover of the card's kind, makes
// one copy from the hunt, counts it at the venue and in the score, and a repeat
// changes nothing; a capture without a live lock or a cover changes nothing.
TEST_F(HuntCaptureTest, ACaptureTakesTheLockedCardForOneCoverOnce) {
    const std::vector<std::string> pool = {"cm00001", "cm00002", "cm00003", "cm00011"};
    Sent lock = LockAt("hv_fountain");
    ASSERT_EQ(lock.Status(), 200) << lock.body;
    const std::string card = lock.json["data"]["id"];
    EXPECT_NE(std::find(pool.begin(), pool.end(), card), pool.end()) << card;
    // Type 0 takes a sleeve and the other types a hard cover. The venue may give either, so the
    // test works out here which count the capture has to lower.
    const bool hard = lock.json["data"]["typ"] != 0;
    EXPECT_EQ(LockAt("hv_fountain").json["data"]["id"], card) << "a live lock answers its card again";

    const Taken before = TakenBy(kDemoUserId, "hv_fountain");
    // Picks a card that is sure not to be the locked one, whichever card the lock gave.
    EXPECT_EQ(CaptureAt("hv_fountain", card == "cm00001" ? "cm00002" : "cm00001").Status(), 400) << "another card";
    EXPECT_EQ(CaptureAt("hv_market", card).Status(), 400) << "another venue";
    EXPECT_EQ(TakenBy(kDemoUserId, "hv_fountain"), before);

    Sent captured = CaptureAt("hv_fountain", card);
    ASSERT_EQ(captured.Status(), 200) << captured.body;
    // The expected state is built from the one before the capture, with one cover less and the
    // score, the venue's count and the hunted copies each one higher.
    Taken after = before;
    (hard ? after.hardCovers : after.sleeves) -= 1;
    after.cardsScore += 1;
    after.issued += 1;
    after.hunted += 1;
    EXPECT_EQ(TakenBy(kDemoUserId, "hv_fountain"), after);
    EXPECT_EQ(CaptureAt("hv_fountain", card).Status(), 200) << "a repeat";
    EXPECT_EQ(TakenBy(kDemoUserId, "hv_fountain"), after) << "and it changed nothing";
    EXPECT_EQ(Reduce(hard ? Json{{"i_cvrs", 1}, {"b_cvrs", 0}} : Json{{"i_cvrs", 0}, {"b_cvrs", 1}}).Status(), 400)
            << "a taken card needs no more covers";

    // The second and last card of the fountain: its lock runs out unused.
    Sent second = LockAt("hv_fountain");
    ASSERT_EQ(second.Status(), 200) << second.body;
    // The lock's three minutes are over at exactly 180 seconds, so the capture is refused and the
    // counts stay as they were.
    now_ += 180;
    EXPECT_EQ(CaptureAt("hv_fountain", second.json["data"]["id"]).Status(), 400) << "the lock ran out";
    EXPECT_EQ(TakenBy(kDemoUserId, "hv_fountain"), after);

    // Without a cover of the kind nothing is taken.
    Sent third = LockAt("hv_fountain");
    // This lock is granted although two were given before, so a lock that ran out unused does not
    // count towards the venue's limit of two; just the captured card does.
    ASSERT_EQ(third.Status(), 200);
    // Empties both kinds behind the routes' back. The lock is live and the card is the right one,
    // so the refusal below comes from the missing cover.
    server_->WithState([&](backend::BackendState& state) {
        Json& combo = state.FindUser(kDemoUserId)->record["combo"];
        combo["b_cvrs"] = 0;
        combo["i_cvrs"] = 0;
    });
    EXPECT_EQ(CaptureAt("hv_fountain", third.json["data"]["id"]).Status(), 400);
    // Looks at the hunted copies alone, because the cover counts were just overwritten and no
    // longer match the earlier snapshot.
    EXPECT_EQ(TakenBy(kDemoUserId, "hv_fountain").hunted, after.hunted);

    // At the limit the venue locks nothing more; closed venues and unknown ones never.
    server_->WithState([](backend::BackendState& state) { state.huntIssued[{kDemoUserId, "hv_fountain"}] = 2; });
    // The clock has not moved since the third lock, which is therefore still live, yet the limit
    // refuses to answer it again.
    EXPECT_EQ(LockAt("hv_fountain").Status(), 400) << "two per user";
    EXPECT_EQ(LockAt("hv_nowhere").Status(), 400);
    now_ += 11 * 3600 + 1800;  // 23:30: the market hall has closed
    EXPECT_EQ(LockAt("hv_market").Status(), 400);
    EXPECT_EQ(LockAt("hv_fountain", "").Status(), 401);
}

// Twenty captures of one lock at once: one cover, one copy, one count.
TEST_F(HuntCaptureTest, TwentyCapturesAtOnceTakeOneCard) {
    Sent lock = LockAt("hv_fountain");
    ASSERT_EQ(lock.Status(), 200) << lock.body;
    const std::string card = lock.json["data"]["id"];
    const bool hard = lock.json["data"]["typ"] != 0;
    const Taken before = TakenBy(kDemoUserId, "hv_fountain");
    // The threads add to this count at the same time, so it has to be atomic.
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 20; ++t)
        threads.emplace_back([&] {
            if (CaptureAt("hv_fountain", card).Status() == 200) ++answered;
        });
    // The threads use the test's local variables by reference, so all must end before the results
    // are read and before those variables go away.
    for (std::thread& t : threads) t.join();
    // A repeat is answered with 200 like the first capture, so this number cannot tell how many
    // cards were taken. The comparison with the expected state does that.
    EXPECT_EQ(answered.load(), 20) << "every repeat gets the same answer";
    Taken after = before;
    (hard ? after.hardCovers : after.sleeves) -= 1;
    after.cardsScore += 1;
    after.issued += 1;
    after.hunted += 1;
    EXPECT_EQ(TakenBy(kDemoUserId, "hv_fountain"), after);
    EXPECT_TRUE(CopiesInTwoPlaces().empty());
}

// One to three instant venues a few dozen metres around the user, ending 15
// minutes on; the same set until then, wherever asked from; only their user
// may lock them.
TEST_F(HuntCaptureTest, InstantVenuesStandAroundTheUserForFifteenMinutes) {
    Sent first = Get("/hunt/instantvenues/48.137154/11.576124", kDemoToken);
    ASSERT_EQ(first.Status(), 200) << first.body;
    // Refers into the first reply, which lives to the end of the test, so the later replies can be
    // compared with it.
    const Json& list = first.json["data"];
    ASSERT_GE(list.size(), 1u);
    ASSERT_LE(list.size(), 3u);
    for (const Json& venue : list) {
        const double north = (venue["geometry"]["coordinates"][0].get<double>() - 48.137154) * 111320;
        const double east = (venue["geometry"]["coordinates"][1].get<double>() - 11.576124) * 111320 *
                            std::cos(48.137154 * M_PI / 180);
        EXPECT_LE(std::hypot(north, east), 61) << venue.dump();
        // The end is 900 seconds, or 15 minutes, after the start, given in milliseconds.
        EXPECT_EQ(venue["evengt_end_time"], (kStart + 900) * 1000);
        EXPECT_EQ(venue["radius"], 150) << "the instant radius of the settings";
        EXPECT_EQ(venue["limit_per_user"], 1);
    }
    // Ten of the fifteen minutes have passed, and the position asked from is kilometres away, but
    // the same list must come back, including its coordinates.
    now_ += 600;
    EXPECT_EQ(Get("/hunt/instantvenues/48.2/11.6", kDemoToken).json["data"], list) << "one set until it ends";
    for (const char* bad : {"1e1/11", "91/11", "48/"})
        EXPECT_NE(Get(std::string("/hunt/instantvenues/") + bad, kDemoToken).Status(), 200) << bad;

    const std::string id = list[0]["id"];
    // Asked before the owner's own lock, so the refusal cannot come from the venue being used up.
    EXPECT_EQ(LockAt(id, kGuestToken).Status(), 400) << "another user's instant venue";
    Sent lock = LockAt(id);
    ASSERT_EQ(lock.Status(), 200) << lock.body;
    ASSERT_EQ(CaptureAt(id, lock.json["data"]["id"]).Status(), 200);
    EXPECT_EQ(LockAt(id).Status(), 400) << "one card per instant venue";

    // With the 600 seconds from before this makes 900, the very moment the set ends, and a new one
    // is handed out from then on.
    now_ += 300;
    Json next = Get("/hunt/instantvenues/48.137154/11.576124", kDemoToken).json["data"];
    ASSERT_GE(next.size(), 1u);
    EXPECT_NE(next[0]["id"], id) << "a new set once the last one ended";
    EXPECT_EQ(LockAt(id).Status(), 400) << "an ended instant venue";
}

}  // namespace
}  // namespace backendtest
