// The launch downloads and the image download on the fake backend.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EndpointFixture.h"
#include "model/cards/TeamDetailsModel.h"
#include "engine/Texture.h"
#include "net/FileEncryptor.h"
#include "net/LaunchDownloads.h"
#include "platform/Files.h"
#include "platform/json/JsonRecord.h"

namespace {

namespace fs = std::filesystem;
using Json = platform::Json;
using test::FakeReply;

// A fixture that cannot be read records a non-fatal failure with its name and yields empty bytes,
// so the test runs on and later checks may fail as well. EXPECT is used because an ASSERT cannot
// return from a function that has a result.
std::string Fixture(const std::string& name) {
    auto bytes = platform::Files::ReadAll(std::string(QORV_TEST_FIXTURES_DIR) + "/endpoints/" + name);
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
}

// Gives bare file names, sorted because directory order is unspecified. The error_code overloads
// turn a folder that does not exist into an empty list instead of an exception, so callers cannot
// tell the two apart. The sort is by text, so "10" would come before "2"; numbered sets compare in
// order only up to ten files.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LaunchDownloads : public EndpointFixture {
protected:
    void SetUp() override {
        EndpointFixture::SetUp();
        config = AppConfig::Instance();
        // The zip is kept next to the logo folder rather than in it, so checks on the folder's
        // listing see unzipped files only.
        archivePath = platform::Files::TemporaryCachePath() + "/" + config->LOGO_IMAGES_FOLDER + ".zip";
        // Defaults for a launch where everything is new. A test changes one by registering the
        // same path again before it starts the launch, and counts on the later reply taking over.
        ServeTeams("z1", "/files/logos.zip");
        ServeArchive(Fixture("team_logos.zip"));
        ServeBanners({"b1", "b1", "b1"});
        backend.On("GET", "/img/0.png", FakeReply::Raw(200, Fixture("banner.png"), "image/png"));
        backend.On("GET", "/img/1.png", FakeReply::Raw(200, Fixture("banner.png"), "image/png"));
        backend.On("GET", "/img/2.png", FakeReply::Raw(200, Fixture("banner.png"), "image/png"));
    }

    // Team 2 is hidden, so the reply has three teams while the filters should get ids 1 and 3. An
    // empty zipPath is sent as an empty zip_url, not as the backend's base address.
    void ServeTeams(const std::string& stamp, const std::string& zipPath) {
        Json list = Json::parse(R"([{"id":1,"name":"A"},{"id":2,"name":"B","hideInFil":true},{"id":3,"name":"C"}])");
        Json data = {{"zip_url", zipPath.empty() ? std::string() : backend.Url(zipPath)},
                     {"list", list},
                     {"zip_last_modified_time", stamp}};
        backend.On("GET", "/teams/mobile/teams", FakeReply::Ok(data));
    }

    // The archive answers late, so the banners' completion comes first.
    void ServeArchive(std::string bytes, int httpStatus = 200) {
        FakeReply reply = FakeReply::Raw(httpStatus, std::move(bytes), "application/zip");
        // The order of the progress steps depends on this delay: with three banners it is 1, 1, 5
        // from the banners and then 5 from the archive.
        reply.delaySeconds = 0.4;
        backend.On("GET", "/files/logos.zip", reply);
    }

    // Banner i points at /img/i.png. SetUp answers only 0 to 2, so a longer list needs picture
    // replies of its own.
    void ServeBanners(const std::vector<std::string>& stamps) {
        Json data = Json::array();
        for (size_t i = 0; i < stamps.size(); ++i)
            data.push_back({{"c_dt", stamps[i]}, {"a_img", backend.Url("/img/" + std::to_string(i) + ".png")}});
        backend.On("GET", "/banners", FakeReply::Ok(data));
    }

    // Has to run before the launch, which reads the stamps back from disk. A failed ASSERT leaves
    // only this helper; the calling test carries on with the failure recorded.
    void StoreStamps(const std::string& teams, const std::string& banners) {
        TimeStamps stored;
        stored.teams = teams;
        stored.loginBanners = banners;
        ASSERT_TRUE(stored.Write());
    }

