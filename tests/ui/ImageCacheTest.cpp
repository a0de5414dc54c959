/*
 * Loads pictures from a fake backend and checks what is shown, what is written to the cache and
 * which handlers run. A fresh picture is downloaded, stored and then read back from its file, so a
 * successful first load reports twice, while a cached one reports once and sends no request.
 * Starting a new load on the same control cancels the one before. The pictures differ in size, so
 * the width or height tells which one is on screen. The last tests cover DownLoadSprite, which
 * keeps its files under a folder and name given by the caller.
 */
#include <filesystem>

#include "ToolkitFixture.h"
#include "engine/Scene.h"
#include "engine/ui/RawImage.h"
#include "platform/Files.h"
#include "platform/image/PngWriter.h"
#include "support/FakeBackend.h"
#include "ui/RemoteImageBehaviour.h"
#include "ui/SimpleImageDownloader.h"

namespace uikit {
namespace {

// All pixels have the same value and only the size matters. The same size must give the same
// bytes, because one test compares a cache file with a second call.
std::string Png(int w, int h) {
    engine::Texture t;
    t.width = w;
    t.height = h;
    t.pixels.assign(static_cast<size_t>(w * h * 4), 200);
    return *platform::PngWriter::Encode(t);
}

// What one load reported: `completed` holds a pair (from the cache, succeeded) for each call, in
// order. It also shows calls that should not have come, such as a second report after a failure.
struct Outcome {
    std::vector<std::pair<bool, bool>> completed;
    int canceled = 0;
};

class ImageCacheTest : public ToolkitTest {
protected:
    ImageCacheTest() {
        loading = std::make_shared<engine::Texture>();
        loading->name = "loading";
        error = std::make_shared<engine::Texture>();
        error->name = "error";
    }
    RemoteImageBehaviour* MakeImage(const std::string& name = "Thumb") {
        Object* o = Object::Create(name, canvas);
        RectTransform::Ensure(o);
        o->AddComponent<engine::RawImage>();
        auto* r = o->AddComponent<RemoteImageBehaviour>();
        r->_LoadingTexture = loading;
        r->_ErrorTexture = error;
        return r;
    }
    // The handlers keep a reference to `out`, so it must live for as long as this load can still
    // report.
    void Load(RemoteImageBehaviour* r, const std::string& url, Outcome& out) {
        r->Load(url, true, [&out](bool fromCache, bool ok) { out.completed.push_back({fromCache, ok}); },
                [&out] { ++out.canceled; });
    }
    static std::shared_ptr<const engine::Texture> Shown(RemoteImageBehaviour* r) { return r->image->texture; }
    // Gives up with false after 10 seconds, so a reply that never comes fails the test and does
    // not hang it.
    bool WaitFor(const std::function<bool()>& pred) { return h.RunUntilReal(pred, 10.0); }

