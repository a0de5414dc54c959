#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One page of the news site's RSS feed.
class RssParser {
public:
    struct items {
        std::string title;
        std::string category;
        std::string creator;
        std::string guid;
        std::string link;
        std::string pubDate;
        std::string description;
        std::string matchString;  // the address in the first img tag's src, "" when none
    };
    struct channel {
        std::string title;
        std::string link;
        std::string description;
        std::string docs;
        std::string managingEditor;
        std::string webMaster;
        std::string lastBuildDate;
        std::vector<items> item;
    };

    channel itemList;

    // The page in the text; nothing when it is not XML or holds no rss channel.
    static std::optional<RssParser> Parse(std::string_view text);
    // The first picture address inside an img tag of an article's description.
    static std::string FindImage(std::string_view description);
};
