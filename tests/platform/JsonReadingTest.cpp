// The record reader at its edges: how keys find their members, numbers and
// strings at the limits of the quick paths, how lists are counted before they
// are read, and the depth check in blocks against a byte-by-byte walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace reading {

// "swap", "snap" and "slap" share length, first, middle and last byte; "c_id"
// and "c_ids", "nm" and "n" differ only in length.
struct Keyed {
    std::string id;
    std::string _id;
    std::string swap;
    std::string snap;
    std::string c_id;
    std::vector<std::string> c_ids;
    int32_t n = 0;
    int32_t nm = 0;
    // This name has 17 characters and the next one 16, so both reach past short-key comparisons;
    // the cases below change just their last letter.
    std::string player_first_name;
    std::string bookmarked_c_ids;
};
// The order of this list is the order in which ToJson writes the members, and the expected texts
// below rely on it.
JSON_RECORD(Keyed, id, _id, swap, snap, c_id, c_ids, n, nm, player_first_name, bookmarked_c_ids)

struct Head {
    int32_t status = 0;
    std::string message;
};
JSON_RECORD(Head, status, message)

// Names a member of its base again: its own answers the key.
struct Shadow : Head {
    std::string message;
    int64_t ts = 0;
};
JSON_RECORD_EXTENDS(Shadow, Head, message, ts)

struct Entry {
    std::string c_id;
    std::vector<std::string> tags;
};
JSON_RECORD(Entry, c_id, tags)

struct Numbers {
    int32_t count = 7;
    int64_t added_on = 0;
    uint8_t small = 0;
};
JSON_RECORD(Numbers, count, added_on, small)

struct Lists {
    std::vector<Entry> entries;
    std::vector<Entry> more;
};
JSON_RECORD(Lists, entries, more)

}  // namespace reading

namespace {
using reading::Keyed;

struct KeyCase {
    const char* name;
    std::string text;
    std::string record;  // what the read record writes, or empty when the read fails
};

TEST(JsonKeys, EachKeyFindsItsOwnMemberInAnyOrder) {
    // Serves as input and as expected output, since it already stands in declaration order with no
    // blanks.
    const std::string all = R"({"id":"a","_id":"b","swap":"c","snap":"d","c_id":"e","c_ids":["f"],"n":1,"nm":2,)"
                            R"("player_first_name":"g","bookmarked_c_ids":"h"})";
    const KeyCase cases[] = {
        {"in declaration order", all, all},
        {"reversed", R"({"bookmarked_c_ids":"h","player_first_name":"g","nm":2,"n":1,"c_ids":["f"],"c_id":"e",)"
                     R"("snap":"d","swap":"c","_id":"b","id":"a"})",
         all},
        {"keys that share a slot's bytes or a prefix are other keys",
         R"({"slap":"x","sna":"x","snaps":"x","c_i":"x","c_idss":["x"],"":"x","nmm":9,"ID":"x","snap":"d"})",
         R"({"id":"","_id":"","swap":"","snap":"d","c_id":"","c_ids":[],"n":0,"nm":0,"player_first_name":"",)"
         R"("bookmarked_c_ids":""})"},
        {"an escaped key and a repeated one", R"({"sn\u0061p":"d","n":5,"n":1,"\u006em":2})",
         R"({"id":"","_id":"","swap":"","snap":"d","c_id":"","c_ids":[],"n":1,"nm":2,"player_first_name":"",)"
         R"("bookmarked_c_ids":""})"},
        {"long keys that differ at the end", R"({"player_first_namx":"x","player_first_name":"g","bookmarked_c_idz":"x"})",
         R"({"id":"","_id":"","swap":"","snap":"","c_id":"","c_ids":[],"n":0,"nm":0,"player_first_name":"g",)"
         R"("bookmarked_c_ids":""})"},
        {"a wrong type under a look-alike key fails", R"({"slap":[1],"snap":[1]})", ""},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, so that nothing read earlier can pass for a result.
        Keyed k;
        std::string error;
        const bool ok = platform::ReadJson(c.text, k, &error);
        EXPECT_EQ(ok, !c.record.empty()) << error;
        if (ok) {
            EXPECT_EQ(platform::ToJson(k), c.record);
        }
    }
}

TEST(JsonKeys, AMemberNamedAgainInADerivedRecordTakesItsKey) {
    auto s = platform::FromJson<reading::Shadow>(R"({"ts":3,"message":"own","status":2})");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->message, "own");
    // The cast reaches the hidden member of the base. It must stay empty: the text goes to one of
    // the two strings, not to both.
    EXPECT_EQ(static_cast<const reading::Head&>(*s).message, "");
    EXPECT_EQ(s->status, 2);
    EXPECT_EQ(s->ts, 3);
}