    std::shared_ptr<engine::Texture> loading, error;
    test::FakeBackend backend;
};

TEST_F(ImageCacheTest, FreshDownloadIsShownCachedAndReportedTwice) {
    backend.On("GET", "/img/a.png", test::FakeReply::Raw(200, Png(3, 2), "image/png"));
    RemoteImageBehaviour* r = MakeImage();
    Outcome out;
    Load(r, backend.Url("/img/a.png"), out);
    EXPECT_EQ(Shown(r), loading);
    ASSERT_TRUE(WaitFor([&] { return out.completed.size() == 2; }));
    EXPECT_EQ(out.completed[0], std::make_pair(false, true));
    // The second report is the read of the file just written, so the cache file is certain to
    // exist once it has come.
    EXPECT_EQ(out.completed[1], std::make_pair(true, true));
    ASSERT_TRUE(Shown(r));
    EXPECT_EQ(Shown(r)->width, 3);
    EXPECT_TRUE(platform::Files::Exists(RemoteImageBehaviour::CachePath(backend.Url("/img/a.png"))));

    // Another image of the same URL reads the cache and sends nothing.
    RemoteImageBehaviour* other = MakeImage("Other");
    Outcome second;
    Load(other, backend.Url("/img/a.png"), second);
    ASSERT_TRUE(WaitFor([&] { return !second.completed.empty(); }));
    EXPECT_EQ(second.completed, (std::vector<std::pair<bool, bool>>{{true, true}}));
    // Still the one request of the first image: the cache path depends on the URL, not on the
    // control that asks.
    EXPECT_EQ(backend.RequestCount(), 1u);
    EXPECT_EQ(Shown(other)->height, 2);
}

TEST_F(ImageCacheTest, APictureAskedForAsTheSceneChangesStillArrives) {
    auto& scenes = h.Engine().Scenes();
    scenes.RegisterScene(1, "Leaving", [](engine::Scene&) {});
    scenes.RegisterScene(2, "Coming", [](engine::Scene&) {});
    scenes.LoadScene(1);
    h.Frame();
    backend.On("GET", "/img/late.png", test::FakeReply::Raw(200, Png(3, 3), "image/png"));
    Object* holder = Object::Create("Kept");
    // The control outlives the scene change, so the only thing that could be lost with the old
    // scene is the download itself.
    engine::DontDestroyOnLoad(holder);
    RectTransform::Ensure(holder);
    holder->AddComponent<engine::RawImage>();
    auto* r = holder->AddComponent<RemoteImageBehaviour>();
    Outcome out;
    Load(r, backend.Url("/img/late.png"), out);
    // Asked for in the same frame as the load, before the download has had a frame to start in.
    scenes.LoadScene(2);
    ASSERT_TRUE(WaitFor([&] { return out.completed.size() == 2; })) << "the download went with the old scene";
    EXPECT_EQ(Shown(r)->width, 3);
}

TEST_F(ImageCacheTest, ASupersededDownloadIsDroppedWithCancel) {
    backend.On("GET", "/img/slow.png", [](const test::FakeRequest&) {
        auto r = test::FakeReply::Raw(200, Png(5, 5), "image/png");
        r.delaySeconds = 0.3;
        return r;
    });
    backend.On("GET", "/img/b.png", test::FakeReply::Raw(200, Png(2, 2), "image/png"));
    RemoteImageBehaviour* r = MakeImage();
    Outcome first, second;
    Load(r, backend.Url("/img/slow.png"), first);
    // Downloads start in a frame, not in Load. This frame gets the slow one going, so the next
    // Load has to cancel a running download and not just a queued one.
    h.Frame();
    Load(r, backend.Url("/img/b.png"), second);
    ASSERT_TRUE(WaitFor([&] { return first.canceled == 1 && second.completed.size() == 2; }));
    EXPECT_TRUE(first.completed.empty());
    EXPECT_EQ(Shown(r)->width, 2);
    // Runs on after both outcomes are in: the 5 x 5 picture must not replace the 2 x 2 one later.
    h.Step(0.5);
    EXPECT_EQ(Shown(r)->width, 2);
}

TEST_F(ImageCacheTest, ACachedReadOvertakenByANewLoadIsNotShown) {
    const std::string cached = backend.Url("/img/cached.png");
    platform::Files::EnsureDirectory(RemoteImageBehaviour::CacheFolder());
    // Written by hand, so the first load finds a cached picture without any request.
    ASSERT_TRUE(platform::Files::WriteAtomic(RemoteImageBehaviour::CachePath(cached), Png(7, 7)));
    backend.On("GET", "/img/fresh.png", test::FakeReply::Raw(200, Png(2, 2), "image/png"));
    RemoteImageBehaviour* r = MakeImage();
    Outcome first, second;
    Load(r, cached, first);
    // No frame runs between the two loads, so the cached read is overtaken before its result can
    // be shown.
    Load(r, backend.Url("/img/fresh.png"), second);
    ASSERT_TRUE(WaitFor([&] { return second.completed.size() == 2 && first.canceled == 1; }));
    EXPECT_EQ(Shown(r)->width, 2);
    // The single request is for fresh.png; the cancelled load must not fall back to the network.
    EXPECT_EQ(backend.RequestCount(), 1u);
}

TEST_F(ImageCacheTest, ANewPictureNeverChangesTheOneShownBefore) {
    backend.On("GET", "/img/one.png", test::FakeReply::Raw(200, Png(3, 3), "image/png"));
    backend.On("GET", "/img/two.png", test::FakeReply::Raw(200, Png(6, 2), "image/png"));
    RemoteImageBehaviour* r = MakeImage();
    Outcome one, two;
    Load(r, backend.Url("/img/one.png"), one);
    ASSERT_TRUE(WaitFor([&] { return one.completed.size() == 2; }));
    // Holds the texture itself, so the test can look at it again after the control has moved on.
    std::shared_ptr<const engine::Texture> first = Shown(r);
    ASSERT_TRUE(first);

    Load(r, backend.Url("/img/two.png"), two);
    // While the next picture loads, the one on the control is the recycled texture.
    EXPECT_EQ(r->_RecycledTexture, first);
    EXPECT_EQ(Shown(r), loading);
    ASSERT_TRUE(WaitFor([&] { return two.completed.size() == 2; }));
    EXPECT_NE(Shown(r), first);
    EXPECT_EQ(Shown(r)->width, 6);
    // The old texture must not be refilled with the new picture: whoever still holds it would see
    // it change from 3 x 3 to 6 x 2.
    EXPECT_EQ(first->width, 3);
    EXPECT_EQ(first->height, 3);
}

TEST_F(ImageCacheTest, AFailedDownloadShowsTheErrorAndIsFetchedAgainNextTime) {
    backend.On("GET", "/img/flaky.png", test::FakeReply::Raw(500, "oops", "text/plain"));
    RemoteImageBehaviour* r = MakeImage();
    Outcome out;
    Load(r, backend.Url("/img/flaky.png"), out);
    ASSERT_TRUE(WaitFor([&] { return !out.completed.empty(); }));
    EXPECT_EQ(out.completed, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_EQ(Shown(r), error);
    // If the failed reply were stored, the next load would read it from disk and never ask the
    // backend again.
    EXPECT_FALSE(platform::Files::Exists(RemoteImageBehaviour::CachePath(backend.Url("/img/flaky.png"))));

    // Takes the place of the 500 reply for the same path.
    backend.On("GET", "/img/flaky.png", test::FakeReply::Raw(200, Png(4, 4), "image/png"));
    Outcome again;
    Load(r, backend.Url("/img/flaky.png"), again);
    ASSERT_TRUE(WaitFor([&] { return again.completed.size() == 2; }));
    EXPECT_EQ(Shown(r)->width, 4);
    EXPECT_EQ(backend.RequestCount(), 2u);
}

TEST_F(ImageCacheTest, ABodyThatIsNoPictureIsAFailureAndNeverCached) {
    // The status is 200, so only decoding the body can show that this is not a picture.
    backend.On("GET", "/img/broken.png", test::FakeReply::Raw(200, "<html>AccessDenied</html>", "text/html"));
    RemoteImageBehaviour* r = MakeImage();
    Outcome out;
    Load(r, backend.Url("/img/broken.png"), out);
    ASSERT_TRUE(WaitFor([&] { return !out.completed.empty(); }));
    // A success would report a second time after its cache read. The extra time makes such a
    // report visible if it came.
    h.Step(0.2);
    EXPECT_EQ(out.completed, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_EQ(Shown(r), error);
    EXPECT_FALSE(platform::Files::Exists(RemoteImageBehaviour::CachePath(backend.Url("/img/broken.png"))));
}

TEST_F(ImageCacheTest, ABrokenCacheFileIsDroppedAndFetchedAgain) {
    const std::string url = backend.Url("/img/healed.png");
    platform::Files::EnsureDirectory(RemoteImageBehaviour::CacheFolder());
    // The file exists but cannot be decoded, so being there is not enough for a cache hit. The
    // load goes on as a fresh download and again reports twice.
    ASSERT_TRUE(platform::Files::WriteAtomic(RemoteImageBehaviour::CachePath(url), "truncated"));
    backend.On("GET", "/img/healed.png", test::FakeReply::Raw(200, Png(6, 1), "image/png"));
    RemoteImageBehaviour* r = MakeImage();
    Outcome out;
    Load(r, url, out);
    ASSERT_TRUE(WaitFor([&] { return out.completed.size() == 2; }));
    EXPECT_EQ(Shown(r)->width, 6);
    // The cache keeps the downloaded bytes as they came, not a newly encoded picture.
    EXPECT_EQ(*platform::Files::ReadAll(RemoteImageBehaviour::CachePath(url)), Png(6, 1));
}

TEST_F(ImageCacheTest, AnEmptyUrlShowsTheLoadingPictureAndCallsNoHandler) {
    RemoteImageBehaviour* r = MakeImage();
    Outcome out;
    Load(r, "", out);
    h.Step(0.2);
    EXPECT_EQ(Shown(r), loading);
    EXPECT_TRUE(out.completed.empty());
    EXPECT_EQ(out.canceled, 0);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

// The whole URL has to count for the file name, since these two differ only in a folder.
TEST_F(ImageCacheTest, UrlsEndingInTheSameNameKeepSeparateCacheFiles) {
    const std::string a = "https://cdn.example/packs/1/thumb.png";
    const std::string b = "https://cdn.example/packs/2/thumb.png";
    EXPECT_NE(RemoteImageBehaviour::CachePath(a), RemoteImageBehaviour::CachePath(b));
    for (const std::string& url : {a, b, std::string("https://x/.."), std::string("https://x/a?b=/../../c")}) {
        std::filesystem::path p(RemoteImageBehaviour::CachePath(url));
        // A slash taken over from the URL into the file name would make this parent a deeper
        // folder, so the file must lie directly in the cache folder.
        EXPECT_EQ(p.parent_path().string(), RemoteImageBehaviour::CacheFolder()) << url;
    }
}

TEST_F(ImageCacheTest, AtMostFifteenDownloadsNewestFirstOneStartedPerFrame) {
    backend.On("GET", "/img/wait.png", [](const test::FakeRequest&) {
        auto r = test::FakeReply::Raw(200, "x", "image/png");
        // Far longer than the 32 frames below, so no download ends and frees its place while the
        // test counts.
        r.delaySeconds = 5;
        return r;
    });
    std::vector<RemoteImageBehaviour*> images;
    for (int i = 0; i < 20; ++i) {
        images.push_back(MakeImage("Thumb" + std::to_string(i)));
        // The number in the query makes 20 different URLs, which lets the test tell the requests
        // apart.
        images.back()->Load(backend.Url("/img/wait.png?i=" + std::to_string(i)), true);
    }
    SimpleImageDownloader* d = SimpleImageDownloader::Instance();
    EXPECT_EQ(d->_QueuedRequests.size(), 20u);
    h.Frame();
    ASSERT_EQ(d->_ExecutingRequests.size(), 1u);
    EXPECT_EQ(d->_ExecutingRequests[0]->url, backend.Url("/img/wait.png?i=19"));
    h.Frame();
    ASSERT_EQ(d->_ExecutingRequests.size(), 2u);
    EXPECT_EQ(d->_ExecutingRequests[1]->url, backend.Url("/img/wait.png?i=18"));
    // With the two frames above this makes 32, more than the 20 requests need at one start per
    // frame. The limit is therefore what holds the rest back.
    for (int i = 0; i < 30; ++i) h.Frame();
    EXPECT_EQ(d->_ExecutingRequests.size(), 15u);
    EXPECT_EQ(d->_QueuedRequests.size(), 5u);
    // 19 down to 5 are running and 4 down to 0 still wait. The newest sits at the back of the
    // queue, which is the end that requests are taken from.
    EXPECT_EQ(d->_QueuedRequests.back()->url, backend.Url("/img/wait.png?i=4"));
    backend.Stop();
}

class DownLoadSpriteTest : public ImageCacheTest {
protected:
    // Makes a table whose placeholder is known to the test, so a failed download can be recognised
    // by comparing pointers.
    TableView* List() {
        count = 0;
        TableView* list = MakeList({200, 400});
        placeholder = std::make_shared<engine::Sprite>();
        placeholder->name = "placeholder";
        list->placeHolder = placeholder;
        return list;
    }
    std::shared_ptr<engine::Sprite> placeholder;
};

TEST_F(DownLoadSpriteTest, SecondCallReadsTheFileAndLeavesTheNetworkAlone) {
    backend.On("GET", "/cards/c1.png", test::FakeReply::Raw(200, Png(4, 2), "image/png"));
    TableView* list = List();
    const std::string folder = platform::Files::TemporaryCachePath() + "/Cards";
    std::vector<std::shared_ptr<const engine::Sprite>> got;
    auto handler = [&](std::shared_ptr<const engine::Sprite> s) { got.push_back(s); };
    list->DownLoadSprite(backend.Url("/cards/c1.png"), folder, "c1.png", handler);
    // Waits for the file as well as the handler, because the second call can only do without the
    // network once the file is there.
    ASSERT_TRUE(WaitFor([&] { return got.size() == 1 && platform::Files::Exists(folder + "/c1.png"); }));
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->name, "c1.png");
    // The middle of the 4 x 2 picture, in pixels.
    EXPECT_EQ(got[0]->pivot, (Vector2{2, 1}));
    list->DownLoadSprite(backend.Url("/cards/c1.png"), folder, "c1.png", handler);
    ASSERT_TRUE(WaitFor([&] { return got.size() == 2; }));
    EXPECT_EQ(got[1]->texture->width, 4);
    EXPECT_EQ(backend.RequestCount(), 1u);
}

// A reply, and a file name to store it under, that must end in the placeholder. The case's name
// becomes the test's name.
struct FailureCase {
    const char* name;
    std::string body;
    int status;
    std::string fileName;
};

class DownLoadSpriteFailures : public DownLoadSpriteTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DownLoadSpriteFailures, GiveThePlaceholderAndWriteNothing) {
    const FailureCase& c = GetParam();
    backend.On("GET", "/cards/x.png", test::FakeReply::Raw(c.status, c.body, "image/png"));
    TableView* list = List();
    const std::string folder = platform::Files::TemporaryCachePath() + "/Cards";
    std::vector<std::shared_ptr<const engine::Sprite>> got;
    list->DownLoadSprite(backend.Url("/cards/x.png"), folder, c.fileName,
                         [&](std::shared_ptr<const engine::Sprite> s) { got.push_back(s); });
    ASSERT_TRUE(WaitFor([&] { return !got.empty(); }));
    h.Step(0.1);
    // Exactly one call is expected, and the short run before this gives a second one time to
    // appear.
    EXPECT_EQ(got, (std::vector<std::shared_ptr<const engine::Sprite>>{placeholder}));
    // is_empty throws for a path that does not exist, so the folder itself must be there even
    // though no file was written.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // "../x.png" seen from the Cards folder would be this path, one level above it.
    EXPECT_FALSE(platform::Files::Exists(platform::Files::TemporaryCachePath() + "/x.png"));
}

// NameClimbsOut is served a valid picture with status 200, so the file name alone must cause the
// refusal. In the other cases the name is fine and the body or the status is at fault.
INSTANTIATE_TEST_SUITE_P(Failures, DownLoadSpriteFailures,
                         ::testing::Values(FailureCase{"AccessDenied", "<Error>AccessDenied</Error>", 200, "x.png"},
                                           FailureCase{"NotFound", "missing", 404, "x.png"},
                                           FailureCase{"NotAPicture", "garbage", 200, "x.png"},
                                           FailureCase{"NameClimbsOut", Png(1, 1), 200, "../x.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownLoadSpriteTest, AnEmptyUrlAnswersAtOnceWithNothing) {
    TableView* list = List();
    int calls = 0;
    list->DownLoadSprite("", platform::Files::TemporaryCachePath() + "/Cards", "a.png",
                         [&](std::shared_ptr<const engine::Sprite> s) {
                             ++calls;
                             EXPECT_EQ(s, nullptr);
                         });
    // No frame runs after the call, so the handler must have been called before DownLoadSprite
    // returned. It gets null here, not the placeholder that a failed download gives.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace uikit
