#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/util/SpinnerHold.h"
#include "home/RssParser.h"
#include "app/screens/VeltraBase.h"
#include "engine/Event.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
class RectTransform;
class ScrollRect;
}  // namespace engine
namespace platform {
class HttpOperation;
}
class TableView;
class TableViewCell;

// The news tab: the site's RSS feed read page by page ("?paged=1" .. 5) into a
// recycling list. Pages are fetched without stopping the frame loop and give up
// after pageTimeoutSeconds; a page that fails or is short ends the loading.
class NewsFeedViewController : public VeltraBase {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr float kStartDelay = 0.4f;

    engine::Ref<TableView> tableView;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Object> content;
    engine::Ref<engine::Object> loadMoreObject;
    engine::Ref<engine::Object> webViewObject;
    std::string feedUrl;
    int pageNo = 0;
    int limit = 10;
    int maxPageCount = 5;
    double pageTimeoutSeconds = 15.0;
    std::vector<RssParser> rssReaders;
    RssParser rssReader;

    void LoadMoreAction();
    void OnScrollValueChange();
    int MaxRssFeeds() const;
    void OnRemoveLastSubView() override;
    void LoadRssFeed();

    // True while a page is on its way.
    bool IsLoading() const { return loading_; }
    // The article a cell index shows: pages in order, each as long as it is.
    const RssParser::items* ArticleAt(int index) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FillCell(TableViewCell* cell, int index);
    void Fetch(const std::string& url, bool replacePages);
    void OnPage(const std::string& body, bool ok, bool replacePages);
    void EndLoading();
    void ReloadKeepingPlace();

    bool loading_ = false;
    SpinnerHold spinner_;  // while a page is out
    std::shared_ptr<platform::HttpOperation> request_;
    engine::ScopedSubscription scrollSub_;
};
