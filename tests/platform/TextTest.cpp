/*
 * Checks the UTF-8 text helpers and the Regex wrapper against fixed inputs and expected outputs.
 * The table-driven tests loop over their rows and print the input on a mismatch, so one bad row is
 * reported without hiding the others. Non-ASCII text is spelled as UTF-8 byte escapes, and the
 * expected values are bytes too. The tests share no state and need no engine.
 */
#include <gtest/gtest.h>

#include "platform/text/Regex.h"
#include "platform/text/Text.h"

using platform::Regex;
using platform::Text;

namespace {

TEST(Text, LengthInSixteenBitUnits) {
    // A hex escape takes every hex digit that follows it, so the literal is split where the next
    // character is one: without the split, \xAC and 5 would be read as a single escape.
    const std::pair<std::string, size_t> cases[] = {
        {"", 0},
        {"abc", 3},
        {"M\xC3\xBCller", 6},        // ü is one unit
        {"\xE2\x82\xAC" "5", 2},     // € is one unit
        {"\xF0\x9F\x98\x80", 2},     // an emoji is a surrogate pair
        {"a\xFF" "b", 3},            // a bad byte counts as one replacement character
    };
    for (const auto& [text, units] : cases) EXPECT_EQ(Text::Utf16Length(text), units) << text;
}

TEST(Text, UnicodeCase) {
    // Each row is input, upper case, lower case. The ß row pins one-to-one mapping: it stays as it
    // is instead of growing into SS, while the letters around it still change.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"Hello World 9", "HELLO WORLD 9", "hello world 9"},
        {"M\xC3\xBCller", "M\xC3\x9CLLER", "m\xC3\xBCller"},                    // Müller
        {"\xD0\x9C\xD0\xB8\xD1\x80", "\xD0\x9C\xD0\x98\xD0\xA0", "\xD0\xBC\xD0\xB8\xD1\x80"},  // Мир
        {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E", "stra\xC3\x9F" "e"},            // ß stays one character
        {"\xC3\x89T\xC3\x89", "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},          // ÉTÉ
        {"\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80X", "\xF0\x9F\x98\x80x"},
    };
    for (const auto& [in, upper, lower] : cases) {
        EXPECT_EQ(Text::ToUpper(in), upper) << in;
        EXPECT_EQ(Text::ToLower(in), lower) << in;
    }
}

TEST(Text, PercentAndFormEncoding) {
    // Each row is input, percent form, form-encoded form. The two encodings differ in three
    // places: a space is %20 or +, ~ is kept or escaped, and * is escaped or kept.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"abcXYZ019", "abcXYZ019", "abcXYZ019"},
        {"a b", "a%20b", "a+b"},
        {"user+tag@mail.com", "user%2Btag%40mail.com", "user%2Btag%40mail.com"},
        {"a&b=c?d/e#f", "a%26b%3Dc%3Fd%2Fe%23f", "a%26b%3Dc%3Fd%2Fe%23f"},
        {"-._~*", "-._~%2A", "-._%7E*"},
        {"M\xC3\xBCller", "M%C3%BCller", "M%C3%BCller"},
        {"100%", "100%25", "100%25"},
    };
    for (const auto& [in, percent, form] : cases) {
        EXPECT_EQ(Text::PercentEncode(in), percent) << in;
        EXPECT_EQ(Text::FormEncode(in), form) << in;
        EXPECT_EQ(Text::PercentDecode(percent), in);
        // The flag makes + decode to a space, which "a+b" needs to come back as "a b". A real plus
        // survives because encoding turned it into %2B.
        EXPECT_EQ(Text::PercentDecode(form, true), in);
    }
    // Only the separators stay bare: the & inside the value "1&2" becomes %26, so it can't be
    // taken for the start of another pair.
    EXPECT_EQ(Text::FormEncode({{"email", "a b@c.d"}, {"x", "1&2"}}), "email=a+b%40c.d&x=1%262");
    // Malformed escapes pass through unchanged, both non-hex digits and one cut off by the end of
    // the text.
    EXPECT_EQ(Text::PercentDecode("%zz%4"), "%zz%4");
}

TEST(Text, HtmlColours) {
    struct Case {
        const char* text;
        bool ok;
        uint8_t r, g, b, a;
    };
    // Short forms double each digit, so 8 becomes 0x88, or 136, while the full form's 80 is 128.
    // Four digits are read as RGBA: #FF80 gives 255, 255, 136 and alpha 0. Without an alpha digit
    // the colour is opaque, and names match in any case but only as a whole.
    const Case cases[] = {
        {"#FF8000", true, 255, 128, 0, 255},   {"#ff800080", true, 255, 128, 0, 128},
        {"#F80", true, 255, 136, 0, 255},      {"#F808", true, 255, 136, 0, 136},
        {"red", true, 255, 0, 0, 255},         {"Lightblue", true, 173, 216, 230, 255},
        {"FF8000", false, 0, 0, 0, 0},         {"#FF80", true, 255, 255, 136, 0},
        {"#GG0000", false, 0, 0, 0, 0},        {"#FF800", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},               {"reddish", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto color = Text::ParseHtmlColor(c.text);
        ASSERT_EQ(color.has_value(), c.ok) << c.text;
        // The zeros in refused rows are fillers; an empty optional must not be dereferenced below.
        if (!c.ok) continue;
        EXPECT_NEAR(color->r * 255, c.r, 0.01) << c.text;
        EXPECT_NEAR(color->g * 255, c.g, 0.01) << c.text;
        EXPECT_NEAR(color->b * 255, c.b, 0.01) << c.text;
        EXPECT_NEAR(color->a * 255, c.a, 0.01) << c.text;
    }
    // Output is upper case and carries the alpha even when the input had none.
    EXPECT_EQ(Text::ToHtmlColor(*Text::ParseHtmlColor("#12AB34")), "#12AB34FF");
}

TEST(Regex, CaseInsensitiveUnicodeWithGroups) {
    // The named group is also numbered, as group 1, so the domain is group 2. \p{L} has to accept
    // ü as a letter for the user part to match whole.
    Regex re(R"((?<user>[\p{L}\d._]+)@(\w+)\.com)", {.caseInsensitive = true});
    ASSERT_TRUE(re.Ok()) << re.Error();
    auto m = re.Match("mail: J\xC3\xBCrgen.K@Example.COM now");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->Group(0), "J\xC3\xBCrgen.K@Example.COM");
    EXPECT_EQ(m->Group("user"), "J\xC3\xBCrgen.K");
    EXPECT_EQ(m->Group(2), "Example");
    // "mail: " is six ASCII characters, so this value is the same whether positions count bytes or
    // characters.
    EXPECT_EQ(m->position, 6u);

    Regex word("m\xC3\x9CLLER", {.caseInsensitive = true});
    EXPECT_TRUE(word.IsMatch("Thomas M\xC3\xBCller"));
    EXPECT_FALSE(Regex("m\xC3\x9CLLER").IsMatch("Thomas M\xC3\xBCller"));
}

TEST(Regex, OptionalGroupsMatchesAndReplace) {
    // The pattern itself contains a quote right after a closing parenthesis, which would end a
    // plain raw string; the "re" delimiter prevents that.
    Regex re(R"re(<img[^>]+src="([^"]+)"(?: alt="([^"]*)")?)re");
    auto all = re.Matches(R"re(<img src="a.png" alt="A"><p>x</p><img class="c" src="b.jpg">)re");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Group(1), "a.png");
    EXPECT_EQ(all[0].Group(2), "A");
    EXPECT_EQ(all[1].Group(1), "b.jpg");
    EXPECT_FALSE(all[1].groups[2].has_value()) << "a group that took no part is nothing, not empty";
    EXPECT_EQ(Regex(R"(<[^>]+>)").Replace("<p>Hi <b>there</b></p>", ""), "Hi there");
    // Both matches are replaced and the text between them is kept; \1 and \2 refer to the groups
    // of the match being replaced.
    EXPECT_EQ(Regex(R"((\d+)-(\d+))").Replace("1-2 and 30-40", R"(\2:\1)"), "2:1 and 40:30");
    // The text is two characters in three bytes. Empty matches fall before é and at the end, after
    // the first match on "a" is tried as empty, giving three; stepping by bytes would also stop
    // inside é.
    EXPECT_EQ(Regex("x*").Matches("a\xC3\xA9").size(), 3u) << "empty matches step by whole characters";
}

TEST(Regex, BadPatternMatchesNothing) {
    Regex re("(unclosed");
    EXPECT_FALSE(re.Ok());
    EXPECT_FALSE(re.Error().empty());
    // The subject equals the pattern's own text, so a fallback to literal search would show up
    // here.
    EXPECT_FALSE(re.IsMatch("(unclosed"));
    EXPECT_FALSE(re.Match("anything").has_value());
    EXPECT_EQ(re.Replace("keep", "x"), "keep");
}

}  // namespace

TEST(Text, EscapeMarkup) {
    // The ampersand has to be escaped before the others, or in the same pass, or &lt; would turn
    // into &amp;lt;.
    EXPECT_EQ(platform::Text::EscapeMarkup("<b>Tom & \"Jo's\"</b>"), "&lt;b&gt;Tom &amp; &quot;Jo&#39;s&quot;&lt;/b&gt;");
    EXPECT_EQ(platform::Text::EscapeMarkup("plain text, é"), "plain text, é");
}
