#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonEscape.h"
#include "platform/json/JsonRecord.h"

namespace sample {

// Travels as its number, so Guest is 3 in the text and not a name.
enum class Kind { None = 0, Guest = 3 };

struct Lock {
    std::string c_id;
    std::string src_typ;
};
JSON_RECORD(Lock, c_id, src_typ)

struct Base {
    int status = 0;
    std::string message;
};
JSON_RECORD(Base, status, message)

struct Item : Base {
    // Not zero, so that a default that was kept differs from a value that was cleared. The text
    // "default" below serves the same end.
    int32_t count = 7;
    int64_t added_on = 0;
    bool haveIt = false;
    double gp = 0;
    float ratio = 0;
    std::string nm = "default";
    Kind kind = Kind::None;
    std::vector<std::string> c_ids;
    std::vector<Lock> locked_c_ids;
    // Keeps null or a missing key apart from an empty text, which a plain string could not do.
    std::optional<std::string> note;
    platform::Json extra;
};
// The keys of Base belong to the record too and are written before these.
JSON_RECORD_EXTENDS(Item, Base, count, added_on, haveIt, gp, ratio, nm, kind, c_ids, locked_c_ids, note, extra)

struct Copy : Item {};  // adds nothing; reads and writes as Item

struct Containers {
    // This vector packs its elements into bits and hands out proxies, so a reader cannot bind a
    // bool& to an element as it can with other vectors.
    std::vector<bool> flags;
    std::map<std::string, int> counts;
    // Unsigned, so values above the int64_t range have to survive without passing through a signed
    // integer.
    uint64_t big = 0;
    std::optional<int> maybe;
};
JSON_RECORD(Containers, flags, counts, big, maybe)

}  // namespace sample

namespace {
using sample::Item;
using sample::Kind;

struct ReadCase {
    const char* name;
    const char* text;
    bool ok;
    // Left null in the failing cases, where there is no record to look at.
    std::function<void(const Item&)> check;
    // GoogleTest finds this by argument lookup and prints the JSON text in place of the raw bytes
    // of the struct.
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.text; }
};

class JsonRecordReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonRecordReading, GivesRecordOrFailure) {
    const ReadCase& c = GetParam();
    Item item;
    // Does two jobs. After a failure the marker must still be there. After a success it must be
    // gone even when the text has no "nm": MissingFieldsKeepDefaults expects "default", so a read
    // starts from a fresh record and does not fill in the one passed.
    item.nm = "untouched";
    std::string error;
    bool ok = platform::ReadJson(c.text, item, &error);
    ASSERT_EQ(ok, c.ok) << c.text << " error: " << error;
    if (!ok) {
        EXPECT_EQ(item.nm, "untouched") << "a failed read must leave the record alone";
        EXPECT_FALSE(error.empty());
    } else if (c.check) {
        c.check(item);
    }
}