struct NumberCase {
    const char* text;
    bool ok;
    int64_t value;  // of added_on
};

TEST(JsonNumbers, IntegersReadAsTheParserReadsThem) {
    // Covers 18 and 19 digits, both ends of the 64-bit range, and one past the top, which must
    // fail and not wrap. A fraction or exponent is accepted when the value is whole, so 3.0 and
    // 1e2 pass and 1.5 does not. A quoted number is read as the number; a leading zero, as in 01,
    // is not JSON.
    const NumberCase cases[] = {
        {"0", true, 0},
        {"-0", true, 0},
        {"-12", true, -12},
        {"123456789012345678", true, 123456789012345678},
        {"1234567890123456789", true, 1234567890123456789},
        {"9223372036854775807", true, INT64_MAX},
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0},
        {"3.0", true, 3},
        {"1e2", true, 100},
        {"1.5", false, 0},
        {"01", false, 0},
        {"-", false, 0},
        {"12a", false, 0},
        {" 5 ", true, 5},
        {"\"42\"", true, 42},
        {"true", false, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The number ends at a brace, a comma or a line break, and the scan has to stop correctly
        // at each.
        for (const char* after : {"}", ",\"count\":1}", "\n}"}) {
            auto n = platform::FromJson<reading::Numbers>(std::string("{\"added_on\":") + c.text + after);
            EXPECT_EQ(n.has_value(), c.ok) << after;
            if (n && c.ok) {
                EXPECT_EQ(n->added_on, c.value);
            }
        }
    }
    // One above the largest int32_t; narrowed without a check it would turn negative.
    EXPECT_FALSE(platform::FromJson<reading::Numbers>(R"({"count":2147483648})").has_value());
    // One above the largest uint8_t; cut to a byte it would read as 0.
    EXPECT_FALSE(platform::FromJson<reading::Numbers>(R"({"small":256})").has_value());
    EXPECT_EQ(platform::FromJson<reading::Numbers>(R"({"count":-2147483648,"small":255})")->count, INT32_MIN);
}

TEST(JsonStrings, PlainAndEscapedTextAtEveryLength) {
    // Lengths around the 16-byte steps of the scan, an escape at each place.
    for (size_t length = 0; length < 40; ++length) {
        // The last round, with the escape position equal to the length, leaves the text without an
        // escape.
        for (size_t escapeAt = 0; escapeAt <= length; ++escapeAt) {
            std::string plain(length, 'x');
            std::string escaped = plain;
            std::string expected = plain;
            if (escapeAt < length) {
                // One character becomes two bytes in the text and stays one in the result: for
                // length 3 and place 1 the text is x\"x and the value x"x.
                escaped.replace(escapeAt, 1, "\\\"");
                expected[escapeAt] = '"';
            }
            // The tag ends in an escaped backslash right before the closing quote. That quote must
            // still end the string, though a backslash stands in front of it.
            auto e = platform::FromJson<reading::Entry>("{\"c_id\":\"" + escaped + "\",\"tags\":[\"" + plain + "\\\\\"]}");
            ASSERT_TRUE(e.has_value()) << escaped;
            EXPECT_EQ(e->c_id, expected);
            ASSERT_EQ(e->tags.size(), 1u);
            EXPECT_EQ(e->tags[0], plain + "\\");
        }
    }
}

