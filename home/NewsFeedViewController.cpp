/*
 * Reads a paged feed over HTTP and feeds its articles to a recycling list. LoadMoreAction and
 * LoadRssFeed both go through Fetch, and the reply comes back to OnPage, which stores the page and
 * reloads the list. The list then asks back through the callbacks set in Awake, which count and
 * find articles across the stored pages. loading_ lets one request out at a time, and pageNo
 * against maxPageCount decides whether another page may be asked for.
 */
#include "home/NewsFeedViewController.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/util/SpinnerHold.h"
#include "model/AppConfig.h"
#include "app/root/ShellRoot.h"
#include "home/NewsFeedCell.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "platform/http/HttpClient.h"
#include "ui/TableView.h"

void NewsFeedViewController::Awake() {
    VeltraBase::Awake();
    if (TableView* list = tableView.Get()) {
        engine::Ref<NewsFeedViewController> self(this);
        // The list keeps these callbacks, so they hold a Ref and check it; with the view gone the
        // count is 0.
        list->cellCountForTableView = [self](TableView*) { return self ? self->MaxRssFeeds() : 0; };
        list->willShowCellAtIndex = [self](TableView*, TableViewCell* cell, int index) {
            if (self) self->FillCell(cell, index);
        };
    }
    if (engine::Object* button = loadMoreObject.Get()) button->SetActive(false);
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        engine::Ref<NewsFeedViewController> self(this);
        scrollSub_ = scroll->onValueChanged.Add([self](engine::Vector2) {
            if (self) self->OnScrollValueChange();
        });
    }
}

void NewsFeedViewController::Start() {
    VeltraBase::Start();
    if (feedUrl.empty())
        if (AppConfig* config = AppConfig::Instance()) feedUrl = config->newsFeedURL;
    // The spinner is up from here, through the delay before the first request.
    spinner_ = SpinnerHold::Take();
    rssReaders.clear();
    pageNo = 0;
    Invoke("LoadMoreAction", kStartDelay, [this] { LoadMoreAction(); });
}

void NewsFeedViewController::OnDestroy() {
    if (TableView* list = tableView.Get()) {
        // The list may outlast this view, so it must not keep callbacks into it.
        list->cellCountForTableView = nullptr;
        list->willShowCellAtIndex = nullptr;
    }
    if (request_) request_->Cancel();
    request_.reset();
    VeltraBase::OnDestroy();
}

int NewsFeedViewController::MaxRssFeeds() const {
    int total = 0;
    for (const RssParser& page : rssReaders) total += static_cast<int>(page.itemList.item.size());
    return total;
}

// Walks the pages, taking each one's length off the index. With pages of 10, 10 and 7, index 23
// becomes 13, then 3, the fourth article of the third page. An index past the end gives null. Use
// the pointer at once: changing rssReaders can invalidate it.
const RssParser::items* NewsFeedViewController::ArticleAt(int index) const {
    if (index < 0) return nullptr;
    for (const RssParser& page : rssReaders) {
        const auto& list = page.itemList.item;
        if (index < static_cast<int>(list.size())) return &list[static_cast<size_t>(index)];
        index -= static_cast<int>(list.size());
    }
    return nullptr;
}

void NewsFeedViewController::FillCell(TableViewCell* cell, int index) {
    auto* news = dynamic_cast<NewsFeedCell*>(cell);
    const RssParser::items* article = ArticleAt(index);
    if (news && article) news->Load(*article, webViewObject.Get());
}

void NewsFeedViewController::LoadMoreAction() {
    // One page at a time: a second tap while a page is on its way adds nothing.
    if (loading_) return;
    spinner_ = SpinnerHold::Take();
    if (pageNo >= maxPageCount) {
        if (engine::Object* button = loadMoreObject.Get()) button->SetActive(false);
        spinner_.Release();
        return;
    }
    // Raised before the request, so the first page asked for after Start is "?paged=1".
    ++pageNo;
    Fetch(feedUrl + "?paged=" + std::to_string(pageNo), false);
}

// Fetches the plain address and, on success, puts that one page in place of all those stored.
void NewsFeedViewController::LoadRssFeed() {
    if (loading_) return;
    spinner_ = SpinnerHold::Take();
    Fetch(feedUrl, true);
}

void NewsFeedViewController::Fetch(const std::string& url, bool replacePages) {
    // Cleared only in OnPage, so every request has to end there before another can go out.
    loading_ = true;
    platform::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = pageTimeoutSeconds;
    engine::Ref<NewsFeedViewController> self(this);
    request_ = platform::HttpClient::Instance().Send(
        std::move(request), [self, replacePages](const platform::HttpResponse& r) {
            if (NewsFeedViewController* view = self.Get()) view->OnPage(r.body, r.IsSuccessStatus(), replacePages);
        });
}

void NewsFeedViewController::OnPage(const std::string& body, bool ok, bool replacePages) {
    // Cleared before any return below, or no later load could start.
    loading_ = false;
    request_.reset();
    // A failed request and a body that does not parse are handled alike, as no page.
    std::optional<RssParser> page = ok ? RssParser::Parse(body) : std::nullopt;
    if (!page) {
        // Pages already read stay; nothing more is loaded.
        spinner_.Release();
        if (engine::Object* button = loadMoreObject.Get()) button->SetActive(false);
        // At the limit, LoadMoreAction sends nothing and scrolling no longer brings the button
        // back.
        pageNo = maxPageCount;
        return;
    }
    if (replacePages) rssReaders.clear();
    // The copy has to come first, because the next line moves the page away.
    rssReader = *page;
    rssReaders.push_back(std::move(*page));
    ReloadKeepingPlace();
    if (replacePages) {
        spinner_.Release();
        return;
    }
    spinner_.Release();
    // A total that is not a multiple of limit means a short page: 10 + 10 = 20 goes on, 10 + 7 =
    // 17 hides the button. limit must not be 0, and should equal the length of a full page.
    if (pageNo >= maxPageCount || MaxRssFeeds() % limit != 0) {
        if (engine::Object* button = loadMoreObject.Get()) button->SetActive(false);
    } else {
        AnalyticsManager::FireAnalyticsEvent("LoadMoreArticles");
    }
}

void NewsFeedViewController::ReloadKeepingPlace() {
    TableView* list = tableView.Get();
    if (!list) return;
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* scrolled = scroll ? scroll->content.Get() : nullptr;
    // Reload may move the content, so its position is saved here and put back afterwards.
    const engine::Vector2 place = scrolled ? scrolled->anchoredPosition : engine::Vector2{};
    list->Reload();
    if (scrolled) scrolled->anchoredPosition = place;
}

void NewsFeedViewController::OnScrollValueChange() {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll || loading_) return;
    // At 0 or below the scroll has reached its end. This is the one place that shows the button,
    // so a newly read page does not bring it up until the user scrolls there.
    if (scroll->VerticalNormalizedPosition() <= 0 && pageNo < maxPageCount)
        if (engine::Object* button = loadMoreObject.Get()) button->SetActive(true);
}

void NewsFeedViewController::OnRemoveLastSubView() {
    VeltraBase::OnRemoveLastSubView();
    engine::Object* holder = content ? content->Parent() : nullptr;
    // Brings the content's parent back if it was hidden while a sub view was up.
    if (holder && !holder->ActiveSelf()) holder->SetActive(true);
}
