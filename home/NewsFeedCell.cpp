/*
 * Shows one article in a list cell that is used again for others. Load keeps a copy of the
 * article, fills in the texts at once and lets the picture follow by callback. A tap then works
 * from the stored copy, so it does not depend on the list's pages staying in memory.
 */
#include "home/NewsFeedCell.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/root/ShellRoot.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Files.h"
#include "platform/crypto/Md5.h"
#include "platform/services/Services.h"

std::string NewsFeedCell::ImageFileName(const std::string& url) { return ShellRoot::CacheFileName(url); }

void NewsFeedCell::Load(const RssParser::items& item, engine::Object* area) {
    article = item;
    webViewnews = area;
    imageUrl = item.matchString;
    // Counted even for an article without a picture. If load 1 is still waiting when load 2
    // starts, its reply finds 1 against 2 and is dropped, so an old picture cannot land on a new
    // article.
    const int load = ++loadCount_;
    if (engine::Image* image = thumbnail.Get()) {
        image->sprite = nullptr;
        image->SetEnabled(false);
    }
    if (!imageUrl.empty()) {
        engine::Ref<NewsFeedCell> self(this);
        ShellRoot::DownloadFile(imageUrl, platform::Files::TemporaryCachePath() + kImageFolder,
                                   ImageFileName(imageUrl),
                                   [self, load](std::shared_ptr<const engine::Sprite> sprite) {
                                       NewsFeedCell* cell = self.Get();
                                       // A failed download brings a null sprite and leaves the
                                       // image disabled, as set above.
                                       if (!cell || !sprite || cell->loadCount_ != load) return;
                                       engine::Image* image = cell->thumbnail.Get();
                                       if (!image) return;
                                       image->sprite = sprite;
                                       image->SetEnabled(true);
                                       image->preserveAspect = true;
                                   });
    }
    if (engine::Text* t = headLine.Get()) t->text = item.title;
    if (engine::Text* t = date.Get()) t->text = item.pubDate;
}

void NewsFeedCell::OnTapNewsFeed() {
    platform::Services::Urls().OpenUrl(article.link);
    AnalyticsManager::FireAnalyticsEvent("ViewArticle", {{"ArticleName", article.title}});
}

// The article opens outside the app, so no hold of the cell's is up: the list's own
// hold, while a page is out, is not the cell's to drop.
void NewsFeedCell::RemoveLoadingView() {}
