/*
 * Sends requests to the backend as the app does and checks what the home screen, store,
 * notifications, news feed and picture routes answer. JSON replies are judged by Status(), while
 * archives, pictures and the feed are judged by httpStatus and their raw bytes. The header set
 * passed to Get is part of what is checked, because some routes refuse the wrong one. Time comes
 * from now_, which starts at kStart and moves only when a test adds to it, so expiry times can be
 * compared exactly.
 */
#include "BackendFixture.h"

#include "platform/image/ImageDecoder.h"
#include "tools/backend/GeneratedImages.h"

#include <cstring>

namespace backendtest {
namespace {

using platform::Json;

class HomeAndStoreRepliesTest : public BackendFixture {};

// Counts matches that do not overlap, since the search goes on behind each match: "aa" is found
// twice in "aaaa". The part must not be empty, or the position would never advance and the loop
// would not end.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
    return n;
}

// The JSON type of each reply's timestamp is the one its record declares.
TEST_F(HomeAndStoreRepliesTest, EachReplyCarriesItsTimestampType) {
    enum Kind { Text, Number };
    struct Case {
        const char* path;
        Set set;
        Kind kind;
    };
    const Case cases[] = {
            {"/timestamp", Set::Generic, Number},
            {"/timestamp", Set::Headerless, Number},
            {"/users/v2/user", Set::Generic, Text},
            {"/avatars", Set::Generic, Text},
            {"/achievements", Set::Generic, Text},
            {"/catalog/v2/levels", Set::Generic, Text},
            {"/catalog/v3/appBundle", Set::Generic, Number},
            {"/purchase/user_role", Set::Generic, Text},
            {"/purchase/v2/user/rewards", Set::Generic, Text},
            {"/teams/mobile/teams", Set::Headerless, Text},
            {"/banners?type=login", Set::Basic, Text},
            {"/banners?type=ads", Set::Generic, Text},
            {"/inventory/v3/getModulesStatus", Set::Generic, Text},
            {"/home/latestinserts", Set::Generic, Text},
            {"/hunt/settings", Set::Generic, Number},
    };
    // The same path can appear with two header sets, so each row carries its own set. The demo
    // token is sent on every row, which lets one loop cover routes with and without a sign-in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Sent sent = Get(c.path, kDemoToken, c.set);
        ASSERT_EQ(sent.Status(), 200) << sent.body;
        const Json& stamp = sent.json["timestamp"];
        if (c.kind == Text) {
            ASSERT_TRUE(stamp.is_string());
            EXPECT_EQ(stamp, std::to_string(kStart));  // seconds, so it fits 32 bits
        } else {
            EXPECT_TRUE(stamp.is_number_integer());
        }
    }
    // This route counts in milliseconds, a thousand times the seconds that the text timestamps
    // carry, so the value does not fit 32 bits and travels as a number.
    EXPECT_EQ(Get("/timestamp", "").json["timestamp"], kStart * 1000);
}

TEST_F(HomeAndStoreRepliesTest, CardHuntSettingsGiveTheSeededMapStyle) {
    Sent sent = Get("/hunt/settings", kDemoToken);
    ASSERT_EQ(sent.Status(), 200) << sent.body;
    EXPECT_EQ(sent.json["data"]["style"], "style=feature:poi|visibility:off");
    EXPECT_EQ(sent.json["data"]["key"], "local-hunt");
    EXPECT_EQ(Get("/hunt/settings", "").Status(), 401);  // the bearer is required
}

TEST_F(HomeAndStoreRepliesTest, TheTeamsListPointsAtAnArchiveOfEveryTeamsPictures) {
    Sent teams = Get("/teams/mobile/teams", "", Set::Headerless);
    ASSERT_EQ(teams.Status(), 200) << teams.body;
    const Json& data = teams.json["data"];
    EXPECT_FALSE(data["zip_last_modified_time"].get<std::string>().empty());
    ASSERT_GE(data["list"].size(), 2u);
    std::string url = data["zip_url"];
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The next request relies on it, because it cuts off that many characters to turn the
    // full address into a path.
    ASSERT_EQ(url.rfind(server_->BaseUrl(), 0), 0u) << url;

    Sent zip = Get(url.substr(server_->BaseUrl().size()), "", Set::Headerless);
    ASSERT_EQ(zip.httpStatus, 200);
    // These four bytes are the signature of a ZIP local file header, which opens an archive that
    // has at least one entry.
    EXPECT_EQ(zip.body.compare(0, 4, "PK\x03\x04"), 0);
    for (const Json& team : data["list"]) {
        std::string id = std::to_string(team["id"].get<int>());
        // A ZIP stores its entry names uncompressed in the headers, so a plain search finds them
        // without unpacking. Both pictures are wanted for each listed team.
        EXPECT_NE(zip.body.find(id + "_logo.png"), std::string::npos) << id;
        EXPECT_NE(zip.body.find(id + "_icon.png"), std::string::npos) << id;
    }
}

