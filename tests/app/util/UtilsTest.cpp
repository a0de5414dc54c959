/*
 * Checks the helpers the app shares for distances, text, time, files, sprites, routines, JSON
 * records and blocking fetches. Plain functions are mostly run over small tables of inputs and
 * expected results. Tests that need engine frames or a data folder use a fixture that owns a
 * test::Harness, and the fetch tests add a LoopbackServer so that their requests stay on this
 * machine. The time test changes the TZ variable of the whole process and unsets it at its end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "app/root/GameManager.h"
#include "app/util/Extension.h"
#include "app/util/Extensions.h"
#include "app/util/SpriteReturn.h"
#include "platform/image/PngWriter.h"
#include "app/util/HelperMethods.h"
#include "model/TimeCalculation.h"
#include "app/util/Utils.h"
#include "app/screens/VeltraUtility.h"
#include "engine/Texture.h"
#include "platform/Files.h"
#include "platform/Worker.h"
#include "support/LoopbackServer.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

TEST(UtilsTest, GreatCircleDistances) {
    EXPECT_FLOAT_EQ(Utils::getDistanceFromLatLonInKm(48.1f, 11.5f, 48.1f, 11.5f), 0.0f);
    // One degree along the equator is 6371 * pi / 180, about 111.19 km, for a mean earth radius of
    // 6371 km.
    EXPECT_NEAR(Utils::getDistanceFromLatLonInKm(0, 0, 0, 1), 111.19f, 0.01f);
    EXPECT_NEAR(Utils::getDistanceFromLatLonInMetres(0, 0, 0, 1), 111195.0f, 10.0f);
    // Munich to Berlin, about 504 km.
    EXPECT_NEAR(Utils::getDistanceFromLatLonInKm(48.1374f, 11.5755f, 52.5200f, 13.4050f), 504.0f, 2.0f);
}

TEST(UtilsTest, SpawnPointsLieOnTheCircle) {
    engine::Vector3 center{10, 20, 5};
    for (int i = 0; i < 50; ++i) {
        engine::Vector3 p = Utils::getpoints(3.0f, center);
        // The radius is measured in x and y only, and z must come through from the center
        // unchanged. The tolerance absorbs float rounding.
        EXPECT_NEAR(engine::Vector2::Distance(p.XY(), center.XY()), 3.0f, 1e-4f);
        EXPECT_FLOAT_EQ(p.z, 5);
    }
}

// A reference that does not read as a decimal number loses its marker and keeps the rest as text.
// For the wrapped code, 65601 - 65536 = 65, which is A. Code 233 comes out as two UTF-8 bytes, not
// one.
TEST(UtilsTest, DecodeHtmlChars) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"A&#66;C", "ABC"},
        {"A&#x42;C", "Ax42;C"},              // hexadecimal does not read; the marker still goes
        {"no refs", "no refs"},
        {"&#233;t&#233;", "\xC3\xA9t\xC3\xA9"},
        {"tail&#", "tail"},
        {"&#65601;", "A"},                   // codes wrap at 65536
        {"&# 66 ;", "B"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringExtensions::DecodeHtmlChars(c.in), c.out) << c.in;
}

TEST(UtilsTest, StringHelpers) {
    EXPECT_EQ(StringExtensions::ToCamelCase("PlayerName"), "playerName");
    EXPECT_EQ(StringExtensions::ToCamelCase(""), "");
    // The first letter is lowered as a whole UTF-8 character, C3 89 to C3 A9. The literals are
    // split because c is a hexadecimal digit and would otherwise be read as part of the escape
    // before it.
    EXPECT_EQ(StringExtensions::ToCamelCase("\xC3\x89" "cole"), "\xC3\xA9" "cole");
    EXPECT_TRUE(StringExtensions::Contains("Hello World", "world", StringComparison::OrdinalIgnoreCase));
    EXPECT_FALSE(StringExtensions::Contains("Hello World", "world", StringComparison::Ordinal));
    std::vector<std::pair<std::string, int>> table{{"b", 2}, {"a", 1}};
    // Only the values are joined, in table order and not sorted by key.
    EXPECT_EQ(StringExtensions::ToDelimString(table, ","), "2,1");
    // Counts 0 and 1 append 's, with a capital S when the flag is true. A count of 2 leaves the
    // text alone even with the flag set.
    EXPECT_EQ(Utils::UpdateTextWithcout(0, "Card", false), "Card's");
    EXPECT_EQ(Utils::UpdateTextWithcout(1, "CARD", true), "CARD'S");
    EXPECT_EQ(Utils::UpdateTextWithcout(2, "Cards", true), "Cards");
    // The match ignores case and finds the word inside a longer text.
    EXPECT_TRUE(Utils::CheckBadWords("what the SHIT"));
    EXPECT_FALSE(Utils::CheckBadWords("Great goal"));
}

TEST(UtilsTest, SequenceHelpers) {
    std::vector<int> v{4, 5, 6};
    EXPECT_EQ(ListExtensions::First(v), 4);
    EXPECT_EQ(ListExtensions::Last(v), 6);
    // The pick may differ from run to run, so only its range can be checked.
    int r = ListExtensions::Random(v);
    EXPECT_TRUE(r >= 4 && r <= 6);
    std::vector<int> empty;
    EXPECT_THROW(ListExtensions::First(empty), std::out_of_range);
    std::array<int, 2> a{7, 8};
    EXPECT_EQ(ArrayExtensions::Last(a), 8);
}

TEST(UtilsTest, TimeConversions) {
    // The C library reads TZ again on tzset, so each change of the variable needs that call before
    // any local time is computed.
    setenv("TZ", "UTC", 1);
    tzset();
    // FromUnixTime takes milliseconds, so the 123 beyond the whole seconds lands in the last
    // field. UnixTimeStampToDateTime below takes seconds.
    DateTime d = TimeCalculation::FromUnixTime(1700000000123LL);
    EXPECT_EQ(d, (DateTime{2023, 11, 14, 22, 13, 20, 123}));
    EXPECT_EQ(Utils::UnixTimeStampToDateTime(0), (DateTime{1970, 1, 1, 0, 0, 0, 0}));
    EXPECT_NEAR(static_cast<double>(TimeCalculation::LocalTimeStamp()), static_cast<double>(std::time(nullptr)), 1.0);
    TimeCalculation::GameStartLocalTimeStamp = TimeCalculation::LocalTimeStamp();
    TimeCalculation::SetServerTimeStamp(100000);
    // With the game start set to the present, the expected value is 100000 - 36000 = 64000. The
    // tolerance covers the clock ticking over between the calls.
    EXPECT_NEAR(static_cast<double>(TimeCalculation::ServerTimeStamp()), 100000.0 - 36000.0, 1.0);
    // Central European time: one hour ahead now and in 1970, so no shift.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // The tolerance is one hour plus one second, so the check also holds while summer time is in
    // force.
    EXPECT_NEAR(static_cast<double>(TimeCalculation::LocalTimeStamp()), static_cast<double>(std::time(nullptr)), 3601.0);
    DateTime berlin = Utils::UnixTimeStampToDateTime(0);
    EXPECT_EQ(berlin.hour, 1);
    // The variable belongs to the whole process: left in place, later tests would run in Berlin
    // time.
    unsetenv("TZ");
    tzset();
}

class UtilsFilesTest : public ::testing::Test {
protected:
    test::Harness h;
};

TEST_F(UtilsFilesTest, DeleteDirectoryRemovesLinksButNotTheirTargets) {
    std::string outside = h.DataDir() + "/outside";
    fs::create_directories(outside);
    std::ofstream(outside + "/keep.txt") << "keep";
    std::string dir = h.DataDir() + "/doomed";
    Utils::CreateDirectory(dir + "/sub");
    std::ofstream(dir + "/a.txt") << "a";
    std::ofstream(dir + "/sub/b.txt") << "b";
    // A read-only file inside the folder must not stop the deletion.
    fs::permissions(dir + "/sub/b.txt", fs::perms::owner_read);
    // Both links lead out of the doomed folder. A deletion that followed them would take keep.txt
    // with it.
    fs::create_directory_symlink(outside, dir + "/sub/link");
    fs::create_symlink(outside + "/keep.txt", dir + "/filelink");
    EXPECT_TRUE(Utils::FileExist(dir, "a.txt"));
    Utils::DeleteDirectory(dir);
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_TRUE(fs::exists(outside + "/keep.txt"));
    // A link given as the folder itself is removed, its target kept.
    fs::create_directory_symlink(outside, h.DataDir() + "/alias");
    Utils::DeleteDirectory(h.DataDir() + "/alias");
    EXPECT_FALSE(fs::exists(h.DataDir() + "/alias"));
    EXPECT_TRUE(fs::exists(outside + "/keep.txt"));
    // The last argument is a folder placed between the base and the file name, and the extension
    // is passed with its dot.
    EXPECT_EQ(Utils::GetFileInfo("/base", "card", ".png", "TBImages"), fs::path("/base/TBImages/card.png"));
}

TEST_F(UtilsFilesTest, CallAfterWaitsScaledTimeAndNeverCallsSynchronously) {
    struct Host : engine::Behaviour {};
    auto* host = engine::Object::Create("host")->AddComponent<Host>();
    int now = 0, later = 0;
    // Even a delay of 0 waits for a frame, so a caller can rely on its own code finishing before
    // the callback runs.
    host->StartRoutine(HelperMethods::CallAfter(0, [&] { ++now; }));
    host->StartRoutine(HelperMethods::CallAfter(1.0f, [&] { ++later; }));
    EXPECT_EQ(now, 0);
    h.Frame();
    EXPECT_EQ(now, 1);
    // The frame already run plus 0.9 s stays below the 1.0 s delay, and the further 0.2 s passes
    // it.
    h.Step(0.9);
    EXPECT_EQ(later, 0);
    h.Step(0.2);
    EXPECT_EQ(later, 1);
}

TEST_F(UtilsFilesTest, SceneObjectHelpers) {
    struct Thing : engine::Behaviour {};
    engine::Object* o = engine::Object::Create("o");
    EXPECT_FALSE(SceneObjectExtensions::HasComponent<Thing>(o));
    Thing* t = SceneObjectExtensions::GetOrAddComponent<Thing>(o);
    // The second call must find the component the first one added; a second copy would have
    // another address.
    EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<Thing>(o), t);
    engine::Object::Create("a", o);
    engine::Object::Create("b", o);
    Utils::DestroyAllchild(o);
    // Destruction is deferred to the end of the frame, so the children are counted only after one
    // has run.
    h.Frame();
    EXPECT_EQ(o->ChildCount(), 0u);
}

namespace {
struct Inner {
    int level = 0;
};
// The members listed here are matched by name with the keys of the JSON object, so renaming one
// changes which key fills it.
JSON_RECORD(Inner, level)
struct Outer {
    std::string name;
    Inner score;
    std::vector<Inner> history;
};
JSON_RECORD(Outer, name, score, history)
}  // namespace

TEST(UtilsTest, ObjectFromADictionary) {
    platform::Json dict = {{"name", "Ada"}, {"unknown", 1}, {"score", {{"level", 3}}},
                           {"history", platform::Json::array({{{"level", 1}}, {{"level", 2}}})}};
    // The key that Outer does not have is passed over, and nested records are filled both singly
    // and inside a vector.
    auto o = Extension::GetObject<Outer>(dict);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->name, "Ada");
    EXPECT_EQ(o->score.level, 3);
    ASSERT_EQ(o->history.size(), 2u);
    EXPECT_EQ(o->history[1].level, 2);
    // A root that is not an object, or a nested value of the wrong type, gives no result at all
    // instead of a partly filled record.
    EXPECT_FALSE(Extension::GetObject<Outer>(platform::Json::array()));
    EXPECT_FALSE(Extension::GetObject<Outer>({{"score", "not an object"}}));
}

class SpriteReturnTest : public ::testing::Test {
protected:
    test::Harness h;
};

TEST_F(SpriteReturnTest, FilesToSprites) {
    engine::Texture tex;
    tex.width = 3;
    tex.height = 2;
    // Four bytes for each pixel: 3 * 2 * 4 = 24.
    tex.pixels.assign(3 * 2 * 4, 200);
    std::string png = h.DataDir() + "/pic.png";
    ASSERT_TRUE(platform::PngWriter::Write(tex, png));
    auto sprite = SpriteReturn::Instance().getSprite(png);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 3, 2}));
    // This sprite has its pivot at the origin, unlike those from GameManager::CreateSprite, whose
    // pivot.x is 0.5.
    EXPECT_EQ(sprite->pivot, (engine::Vector2{0, 0}));
    EXPECT_FALSE(SpriteReturn::Instance().getSprite(h.DataDir() + "/missing.png"));
    // The file starts with the first bytes of the PNG signature but holds no picture, so the
    // failure comes from its content and not from a missing file.
    std::ofstream(h.DataDir() + "/broken.png") << "\x89PNG broken";
    EXPECT_FALSE(SpriteReturn::Instance().LoadTexture(h.DataDir() + "/broken.png"));
}

TEST(SpriteReturnNamesTest, LastSegmentOfAPictureAddress) {
    struct Case {
        const char* url;
        const char* name;
    } cases[] = {{"a/b/c.png", "c.png"}, {"/c.png", "/c.png"}, {"c.png", "c.png"}, {"", ""},
                 {"https://host/x/avatar.jpg", "avatar.jpg"}, {"dir/", ""}};
    for (const Case& c : cases) EXPECT_EQ(SpriteReturn::getOnlyProfilePicFileName(c.url), c.name) << c.url;
}

class BlockingFetchTest : public ::testing::Test {
protected:
    test::Harness h;
    test::LoopbackServer server;
    // The port is asked of the running server, so no test depends on a fixed number.
    std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(server.Port()) + path; }
};

TEST_F(BlockingFetchTest, HtmlFromUriKeepsEightyCharactersOfASuccessfulAnswer) {
    // The body has 50 + 40 = 90 characters, so the cut at 80 falls among the b's and keeps 30 of
    // them.
    std::string longBody(50, 'a');
    longBody += std::string(40, 'b');
    server.On("GET", "/ok", test::LoopbackReply::Of(200, longBody, "text/html"));
    server.On("GET", "/edge", test::LoopbackReply::Of(299, "x", "text/html"));
    server.On("GET", "/fail", test::LoopbackReply::Of(500, "oops", "text/html"));
    EXPECT_EQ(VeltraUtility::GetHtmlFromUri(Url("/ok")), longBody.substr(0, 80));
    // Status 299 is refused although it lies in the 2xx range. A refused status and a failed
    // connection both give an empty string, so a caller cannot tell them apart.
    EXPECT_EQ(VeltraUtility::GetHtmlFromUri(Url("/edge")), "");
    EXPECT_EQ(VeltraUtility::GetHtmlFromUri(Url("/fail")), "");
    EXPECT_EQ(VeltraUtility::GetHtmlFromUri("http://127.0.0.1:1/none"), "");
}

TEST_F(BlockingFetchTest, InternetCheckWantsTheMarker) {
    // A login portal also answers 200, so the status alone does not prove access; the content of
    // the page decides.
    server.On("GET", "/portal", test::LoopbackReply::Of(200, "<html>log in to the hotel wifi</html>", "text/html"));
    server.On("GET", "/real", test::LoopbackReply::Of(200, "<html itemtype=\"http://schema.org/WebPage\">", "text/html"));
    VeltraUtility::probePage = Url("/portal");
    EXPECT_FALSE(VeltraUtility::IsInternetAvailable());
    VeltraUtility::probePage = Url("/real");
    EXPECT_TRUE(VeltraUtility::IsInternetAvailable());
}

TEST_F(BlockingFetchTest, CopyDirectoryFetchesTwelveImagesAndSkipsFailures) {
    for (int i = 0; i < 12; ++i) {
        // The gap lies in the middle on purpose of the check: 11.png can arrive only if the loop
        // goes on after the failure at 5.
        if (i == 5) continue;  // missing on the server: 404
        server.On("GET", "/pics/" + std::to_string(i) + ".png", test::LoopbackReply::Of(200, "img" + std::to_string(i), "image/png"));
    }
    std::string dest = h.DataDir() + "/copied";
    std::string outside = h.DataDir() + "/outside.txt";
    std::ofstream(outside) << "untouched";
    fs::create_directories(dest);
    // A link already stands where 3.png will go. The copy has to replace the link itself, because
    // writing through it would overwrite outside.txt.
    fs::create_symlink(outside, dest + "/3.png");
    Utils::CopyDirectory(Url("/pics"), dest);
    EXPECT_EQ(platform::Files::ReadAll(dest + "/0.png").value_or(""), "img0");
    EXPECT_EQ(platform::Files::ReadAll(dest + "/11.png").value_or(""), "img11");
    EXPECT_FALSE(fs::exists(dest + "/5.png"));
    EXPECT_FALSE(fs::is_symlink(dest + "/3.png"));
    EXPECT_EQ(platform::Files::ReadAll(dest + "/3.png").value_or(""), "img3");
    EXPECT_EQ(platform::Files::ReadAll(outside).value_or(""), "untouched");
}

TEST_F(UtilsFilesTest, RoutineWaitingUntilAWorkerResultSeesIt) {
    struct Host : engine::Behaviour {};
    auto* host = engine::Object::Create("host")->AddComponent<Host>();
    std::string seen = "unset";
    // The lambda captures nothing and takes seen as a parameter, so the suspended routine depends
    // on no captured state. The parameter is a reference, so seen must outlive the routine.
    auto r = [](std::string& out) -> engine::Routine {
        auto result = std::make_shared<std::string>();
        bool done = false;
        // The work and the routine share ownership of result. The flag done lives in the routine's
        // own frame, which stays in place while it waits for that flag, and result is read only
        // after it is set.
        platform::Worker::Run([result] { *result = "bytes"; }, [&done] { done = true; });
        co_await engine::Until([&done] { return done; });
        out = *result;
    };
    host->StartRoutine(r(seen));
    // The worker does not run on simulated frame time, so the wait is bounded by real time.
    ASSERT_TRUE(h.RunUntilReal([&] { return seen != "unset"; }, 5.0));
    EXPECT_EQ(seen, "bytes");
}

namespace {
struct CoinCase {
    int64_t coins;
    const char* text;
};
class CoinTextTest : public ::testing::TestWithParam<CoinCase> {};
}  // namespace

// Every screen that shows a balance goes through this one helper.
TEST_P(CoinTextTest, MillionsRoundHalfAwayFromZeroAboveAMillionPlainUpToIt) {
    EXPECT_EQ(Utils::CoinText(GetParam().coins), GetParam().text);
}

// Amounts above a million are rounded to tenths: 1250000 is 12.5 tenths and becomes 1.3M, while
// 1049999 is 10.49999 tenths and stays 1.0M. Rounding can add a digit, as 9999999 gives 10.0M.
// Exactly 1000000 and negative amounts stay plain.
INSTANTIATE_TEST_SUITE_P(Coins, CoinTextTest,
                         ::testing::Values(CoinCase{0, "0"}, CoinCase{-5, "-5"}, CoinCase{999, "999"},
                                           CoinCase{1000000, "1000000"}, CoinCase{1000001, "1.0M"},
                                           CoinCase{1049999, "1.0M"}, CoinCase{1050000, "1.1M"},
                                           CoinCase{1250000, "1.3M"}, CoinCase{2550000, "2.6M"},
                                           CoinCase{12345678, "12.3M"}, CoinCase{9999999, "10.0M"},
                                           CoinCase{2147483647, "2147.5M"}));

TEST(UtilsTest, GarbageTimeStampsClampInsteadOfOverflowing) {
    struct Case {
        int64_t seconds;
        int year;
    };
    // 253402300800 is the first second of year 10000 and -62135596801 the last one before year 1,
    // so both lie just outside the range. INT64_MAX / 1000 + 1 is the smallest positive count that
    // would overflow when turned into milliseconds.
    for (Case c : {Case{INT64_MAX, 9999}, Case{INT64_MAX / 1000 + 1, 9999}, Case{253402300800, 9999},
                   Case{INT64_MIN, 1}, Case{-62135596801, 1}}) {
        const DateTime d = Utils::UnixTimeStampToDateTime(c.seconds);
        EXPECT_EQ(d.year, c.year) << c.seconds;
    }
    // 1970 has 365 days, so 366 days lead to 2 January 1971. The spare day keeps the year the same
    // in every local time zone.
    EXPECT_EQ(Utils::UnixTimeStampToDateTime(86400 * 366).year, 1971);
}

TEST(UtilsTest, ASentenceGetsOneFullStop) {
    struct Case {
        const char* text;
        const char* sentence;
    };
    // An empty text still gets its stop. The last case already ends in E3 80 82, the UTF-8 form of
    // the full stop used in Chinese, so no dot is added.
    for (Case c : {Case{"", "."}, Case{"Sign up", "Sign up."}, Case{"Sign up.", "Sign up."},
                   Case{"\xE8\xAF\xB7\xE6\xB3\xA8\xE5\x86\x8C\xE3\x80\x82", "\xE8\xAF\xB7\xE6\xB3\xA8\xE5\x86\x8C\xE3\x80\x82"}})
        EXPECT_EQ(StringExtensions::EndSentence(c.text), c.sentence) << c.text;
}

TEST(UtilsTest, Base64RoundTripsAndRefusesWhatIsNotBase64) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    for (Case c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
                   Case{"Grüße", "R3LDvMOfZQ=="}}) {
        EXPECT_EQ(GameManager::base64Encode(c.text), c.encoded) << c.text;
        // The result is optional because an empty string is a valid decoding and has to differ
        // from a refusal.
        EXPECT_EQ(GameManager::base64Decode2(c.encoded), std::optional<std::string>(c.text)) << c.encoded;
    }
    // In turn: a length that is not a multiple of four, too much padding, data after padding, a
    // character outside the alphabet, and padding at the front.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9*", "=Zm9"})
        EXPECT_EQ(GameManager::base64Decode2(bad), std::nullopt) << bad;
}

TEST(UtilsTest, SpritesOverAWholeTexture) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = 30;
    texture->height = 20;
    auto sprite = GameManager::CreateSprite(texture);
    ASSERT_NE(sprite, nullptr);
    // The sprite shares the caller's texture and does not copy its pixels.
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_FLOAT_EQ(sprite->rect.width, 30);
    EXPECT_FLOAT_EQ(sprite->rect.height, 20);
    EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
    engine::Sprite part = *sprite;
    // Given a sprite, CreateSprite takes its texture and ignores its rectangle: the 10 by 10 part
    // yields a sprite 30 wide again.
    part.rect = engine::Rect(5, 5, 10, 10);
    auto whole = GameManager::CreateSprite(part);
    ASSERT_NE(whole, nullptr);
    EXPECT_FLOAT_EQ(whole->rect.width, 30);
    EXPECT_EQ(GameManager::CreateSprite(std::shared_ptr<const engine::Texture>()), nullptr);
}
