/*
 * Renders one page of articles as an RSS document, built up in a single string. Page works out the
 * slice of articles, writes the channel's fields and then one item per article. Creator, category
 * and description go into CDATA sections; the other fields are escaped.
 */
#include "tools/backend/RssFeed.h"

#include "platform/text/Text.h"

namespace backend {
namespace {

// A missing field or one that is not a string becomes empty text, so its element is still written,
// without content.
std::string Field(const platform::Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// CDATA cannot hold "]]>"; split it across two sections.
std::string CData(const std::string& text) {
    std::string out = "<![CDATA[";
    size_t from = 0;
    // The cut falls after the two brackets: "a]]>b" leaves "a]]" in the first section and ">b" in
    // the next, and a reader joins them again.
    for (size_t at; (at = text.find("]]>", from)) != std::string::npos; from = at + 2)
        out += text.substr(from, at + 2 - from) + "]]><![CDATA[";
    out += text.substr(from) + "]]>";
    return out;
}

}  // namespace

std::string RssFeed::Escape(const std::string& text) { return platform::Text::EscapeMarkup(text); }

std::optional<std::string> RssFeed::Page(const platform::Json& channel, const platform::Json& articles, int page) {
    size_t count = articles.is_array() ? articles.size() : 0;
    if (page < 1) return std::nullopt;
    // Needs the check above, as page 0 would wrap to a huge index. Widening before the
    // multiplication keeps large page numbers from overflowing int. With 20 articles, page 2
    // starts at 10, while page 3 starts at 20 and is refused below.
    size_t first = static_cast<size_t>(page - 1) * kPageSize;
    if (first >= count && page != 1) return std::nullopt;

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<channel>\n";
    xml += "<title>" + Escape(Field(channel, "title")) + "</title>\n";
    xml += "<link>" + Escape(Field(channel, "link")) + "</link>\n";
    xml += "<description>" + Escape(Field(channel, "description")) + "</description>\n";
    xml += "<lastBuildDate>" + Escape(Field(channel, "lastBuildDate")) + "</lastBuildDate>\n";
    // The last page may be short: of 23 articles, page 3 holds indexes 20 to 22.
    for (size_t i = first; i < count && i < first + kPageSize; ++i) {
        const platform::Json& a = articles[i];
        xml += "<item>\n";
        xml += "<title>" + Escape(Field(a, "title")) + "</title>\n";
        xml += "<link>" + Escape(Field(a, "link")) + "</link>\n";
        xml += "<dc:creator>" + CData(Field(a, "creator")) + "</dc:creator>\n";
        xml += "<pubDate>" + Escape(Field(a, "pubDate")) + "</pubDate>\n";
        xml += "<category>" + CData(Field(a, "category")) + "</category>\n";
        xml += "<guid isPermaLink=\"false\">" + Escape(Field(a, "guid")) + "</guid>\n";
        xml += "<description>" + CData(Field(a, "description")) + "</description>\n";
        xml += "</item>\n";
    }
    xml += "</channel>\n</rss>\n";
    return xml;
}

}  // namespace backend
