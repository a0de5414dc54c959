/*
 * Checks XML parsing by walking the node tree built from small literal documents, from a feed with
 * prefixes, CDATA and entities to malformed input. Parse returns an optional root and can fill an
 * error string, which is printed when a parse fails unexpectedly. Node pointers such as channel
 * and items point into the parsed tree, so that result has to stay alive while they are used.
 */
#include <gtest/gtest.h>

#include "platform/xml/XmlDocument.h"

using platform::XmlDocument;

namespace {

const char kFeed[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0" xmlns:content="http://purl.org/rss/1.0/modules/content/" xmlns:media="http://search.yahoo.com/mrss/">
  <channel>
    <title>Club &amp; Country News</title>
    <item>
      <title><![CDATA[Goal of the <b>week</b>]]></title>
      <link>https://news.example.com/?p=1&amp;x=2</link>
      <content:encoded><![CDATA[<p>Full story</p>]]></content:encoded>
      <media:thumbnail url="https://img.example.com/a.jpg" width="150"/>
      <description>Caf&#233; &lt;3 &#x1F600;</description>
    </item>
    <item><title>Second</title></item>
  </channel>
</rss>)";

TEST(XmlDocument, ReadsAFeedWithPrefixesCdataAndEntities) {
    std::string error;
    auto rss = XmlDocument::Parse(kFeed, &error);
    ASSERT_TRUE(rss.has_value()) << error;
    EXPECT_EQ(rss->name, "rss");
    EXPECT_EQ(rss->Attribute("version"), "2.0");
    const platform::XmlNode* channel = rss->Child("channel");
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->ChildText("title"), "Club & Country News");
    auto items = channel->Children("item");
    ASSERT_EQ(items.size(), 2u);
    const platform::XmlNode& first = *items[0];
    // Markup inside CDATA is plain text, so <b> stays in the title instead of becoming a child.
    EXPECT_EQ(first.ChildText("title"), "Goal of the <b>week</b>");
    EXPECT_EQ(first.ChildText("link"), "https://news.example.com/?p=1&x=2");
    // Lookup uses the name as written, prefix included; Prefix and LocalName split it at the
    // colon.
    const platform::XmlNode* encoded = first.Child("content:encoded");
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded->Prefix(), "content");
    EXPECT_EQ(encoded->LocalName(), "encoded");
    EXPECT_EQ(encoded->text, "<p>Full story</p>");
    EXPECT_EQ(first.Child("media:thumbnail")->Attribute("url"), "https://img.example.com/a.jpg");
    EXPECT_EQ(first.ChildText("description"), "Caf\xC3\xA9 <3 \xF0\x9F\x98\x80");
    EXPECT_EQ(items[1]->ChildText("title"), "Second");
    // ChildText gives an empty string for an absent child, while Child gives null, so only Child
    // tells absent from empty.
    EXPECT_EQ(items[1]->ChildText("link"), "");
    EXPECT_EQ(first.Child("missing"), nullptr);
}

TEST(XmlDocument, InnerTextJoinsNestedTextInOrder) {
    auto doc = XmlDocument::Parse("<p>a<b>b<i>c</i></b>d</p>");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->InnerText(), "abcd");
    // text holds only the element's own pieces, "a" and "d"; InnerText also takes in the
    // descendants' text.
    EXPECT_EQ(doc->text, "ad");
}

TEST(XmlDocument, MalformedTextIsAFailure) {
    std::string deep;
    // This nesting is well formed, so its refusal below pins a depth limit under 300 levels.
    for (int i = 0; i < 300; ++i) deep += "<a>";
    for (int i = 0; i < 300; ++i) deep += "</a>";
    const char* cases[] = {"", "not xml", "<rss><channel></rss>", "<a x=\"1></a>", "<a></a><b></b>"};
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(XmlDocument::Parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    EXPECT_FALSE(XmlDocument::Parse(deep).has_value());
}

TEST(XmlDocument, DtdEntitiesAreNotExpanded) {
    const char text[] = R"(<?xml version="1.0"?><!DOCTYPE r [<!ENTITY x SYSTEM "file:///etc/passwd">]><r>&x;</r>)";
    auto doc = XmlDocument::Parse(text);
    // Refusing the document and parsing it without the entity's content both pass; only file text
    // appearing in the node fails.
    if (doc) {
        EXPECT_EQ(doc->text.find("root:"), std::string::npos);
    }
}

}  // namespace
