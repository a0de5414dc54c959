/*
 * Exercises the news tab against a loopback server: paging, the end of the feed, pictures and
 * taps, and also the RSS parser and the autoscrolling strip. In NewsFeedTest the server asks the
 * pages function for a reply at each request, so a test scripts the feed with ServeAll, ServeTens
 * or its own function. It then runs StartAndLoadFirst, taps LoadMoreAction and waits for idle
 * after each step. Results are read from the controller, the cells and the server's request log.
 * The script has to be in place before the clock passes the start delay, since the first page is
 * asked for on its own.
 */
#include <functional>
#include <map>

#include "HomeFixture.h"
#include "home/NewsFeedCell.h"
#include "home/NewsAutoscroll.h"
#include "home/NewsFeedViewController.h"
#include "home/RssParser.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/crypto/Md5.h"
#include "ui/KeyedPooler.h"
#include "ui/TableView.h"

namespace hometest {
namespace {

// The feed page number a request asked for; 0 without "paged=".
int PageOf(const test::LoggedRequest& r) {
    // The 6 skips "paged=", so "/feed?paged=3" gives 3. stoi stops at the first character that
    // isn't a digit, so further parameters don't disturb it.
    auto at = r.target.find("paged=");
    return at == std::string::npos ? 0 : std::stoi(r.target.substr(at + 6));
}

// Puts the page number wherever the fixture says PAGE, which gives titles such as "2-Article 1"
// that tell the pages apart. The loop ends because each round removes one PAGE and digits can't
// form another.
std::string PageOfTen(int page) {
    std::string text = Fixture("page_of_ten.xml");
    for (size_t at; (at = text.find("PAGE")) != std::string::npos;) text.replace(at, 4, std::to_string(page));
    return text;
}

class NewsFeedTest : public HomeTest {
protected:
    // Answers page n with pages(n); unscripted pages answer 404.
    std::function<test::LoopbackReply(int)> pages = [](int) { return test::LoopbackReply::Of(404, ""); };
    // Declared after pages, so it is destroyed first; its handler calls pages and must not outlive
    // it.
    test::LoopbackServer server;
    NewsFeedViewController* feed = nullptr;

