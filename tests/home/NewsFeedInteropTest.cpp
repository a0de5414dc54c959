// The news tab reading the local backend's feed page by page, with the
// articles' pictures from the backend's image paths.

#include <memory>
#include <string>

#include "tools/backend/InteropFixture.h"
#include "home/HomePrefabs.h"
#include "app/root/ShellRoot.h"
#include "home/NewsFeedCell.h"
#include "home/NewsFeedViewController.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "ui/KeyedPooler.h"
#include "ui/TableView.h"

namespace interop {
namespace {

// Uses the harness and server of InteropFixture, so requests go to the local backend and its log
// can be checked afterwards.
class NewsFeedInterop : public InteropFixture {
protected:
    void SetUp() override {
        InteropFixture::SetUp();
        engine::Screen::SetSize(1536, 2732);
        ShellRoot::ResetHome();
        RegisterHomePrefabs(harness.Engine().GetResources());
        engine::Object* canvas = engine::Object::Create("Canvas");
        engine::RectTransform::Ensure(canvas)->sizeDelta = {1536, 2732};
        canvas->AddComponent<engine::Canvas>();
        // Built inactive so the address is set before the pane starts.
        engine::Engine::ActivationScope scope;
        // The scope lasts until SetUp returns, so the pane can't start before feedUrl is set
        // below.
        engine::Object* pane =
            engine::Instantiate(harness.Engine().GetResources().Load<engine::Prefab>("Prefabs/Home/NewsFeed"), canvas);
        ASSERT_NE(pane, nullptr);
        feed = pane->GetComponent<NewsFeedViewController>();
        ASSERT_NE(feed, nullptr);
        feed->feedUrl = server->BaseUrl() + "/news/feed";
    }
    void TearDown() override {
        ShellRoot::ResetHome();
        // The screen size is global, so a portrait default is put back for whatever runs next.
        engine::Screen::SetSize(1080, 1920);
        InteropFixture::TearDown();
    }
    bool WaitIdle() {
        // Waits in real time because the answers come from a server; the 10 seconds matter only
        // when something is stuck.
        return harness.RunUntilReal([this] { return !feed->IsLoading(); }, 10);
    }

    NewsFeedViewController* feed = nullptr;
};

TEST_F(NewsFeedInterop, PagesOfTenUntilAShortOneEndTheFeed) {
    // The extra 0.05 s takes the clock past the start delay, so the first load has begun before
    // the wait for it.
    harness.Step(NewsFeedViewController::kStartDelay + 0.05);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(feed->MaxRssFeeds(), 10);
    EXPECT_TRUE(feed->loadMoreObject->ActiveSelf());
    feed->LoadMoreAction();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(feed->MaxRssFeeds(), 20);
    feed->LoadMoreAction();
    ASSERT_TRUE(WaitIdle());
    // The backend holds 23 articles: two full pages of ten and a last one of three, which is short
    // and takes the button away.
    EXPECT_EQ(feed->MaxRssFeeds(), 23);
    EXPECT_FALSE(feed->loadMoreObject->ActiveSelf()) << "a short page ends the feed";

    const RssParser::items* first = feed->ArticleAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title, "Matchday update #1");
    EXPECT_EQ(first->creator, "Qorv Team");
    EXPECT_EQ(first->matchString, server->BaseUrl() + "/images/news/article-1.png");
    // Indexes run across pages and start at 0, so article #23 is at 22.
    EXPECT_EQ(feed->ArticleAt(22)->title, "Contest update #23");

    // The first cell's picture arrives from the backend.
    auto* cell = feed->tableView->CellPooler()->GetScript<NewsFeedCell>(0);
    ASSERT_NE(cell, nullptr);
    // Waiting for the sprite also makes sure that at least one picture request is in the log read
    // below.
    ASSERT_TRUE(harness.RunUntilReal([&] { return cell->thumbnail->sprite != nullptr; }, 10));

    auto log = server->Log();
    ASSERT_FALSE(log.empty());
    // The log holds feed and picture requests alike, so both kinds must be accepted, answer 200
    // and come without the app's header set.
    for (const auto& entry : log) {
        EXPECT_TRUE(entry.refusal.empty()) << entry.target << ": " << entry.refusal;
        EXPECT_EQ(entry.status, 200) << entry.target;
        EXPECT_EQ(entry.headerSet, backend::HeaderSet::Headerless) << entry.target;
    }
    EXPECT_EQ(log[0].target, "/news/feed?paged=1");
}

}  // namespace
}  // namespace interop
