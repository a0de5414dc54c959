#pragma once

#include <string>

#include "home/RssParser.h"
#include "engine/Handle.h"
#include "ui/TableViewCell.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

// One article of the news feed: its picture, headline and date; a tap opens it
// in the device's browser.
class NewsFeedCell : public TableViewCell {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    // Pictures are cached under a name made from their address, not the
    // article's title, which may hold anything.
    static constexpr const char* kImageFolder = "/TBImages";

    engine::Ref<engine::Image> thumbnail;
    engine::Ref<engine::Text> headLine;
    engine::Ref<engine::Text> date;
    engine::Ref<engine::Object> webViewnews;
    RssParser::items article;
    std::string imageUrl;

    void Load(const RssParser::items& item, engine::Object* area);
    void OnTapNewsFeed();
    void RemoveLoadingView();

    // The cache file name of a picture address.
    static std::string ImageFileName(const std::string& url);

private:
    int loadCount_ = 0;  // a recycled cell ignores pictures of the articles it showed before
};
