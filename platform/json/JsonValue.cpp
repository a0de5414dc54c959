#include "platform/json/JsonValue.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <simdjson.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/json/Json.h"
#include "platform/json/JsonScan.h"

namespace platform {
namespace {
namespace od = simdjson::ondemand;

od::value& V(void* impl) { return *static_cast<od::value*>(impl); }

thread_local int tDepth = 0;

// The length of the run before the first quote or backslash at p. The text is
// the parser's padded copy, and a string token always closes before its end,
// so reading 16 bytes at a time stays inside the padding.
size_t PlainRun(const char* p) {
    size_t n = 0;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), slash = _mm_set1_epi8('\\');
    for (;; n += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n));
        const unsigned hits = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(b, quote), _mm_cmpeq_epi8(b, slash))));
        if (hits) return n + static_cast<size_t>(__builtin_ctz(hits));
    }
#else
    while (p[n] != '"' && p[n] != '\\') ++n;
    return n;
#endif
}

// A copy of the text with the parser's padding after it, kept for the next read
// of this thread unless it grew large.
struct PaddedText {
    std::unique_ptr<char[]> bytes;
    size_t capacity = 0;

    // Room for n bytes and the padding, which is zeroed; the caller fills the rest.
    char* Reserve(size_t n) {
        const size_t need = n + simdjson::SIMDJSON_PADDING;
        if (need > capacity) {
            bytes.reset(new char[need]);
            capacity = need;
        }
        std::memset(bytes.get() + n, 0, simdjson::SIMDJSON_PADDING);
        return bytes.get();
    }
    void Trim() {
        constexpr size_t kKeep = size_t{4} << 20;
        if (capacity > kKeep) {
            bytes.reset();
            capacity = 0;
        }
    }
};
}  // namespace

// The pass over a document before it is parsed: its nesting is within the limit
// (as JsonDepthWithin judges it), and the number of elements of each array, so
// that a list of records is reserved without the parser walking it twice.
class JsonReadContext {
public:
    // Copies the n bytes of text into copy (room for them and zeroed padding)
    // as it goes; what is learnt refers to the copy.
    bool Scan(const char* text, char* copy, size_t n, int maxDepth);
    // The elements of the array whose '[' is at token.
    bool Find(const char* token, size_t& out);
    void Trim();

private:
    struct Array {
        uint32_t at;     // where its '[' stands
        uint32_t count;  // commas one level inside, then elements once it closed
    };
    static constexpr uint32_t kObject = UINT32_MAX;

    template <class Masker>
    bool ScanBlocks(const unsigned char* from, unsigned char* p, size_t n, int maxDepth);
#if defined(QORV_JSON_SCAN_AVX2)
    __attribute__((target("avx2,popcnt"), flatten)) bool ScanAvx2(const unsigned char* from, unsigned char* p, size_t n,
                                                           int maxDepth) {
        return ScanBlocks<json_scan::Avx2Masks>(from, p, n, maxDepth);
    }
#endif
    [[gnu::noinline]] void OpenArray(int level, size_t at);
    [[gnu::noinline]] void Close(uint32_t level, size_t at);

    const char* text_ = nullptr;
    bool counted_ = false;
    std::vector<Array> arrays_;  // in the order they open
    std::vector<uint32_t> open_;  // per level: the array in arrays_, or kObject
    size_t next_ = 0;
};

void JsonReadContext::Close(uint32_t level, size_t at) {
    const uint32_t index = open_[level];
    if (index == kObject) return;
    Array& a = arrays_[index];
    if (a.count > 0) {
        a.count += 1;
        return;
    }
    for (size_t j = a.at + 1; j < at; ++j) {
        const char c = text_[j];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            a.count = 1;
            return;
        }
    }
}

void JsonReadContext::OpenArray(int level, size_t at) {
    open_[static_cast<size_t>(level)] = static_cast<uint32_t>(arrays_.size());
    arrays_.push_back(Array{static_cast<uint32_t>(at), 0});
}