    // Starts the downloads and waits until every one has finished. Game time runs
    // far ahead of the backend's real time here, so the deadline is set per test.
    void Launch(double deadline = 600) {
        stamps = TimeStamps::Read();
        stamps->cosmeticDeadlineSeconds = deadline;
        // Listeners are attached before the start call, since the first finished event already
        // comes at the start and would otherwise be missed.
        stamps->OnSingleLaunchAPIFinished.Add([this](int32_t step) { progress.push_back(step); });
        stamps->OnLaunchDownloadsFinished.Add([this] { ++finished; });
        TimeStamps::RootServices root;
        root.apiHandler = api;
        // Replaces the list on each call, so allTeams shows the last set handed over, and its
        // starting value if the callback was not run.
        root.setAllTeams = [this](std::vector<TeamDetailsModel> teams) {
            allTeams.clear();
            for (const auto& t : teams) allTeams.push_back(t.id);
        };
        stamps->GetLatestTimeStamps(root);
        ASSERT_TRUE(Await([&] { return stamps->IsLaunchDownloadFinished; }, 10));
        Settle(0.6);  // a download that was not expected would land now
    }

    // Counts exact path matches. The log is held in a local so that begin and end belong to the
    // same list.
    size_t Requests(const std::string& path) const {
        auto log = backend.Requests();
        return std::count_if(log.begin(), log.end(), [&](const test::FakeRequest& r) { return r.path == path; });
    }

    AppConfig* config = nullptr;
    std::string archivePath;
    std::shared_ptr<TimeStamps> stamps;
    // Adds up over several launches within one test; nothing here resets it or the finished
    // counter.
    std::vector<int32_t> progress;
    int finished = 0;
    // No served team has id -1, so a list still equal to {-1} proves that no teams were delivered.
    std::vector<int32_t> allTeams = {-1};
};

TEST_F(LaunchDownloads, FirstLaunchFillsEveryCache) {
    Launch();
    // Teams file: the whole reply, encrypted.
    auto text = FileEncryptor::Read(config->TeamsInfoPath());
    ASSERT_TRUE(text.has_value());
    TeamsZipModel teams;
    ASSERT_TRUE(platform::ReadJson(*text, teams));
    // The file keeps all three teams, hidden one included; only the list for the filters is
    // reduced.
    EXPECT_EQ(teams.list.size(), 3u);
    EXPECT_EQ(teams.zip_last_modified_time, "z1");
    EXPECT_EQ(allTeams, (std::vector<int32_t>{1, 3})) << "hidden teams stay out of the filters";
    // Archive fetched and unzipped into the logo folder.
    EXPECT_EQ(FilesIn(config->LogoImagesPath()), (std::vector<std::string>{"12_icon.png", "12_logo.png"}));
    EXPECT_TRUE(platform::Files::Exists(archivePath));
    // Banners "0" to "2", one at a time.
    EXPECT_EQ(FilesIn(config->LaunchBannersCachePath()), (std::vector<std::string>{"0", "1", "2"}));
    // Three banners report 1 for each but the last and 5 for the last; the delayed archive adds
    // the second 5.
    EXPECT_EQ(progress, (std::vector<int32_t>{1, 1, 5, 5}));
    EXPECT_EQ(finished, 2) << "once at the start, nobody listening at launch, and once at the end";
    // Stamps file: the archive's stamp and the first banner's date.
    auto stored = TimeStamps::Read();
    EXPECT_EQ(stored->teams, "z1");
    EXPECT_EQ(stored->loginBanners, "b1");
    // The login-banner file holds the list.
    auto banners = FileEncryptor::Read(config->LoginBannersInfoPath());
    ASSERT_TRUE(banners.has_value());
    BannerResponseModel file;
    ASSERT_TRUE(platform::ReadJson(*banners, file));
    EXPECT_EQ(file.status, 0);
    EXPECT_EQ(file.data.size(), 3u);
}