TEST_F(HomeAndStoreRepliesTest, BannersFollowTheirKindsHeaderSet) {
    Sent login = Get("/banners?type=login", "", Set::Basic);
    ASSERT_EQ(login.Status(), 200) << login.body;
    ASSERT_FALSE(login.json["data"].empty());
    const Json& first = login.json["data"][0];
    EXPECT_FALSE(first["c_dt"].get<std::string>().empty());
    std::string image = first["a_img"];
    Sent png = Get(image.substr(server_->BaseUrl().size()), "", Set::Headerless);
    EXPECT_EQ(png.httpStatus, 200);
    // The eight bytes are the fixed PNG signature. The length is given explicitly to compare, so
    // just the start of the body is looked at.
    EXPECT_EQ(png.body.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);

    EXPECT_EQ(Get("/banners?type=ads", kDemoToken, Set::Basic).Status(), 400);  // ads need the bearer
    // The demo token is valid here, so the refusal comes from the header set: login banners want
    // Basic, and ads want Generic together with the bearer.
    EXPECT_EQ(Get("/banners?type=login", kDemoToken, Set::Generic).Status(), 400);
    EXPECT_EQ(Get("/banners?type=ads", kDemoToken).json["data"].size(), 4u);
}

TEST_F(HomeAndStoreRepliesTest, ModuleStatusListsModulesAndTheirUnlockStates) {
    Sent sent = Get("/inventory/v3/getModulesStatus", kDemoToken);
    ASSERT_EQ(sent.Status(), 200) << sent.body;
    EXPECT_TRUE(sent.json["ts"].is_number_integer());
    EXPECT_FALSE(sent.json["data"]["modules"].empty());
    const Json& unlocked = sent.json["data"]["available_modules"][0];
    EXPECT_TRUE(unlocked["uniq_no"].is_number_integer());
    EXPECT_TRUE(unlocked["status"].is_number_integer());
}

TEST_F(HomeAndStoreRepliesTest, NotificationsArePagedForTheirOwnerOnly) {
    // The user id follows the word directly, without a slash. The form with a slash, used further
    // down, is answered as well, so both spellings of the path have to keep working.
    Sent page = Get(std::string("/notifications") + kDemoUserId + "/page/0/limit/49", kDemoToken);
    ASSERT_EQ(page.Status(), 200) << page.body;
    const Json& list = page.json["data"];
    ASSERT_EQ(list.size(), 4u);
    // The list runs from newest to oldest; equal times are allowed.
    EXPECT_GE(list[0]["sent_time"].get<int64_t>(), list[1]["sent_time"].get<int64_t>());
    EXPECT_TRUE(list[0]["alert_object"]["notification_type"].is_string());
    EXPECT_TRUE(list[0]["others"]["t"].is_string());

    // Pages count from 0. Four notifications in pages of three leave 4 - 3 = 1 for page 1.
    EXPECT_EQ(Get(std::string("/notifications/") + kDemoUserId + "/page/1/limit/3", kDemoToken).json["data"].size(), 1u);
    // A page past the end is an empty list and not an error, while another user's list is refused
    // with 403 even though the token is valid.
    EXPECT_EQ(Get(std::string("/notifications") + kDemoUserId + "/page/9/limit/49", kDemoToken).json["data"].size(), 0u);
    EXPECT_EQ(Get(std::string("/notifications") + kGuestUserId + "/page/0/limit/49", kDemoToken).Status(), 403);

    Sent marked = PostJson("/notifications", {{"notification_id", "n001"}, {"user_id", kDemoUserId}}, kDemoToken);
    EXPECT_EQ(marked.Status(), 200) << marked.body;
    EXPECT_TRUE(marked.json["detail_description"].is_object());
    Json again = Get(std::string("/notifications") + kDemoUserId + "/page/0/limit/49", kDemoToken).json["data"];
    // Each entry is compared with whether it is the marked one, so this fails both when n001 stays
    // unread and when marking it touches one of the other three.
    for (const Json& n : again) EXPECT_EQ(n["is_read"], n["id"] == "n001");
}