// A list of records is counted before it is read, so it holds its elements
// without spare room; brackets, commas and quotes in strings do not count.
TEST(JsonLists, RecordListsAreSizedToTheirElements) {
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    const std::string pieces[] = {"[", "]", "{", "}", ",", "\\\"", "\\\\", "a", " "};
    for (int round = 0; round < 300; ++round) {
        const size_t count = rng() % 12;
        // The unknown member holds nested lists with commas of their own, which must not enter the
        // count for "entries".
        std::string text = "{\"more\":[],\"skip\":[[1,2],{\"a\":[3]}],\"entries\": [ ";
        std::vector<std::string> ids;
        for (size_t i = 0; i < count; ++i) {
            std::string raw, id;
            for (size_t k = rng() % 40; k > 0; --k) {
                const std::string& p = pieces[rng() % std::size(pieces)];
                raw += p;
                // The two-byte pieces are escapes and stand for their second byte; the others
                // stand for themselves.
                id += p.size() == 2 ? p.substr(1) : p;
            }
            ids.push_back(id);
            // Blanks of any length, so that commas fall anywhere in a block.
            if (i) text += std::string(rng() % 70, ' ') + "," + std::string(rng() % 70, '\n');
            // The comma between the two tags lies outside strings but one list deeper, so a count
            // that ignored depth would come out too high.
            text += "{\"tags\":[\"" + raw + "\",\"x\"],\"c_id\":\"" + raw + "\"}";
        }
        text += " ] }";
        SCOPED_TRACE(text);
        auto lists = platform::FromJson<reading::Lists>(text);
        ASSERT_TRUE(lists.has_value());
        ASSERT_EQ(lists->entries.size(), count);
        // A vector that doubles as it grows would hold five elements in room for eight. Equal
        // capacity shows that the count was known beforehand, and an empty list must allocate
        // nothing.
        EXPECT_EQ(lists->entries.capacity(), count);
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(lists->entries[i].c_id, ids[i]);
        EXPECT_TRUE(lists->more.empty());
    }
}