    void SetUp() override {
        // pages is looked up at each request, so a test may replace it after SetUp, even between
        // two loads.
        server.On("GET", "/feed", [this](const test::LoggedRequest& r) { return pages(PageOf(r)); });
        // The screen builds inactive so the address is set before it starts.
        engine::Object* pane = nullptr;
        {
            // The inner block ends the scope as soon as the address is set, and the pane becomes
            // active there.
            engine::Engine::ActivationScope scope;
            pane = engine::Instantiate(h.Engine().GetResources().Load<engine::Prefab>("Prefabs/Home/NewsFeed"), canvas);
            feed = pane->GetComponent<NewsFeedViewController>();
            feed->feedUrl = server.Url("/feed");
        }
    }
    void ServeAll(const std::string& xml) {
        pages = [xml](int) { return test::LoopbackReply::Of(200, xml, "application/rss+xml"); };
    }
    // Page numbers start at 1, so the default of 0 means that no page fails. An empty failure
    // makes the chosen page a 500; other text is sent as that page's body with status 200.
    void ServeTens(int failingPage = 0, const std::string& failure = "") {
        pages = [failingPage, failure](int n) {
            if (n == failingPage)
                return failure.empty() ? test::LoopbackReply::Of(500, "down")
                                       : test::LoopbackReply::Of(200, failure, "application/rss+xml");
            return test::LoopbackReply::Of(200, PageOfTen(n), "application/rss+xml");
        };
    }
    bool WaitIdle() {
        // Uses real time, because the server answers over a real connection that simulated steps
        // don't speed up.
        return h.RunUntilReal([this] { return !feed->IsLoading(); }, 10);
    }
    // The first load starts 0.4 s after the pane starts.
    void StartAndLoadFirst() {
        h.Step(0.45);
        ASSERT_TRUE(WaitIdle());
    }
    bool LoadMoreVisible() const { return feed->loadMoreObject->ActiveSelf(); }
    // Cells are found by row index. The result can be null when the pooler has no cell for that
    // row, so tests check it where that matters.
    NewsFeedCell* CellAt(int key) const { return feed->tableView->CellPooler()->GetScript<NewsFeedCell>(key); }
    std::vector<int> RequestedPages() const {
        std::vector<int> out;
        for (const auto& r : server.Requests()) out.push_back(PageOf(r));
        return out;
    }
};

TEST_F(NewsFeedTest, FirstPageIsAskedForOnlyAfterTheStartDelay) {
    ServeAll(Fixture("page_of_seven.xml"));
    // 0.3 s is short of the 0.4 s delay, so nothing has been asked yet; the 0.45 s that follow
    // bring the total to 0.75 s.
    h.Step(0.3);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_GE(spinnerStarts, 1);  // shown while the pane waits
    StartAndLoadFirst();
    EXPECT_EQ(RequestedPages(), (std::vector<int>{1}));
}

TEST_F(HomeTest, FeedAddressComesFromTheConfigurationUnlessSet) {
    test::LoopbackServer server;
    server.On("GET", "/news/feed", test::LoopbackReply::Of(200, Fixture("page_of_seven.xml"), "application/rss+xml"));
    // The configuration is shared by the whole process, so a copy is kept and written back at the
    // end. The address has to be changed before Spawn, since this pane starts with no address of
    // its own.
    AppConfig saved = *AppConfig::Instance();
    AppConfig::Instance()->newsFeedURL = server.Url("/news/feed");
    auto* feed = Spawn<NewsFeedViewController>("Prefabs/Home/NewsFeed");
    h.Step(0.45);
    ASSERT_TRUE(h.RunUntilReal([feed] { return feed->MaxRssFeeds() == 7; }, 10));
    EXPECT_EQ(server.Requests()[0].target, "/news/feed?paged=1");
    *AppConfig::Instance() = saved;
}

TEST_F(NewsFeedTest, ShortFirstPageShowsItsSevenArticlesAndNoLoadMore) {
    ServeAll(Fixture("page_of_seven.xml"));
    StartAndLoadFirst();
    EXPECT_EQ(feed->MaxRssFeeds(), 7);
    // The table's own row count has to agree with the number of articles, or rows would be missing
    // or empty.
    EXPECT_EQ(feed->tableView->cellCountForTableView(feed->tableView.Get()), 7);
    EXPECT_FALSE(LoadMoreVisible());
    ASSERT_NE(CellAt(0), nullptr);
    EXPECT_EQ(CellAt(0)->headLine->text, "Short 1");
    EXPECT_EQ(CellAt(0)->date->text, "Tue, 22 Dec 2026 10:01:00 +0000");
    EXPECT_FALSE(spinnerShown);
    EXPECT_EQ(EventCount("LoadMoreArticles"), 0u);
    // Scrolling to the bottom offers no more: a short page ended the feed.
    feed->scrollRect->SetVerticalNormalizedPosition(0);
    h.Frame();
    EXPECT_EQ(feed->pageNo, 1);
}

TEST_F(NewsFeedTest, FullPagesLoadFiveAtMostAndReportEachButTheLast) {
    ServeTens();
    StartAndLoadFirst();
    // Six taps are more than needed: pages 2 to 5 take four, and the other two must send nothing.
    for (int tap = 0; tap < 6; ++tap) {
        feed->LoadMoreAction();
        ASSERT_TRUE(WaitIdle());
    }
    EXPECT_EQ(RequestedPages(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(feed->MaxRssFeeds(), 50);
    // Indexes run across pages: 49 is the tenth article of page 5, and 10 is the first of page 2.
    EXPECT_EQ(feed->ArticleAt(49)->title, "5-Article 10");
    EXPECT_EQ(feed->ArticleAt(10)->title, "2-Article 1");
    // Five pages were loaded but four events sent, because the last page reports none.
    EXPECT_EQ(EventCount("LoadMoreArticles"), 4u);
    EXPECT_FALSE(LoadMoreVisible());
    feed->scrollRect->SetVerticalNormalizedPosition(0);
    h.Frame();
    EXPECT_FALSE(LoadMoreVisible());
}

TEST_F(NewsFeedTest, ScrollingToTheBottomOffersTheNextPage) {
    ServeTens();
    StartAndLoadFirst();
    // Hidden by hand, so that only the scroll to the bottom can bring it back.
    feed->loadMoreObject->SetActive(false);
    feed->scrollRect->SetVerticalNormalizedPosition(0);
    h.Frame();
    EXPECT_TRUE(LoadMoreVisible());
}

// The failure is the body sent for the bad page, either broken XML or a document that isn't a
// feed.
struct EndCase {
    const char* name;
    std::string failure;  // empty: a 500 answer
};

class NewsFeedEndTest : public NewsFeedTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(NewsFeedEndTest, BadThirdPageKeepsTheFirstTwoAndEndsTheFeed) {
    ServeTens(3, GetParam().failure);
    StartAndLoadFirst();
    feed->LoadMoreAction();
    ASSERT_TRUE(WaitIdle());
    feed->LoadMoreAction();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(feed->MaxRssFeeds(), 20);
    // After the failure the page number equals the maximum, and the tap below sends nothing: the
    // request list stays at 1, 2, 3 and the bad page isn't asked for again.
    EXPECT_EQ(feed->pageNo, feed->maxPageCount);
    EXPECT_FALSE(LoadMoreVisible());
    EXPECT_FALSE(spinnerShown);
    feed->LoadMoreAction();
    h.Step(0.2);
    EXPECT_EQ(RequestedPages(), (std::vector<int>{1, 2, 3}));
}

// gtest builds these values while it registers the tests, before a fixture object exists, so
// Fixture has to work without one.
INSTANTIATE_TEST_SUITE_P(Failures, NewsFeedEndTest,
                         ::testing::Values(EndCase{"ServerError", ""}, EndCase{"Malformed", Fixture("malformed.xml")},
                                           EndCase{"NotAFeed", "<html><body>Moved</body></html>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewsFeedTest, SlowHostNeitherFreezesFramesNorHangsTheFeed) {
    // The reply is held back for 3 s while the feed gives up after 0.5 s, so the wait below ends
    // through the timeout and not through the answer.
    pages = [](int) { return test::LoopbackReply::Of(200, PageOfTen(1), "application/rss+xml", 3.0); };
    feed->pageTimeoutSeconds = 0.5;
    h.Step(0.45);
    ASSERT_TRUE(feed->IsLoading());
    const int64_t before = engine::Time::frameCount;
    // If the request blocked the main thread, the frame counter would stand still here.
    h.Step(0.1);
    EXPECT_GT(engine::Time::frameCount, before);  // frames go on while the page is away
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(feed->MaxRssFeeds(), 0);
    EXPECT_FALSE(LoadMoreVisible());
    EXPECT_FALSE(spinnerShown);
}

TEST_F(NewsFeedTest, PagesLongerThanTenAreShownWholeAndNeverReadPastTheirEnd) {
    ServeAll(Fixture("page_of_twelve.xml"));
    StartAndLoadFirst();
    EXPECT_EQ(feed->MaxRssFeeds(), 12);
    EXPECT_EQ(feed->ArticleAt(11)->title, "Long 12");
    // One past the end and a negative index both give null, so a caller can test the result and
    // need not check the range first.
    EXPECT_EQ(feed->ArticleAt(12), nullptr);
    EXPECT_EQ(feed->ArticleAt(-1), nullptr);
    // The last row is at the bottom, so the list is scrolled there and given two frames before
    // cell 11 is looked up.
    feed->scrollRect->SetVerticalNormalizedPosition(0);
    h.Frame();
    h.Frame();
    NewsFeedCell* last = CellAt(11);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->headLine->text, "Long 12");
}

TEST_F(NewsFeedTest, LoadingTheNextPageKeepsTheUsersPlace) {
    ServeTens();
    StartAndLoadFirst();
    engine::RectTransform* content = feed->scrollRect->content.Get();
    // 700 is a place in the middle of the list; rebuilding the table for twenty articles must not
    // throw the user back to the top.
    content->anchoredPosition = {0, 700};
    h.Frame();
    feed->LoadMoreAction();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(feed->MaxRssFeeds(), 20);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700);
}

TEST_F(NewsFeedTest, PicturesAreCachedUnderTheirAddressHashAndShownWhenTheyArrive) {
    // The failure has to be listed before the feed loads, because the pictures are asked for as
    // the cells are filled.
    failingPictures = {"https://img.example.test/s/5.png"};
    ServeAll(Fixture("page_of_seven.xml"));
    StartAndLoadFirst();
    std::map<std::string, Download> byUrl;
    for (const auto& d : downloads) byUrl[d.url] = d;
    ASSERT_TRUE(byUrl.count("https://img.example.test/s/4.png"));
    const Download& odd = byUrl["https://img.example.test/s/4.png"];  // titled "../../Short 4: a/b?c"
    // The name is the hash of the address plus its extension. The title takes no part in it, so
    // slashes and dots in a title can't lead to another folder.
    EXPECT_EQ(odd.fileName, platform::Md5::Hex("https://img.example.test/s/4.png") + ".png");
    EXPECT_EQ(odd.folder, platform::Files::TemporaryCachePath() + "/TBImages");
    EXPECT_TRUE(byUrl.count("https://img.example.test/s/2.jpg"));  // single-quoted src
    // count only looks, while the index operator would add an empty entry.
    EXPECT_FALSE(byUrl.count(""));                                  // no img: nothing fetched

    EXPECT_TRUE(CellAt(0)->thumbnail->Enabled());
    EXPECT_TRUE(CellAt(0)->thumbnail->preserveAspect);
    EXPECT_FALSE(CellAt(2)->thumbnail->Enabled());  // no picture in the story
    EXPECT_FALSE(CellAt(4)->thumbnail->Enabled());  // the picture could not be had
}

TEST_F(NewsFeedTest, TappingAnArticleOpensItOutsideAndReportsIt) {
    ServeAll(Fixture("page_of_seven.xml"));
    StartAndLoadFirst();
    // Row 1 is the second article, whose link ends in /s/2.
    CellAt(1)->OnTapNewsFeed();
    ASSERT_FALSE(platform::Services::Sandbox().urlOpener.Opened().empty());
    EXPECT_EQ(platform::Services::Sandbox().urlOpener.Opened().back(), "https://news.example.test/s/2");
    auto call = platform::Services::Sandbox().engagement.Log().Last("TrackEvent");
    ASSERT_FALSE(call.args.empty());
    EXPECT_EQ(call.args[0], "ViewArticle");
    EXPECT_EQ(call.payload["ArticleName"], "Short 2");
}

struct ImageCase {
    const char* name;
    const char* description;
    const char* expected;
};

class RssImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(RssImageTest, FindsTheFirstImgSource) {
    EXPECT_EQ(RssParser::FindImage(GetParam().description), GetParam().expected);
}

// The search ignores case, accepts both quote styles and takes the first image of several. A tag
// without its closing bracket doesn't count as an image, even when its src is complete, and the
// result is then empty, as for a text without pictures.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, RssImageTest,
    ::testing::Values(ImageCase{"DoubleQuotes", R"(<p><img class="a" src="https://x.test/a.png" /></p>)",
                                "https://x.test/a.png"},
                      ImageCase{"SingleQuotes", "<img alt='' src='https://x.test/b.jpg'>", "https://x.test/b.jpg"},
                      ImageCase{"UpperCase", "<IMG SRC=\"https://x.test/c.png\">", "https://x.test/c.png"},
                      ImageCase{"FirstOfTwo", "<img src=\"1.png\"><img src=\"2.png\">", "1.png"},
                      ImageCase{"NoImage", "<p>plain text</p>", ""},
                      ImageCase{"UnclosedTag", "<img src=\"half.png\"", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RssParserTest, ReadsTheChannelAndItsArticlesInOrder) {
    auto page = RssParser::Parse(Fixture("page_of_seven.xml"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->itemList.title, "Qorv News");
    EXPECT_EQ(page->itemList.link, "https://news.example.test");
    EXPECT_EQ(page->itemList.lastBuildDate, "Tue, 22 Dec 2026 10:00:00 +0000");
    ASSERT_EQ(page->itemList.item.size(), 7u);
    const auto& first = page->itemList.item[0];
    EXPECT_EQ(first.title, "Short 1");
    EXPECT_EQ(first.creator, "Qorv Desk");
    EXPECT_EQ(first.category, "Cards");
    EXPECT_EQ(first.guid, "https://news.example.test/s/1");
    EXPECT_EQ(first.matchString, "https://img.example.test/s/1.png");
    // Broken XML, an empty text and a document without a channel all give no page, which lets a
    // caller tell failure from a page with few articles.
    EXPECT_FALSE(RssParser::Parse(Fixture("malformed.xml")));
    EXPECT_FALSE(RssParser::Parse(""));
    EXPECT_FALSE(RssParser::Parse("<rss><title>no channel</title></rss>"));
}

}  // namespace
}  // namespace hometest

namespace hometest {
namespace {

TEST_F(HomeTest, AutoscrollPagesLeftAndReturnsAfterTheLastPage) {
    engine::Object* strip = engine::Object::Create("Strip", canvas);
    // A start other than 0 shows that steps are counted from where the strip stood, and that home
    // means this place.
    engine::RectTransform::Ensure(strip)->anchoredPosition = {100, 0};
    for (int i = 0; i < 5; ++i) engine::RectTransform::Ensure(engine::Object::Create("Page", strip));
    auto* scroll = strip->AddComponent<NewsAutoscroll>();
    h.Frame();
    EXPECT_FLOAT_EQ(scroll->intialpos, 100);
    scroll->StartAutoScroll();
    // Five pages at two to a screen need three screens. Two steps of 906 lead to the last one and
    // the third goes back.
    EXPECT_EQ(scroll->movetimes, 3);  // five pages, two to a screen
    auto x = [strip] { return strip->GetComponent<engine::RectTransform>()->anchoredPosition.x; };
    // Each look falls in the middle of a 2 s rest, so a frame more or less per step does not matter.
    h.Step(2.0);
    // Looks at 2, 5, 8 and 11 s find the strip at 100, -806, -1712 and 100 again.
    EXPECT_FLOAT_EQ(x(), 100);
    h.Step(3.0);
    EXPECT_FLOAT_EQ(x(), 100 - 906);
    h.Step(3.0);
    EXPECT_FLOAT_EQ(x(), 100 - 2 * 906);
    h.Step(3.0);  // the third step goes home
    EXPECT_FLOAT_EQ(x(), 100);
    EXPECT_EQ(scroll->currentmoveindex, 0);
    // Called while the first run is still going. With two movers the strip would be further along
    // at the next look than one step of 906.
    scroll->StartAutoScroll();  // restarting does not stack a second mover
    h.Step(5.0);
    EXPECT_FLOAT_EQ(x(), 100 - 906);
    h.Step(3.0);
    EXPECT_FLOAT_EQ(x(), 100 - 2 * 906);
}

}  // namespace
}  // namespace hometest
