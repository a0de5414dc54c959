/*
 * Turns RSS text into a channel and its articles. Parse gives nothing unless the XML root is "rss"
 * with a "channel" child; below that, a missing element just becomes an empty string, so a page
 * may hold no articles.
 */
#include "home/RssParser.h"

#include "platform/text/Regex.h"
#include "platform/xml/XmlDocument.h"

namespace {
// Callers can't tell a missing element from an empty one.
std::string FirstText(const platform::XmlNode& node, std::string_view name) {
    const platform::XmlNode* child = node.Child(name);
    return child ? child->InnerText() : std::string();
}
}  // namespace

std::string RssParser::FindImage(std::string_view description) {
    // The lazy groups stop at the first src and its first closing quote, and either kind of quote
    // is accepted: <IMG alt="x" src='a.png'> gives a.png.
    static const platform::Regex pattern(R"(<img.+?src=["'](.+?)["'].*?>)", {.caseInsensitive = true});
    auto match = pattern.Match(description);
    return match ? match->Group(1) : std::string();
}

std::optional<RssParser> RssParser::Parse(std::string_view text) {
    auto root = platform::XmlDocument::Parse(text);
    if (!root || root->name != "rss") return std::nullopt;
    const platform::XmlNode* ch = root->Child("channel");
    if (!ch) return std::nullopt;
    RssParser page;
    page.itemList.title = FirstText(*ch, "title");
    page.itemList.link = FirstText(*ch, "link");
    page.itemList.description = FirstText(*ch, "description");
    page.itemList.lastBuildDate = FirstText(*ch, "lastBuildDate");
    for (const platform::XmlNode* node : ch->Children("item")) {
        items article;
        article.title = FirstText(*node, "title");
        article.link = FirstText(*node, "link");
        article.category = FirstText(*node, "category");
        article.creator = FirstText(*node, "dc:creator");
        article.guid = FirstText(*node, "guid");
        article.pubDate = FirstText(*node, "pubDate");
        article.description = FirstText(*node, "description");
        // Has to come after the description is read, as it searches that text.
        article.matchString = FindImage(article.description);
        page.itemList.item.push_back(std::move(article));
    }
    return page;
}