bool JsonReadContext::Scan(const char* text, char* copy, size_t n, int maxDepth) {
    text_ = copy;
    arrays_.clear();
    next_ = 0;
    counted_ = n <= UINT32_MAX;
    if (!counted_) {
        std::memcpy(copy, text, n);
        return JsonDepthWithin(std::string_view(copy, n), maxDepth);
    }
    open_.assign(static_cast<size_t>(maxDepth) + 1, kObject);
    const auto* from = reinterpret_cast<const unsigned char*>(text);
    auto* p = reinterpret_cast<unsigned char*>(copy);
#if defined(QORV_JSON_SCAN_AVX2)
    if (json_scan::HasAvx2()) return ScanAvx2(from, p, n, maxDepth);
#endif
    return ScanBlocks<json_scan::Sse2Masks>(from, p, n, maxDepth);
}

template <class Masker>
bool JsonReadContext::ScanBlocks(const unsigned char* from, unsigned char* p, size_t n, int maxDepth) {
    int depth = 0;
    bool inString = false;
    size_t escapedAt = SIZE_MAX;  // the byte after a backslash in a string
    auto commasAt = [&](int level, uint64_t commas) {
        const uint32_t index = open_[static_cast<size_t>(level)];
        if (level > 0 && index != kObject && commas)
            arrays_[index].count += static_cast<uint32_t>(Masker::Count(commas));
    };
    // One bracket outside strings; false past the limit.
    auto bracket = [&](size_t j, bool opens) {
        if (opens) {
            if (++depth > maxDepth) return false;
            if (p[j] == '[') {
                OpenArray(depth, j);
            } else {
                open_[static_cast<size_t>(depth)] = kObject;
            }
        } else if (depth > 0) {
            // A ']' closing an object, or a '}' an array: not JSON.
            if ((p[j] == ']') != (open_[static_cast<size_t>(depth)] != kObject)) counted_ = false;
            Close(static_cast<uint32_t>(depth), j);
            --depth;
        } else {
            counted_ = false;  // a close with nothing open
        }
        return true;
    };
    for (size_t i = 0; i < n; i += 64) {
        // Whole blocks are read from the text and copied on the way; the last
        // part is copied first and read from the copy, whose padding makes
        // the block readable (its bytes past the text are masked off).
        json_scan::Block b;
        if (n - i >= 64) {
            b = Masker::Of(from + i, p + i);
        } else {
            std::memcpy(p + i, from + i, n - i);
            b = Masker::Of(p + i, nullptr);
            const uint64_t valid = (uint64_t{1} << (n - i)) - 1;
            b.quotes &= valid;
            b.slashes &= valid;
            b.opens &= valid;
            b.closes &= valid;
            b.commas &= valid;
        }
        if (b.slashes == 0 && escapedAt != i) {
            const uint64_t inside = json_scan::InsideStrings(b.quotes, inString);
            const uint64_t opens = b.opens & ~inside, closes = b.closes & ~inside, commas = b.commas & ~inside;
            // Between two brackets the level holds: its commas count at once.
            uint64_t done = 0;  // the bytes up to the last bracket
            for (uint64_t mask = opens | closes; mask; mask &= mask - 1) {
                const uint64_t bit = mask & (~mask + 1);
                commasAt(depth, commas & ~done & (bit - 1));
                done = bit | (bit - 1);
                if (!bracket(i + static_cast<size_t>(json_scan::LowestBit(bit)), (opens & bit) != 0)) return false;
            }
            commasAt(depth, commas & ~done);
            continue;
        }
        // A backslash, or an escape carried in: the hits one by one.
        for (uint64_t mask = b.quotes | b.slashes | b.opens | b.closes | b.commas; mask; mask &= mask - 1) {
            const size_t j = i + static_cast<size_t>(json_scan::LowestBit(mask));
            const unsigned char c = p[j];
            if (j == escapedAt) continue;
            if (inString) {
                if (c == '\\') escapedAt = j + 1;
                else if (c == '"') inString = false;
            } else if (c == '"') {
                inString = true;
            } else if ((c | 0x20) == '{' || (c | 0x20) == '}') {
                if (!bracket(j, (c | 0x20) == '{')) return false;
            } else if (c == ',') {
                commasAt(depth, 1);
            }
        }
    }
    // Text whose brackets do not pair is not JSON; its lists are counted by the
    // parser, which fails on them as it always has.
    if (depth != 0 || inString) counted_ = false;
    return true;
}