const ReadCase kReadCases[] = {
    {"AllFields",
     R"({"status":200,"message":"ok","count":3,"added_on":1700000000123,"haveIt":true,"gp":1.5,"ratio":0.25,)"
     R"("nm":"Messi","kind":3,"c_ids":["a","b"],"locked_c_ids":[{"c_id":"a","src_typ":"trade"}],"note":"n","extra":{"x":[1,2]}})",
     true,
     [](const Item& i) {
         EXPECT_EQ(i.status, 200);
         EXPECT_EQ(i.message, "ok");
         EXPECT_EQ(i.count, 3);
         // Needs more than 32 bits, so a detour through int would show here.
         EXPECT_EQ(i.added_on, 1700000000123);
         EXPECT_TRUE(i.haveIt);
         EXPECT_DOUBLE_EQ(i.gp, 1.5);
         EXPECT_FLOAT_EQ(i.ratio, 0.25f);
         EXPECT_EQ(i.nm, "Messi");
         EXPECT_EQ(i.kind, Kind::Guest);
         EXPECT_EQ(i.c_ids, (std::vector<std::string>{"a", "b"}));
         ASSERT_EQ(i.locked_c_ids.size(), 1u);
         EXPECT_EQ(i.locked_c_ids[0].src_typ, "trade");
         EXPECT_EQ(i.note, "n");
         EXPECT_EQ(i.extra["x"][1], 2);
     }},
    {"MissingFieldsKeepDefaults", R"({"status":5})", true,
     [](const Item& i) {
         EXPECT_EQ(i.status, 5);
         EXPECT_EQ(i.count, 7);
         EXPECT_EQ(i.nm, "default");
         EXPECT_TRUE(i.c_ids.empty());
         EXPECT_FALSE(i.note.has_value());
     }},
    {"UnknownFieldsIgnored", R"({"zzz":{"deep":[1,{"a":"b"}]},"nm":"x","other":null})", true,
     [](const Item& i) { EXPECT_EQ(i.nm, "x"); }},
    {"NullKeepsDefaultAndClearsOptional", R"({"count":null,"nm":null,"note":null})", true,
     [](const Item& i) {
         // Null leaves a plain member at its default, while the optional ends up empty.
         EXPECT_EQ(i.count, 7);
         EXPECT_EQ(i.nm, "default");
         EXPECT_FALSE(i.note.has_value());
     }},
    {"EmptyOptionalTextDiffersFromNull", R"({"note":""})", true,
     [](const Item& i) { EXPECT_EQ(i.note, std::optional<std::string>("")); }},
    {"LastRepeatedKeyWins", R"({"nm":"a","nm":"b"})", true, [](const Item& i) { EXPECT_EQ(i.nm, "b"); }},
    {"EscapedKey", R"({"n\u006d":"esc"})", true, [](const Item& i) { EXPECT_EQ(i.nm, "esc"); }},
    {"EscapedText", R"({"nm":"M\u00fcller \"Tom\"\n"})", true,
     [](const Item& i) { EXPECT_EQ(i.nm, "M\xC3\xBCller \"Tom\"\n"); }},
    {"IntegerFromNumericString", R"({"count":"42","added_on":"-9"})", true,
     [](const Item& i) {
         EXPECT_EQ(i.count, 42);
         // Quoted numbers may carry a sign.
         EXPECT_EQ(i.added_on, -9);
     }},
    {"IntegralFloatIntoInteger", R"({"count":3.0})", true, [](const Item& i) { EXPECT_EQ(i.count, 3); }},
    {"NumberIntoTextKeepsItsDigits", R"({"nm":12.50,"message":true})", true,
     [](const Item& i) {
         // The digits are taken from the text as written; a detour through double would give 12.5.
         EXPECT_EQ(i.nm, "12.50");
         EXPECT_EQ(i.message, "true");
     }},
    {"BoolFromIntegerAndText", R"({"haveIt":1})", true, [](const Item& i) { EXPECT_TRUE(i.haveIt); }},
    {"DoubleFromString", R"({"gp":"2.5"})", true, [](const Item& i) { EXPECT_DOUBLE_EQ(i.gp, 2.5); }},
    {"WhitespaceAround", " \n {\"count\": 1 } \n", true, [](const Item& i) { EXPECT_EQ(i.count, 1); }},
    {"EmptyObject", "{}", true, [](const Item& i) { EXPECT_EQ(i.count, 7); }},

    {"EmptyText", "", false, nullptr},
    {"BlankText", "  \n", false, nullptr},
    {"Array", "[1,2]", false, nullptr},
    {"Scalar", "42", false, nullptr},
    {"QuotedText", "\"hello\"", false, nullptr},
    {"Html", "<html><body>502 Bad Gateway</body></html>", false, nullptr},
    {"Truncated", R"({"status":200,"message":"o)", false, nullptr},
    {"TextAfterObject", R"({"status":200} {"status":1})", false, nullptr},
    {"TextIntoInteger", R"({"count":"many"})", false, nullptr},
    {"FractionIntoInteger", R"({"count":1.5})", false, nullptr},
    {"OutOfRangeInt32", R"({"count":4294967296})", false, nullptr},
    {"BoolIntoInteger", R"({"count":true})", false, nullptr},
    {"ObjectIntoText", R"({"nm":{"a":1}})", false, nullptr},
    {"ArrayIntoText", R"({"nm":["a"]})", false, nullptr},
    {"ObjectIntoList", R"({"c_ids":{"a":1}})", false, nullptr},
    {"TextIntoList", R"({"c_ids":"a"})", false, nullptr},
    {"WrongTypeInNestedRecord", R"({"locked_c_ids":[{"c_id":[]}]})", false, nullptr},
    {"TextIntoBool", R"({"haveIt":"yes"})", false, nullptr},
};

// Each case's name becomes the end of its test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, JsonRecordReading, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameterised runs are listed under the prefix Cases/, so this plain test can share their
// suite name without a clash.
TEST(JsonRecordReading, FromJsonGivesNothingForEmptyText) {
    EXPECT_FALSE(platform::FromJson<Item>("").has_value());
    auto item = platform::FromJson<Item>(R"({"nm":"x"})");
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->nm, "x");
}