// The first four values after the name set up the disk and the reply; fetched is the expected
// outcome.
struct ArchiveCase {
    const char* name;
    const char* storedStamp;
    const char* replyStamp;
    bool archivePresent;
    bool logoFolderHasFile;
    bool fetched;
};

class ArchiveNeeded : public LaunchDownloads, public ::testing::WithParamInterface<ArchiveCase> {};

TEST_P(ArchiveNeeded, FetchesOnlyWhenTheStampOrTheFilesCallForIt) {
    const ArchiveCase& c = GetParam();
    ServeTeams(c.replyStamp, "/files/logos.zip");
    // An empty banner list still reports a single 5, so any further step in this test comes from
    // the archive.
    ServeBanners({});
    StoreStamps(c.storedStamp, "");
    if (c.archivePresent) {
        ASSERT_TRUE(platform::Files::WriteAtomic(archivePath, Fixture("team_logos.zip")));
    }
    // The folder exists in every case, so what is decided on is whether it holds a file, not
    // whether it is there.
    platform::Files::EnsureDirectory(config->LogoImagesPath());
    if (c.logoFolderHasFile) {
        ASSERT_TRUE(platform::Files::WriteAtomic(config->LogoImagesPath() + "/1_logo.png", Fixture("banner.png")));
    }
    Launch();
    EXPECT_EQ(Requests("/files/logos.zip"), c.fetched ? 1u : 0u);
    EXPECT_EQ(progress, c.fetched ? (std::vector<int32_t>{5, 5}) : (std::vector<int32_t>{5}));
    if (c.fetched) {
        // The planted file is 1_logo.png, so 12_logo.png can only come from unzipping the fetched
        // archive.
        EXPECT_TRUE(platform::Files::Exists(config->LogoImagesPath() + "/12_logo.png"));
    }
}

