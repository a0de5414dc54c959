#pragma once

#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace backend {

// The news site's feed, one RSS 2.0 page at a time, as a blog serves
// "/feed?paged=N".
class RssFeed {
public:
    static constexpr int kPageSize = 10;

    // Page `page` (from 1) of the articles (objects with title, link,
    // category, creator, guid, pubDate, description); nothing when the page
    // lies past the last one. An empty feed still has an empty page 1.
    static std::optional<std::string> Page(const platform::Json& channel, const platform::Json& articles, int page);

    // Text escaped for XML character data and attributes.
    static std::string Escape(const std::string& text);
};

}  // namespace backend