TEST_F(HomeAndStoreRepliesTest, LatestInsertsLevelsAndAppBundles) {
    Json inserts = Get("/home/latestinserts", kDemoToken).json["data"];
    ASSERT_FALSE(inserts.empty());
    EXPECT_TRUE(inserts[0]["cnt"].is_number_integer());
    EXPECT_TRUE(inserts[0]["src"].is_string());

    Json levels = Get("/catalog/v2/levels", kDemoToken).json["data"];
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(levels[0]["num"], 1);
    // The ranges of neighbouring levels must not share a value, or one amount of experience would
    // belong to two levels.
    EXPECT_LT(levels[0]["end_xp"].get<int>(), levels[1]["start_xp"].get<int>());

    Json bundles = Get("/catalog/v3/appBundle", kDemoToken).json["data"];
    ASSERT_FALSE(bundles.empty());
    for (const char* key : {"item_id", "app_bundle", "product_type"}) EXPECT_TRUE(bundles[0][key].is_string()) << key;
}

TEST_F(HomeAndStoreRepliesTest, VipStatusIsAnEmptyListWithoutVipTime) {
    Json vip = Get("/purchase/user_role", kDemoToken).json["data"];
    ASSERT_EQ(vip.size(), 1u);
    // The demo user's VIP time ends three days after the start, 3 * 86400 = 259200 seconds on. A
    // user without VIP time gets an empty list, so the client can tell the two apart by its size
    // alone.
    EXPECT_EQ(vip[0]["exp_at"], kStart + 3 * 86400);
    EXPECT_TRUE(Get("/purchase/user_role", kGuestToken).json["data"].empty());
}

TEST_F(HomeAndStoreRepliesTest, TheDailyBonusCanBeClaimedOnceADay) {
    Json status = Get("/purchase/v2/user/rewards", kGuestToken).json;
    ASSERT_EQ(status["status"], 200);
    // The bonus is due when its time is at or before the present one. Reward and coins are read
    // before the claim, as the claim is checked against their sum.
    EXPECT_LE(status["data"]["exp_at"].get<int64_t>(), kStart);  // due now
    int coins = Get("/users/v2/user", kGuestToken).json["data"]["score"]["coins"];
    int reward = status["data"]["rwrd"];

    Json body = {{"attributes", {{"timeZone", "05:30:00"}}}};
    Sent claimed = PostJson("/purchase/user/rewards", body, kGuestToken);
    ASSERT_EQ(claimed.Status(), 200) << claimed.body;
    // A claim moves the due time to 24 hours after the moment of claiming.
    EXPECT_EQ(claimed.json["data"]["exp_at"], kStart + 86400);
    EXPECT_EQ(claimed.json["data"]["time_zn"], "05:30:00");
    EXPECT_EQ(Get("/users/v2/user", kGuestToken).json["data"]["score"]["coins"], coins + reward);

    EXPECT_EQ(PostJson("/purchase/user/rewards", body, kGuestToken).Status(), 400);
    // Exactly 86400 seconds later the bonus is due again, so the limit itself counts as due. The
    // offset sent this time is negative, which must be accepted too.
    now_ += 86400;
    EXPECT_EQ(PostJson("/purchase/user/rewards", {{"attributes", {{"timeZone", "-04:00:00"}}}}, kGuestToken).Status(), 200);
    // Another full day makes the bonus due, so the refusal that follows can only come from the
    // malformed time zone and not from claiming early.
    now_ += 86400;
    EXPECT_EQ(PostJson("/purchase/user/rewards", {{"attributes", {{"timeZone", "4h"}}}}, kGuestToken).Status(), 400);
}