bool JsonReadContext::Find(const char* token, size_t& out) {
    if (!counted_ || token < text_) return false;
    const auto at = static_cast<size_t>(token - text_);
    // Lists are read in document order: the array sought is the next one, or
    // one a few after it (lists of text are not counted).
    size_t index = next_;
    for (size_t stop = std::min(arrays_.size(), next_ + 8); index < stop && arrays_[index].at < at;) ++index;
    if (index >= arrays_.size() || arrays_[index].at != at) {
        auto it = std::lower_bound(arrays_.begin(), arrays_.end(), at,
                                   [](const Array& a, size_t where) { return a.at < where; });
        if (it == arrays_.end() || it->at != at) return false;
        index = static_cast<size_t>(it - arrays_.begin());
    }
    out = arrays_[index].count;
    next_ = index + 1;
    return true;
}

void JsonReadContext::Trim() {
    constexpr size_t kKeep = size_t{1} << 18;
    if (arrays_.capacity() > kKeep) std::vector<Array>().swap(arrays_);
}

bool JsonValue::GetBool(bool& out) { return V(impl_).get_bool().get(out) == simdjson::SUCCESS; }

bool JsonValue::GetNumber(Number& out) {
    od::number n;
    if (V(impl_).get_number().get(n) != simdjson::SUCCESS) return false;
    out = Number{};
    switch (n.get_number_type()) {
        case od::number_type::signed_integer:
            out.integral = true;
            out.i = n.get_int64();
            out.d = static_cast<double>(out.i);
            break;
        case od::number_type::unsigned_integer:
            out.integral = true;
            out.isUnsigned = true;
            out.u = n.get_uint64();
            out.d = static_cast<double>(out.u);
            break;
        default:
            out.d = n.get_double();
            break;
    }
    return true;
}

bool JsonValue::GetInt64(int64_t& out) {
    // Up to 18 digits, which cannot overflow, ended by what may follow a value;
    // anything else (fractions, exponents, leading zeros, longer runs) is left
    // to the parser. The value is left where it stands: moving on skips it.
    const auto* p = reinterpret_cast<const unsigned char*>(token_);
    const bool negative = *p == '-';
    p += negative;
    if (static_cast<unsigned>(p[0] - '0') > 9 || (p[0] == '0' && static_cast<unsigned>(p[1] - '0') <= 9)) {
        return V(impl_).get_int64().get(out) == simdjson::SUCCESS;
    }
    uint64_t x = 0;
    size_t n = 0;
    for (unsigned d; (d = static_cast<unsigned>(p[n] - '0')) <= 9; ++n) {
        if (n == 18) return V(impl_).get_int64().get(out) == simdjson::SUCCESS;
        x = x * 10 + d;
    }
    switch (p[n]) {
        case ',': case '}': case ']': case ' ': case '\n': case '\r': case '\t':
            out = negative ? -static_cast<int64_t>(x) : static_cast<int64_t>(x);
            return true;
        default:
            return V(impl_).get_int64().get(out) == simdjson::SUCCESS;
    }
}

bool JsonValue::GetString(std::string_view& out) { return V(impl_).get_string().get(out) == simdjson::SUCCESS; }

bool JsonValue::GetPlainString(std::string_view& out) {
    if (*token_ != '"') return false;
    const size_t n = PlainRun(token_ + 1);
    if (token_[1 + n] != '"') return false;  // an escape: GetString unescapes
    od::raw_json_string raw;
    if (V(impl_).get_raw_json_string().get(raw) != simdjson::SUCCESS) return false;
    out = std::string_view(token_ + 1, n);
    return true;
}

bool JsonValue::GetRawJson(std::string_view& out) {
    return simdjson::to_json_string(V(impl_)).get(out) == simdjson::SUCCESS;
}