TEST(JsonLists, UnpairedBracketsStillFail) {
    // In the third and fifth texts the damage lies at "skip", which no member answers. Neither the
    // counting nor the skipping may pass over it.
    for (const char* text : {
             R"({"entries":[{"c_id":"a"},)",
             R"({"entries":[{"c_id":"a"}]]})",
             R"({"entries":[{"c_id":"a","skip":[1,2]]},{"c_id":"b"}]})",
             R"({"entries":[{"c_id":"a"}}]})",
             R"({"entries":[{"c_id":"a"},{"c_id":"b","skip":,[2,[3]]]},{"c_id":"c"}]})",
         }) {
        SCOPED_TRACE(text);
        std::string error;
        reading::Lists lists;
        EXPECT_FALSE(platform::ReadJson(text, lists, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(JsonLists, AReadInsideAReadKeepsBothDocuments) {
    std::vector<std::string> inner;
    std::string outerId;
    const bool ok = platform::JsonDocument::Read(
        R"({"first":"one","entries":[{"c_id":"a"},{"c_id":"b"}],"last":[1,2,3]})",
        [&](platform::JsonValue& root) {
            return root.Fields([&](std::string_view key, platform::JsonValue& v) {
                // True moves on to the next field; false is how a failed check in here reaches the
                // result of the outer read.
                if (key != "entries") return true;
                // Three elements here against two outside, so a count taken from the wrong
                // document would show.
                auto list = platform::FromJson<reading::Lists>(R"({"entries":[{"c_id":"x"},{"c_id":"y"},{"c_id":"z"}]})");
                if (!list || list->entries.size() != 3 || list->entries.capacity() != 3) return false;
                for (const auto& e : list->entries) inner.push_back(e.c_id);
                // The outer list is still counted and read from the outer text.
                size_t n = 0;
                // Counting must not use the list up: Elements still has to visit both entries
                // afterwards.
                if (!v.CountElements(n) || n != 2) return false;
                return v.Elements([&](platform::JsonValue& e) {
                    std::string_view raw;
                    if (!e.GetRawJson(raw)) return false;
                    // Reads another document from a view into the outer one, while the outer
                    // iteration is still under way.
                    auto entry = platform::FromJson<reading::Entry>(raw);
                    if (entry) outerId += entry->c_id;
                    return entry.has_value();
                });
            });
        },
        nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(inner, (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(outerId, "ab");
}

// The depth rule, one byte at a time: brackets outside strings, a backslash in
// a string hides the next byte, a close with nothing open is passed over.
bool DepthWithinByBytes(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Tested before the quote, or an escaped quote would end the string and the brackets
        // behind it would count.
        if (escaped) {
            escaped = false;
        } else if (inString) {
            if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Raised before it is compared, so the limit itself is allowed: with a limit of 2,
            // "[[" passes and "[[[" does not.
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The kinds are not matched, so "[}" counts as closed. Never going below zero means
            // that "]][" has depth 1, not -1.
            --depth;
        }
    }
    return true;
}

TEST(JsonDepth, BlockScanAgreesWithAByteByByteWalk) {
    std::mt19937 rng(11);
    const char inString[] = "[]{}\"\\a";  // a quote here ends the string
    for (int round = 0; round < 3000; ++round) {
        // A third of the rounds use the real limit. The others take 1 to 8, which short random
        // texts cross often.
        const int limit = round % 3 == 0 ? platform::kMaxJsonDepth : 1 + static_cast<int>(rng() % 8);
        // Nesting that wanders about the limit, with strings of brackets,
        // quotes and backslashes that cross the 64-byte blocks.
        std::string text;
        // This only steers the generator. A quote inside a string can end it early and shift what
        // counts as a bracket, so the expected answer comes from the walk over the finished text.
        int depth = 0;
        for (size_t step = 0, steps = 20 + rng() % 300; step < steps; ++step) {
            switch (rng() % 4) {
                case 0:
                    // Lets the depth reach one past the limit, so texts on both sides of it come
                    // up. Beyond that the step closes a bracket instead.
                    if (depth <= limit) {
                        text += rng() % 2 ? '[' : '{';
                        ++depth;
                        break;
                    }
                    [[fallthrough]];
                case 1:
                    text += rng() % 2 ? ']' : '}';
                    // Subtracts 1 when something is open and 0 otherwise, the same rule for a
                    // stray close as in the walk.
                    depth -= depth > 0;
                    break;
                case 2: {
                    text += '"';
                    for (size_t k = rng() % 90; k > 0; --k) {
                        // The size less one leaves out the literal's closing zero byte.
                        const char c = inString[rng() % (sizeof(inString) - 1)];
                        text += c;
                        // A backslash gets a partner, which may be a quote or another backslash,
                        // so escaped quotes and runs of backslashes arise.
                        if (c == '\\') text += inString[rng() % (sizeof(inString) - 1)];
                    }
                    text += '"';
                    break;
                }
                default:
                    text += std::string(rng() % 40, ' ') + ",";
            }
        }
        SCOPED_TRACE(text);
        ASSERT_EQ(platform::JsonDepthWithin(text, limit), DepthWithinByBytes(text, limit)) << limit;
        std::string error;
        platform::JsonDocument::Read(text, [](platform::JsonValue&) { return true; }, &error);
        // Most of these texts are not valid JSON and may fail for other reasons, so just the depth
        // message is compared. Read applies kMaxJsonDepth, whatever limit this round chose.
        EXPECT_EQ(error == "nested too deep", !DepthWithinByBytes(text, platform::kMaxJsonDepth)) << error;
    }
}

}  // namespace