// The first row meets every condition for skipping the fetch: equal stamps, zip present, a logo in
// the folder. The next three each break one of them. The last has equal but empty stamps, and an
// empty stamp does not count as a match, so the archive is fetched though all files are there.
INSTANTIATE_TEST_SUITE_P(
    Launch, ArchiveNeeded,
    ::testing::Values(ArchiveCase{"SameStampArchiveAndLogos", "z1", "z1", true, true, false},
                      ArchiveCase{"SameStampButNoLogos", "z1", "z1", true, false, true},
                      ArchiveCase{"SameStampButNoArchive", "z1", "z1", false, true, true},
                      ArchiveCase{"NewStamp", "z0", "z1", true, true, true},
                      ArchiveCase{"EmptyStampEveryTime", "", "", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is stored yet, so stamp "z1" is new, but with an empty zip_url there is nothing to
// request. The single 5 comes from the empty banner list.
TEST_F(LaunchDownloads, NoArchiveAddressMeansNoArchive) {
    ServeTeams("z1", "");
    ServeBanners({});
    Launch();
    EXPECT_EQ(Requests("/files/logos.zip"), 0u);
    EXPECT_EQ(progress, (std::vector<int32_t>{5}));
}

// fileZeroPresent matters only when folderExists is true, because the test plants files only in a
// folder it has made.
struct BannerCase {
    const char* name;
    bool folderExists;
    const char* storedStamp;
    bool fileZeroPresent;
    std::vector<std::string> reply;  // c_dt of each banner
    bool fetched;
    const char* stampAfter;
};

class BannersNeeded : public LaunchDownloads, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannersNeeded, FetchesTheSetOnlyWhenItChanged) {
    const BannerCase& c = GetParam();
    // Without an archive address the progress list holds banner steps alone.
    ServeTeams("z1", "");
    ServeBanners(c.reply);
    StoreStamps("z1", c.storedStamp);
    const std::string folder = config->LaunchBannersCachePath();
    if (c.folderExists) {
        platform::Files::EnsureDirectory(folder);
        // No case serves ten banners, so "9" is never rewritten: it is gone if the folder was
        // emptied and still there if the set was kept.
        ASSERT_TRUE(platform::Files::WriteAtomic(folder + "/9", "stale"));
        if (c.fileZeroPresent) {
            ASSERT_TRUE(platform::Files::WriteAtomic(folder + "/0", Fixture("banner.png")));
        }
    }
    Launch();
    EXPECT_EQ(Requests("/img/0.png"), c.fetched ? 1u : 0u);
    EXPECT_EQ(TimeStamps::Read()->loginBanners, c.stampAfter);
    if (c.fetched) {
        std::vector<std::string> expected;
        for (size_t i = 0; i < c.reply.size(); ++i) expected.push_back(std::to_string(i));
        EXPECT_EQ(FilesIn(folder), expected) << "the folder is emptied first";
        // For three banners this builds {1, 1, 5}, for one just {5}. A fetched case needs at least
        // one banner, since size() - 1 is unsigned and would wrap to a huge count for an empty
        // reply.
        std::vector<int32_t> steps(c.reply.size() - 1, 1);
        steps.push_back(5);
        EXPECT_EQ(progress, steps);
    } else {
        EXPECT_EQ(progress, (std::vector<int32_t>{5}));
        EXPECT_EQ(FilesIn(folder).empty(), !c.folderExists) << "the folder keeps what it had";
    }
}

// Only the first banner's date is compared: "Unchanged" skips the fetch with "b1" stored although
// the second banner says "b2". A missing folder or a missing file "0" forces a fetch even when the
// dates match. An empty list leaves the folder alone, yet replaces the stored stamp with the
// literal text "loginBanners".
INSTANTIATE_TEST_SUITE_P(
    Launch, BannersNeeded,
    ::testing::Values(BannerCase{"Unchanged", true, "b1", true, {"b1", "b2"}, false, "b1"},
                      BannerCase{"NewFirstDate", true, "b0", true, {"b1", "b2", "b3"}, true, "b1"},
                      BannerCase{"NoFolder", false, "b1", false, {"b1"}, true, "b1"},
                      BannerCase{"NoFileZero", true, "b1", false, {"b1", "b2"}, true, "b1"},
                      BannerCase{"NoBanners", true, "b1", true, {}, false, "loginBanners"}),
    [](const auto& info) { return std::string(info.param.name); });

// Team 42 exists only in the planted file, so reading the same text back shows that the failed
// reply did not overwrite it. Banners keep their default replies and the launch still has to
// finish.
TEST_F(LaunchDownloads, FailedTeamsRequestKeepsTheTeamsFile) {
    ASSERT_TRUE(FileEncryptor::Write(config->TeamsInfoPath(), R"({"zip_url":"","list":[{"id":42}]})"));
    backend.On("GET", "/teams/mobile/teams", FakeReply::Status(500, "down"));
    Launch();
    EXPECT_EQ(FileEncryptor::Read(config->TeamsInfoPath()).value_or(""), R"({"zip_url":"","list":[{"id":42}]})");
    EXPECT_EQ(allTeams, (std::vector<int32_t>{-1})) << "allTeams untouched";
    EXPECT_EQ(alerts.size(), 1u) << "the teams request has the standard alert";
}

// A reply that says OK but carries nothing is no list: what is cached stays.
TEST_F(LaunchDownloads, RepliesWithoutDataKeepTheCachedFiles) {
    const std::string teams = R"({"zip_url":"","list":[{"id":42}]})";
    const std::string banners = R"({"status":200,"data":[{"c_dt":"b0","a_img":"x"}]})";
    // Covers both shapes of a reply without payload: data present but null, and no data key at
    // all.
    for (const char* reply : {R"({"status":200,"message":"OK","data":null})", R"({"status":200,"message":"OK"})"}) {
        SCOPED_TRACE(reply);
        ASSERT_TRUE(FileEncryptor::Write(config->TeamsInfoPath(), teams));
        ASSERT_TRUE(FileEncryptor::Write(config->LoginBannersInfoPath(), banners));
        backend.On("GET", "/teams/mobile/teams", FakeReply::Raw(200, reply));
        backend.On("GET", "/banners", FakeReply::Raw(200, reply));
        // Reset for each round, so that a delivery in one round cannot be mistaken for one in the
        // other.
        allTeams = {-1};
        Launch();
        EXPECT_EQ(FileEncryptor::Read(config->TeamsInfoPath()).value_or(""), teams);
        EXPECT_EQ(FileEncryptor::Read(config->LoginBannersInfoPath()).value_or(""), banners);
        EXPECT_EQ(allTeams, (std::vector<int32_t>{-1})) << "the teams in the filters stay";
        EXPECT_TRUE(alerts.empty()) << "no payload fails without an alert";
    }
}

TEST_F(LaunchDownloads, ArchiveLeavingItsFolderIsRefusedWhole) {
    ServeArchive(Fixture("escaping_logos.zip"));
    Launch();
    // The parent of the logo folder is where the escaping entry would land if its path were
    // followed.
    EXPECT_FALSE(fs::exists(fs::path(config->LogoImagesPath()).parent_path() / "escaped.png"));
    // An entry that stays inside the folder must be absent too: one bad path rejects the archive
    // as a whole, not just that entry.
    EXPECT_FALSE(platform::Files::Exists(config->LogoImagesPath() + "/7_logo.png"));
    EXPECT_EQ(TimeStamps::Read()->teams, "-1") << "a refused archive does not move the stamp";
}

// The error body is sent with the zip content type, so the type alone cannot give it away. The
// stamp stays at "-1", the value read when none is stored, so the next launch sees "z1" as new and
// tries again.
TEST_F(LaunchDownloads, ArchiveErrorPageIsNotStoredAndTheStampStays) {
    ServeArchive("<html>not found</html>", 404);
    Launch();
    EXPECT_FALSE(platform::Files::Exists(archivePath));
    EXPECT_EQ(TimeStamps::Read()->teams, "-1");
    EXPECT_TRUE(FilesIn(config->LogoImagesPath()).empty());
}

TEST_F(LaunchDownloads, StampsFileThatCannotBeReadCountsAsMissing) {
    // The bytes go to the suffixed path because that is the file Read opens; at the plain path
    // they would go unnoticed.
    ASSERT_TRUE(platform::Files::WriteAtomic(FileEncryptor::WithSuffix(config->TimeStampsPath()), "torn"));
    auto read = TimeStamps::Read();
    // "-1" differs from an empty stamp and from the stamps served here, so a lost file leads to a
    // new download rather than a false match.
    EXPECT_EQ(read->teams, "-1");
    EXPECT_EQ(read->loginBanners, "");
}

// What is only cosmetic never holds the launch past its deadline; what came
// late is still cached in the background, and a set cut short is fetched again.
struct HeldCase {
    const char* name;
    const char* heldPath;     // answered only after 30 s
    bool logoCopyThere;
    std::vector<std::string> filesSoon;  // banners in the folder once the rest landed
    const char* stampAfter;   // login-banner stamp stored at the end
};

class HeldDownloads : public LaunchDownloads, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldDownloads, LaunchEndsAtTheDeadline) {
    const HeldCase& c = GetParam();
    // This picture reply suits the banner picture case; the branches below swap it for the list
    // and the archive.
    FakeReply held = FakeReply::Raw(200, Fixture("banner.png"), "image/png");
    held.delaySeconds = 30;
    if (std::string(c.heldPath) == "/banners") {
        held = FakeReply::Silent(30);
    } else if (std::string(c.heldPath) == "/files/logos.zip") {
        held = FakeReply::Raw(200, Fixture("team_logos.zip"), "application/zip");
        held.delaySeconds = 30;
    }
    backend.On("GET", c.heldPath, held);
    platform::Files::EnsureDirectory(config->LogoImagesPath());
    if (c.logoCopyThere) {
        ASSERT_TRUE(platform::Files::WriteAtomic(config->LogoImagesPath() + "/1_logo.png", Fixture("banner.png")));
    }

    // Launch() is not used because its wait of 10 s is longer than wanted here. Only the API
    // handler is supplied, so this launch also has to get by without a receiver for the teams.
    stamps = TimeStamps::Read();
    stamps->cosmeticDeadlineSeconds = 2;
    stamps->OnLaunchDownloadsFinished.Add([this] { ++finished; });
    TimeStamps::RootServices root;
    root.apiHandler = api;
    stamps->GetLatestTimeStamps(root);
    // Game time runs ahead of real time; five real seconds are far short of the 30 s hold.
    ASSERT_TRUE(Await([&] { return stamps->IsLaunchDownloadFinished; }, 5)) << "the launch waited on " << c.heldPath;
    Settle(0.5);
    EXPECT_EQ(FilesIn(config->LaunchBannersCachePath()), c.filesSoon);
    // With picture 1 held, "0" and "2" are in the folder but the stamp stays empty. The next
    // launch compares "" with "b1" and fetches the set again; a stamp written early would leave
    // the gap for good.
    EXPECT_EQ(TimeStamps::Read()->loginBanners, c.stampAfter);
}

// The archive row plants a logo, so older pictures are there to show while the new archive is on
// its way. Its banners are not held back, so they land in full and their stamp "b1" is stored
// regardless of the archive.
INSTANTIATE_TEST_SUITE_P(
    Launch, HeldDownloads,
    ::testing::Values(HeldCase{"BannerList", "/banners", false, {}, ""},
                      HeldCase{"OneBannerPicture", "/img/1.png", false, {"0", "2"}, ""},
                      HeldCase{"ArchiveWithALogoCopy", "/files/logos.zip", true, {"0", "1", "2"}, "b1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchDownloads, BannerPicturesComeSeveralAtATimeButBounded) {
    Json data = Json::array();
    // All eight banners share one address, so a single handler sees every request and can count
    // how many overlap. The files are still named by position, which gives eight of them.
    for (int i = 0; i < 8; ++i) data.push_back({{"c_dt", "b1"}, {"a_img", backend.Url("/img/many.png")}});
    backend.On("GET", "/banners", FakeReply::Ok(data));
    // Shared ownership lets the handler, which the backend keeps, outlive this test body; atomics
    // are needed because overlapping requests update the counts.
    auto inFlight = std::make_shared<std::atomic<int>>(0);
    auto most = std::make_shared<std::atomic<int>>(0);
    const std::string png = Fixture("banner.png");
    backend.On("GET", "/img/many.png", [inFlight, most, png](const test::FakeRequest&) {
        int now = ++*inFlight;
        // Raises the maximum without losing a concurrent update. If now is 3 and seen is 2 but
        // another request stores 4 first, the exchange fails and reloads seen as 4, and the loop
        // ends with 4 kept.
        for (int seen = most->load(); now > seen && !most->compare_exchange_weak(seen, now);) {
        }
        // Holds each request open long enough for others to arrive; instant answers could leave
        // the maximum at 1 even with parallel fetching.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // Counted down before the reply leaves, so a follow-up request started by that reply does
        // not overlap with this one in the count and break the upper limit.
        --*inFlight;
        return FakeReply::Raw(200, png, "image/png");
    });
    Launch();
    EXPECT_EQ(FilesIn(config->LaunchBannersCachePath()).size(), 8u);
    EXPECT_GE(most->load(), 2) << "independent pictures are fetched in parallel";
    EXPECT_LE(most->load(), static_cast<int>(TimeStamps::kParallelBannerDownloads));
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1), 7) << "one step per banner but the last";
}

// ---- DownloadImage ----

struct ImageCase {
    const char* name;
    const char* url;       // path on the backend; empty: no URL
    const char* fileName;
    const char* cached;    // fixture stored under fileName first; nullptr: none
    int httpStatus;
    const char* body;      // fixture name, or literal text when it starts with "text:"
    bool image;
    bool requested;
    // Checked only for a non-empty fileName with nothing cached beforehand; in the other rows it
    // has no effect.
    bool storedAfter;
};

class DownloadImage : public EndpointFixture, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(DownloadImage, GivesTheImageOrNone) {
    const ImageCase& c = GetParam();
    const std::string folder = platform::Files::TemporaryCachePath() + "/Images";
    // rfind with position 0 tests for the prefix: "text:garbage" is sent as the literal "garbage",
    // while "banner.png" is loaded as a fixture.
    std::string bytes = std::string(c.body).rfind("text:", 0) == 0 ? std::string(c.body + 5) : Fixture(c.body);
    // Error texts also go out as image/png, so a row passes only if the body or status is judged,
    // not the declared type.
    backend.On("GET", "/img/x", FakeReply::Raw(c.httpStatus, bytes, "image/png"));
    if (c.cached) {
        platform::Files::EnsureDirectory(folder);
        ASSERT_TRUE(platform::Files::WriteAtomic(folder + "/" + c.fileName, Fixture(c.cached)));
    }
    const std::string url = std::string(c.url).empty() ? std::string() : backend.Url(c.url);
    // A null sprite is a valid result, so a separate flag is needed to tell "answered with none"
    // from "not answered yet".
    bool called = false;
    std::shared_ptr<engine::Sprite> sprite;
    api->StartRoutine(api->DownloadImage(url, folder, c.fileName, [&](std::shared_ptr<engine::Sprite> s) {
        called = true;
        sprite = std::move(s);
    }));
    ASSERT_TRUE(Await([&] { return called; }));
    EXPECT_EQ(sprite != nullptr, c.image);
    if (sprite) {
        EXPECT_EQ(sprite->name, c.fileName);
        // The pivot is expected in pixels, half the rect's width, not as a fraction from 0 to 1.
        EXPECT_FLOAT_EQ(sprite->pivot.x, sprite->rect.width / 2);
        EXPECT_EQ(sprite->texture->width, 3);
    }
    EXPECT_EQ(backend.RequestCount(), c.requested ? 1u : 0u);
    // With an empty name the path would be the folder itself, and a planted file exists anyway, so
    // neither could show whether the download was stored.
    if (!std::string(c.fileName).empty() && !c.cached) {
        EXPECT_EQ(platform::Files::Exists(folder + "/" + c.fileName), c.storedAfter);
    }
}

// The cached file "0" holds a valid picture but gives no sprite and no request, because its name
// has no image extension. "AccessDenied" arrives with status 200, so success of the request alone
// is not enough to store it. A name that climbs out of the folder is turned down before anything
// is requested.
INSTANTIATE_TEST_SUITE_P(
    Images, DownloadImage,
    ::testing::Values(ImageCase{"EmptyUrl", "", "a.png", nullptr, 200, "banner.png", false, false, false},
                      ImageCase{"CachedImage", "/img/x", "a.png", "banner.png", 200, "banner.png", true, false, true},
                      ImageCase{"CachedFileWithoutExtension", "/img/x", "0", "banner.png", 200, "banner.png", false,
                                false, true},
                      ImageCase{"AccessDenied", "/img/x", "a.png", nullptr, 200, "text:<Error>AccessDenied</Error>",
                                false, true, false},
                      ImageCase{"EmptyFileNameIsNeverStored", "/img/x", "", nullptr, 200, "banner.png", true, true,
                                false},
                      ImageCase{"NotFound", "/img/x", "a.png", nullptr, 404, "text:missing", false, true, false},
                      ImageCase{"ValidPng", "/img/x", "a.png", nullptr, 200, "banner.png", true, true, true},
                      ImageCase{"BrokenImageIsNeitherShownNorStored", "/img/x", "b.png", nullptr, 200,
                                "text:garbage", false, true, false},
                      ImageCase{"NameLeavingTheFolder", "/img/x", "../a.png", nullptr, 200, "banner.png", false,
                                false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the last extension counts: "a.b.jpeg" passes and "a.png.txt" does not. "png" without a dot
// is a plain name, and "0", the form used for stored banners, is no image by this test.
TEST(IsImage, ByExtensionIgnoringCase) {
    const std::pair<const char*, bool> cases[] = {{"a.png", true}, {"a.JPG", true}, {"a.b.jpeg", true},
                                                  {"x.gif", true}, {"x.webp", false}, {"0", false},
                                                  {"png", false},  {"a.png.txt", false}};
    for (const auto& [name, image] : cases) EXPECT_EQ(API::APIHandler::IsImage(name), image) << name;
}

}  // namespace