bool JsonValue::ForEachField(FieldFn fn, void* ctx) {
    od::object obj;
    if (V(impl_).get_object().get(obj) != simdjson::SUCCESS) return false;
    for (auto field : obj) {
        // Keys are read where they stand; only one with an escape is unescaped.
        // The field is used where the iterator made it: a copy of it costs a
        // stall on the parts just stored.
        std::string_view key;
        if (field.error() != simdjson::SUCCESS) return false;
        od::field& f = field.value_unsafe();
        const char* raw = reinterpret_cast<const char*>(f.key().raw());
        const size_t n = PlainRun(raw);
        if (raw[n] == '"') {
            key = std::string_view(raw, n);
        } else if (f.unescaped_key().get(key) != simdjson::SUCCESS) {
            return false;
        }
        od::value& value = f.value();
        JsonValue v(&value, value.raw_json_token().data(), context_);
        if (!fn(ctx, key, v)) return false;
    }
    return true;
}

bool JsonValue::CountElements(size_t& out) {
    if (*token_ != '[') return false;
    if (context_ && context_->Find(token_, out)) return true;
    // The value's own count moves back to the '[' so that the array is read after.
    return V(impl_).count_elements().get(out) == simdjson::SUCCESS;
}

bool JsonValue::ForEachElement(ElementFn fn, void* ctx) {
    od::array arr;
    if (V(impl_).get_array().get(arr) != simdjson::SUCCESS) return false;
    for (auto element : arr) {
        if (element.error() != simdjson::SUCCESS) return false;
        od::value& value = element.value_unsafe();
        JsonValue v(&value, value.raw_json_token().data(), context_);
        if (!fn(ctx, v)) return false;
    }
    return true;
}

bool JsonDocument::Read(std::string_view text, RootFn fn, void* ctx, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return fail("empty text");
    try {
        thread_local od::parser shared;
        thread_local PaddedText sharedText;
        thread_local JsonReadContext sharedContext;
        // A read started from inside another read's callback gets its own parser.
        std::unique_ptr<od::parser> nestedParser;
        std::unique_ptr<PaddedText> nestedText;
        std::unique_ptr<JsonReadContext> nestedContext;
        od::parser* parser = &shared;
        PaddedText* copy = &sharedText;
        JsonReadContext* context = &sharedContext;
        if (tDepth > 0) {
            nestedParser = std::make_unique<od::parser>();
            nestedText = std::make_unique<PaddedText>();
            nestedContext = std::make_unique<JsonReadContext>();
            parser = nestedParser.get();
            copy = nestedText.get();
            context = nestedContext.get();
        }
        struct Guard {
            PaddedText* copy;
            JsonReadContext* context;
            Guard(PaddedText* c, JsonReadContext* x) : copy(c), context(x) { ++tDepth; }
            ~Guard() {
                --tDepth;
                copy->Trim();
                context->Trim();
            }
        } guard(copy, context);

        // The parser needs padding after the text: the pass before parsing
        // copies the text while it checks the depth and counts the lists.
        char* padded = copy->Reserve(text.size());
        if (!context->Scan(text.data(), padded, text.size(), kMaxJsonDepth)) return fail("nested too deep");

        od::document doc;
        if (parser->iterate(simdjson::padded_string_view(padded, text.size(), copy->capacity)).get(doc) !=
            simdjson::SUCCESS)
            return fail("not JSON");
        od::value root;
        if (doc.get_value().get(root) != simdjson::SUCCESS) return fail("not a JSON object or array");
        JsonValue v(&root, root.raw_json_token().data(), context);
        if (!fn(ctx, v)) {
            if (error && error->empty()) *error = "unreadable value";
            return false;
        }
        const char* rest = nullptr;
        if (doc.current_location().get(rest) == simdjson::SUCCESS) return fail("text after the JSON value");
        return true;
    } catch (...) {
        return fail("read failed");
    }
}

}  // namespace platform

namespace platform {

bool JsonDocument::HasValue(std::string_view text, std::string_view key) {
    bool has = false;
    bool read = Read(
        text,
        [&](JsonValue& root) {
            if (root.GetType() != JsonValue::Type::Object) return false;
            return root.Fields([&](std::string_view k, JsonValue& v) {
                if (k == key) has = v.GetType() != JsonValue::Type::Null;
                return true;
            });
        },
        nullptr);
    return read && has;
}

}  // namespace platform