TEST_F(HomeAndStoreRepliesTest, TheNewsFeedIsServedTenArticlesAPage) {
    Sent first = Get("/feed?paged=1", "", Set::Headerless);
    ASSERT_EQ(first.httpStatus, 200);
    EXPECT_EQ(Count(first.body, "<item>"), 10u);
    EXPECT_NE(first.body.find("<rss"), std::string::npos);
    // The articles quote their picture addresses in both styles, and in both the address must lead
    // to this server, whose base address is known only at run time.
    EXPECT_NE(first.body.find("src=\"" + server_->BaseUrl() + "/images/news/"), std::string::npos);
    EXPECT_NE(first.body.find("src='" + server_->BaseUrl() + "/images/news/"), std::string::npos);
    // Ten articles a page split 23 into 10, 10 and 3. Page 4 would be empty and is answered with
    // 404, as is a page that is no number.
    EXPECT_EQ(Count(Get("/feed?paged=3", "", Set::Headerless).body, "<item>"), 3u);  // 23 articles
    EXPECT_EQ(Get("/feed?paged=4", "", Set::Headerless).httpStatus, 404);
    EXPECT_EQ(Get("/feed?paged=x", "", Set::Headerless).httpStatus, 404);
}

TEST_F(HomeAndStoreRepliesTest, PicturesAreGeneratedForAnyImagePath) {
    struct Case {
        const char* path;
        uint32_t width;
        uint32_t height;
    };
    const Case cases[] = {{"/images/banners/ads-0.png", 1024, 400},
                          {"/images/avatars/avatar_2.jpg", 256, 256},
                          {"/images/logos/101_logo.png", 128, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Sent png = Get(c.path, "", Set::Headerless);
        ASSERT_EQ(png.httpStatus, 200);
        // The size fields read below end at byte 23, so a shorter body must stop the test before
        // they are touched.
        ASSERT_GT(png.body.size(), 24u);
        // PNG stores its numbers with the highest byte first. After the 8 signature bytes come the
        // chunk length at 8, its type at 12, the width at 16 and the height at 20. A width of 1024
        // is stored as 00 00 04 00, which gives 4 << 8. Reading through unsigned char keeps bytes
        // from 0x80 up from turning negative before the shift.
        auto be32 = [&](size_t at) {
            const auto* p = reinterpret_cast<const unsigned char*>(png.body.data() + at);
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        };
        EXPECT_EQ(png.body.substr(12, 4), "IHDR");
        EXPECT_EQ(be32(16), c.width);
        EXPECT_EQ(be32(20), c.height);
    }
    // A path that climbs out of the picture folder must not get a generated picture, although
    // other unknown names do.
    EXPECT_EQ(Get("/images/../state.json", "", Set::Headerless).httpStatus, 404);
}

// The pictures the seed names are drawn (cards, packs, banners, badges...), not the
// generic placeholder the backend falls back on for a name it does not know.
TEST_F(HomeAndStoreRepliesTest, TheSeedsPicturesAreDrawnArt) {
    struct Case {
        const char* path;
        int width, height;
    };
    const Case cases[] = {{"banners/ads-0.png", 1024, 400},       {"banners/login-1-b.png", 1024, 400},
                          {"backgrounds/101.png", 256, 256},      {"news/article-3.png", 256, 256},
                          {"logos/101_logo.png", 128, 128},       {"avatars/avatar_2.jpg", 256, 256},
                          {"cards/thumb_3.png", 256, 360},        {"cards/collections/col01.png", 256, 256},
                          {"cards/groups/g1.png", 256, 256},      {"store/pm_legends_shop.png", 256, 360},
                          {"store/pm_vip_thumb.png", 256, 360},   {"store/bx_club_1.png", 256, 256},
                          {"store/cb_large.png", 256, 256},       {"store/brand_classic.png", 256, 256},
                          {"store/pm_legends_banner.png", 256, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Sent png = Get(std::string("/images/") + c.path, "", Set::Headerless);
        ASSERT_EQ(png.httpStatus, 200);
        // Decoding goes through the whole picture, so damaged pixel data fails here even when the
        // header is right. The .jpg path is decoded the same way, as the decoder is given just the
        // bytes.
        auto decoded = platform::ImageDecoder::Decode(png.body);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, c.width);
        EXPECT_EQ(decoded->height, c.height);
        std::string name = c.path;
        // The placeholder is made for the same name and size, so the two can differ only because
        // the picture was drawn in another way.
        EXPECT_NE(png.body, backend::GeneratedImages::Png(name, c.width, c.height));
    }
    // A name nothing draws still gets a picture.
    Sent other = Get("/images/misc/thing.png", "", Set::Headerless);
    EXPECT_EQ(other.httpStatus, 200);
    // The fallback is keyed by the path without its /images/ prefix and is 256 by 256 here.
    // Calling the generator with other arguments would break this comparison.
    EXPECT_EQ(other.body, backend::GeneratedImages::Png("misc/thing.png", 256, 256));
}

}  // namespace
}  // namespace backendtest