// A list at the top is accepted when the target is a vector; the Array case above fails because
// its target is a record.
TEST(JsonRecordReading, TopLevelListOfRecords) {
    auto list = platform::FromJson<std::vector<sample::Lock>>(R"([{"c_id":"a"},{"c_id":"b","src_typ":"bid"}])");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].src_typ, "bid");
}

TEST(JsonRecordReading, DerivedWithoutOwnTableReadsAsItsBase) {
    // One key from Base and one from Item, so both levels must be found through a type that has no
    // table of its own.
    auto copy = platform::FromJson<sample::Copy>(R"({"status":9,"nm":"c"})");
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->status, 9);
    EXPECT_EQ(copy->nm, "c");
}

TEST(JsonRecordReading, ContainersOfFlagsMapsAndWideIntegers) {
    auto c = platform::FromJson<sample::Containers>(
        R"({"flags":[true,false,1],"counts":{"a":1,"b":2},"big":18446744073709551615,"maybe":0})");
    ASSERT_TRUE(c.has_value());
    // The number 1 is read as true, and it is written back as true below, so that text differs
    // from the input in this one place.
    EXPECT_EQ(c->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(c->counts.at("b"), 2);
    // The largest 64-bit value, 2^64 - 1. A double cannot hold it and would round it up to 2^64.
    EXPECT_EQ(c->big, 18446744073709551615ull);
    // An empty optional does not compare equal to 0, so this also shows that a value is present.
    EXPECT_EQ(c->maybe, 0);
    EXPECT_EQ(platform::ToJson(*c), R"({"flags":[true,false,true],"counts":{"a":1,"b":2},"big":18446744073709551615,"maybe":0})");
    // Wrapped into 64 unsigned bits, -1 would pass for the very value tested above.
    EXPECT_FALSE(platform::FromJson<sample::Containers>(R"({"big":-1})").has_value()) << "negative into unsigned";
}

TEST(JsonRecordWriting, EveryFieldInDeclarationOrderBaseFirst) {
    Item item;
    item.status = 200;
    item.nm = "";
    item.kind = Kind::Guest;
    // Must be written as 0.1. Widened to double first, it would come out as 0.10000000149011612.
    item.ratio = 0.1f;
    item.c_ids = {"x"};
    item.locked_c_ids = {{"a", "trade"}};
    // Members left alone are written as well: defaults as they stand, a whole double as 0.0, and
    // the empty optional and free-form value as null. No key is left out.
    EXPECT_EQ(platform::ToJson(item),
              R"({"status":200,"message":"","count":7,"added_on":0,"haveIt":false,"gp":0.0,"ratio":0.1,"nm":"",)"
              R"("kind":3,"c_ids":["x"],"locked_c_ids":[{"c_id":"a","src_typ":"trade"}],"note":null,"extra":null})");
}

TEST(JsonRecordWriting, RoundTripKeepsValues) {
    Item item;
    item.nm = "\xC3\xA9t\xC3\xA9 \"q\"";
    // An empty text must not come back as null.
    item.note = "";
    // Below the int32_t range, so a narrowed value would differ.
    item.added_on = -5000000000;
    item.extra = platform::Json::object({{"k", "v"}});
    auto back = platform::FromJson<Item>(platform::ToJson(item));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->nm, item.nm);
    EXPECT_EQ(back->note, std::optional<std::string>(""));
    EXPECT_EQ(back->added_on, item.added_on);
    EXPECT_EQ(back->extra, item.extra);
}

TEST(JsonRecordWriting, InvalidUtf8IsReplacedNotThrown) {
    Item item;
    // The literal is split because b is a hex digit: "\xFFb" would be read as one escape that is
    // too large. The byte 0xFF occurs nowhere in valid UTF-8, and the writer puts U+FFFD in its
    // place, the bytes EF BF BD.
    item.nm = std::string("a\xFF") + "b";
    std::string text = platform::ToJson(item);
    EXPECT_NE(text.find("\"nm\":\"a\xEF\xBF\xBD" "b\""), std::string::npos) << text;
}

struct EscapeCase {
    const char* name;
    // A std::string and not a char pointer, since one input contains a zero byte.
    std::string input;
    std::string expected;
    // Prints the name, because several inputs are control characters or broken UTF-8.
    friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
};

class MultipartSignatureEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(MultipartSignatureEscaping, QuotesAsTheBackendHashesIt) {
    EXPECT_EQ(platform::JsonEscape::Quote(GetParam().input), GetParam().expected);
}

