/*
 * Drives the location, compass, gyroscope and camera services through their sandboxes, along with
 * the GPX and motion JPEG readers that work on recorded input. A test sets the state of a device
 * through sb, moves time on with the harness, and reads the outcome through Services, as the app
 * would. DesktopDevice is installed on the harness engine and turns key presses into movement, so
 * those tests need frames to run between an injected key and its effect. Sandbox logs are used to
 * count calls, including ones that were refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FixtureFiles.h"
#include "engine/physics/Transform.h"
#include "engine/ui/Input.h"
#include "platform/image/ImageDecoder.h"
#include "platform/image/MjpegStream.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/GpxTrack.h"
#include "platform/services/Services.h"
#include "support/Harness.h"

namespace {

using platform::LocationServiceStatus;
using platform::Services;

// The harness is declared first, so it is set up before the sandbox reference is fetched and is
// still there while a test uses it.
class DeviceSensorsTest : public ::testing::Test {
protected:
    test::Harness h;
    platform::Sandboxes& sb = Services::Sandbox();
};

TEST_F(DeviceSensorsTest, LocationRunsAfterItsDelayAndARefusalFails) {
    sb.location.SetFix(48.1, 11.5);
    sb.location.SetInitializationDelay(3);
    EXPECT_EQ(Services::Location().Status(), LocationServiceStatus::Stopped);
    Services::Location().Start(1, 0.1f);
    // The log holds arguments as text with six decimals, so 0.1f is compared as "0.100000".
    EXPECT_EQ(sb.location.Log().Last("Start").args, (std::vector<std::string>{"1.000000", "0.100000"}));
    // 2.9 s is just short of the 3 s delay, and the 0.2 s step further down passes it at 3.1 s.
    h.Step(2.9);
    EXPECT_EQ(Services::Location().Status(), LocationServiceStatus::Initializing);
    EXPECT_EQ(Services::Location().LastData().latitude, 0);  // no fix while starting
    h.Step(0.2);
    EXPECT_EQ(Services::Location().Status(), LocationServiceStatus::Running);
    EXPECT_NEAR(Services::Location().LastData().latitude, 48.1, 1e-9);
    // Larger than any time counted from the start of the run could be, so the stamp has to be on
    // an absolute clock.
    EXPECT_GT(Services::Location().LastData().timestamp, 1.6e9);

    Services::Location().Stop();
    EXPECT_EQ(Services::Location().Status(), LocationServiceStatus::Stopped);
    sb.location.SetEnabledByUser(false);
    Services::Location().Start(1, 0.1f);
    // A refusal by the user shows at once, with no step in between. The Failed outcome set below
    // only shows after the initialization delay has passed.
    EXPECT_EQ(Services::Location().Status(), LocationServiceStatus::Failed);
    sb.location.SetEnabledByUser(true);
    sb.location.SetOutcome(LocationServiceStatus::Failed);
    Services::Location().Start(1, 0.1f);
    h.Step(3.1);
    EXPECT_EQ(Services::Location().Status(), LocationServiceStatus::Failed);
    // The start that the user setting refused is logged too, which makes three.
    EXPECT_EQ(sb.location.Log().Count("Start"), 3u);
}

// Walking speed is 1.4 m/s, so ten seconds of W cover 14 m. The compass points north at first,
// which means the latitude grows and the longitude stays.
TEST_F(DeviceSensorsTest, TheDesktopWalksAtWalkingPaceWhereTheCompassPoints) {
    std::string error;
    platform::DesktopDevice::Options options;
    options.latitude = 48.0;
    options.longitude = 11.0;
    ASSERT_TRUE(platform::DesktopDevice::Install(h.Engine(), options, error)) << error;
    Services::Location().Start(1, 0.1f);
    Services::DeviceCompass().SetEnabled(true);
    // Gives the location service time to get from Initializing to Running before any walking is
    // measured.
    h.Step(1.5);
    ASSERT_EQ(Services::Location().Status(), LocationServiceStatus::Running);

    engine::Input::InjectKey(engine::KeyCode::W, true);
    h.Step(10);
    engine::Input::InjectKey(engine::KeyCode::W, false);
    // One more frame lets the release of W take effect, so the fix read next is where the walk
    // really ended.
    h.Frame();
    platform::LocationInfo fix = Services::Location().LastData();
    EXPECT_NEAR(platform::LocationSandbox::DistanceMetres(48, 11, fix.latitude, fix.longitude), 14, 0.15);
    EXPECT_NEAR(fix.longitude, 11, 1e-9);
    EXPECT_GT(fix.latitude, 48);

    // E turns the compass clockwise; then W walks east.
    engine::Input::InjectKey(engine::KeyCode::E, true);
    h.Step(1);
    engine::Input::InjectKey(engine::KeyCode::E, false);
    h.Frame();
    EXPECT_NEAR(Services::DeviceCompass().MagneticHeading(), 90, 1.6);
    // One second of turning ends only near 90°. Setting the heading exactly keeps that remainder
    // out of the walk east.
    sb.compass.SetHeading(90);
    engine::Input::InjectKey(engine::KeyCode::W, true);
    engine::Input::InjectKey(engine::KeyCode::LeftShift, true);
    h.Step(1);
    platform::LocationInfo east = Services::Location().LastData();
    // With shift held the pace is seven times as fast: 1.4 * 7 = 9.8 m in one second. The distance
    // is measured from the end of the first walk.
    EXPECT_NEAR(platform::LocationSandbox::DistanceMetres(fix.latitude, fix.longitude, east.latitude, east.longitude),
                1.4 * 7, 0.2);
    EXPECT_GT(east.longitude, fix.longitude);
    EXPECT_NE(platform::DesktopDevice::Status().find("heading 90°"), std::string::npos);
}

TEST_F(DeviceSensorsTest, AGyroscopeOrientationTurnsIntoThatCameraPose) {
    using engine::Quaternion;
    Services::Gyro().SetEnabled(true);
    // The yaws cover a plain angle, no turn at all, and one beyond a half turn, which can come
    // back as a negative angle.
    for (float yaw : {37.0f, 0.0f, 200.0f}) {
        sb.gyroscope.SetCameraPose(Quaternion::Euler(0, yaw, 0));
        // The capture view's conversion: the attitude with z and w negated, under a parent turned 90° about x.
        Quaternion pose = Quaternion::Euler(90, 0, 0) * platform::GyroAttitude::ToCameraLocal(Services::Gyro().Attitude());
        engine::Vector3 e = pose.EulerAngles();
        // DeltaAngle compares around the circle, so -160 matches 200 and 359.995 matches 0. A
        // plain difference would fail on both.
        EXPECT_NEAR(engine::DeltaAngle(e.y, yaw), 0, 1e-2) << yaw;
        EXPECT_NEAR(engine::DeltaAngle(e.x, 0), 0, 1e-2);
        EXPECT_NEAR(engine::DeltaAngle(e.z, 0), 0, 1e-2);
    }
    sb.gyroscope.SetYawPitch(37, 15);
    engine::Vector3 e = platform::GyroAttitude::ToCameraPose(Services::Gyro().Attitude()).EulerAngles();
    // Pitch comes back as the turn about x and yaw as the turn about y, the reverse of the
    // argument order in SetYawPitch(37, 15).
    EXPECT_NEAR(e.x, 15, 1e-2);
    EXPECT_NEAR(e.y, 37, 1e-2);
    // Without a gyroscope the attitude is all zero but w.
    sb.gyroscope.SetSupported(false);
    EXPECT_EQ(Services::Gyro().Attitude(), (Quaternion{0, 0, 0, 1}));
    Services::Gyro().SetUpdateInterval(0.01f);
    Services::Gyro().SetCompensateSensors(false);
    // The call is logged even though the device now reports no gyroscope.
    EXPECT_EQ(sb.gyroscope.Log().Count("SetCompensateSensors"), 1u);
    EXPECT_FALSE(Services::Gyro().CompensateSensors());
}

// Wraps track points in the smallest valid GPX document. The points go in unescaped, so a test can
// put faulty markup or values there.
std::string Gpx(const std::string& points) {
    return "<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>" + points +
           "</trkseg></trk></gpx>";
}

// Times count in seconds from the first point. 10:00:10.5Z becomes 10.5, and 12:00:20+02:00 is
// 10:00:20Z and becomes 20.
TEST_F(DeviceSensorsTest, GpxTracksReadTheirPointsAndTimesOrSayWhatIsWrong) {
    std::string error;
    auto good = platform::GpxTrack::Parse(
        Gpx("<trkpt lat=\"48.0\" lon=\"11.0\"><ele>500</ele><time>2024-05-01T10:00:00Z</time></trkpt>"
            "<trkpt lat=\"48.0\" lon=\"11.001\"><time>2024-05-01T10:00:10.5Z</time></trkpt>"
            "<trkpt lat=\"48.001\" lon=\"11.001\"><time>2024-05-01T12:00:20+02:00</time></trkpt>"),
        error);
    ASSERT_TRUE(good) << error;
    ASSERT_EQ(good->Points().size(), 3u);
    EXPECT_DOUBLE_EQ(good->Points()[1].time, 10.5);
    EXPECT_DOUBLE_EQ(good->Duration(), 20);
    // 5.25 is half of the first leg's 10.5 seconds, so the position lies halfway between 11.0 and
    // 11.001.
    EXPECT_NEAR(good->At(5.25).longitude, 11.0005, 1e-9);
    EXPECT_NEAR(good->CourseAt(5), 90, 0.1);  // east
    EXPECT_NEAR(good->CourseAt(15), 0, 0.1);  // then north
    // A time past the end stays at the last point.
    EXPECT_DOUBLE_EQ(good->At(99).latitude, 48.001);

    // The second field is only a part of the expected message, so the wording around it may
    // change.
    struct Bad {
        std::string text, says;
    } cases[] = {
        {Gpx("<trkpt lat=\"48\" lon=\"11\"></trkpt>"), "point 1 has no time"},
        {Gpx("<trkpt lat=\"48\" lon=\"11\"><time>2024-05-01T10:00:00Z</time></trkpt>"
             "<trkpt lat=\"4x8.1\" lon=\"11\"><time>2024-05-01T10:00:01Z</time></trkpt>"),
         "point 2: the latitude \"4x8.1\" is not a number"},
        {Gpx("<trkpt lat=\"48\" lon=\"190\"><time>2024-05-01T10:00:00Z</time></trkpt>"), "longitude \"190\""},
        {Gpx("<trkpt lat=\"48\" lon=\"11\"><time>yesterday</time></trkpt>"), "\"yesterday\" is not an ISO 8601 time"},
        {Gpx(""), "no track or route points"},
        {"<kml/>", "not a GPX file"},
        {"<gpx", "not well-formed"},
        {std::string(platform::GpxTrack::kMaxFileBytes + 1, ' '), "larger than 16 MB"},
    };
    for (const Bad& c : cases) {
        EXPECT_FALSE(platform::GpxTrack::Parse(c.text, error));
        // The error string is shared by the cases. Each one expects different words, so a message
        // left over from the case before would not pass.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(DeviceSensorsTest, AMotionJpegFileSplitsIntoItsPictures) {
    const std::string jpeg = fixtures::Bytes("red_16x8.jpg");
    ASSERT_FALSE(jpeg.empty());
    // Two pictures with bytes between them, and a third cut off.
    const std::string file = jpeg + "\r\n--frame\r\n" + jpeg + jpeg.substr(0, jpeg.size() / 2);
    auto frames = platform::MjpegStream::SplitFrames(file);
    ASSERT_EQ(frames.size(), 2u);
    for (std::string_view f : frames) {
        // An equal size shows that the bytes between the pictures were given to neither of them.
        EXPECT_EQ(f.size(), jpeg.size());
        auto picture = platform::ImageDecoder::Decode(f);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 16);
        EXPECT_EQ(picture->height, 8);
    }
    EXPECT_TRUE(platform::MjpegStream::SplitFrames("not a video").empty());
}

TEST_F(DeviceSensorsTest, ACameraFeedIsRefilledInPlaceWhilePlaying) {
    platform::CameraService& cams = Services::Cameras();
    ASSERT_EQ(cams.Devices().size(), 1u);
    EXPECT_FALSE(cams.Devices()[0].isFrontFacing);
    EXPECT_TRUE(cams.HasAuthorization());
    sb.android.SetGranted("android.permission.CAMERA", false);
    EXPECT_FALSE(cams.HasAuthorization());
    // The permission is still withdrawn when the next Open succeeds, so it is the unknown name
    // that makes this one return null.
    EXPECT_EQ(cams.Open("Front", 1280, 720, 30), nullptr);

    auto feed = cams.Open(cams.Devices()[0].name, 1280, 720, 30);
    ASSERT_TRUE(feed);
    auto texture = feed->Texture();
    engine::Texture frame;
    frame.width = 4;
    frame.height = 2;
    // Four bytes for each of the 4 x 2 pixels, 32 in all, each set to 200.
    frame.pixels.assign(4 * 2 * 4, 200);
    sb.camera.PushFrame(frame);
    // The frame pushed before Play is not taken over, so the feed keeps its starting width of 16.
    EXPECT_EQ(feed->Width(), 16);  // not playing yet
    feed->Play();
    // Taken after Play and before the push, so a changed stamp can be put down to the new frame.
    uint64_t stamp = texture->stamp.Value();
    sb.camera.PushFrame(frame);
    // The texture object stays the same while its size and pixels change. Whoever holds the
    // pointer sees new pictures without fetching it again, and can tell from the stamp that there
    // is one.
    EXPECT_EQ(feed->Texture(), texture);
    EXPECT_EQ(feed->Width(), 4);
    EXPECT_EQ(texture->pixels[0], 200);
    EXPECT_NE(texture->stamp.Value(), stamp);
    sb.camera.SetVerticallyMirrored(true);
    sb.camera.SetRotationAngle(90);
    EXPECT_TRUE(feed->VideoVerticallyMirrored());
    EXPECT_EQ(feed->VideoRotationAngle(), 90);
    feed->Stop();
    EXPECT_FALSE(feed->IsPlaying());
    // The refused Open is logged as well as the successful one.
    EXPECT_EQ(sb.camera.Log().Count("Open"), 2u);
}

TEST_F(DeviceSensorsTest, TheDesktopCameraShowsAPatternAndRefusesBadFiles) {
    std::string error;
    platform::DesktopDevice::Options bad;
    // The name of a real fixture with a suffix added, so the folder exists and only the file is
    // missing.
    bad.cameraMjpeg = fixtures::Path("red_16x8.jpg") + ".missing";
    EXPECT_FALSE(platform::DesktopDevice::Install(h.Engine(), bad, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;

    ASSERT_TRUE(platform::DesktopDevice::Install(h.Engine(), {}, error)) << error;
    auto feed = Services::Cameras().Open("Desktop camera", 1280, 720, 30);
    feed->Play();
    h.Step(0.2);
    // The desktop camera delivers its own size of 640 x 360, although 1280 x 720 was asked for.
    EXPECT_EQ(feed->Width(), 640);
    EXPECT_EQ(feed->Height(), 360);
    EXPECT_NEAR(Services::Location().LastData().latitude, platform::DesktopDevice::kHuntCentreLatitude, 1e-9);
}

}  // namespace
