// The hunt map's arithmetic and its camera, on their own: the static map's
// address, the projection, the orbit's limits, the flight, the follow, the day.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Material.h"
#include "engine/physics/Transform.h"
#include "hunt/DayNightCycle.h"
#include "hunt/GeoDistance.h"
#include "hunt/Maps.h"
#include "hunt/TouchOrbit.h"
#include "support/Harness.h"

namespace {

using CardHunter::Maps;
using engine::Object;
using engine::Transform;
using engine::Vector3;

// GoogleTest builds a new fixture for every test, so h is up before a body creates its first
// Object and outlives the body's locals.
class HuntPartsTest : public ::testing::Test {
protected:
    test::Harness h;
};

TEST_F(HuntPartsTest, TheStaticMapAddressIsExact) {
    // The pipe in the style goes out as it is, not percent-encoded, and the base brings its own
    // question mark. Coordinates need eight significant digits here: a default stream's six would
    // shorten 48.137154 to 48.1372. With an empty style, as in the second call, the separator
    // after the key still stands at the end.
    EXPECT_EQ(Maps::MapRequestUrl("http://maps.local/staticmap?", 48.137154f, 11.576124f, 15, "K39", "style=a|b"),
              "http://maps.local/staticmap?center=48.137154,11.576124&zoom=15&scale=2&size=1280x1280&key=K39&style=a|b");
    // Tiny and negative numbers stay plain decimals with a dot.
    EXPECT_EQ(Maps::MapRequestUrl("u?", -33.5f, 0.0001f, 15, "k", ""),
              "u?center=-33.5,0.0001&zoom=15&scale=2&size=1280x1280&key=k&");
}

// One unit is 1910.925 m on both axes; south of the equator no unit is added.
TEST_F(HuntPartsTest, TheProjectionPlacesPointsAroundTheCentre) {
    // The rows give offsets from the centre, x for longitude and y for latitude, positive to the
    // north and east. Longitude isn't narrowed by the cosine of the latitude: 0.02 degrees at 48
    // north gives 1.1651, twice the 0.5826 that 0.01 degrees of latitude gives.
    Maps* map = Object::Create("Map")->AddComponent<Maps>();
    const struct {
        float centreLat, centreLng, lat, lng, x, y;
    } cases[] = {
        {48.0f, 11.0f, 48.01f, 11.0f, 0, 0.5826f},
        {48.0f, 11.0f, 48.0f, 11.02f, 1.1651f, 0},
        {-33.0f, 151.0f, -33.0f, 151.0f, 0, 0},
        {-33.0f, 151.0f, -33.01f, 151.0f, 0, -0.5826f},
        {-33.0f, 151.0f, -32.99f, 151.0f, 0, 0.5826f},
    };
    // One component serves all rows, so both centre fields are set again before each projection.
    for (const auto& c : cases) {
        map->lat = c.centreLat;
        map->lng = c.centreLng;
        const engine::Vector2 p = map->GetPixelPostionFromLatLng(c.lat, c.lng);
        EXPECT_NEAR(p.x, c.x, 2e-3) << c.lat << "," << c.lng;
        EXPECT_NEAR(p.y, c.y, 2e-3) << c.lat << "," << c.lng;
    }
}

TEST_F(HuntPartsTest, TheOrbitLimitsPitchAndDistance) {
    const struct {
        float in, out;
    } pitches[] = {{100, 80}, {80, 80}, {-30, -20}, {10, 10}, {-400, -20}, {370, 10}};
    // The angle is brought within one turn before it is limited: 370 becomes 10 and passes, where
    // a plain clamp would give 80. -400 becomes -40 and then stops at -20.
    for (const auto& p : pitches) EXPECT_FLOAT_EQ(TouchOrbit::ClampAngle(p.in, -20, 80), p.out) << p.in;
    const struct {
        float in, out;
    } distances[] = {{1, 5}, {5, 5}, {50, 50}, {100, 100}, {250, 100}};
    for (const auto& d : distances) EXPECT_FLOAT_EQ(TouchOrbit::ZoomLimit(d.in, 5, 100), d.out) << d.in;
}

// A camera with an orbit that targets a player, built inside a test body because creating objects
// needs the harness running. The pointers are borrowed from the created objects; nothing here
// frees them.
struct OrbitWorld {
    OrbitWorld() {
        Object* cam = Object::Create("Camera");
        camT = Transform::Ensure(cam);
        camT->localPosition = {0, 10, -10};
        orbit = cam->AddComponent<TouchOrbit>();
        Object* p = Object::Create("Player");
        player = Transform::Ensure(p);
        orbit->target = engine::Ref<Transform>(player);
    }
    Transform* camT = nullptr;
    Transform* player = nullptr;
    TouchOrbit* orbit = nullptr;
};

// The flight stops 40 units out, runs its action once and puts the camera back;
// a venue that goes on the way ends it without the action.
TEST_F(HuntPartsTest, AFlightEndsFortyUnitsOutAndRunsItsActionOnce) {
    OrbitWorld w;
    Object* venue = Object::Create("Venue");
    Transform::Ensure(venue)->localPosition = {0, 0, 300};
    int arrived = 0;
    // Taken before the flight starts, since the flight moves this same transform.
    const Vector3 before = w.camT->Position();
    w.orbit->ShowVenuetarget(venue, [&] { ++arrived; });
    // showvenue going false marks the end of the flight. The checks below read what it left
    // behind, so a flight that never ends has to stop the test here.
    ASSERT_TRUE(h.RunUntil([&] { return !w.orbit->showvenue; }, 30));
    EXPECT_EQ(arrived, 1);
    EXPECT_LE(w.orbit->venuedistance, TouchOrbit::kArrivalDistance);
    // The last measured distance has to lie above 30 and at most 40, which leaves ten units for
    // the final step of the movement.
    EXPECT_GT(w.orbit->venuedistance, TouchOrbit::kArrivalDistance - 10) << "stopped near 40, not at the venue";
    EXPECT_LT(Vector3::Distance(w.camT->Position(), before), 1.0f) << "the camera is back where it was";
    // One more step after the end would expose an action that runs again on later updates.
    h.Step(1);
    EXPECT_EQ(arrived, 1);

    Object* gone = Object::Create("Gone");
    // Far enough that the flight is still under way after 0.2, when the venue is destroyed. The
    // counter is shared with the first flight, so it has to stay at 1.
    Transform::Ensure(gone)->localPosition = {0, 0, 900};
    w.orbit->ShowVenuetarget(gone, [&] { ++arrived; });
    h.Step(0.2);
    engine::Destroy(gone);
    ASSERT_TRUE(h.RunUntil([&] { return !w.orbit->showvenue; }, 2));
    EXPECT_EQ(arrived, 1);
}

TEST_F(HuntPartsTest, TheOrbitSettlesAtItsDistanceBehindTheTarget) {
    OrbitWorld w;
    w.orbit->x = 0;
    w.orbit->y = 30;
    // Written straight to the field, beyond the limit of 100. The orbit itself limits the value
    // while stepping and stores it back, which is why the field reads 100 afterwards. A pitch of
    // 30 at that distance puts the camera about 50 above the player.
    w.orbit->distance = 250;
    h.Step(4);
    EXPECT_FLOAT_EQ(w.orbit->distance, 100);
    EXPECT_NEAR(Vector3::Distance(w.camT->Position(), w.player->Position()), 100, 1);
    EXPECT_GT(w.camT->Position().y, 0) << "pitched down at the player";
}

TEST_F(HuntPartsTest, TheDayFollowsItsCurvesAndWraps) {
    Object* o = Object::Create("Sun");
    auto* light = o->AddComponent<engine::Light>();
    auto* cycle = o->AddComponent<DayNightCycle>();
    cycle->directionLight = engine::Ref<engine::Light>(light);
    // Advance writes the exposure into this material, so it is set before the first call.
    cycle->skybox = std::make_shared<engine::Material>();
    cycle->lightCruve = engine::AnimationCurve::Linear(0, 0, 24, 1);
    cycle->skyboxCurve = engine::AnimationCurve::Linear(0, 0, 24, 2);
    cycle->nightFogColor = {0, 0, 0.2f, 1};
    cycle->dayFogColor = {1, 1, 1, 1};
    cycle->currentTime = 6;
    // Advancing by 0 applies the curves without moving the clock. At 6 the light reads 6/24 = 0.25
    // and the sky 6/24 * 2 = 0.5. The sky value also blends the fog from night to day: blue is 0.2
    // + 0.5 * (1 - 0.2) = 0.6.
    cycle->Advance(0);
    EXPECT_NEAR(light->intensity, 0.25f, 1e-4);
    EXPECT_NEAR(cycle->skybox->GetFloat("_Exposure"), 0.5f, 1e-4);
    const engine::Color fog = engine::RenderSettings::Current().fogColor;
    EXPECT_NEAR(fog.r, 0.5f, 1e-4);
    EXPECT_NEAR(fog.b, 0.6f, 1e-4);
    cycle->currentTime = 18;  // the curve at 1.5: the blend stays at day
    cycle->Advance(0);
    EXPECT_NEAR(engine::RenderSettings::Current().fogColor.r, 1.0f, 1e-4);
    cycle->currentTime = 23 + 59 / 60.0f;
    // The time passed is in seconds while currentTime counts hours. The sum is about 24.017, and
    // the wrap drops the excess: the result is exactly 0, not 0.017.
    cycle->Advance(120);
    EXPECT_FLOAT_EQ(cycle->currentTime, 0) << "23:59 and two minutes wraps to 0";
}

TEST_F(HuntPartsTest, GeoDistanceOfOnePointIsZero) {
    // Longitude comes before latitude here, the reverse of the map's projection call. The same
    // point has to give exactly 0, with no rounding remainder.
    EXPECT_EQ(GeoDistance::DistanceKm(11.576124, 48.137154, 11.576124, 48.137154), 0);
    // One degree of latitude on a sphere of radius 6371 km is 111.19 km. With the arguments
    // swapped it would be a degree of longitude at 11 north, about 109 km, and fail.
    EXPECT_NEAR(GeoDistance::DistanceKm(11.0, 48.0, 11.0, 49.0), 111.19, 0.05);
    // A great circle to a point on the same northern parallel sets out slightly north of east,
    // about 89.96 degrees here, hence the tolerance.
    EXPECT_NEAR(GeoDistance::BearingDegrees(11.0, 48.0, 11.1, 48.0), 90, 0.1);
}

}  // namespace