const EscapeCase kEscapeCases[] = {
    {"Plain", "abc 123", R"("abc 123")"},
    {"QuoteAndBackslash", "a\"b\\c", R"("a\"b\\c")"},
    {"NamedControls", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
    {"OtherControls", std::string("\x01\x1f", 2) + std::string(1, '\0'), R"("\u0001\u001f\u0000")"},
    {"Delete", "\x7f", R"("\u007f")"},
    {"TildeStaysPrintable", "~/{}", R"("~/{}")"},
    {"Latin", "M\xC3\xBCller", R"("M\u00fcller")"},
    {"ThreeByte", "\xE2\x82\xAC", R"("\u20ac")"},
    {"Astral", "\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
    {"BadUtf8", "a\xC3", R"("a\ufffd")"},
    {"Empty", "", R"("")"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MultipartSignatureEscaping, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MultipartSignatureEscaping, CompactObjectInFieldOrderWithNull) {
    // "b" stands before "a" to show that fields are not sorted. Values are quoted as text even
    // when they look like a number or an object, a missing one becomes null, and keys are escaped
    // like values.
    platform::JsonEscape::Fields fields = {{"b", "x"}, {"a", "1"}, {"attributes", std::nullopt}, {"q\"", "{\"k\":1}"}};
    EXPECT_EQ(platform::JsonEscape::CompactObject(fields), R"({"b":"x","a":"1","attributes":null,"q\"":"{\"k\":1}"})");
    EXPECT_EQ(platform::JsonEscape::CompactObject({}), "{}");
}

}  // namespace

namespace {

// Nested(3, '[', ']') gives [[[]]], three levels deep. The count must not be negative, since the
// cast would turn it into a huge size.
std::string Nested(int levels, char open, char close) {
    return std::string(static_cast<size_t>(levels), open) + std::string(static_cast<size_t>(levels), close);
}

// Outside JSON nests at most kMaxJsonDepth levels; deeper text is refused by
// every reader before it is parsed, however deep, and a second member after a
// deep one (which grows the object) cannot crash the reader.
TEST(JsonDepth, DeeperThanTheLimitIsRefusedByEveryReader) {
    // The limit is inclusive: text exactly this deep can be read.
    const int limit = platform::kMaxJsonDepth;
    struct Case {
        std::string name;
        std::string text;
        bool readable;
        bool inRecord;  // one level deeper, as a record's member
    };
    // The object around "a" adds a level to the limit braces inside it, making limit + 1. Arrays
    // at the limit are readable alone but not as a member, where the record's own brace is one
    // level more. The last two are far too deep for a parser that recurses once per level, so the
    // refusal has to come first.
    const Case cases[] = {
            {"arrays at the limit", Nested(limit, '[', ']'), true, false},
            {"arrays past the limit", Nested(limit + 1, '[', ']'), false, false},
            {"objects past the limit", "{\"a\":" + std::string(limit, '{') + "}" + std::string(limit, '}'), false, false},
            {"brackets in strings do not count", "[\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"]", true, true},
            {"a hundred thousand in a first member", "{\"a\":" + Nested(100000, '[', ']') + ",\"b\":1,\"c\":2}", false, false},
            {"a million unclosed", std::string(1000000, '['), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::JsonDepthWithin(c.text), c.readable);
        platform::Json parsed;
        EXPECT_EQ(platform::ParseJson(c.text, parsed), c.readable);
        std::string error;
        const bool streamed = platform::JsonDocument::Read(
                c.text, [](platform::JsonValue& v) { std::string_view raw; return v.GetRawJson(raw); }, &error);
        EXPECT_EQ(streamed, c.readable) << error;
        // A record's free-form member is held to the same limit.
        EXPECT_EQ(platform::FromJson<Item>("{\"extra\":" + c.text + "}").has_value(), c.inRecord);
    }
}

TEST(JsonDepth, AValueDeeperThanTheLimitDumpsAsNothing) {
    platform::Json deep = platform::Json::array();
    // Starts one level deep and gains one each round, ending at kMaxJsonDepth + 1.
    for (int i = 0; i < platform::kMaxJsonDepth; ++i) deep = platform::Json::array({deep});
    // Too deep a value gives an empty text, not a part of it. One level further in, the same value
    // is exactly at the limit and is written whole.
    EXPECT_TRUE(platform::DumpJson(deep).empty());
    EXPECT_EQ(platform::DumpJson(deep[0]), Nested(platform::kMaxJsonDepth, '[', ']'));
}

}  // namespace
