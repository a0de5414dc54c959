#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class JsonReadContext;

// One value of a JSON text being read, valid only inside the callback that hands
// it out. A thin cursor over the streaming parser: each value is read once, in
// document order; keys and elements not asked for are skipped.
class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object, Invalid };

    // From the value's first byte, as the parser tells it.
    Type GetType() const {
        switch (*token_) {
            case '{': return Type::Object;
            case '[': return Type::Array;
            case '"': return Type::String;
            case 'n': return Type::Null;
            case 't': case 'f': return Type::Bool;
            case '-': case '0': case '1': case '2': case '3': case '4':
            case '5': case '6': case '7': case '8': case '9': return Type::Number;
            default: return Type::Invalid;
        }
    }

    bool GetBool(bool& out);
    // A number: integral numbers come back exactly, others as double.
    struct Number {
        bool integral = false;  // fits in int64 and has no fraction or exponent
        bool isUnsigned = false;  // an integer above INT64_MAX
        int64_t i = 0;
        uint64_t u = 0;
        double d = 0.0;
    };
    bool GetNumber(Number& out);
    // An integer written without fraction or exponent that fits int64; false,
    // with nothing read, for any other value (GetNumber reads those).
    bool GetInt64(int64_t& out);
    // The unescaped text of a string value; valid until the next read.
    bool GetString(std::string_view& out);
    // The text of a string value that holds no escape, where it stands in the
    // document (no copy); false for any other value (GetString unescapes).
    bool GetPlainString(std::string_view& out);
    // The JSON text of this value as it stands in the document (objects and arrays too).
    bool GetRawJson(std::string_view& out);

    // A key handed to FieldFn is followed by at least 16 readable bytes.
    using FieldFn = bool (*)(void* ctx, std::string_view key, JsonValue& value);
    using ElementFn = bool (*)(void* ctx, JsonValue& value);
    // Stops and gives false when fn does, or when the text is malformed.
    bool ForEachField(FieldFn fn, void* ctx);
    // The number of elements of an array, without reading them.
    bool CountElements(size_t& out);
    bool ForEachElement(ElementFn fn, void* ctx);

    template <class F>
    bool Fields(F&& f) {
        return ForEachField([](void* c, std::string_view k, JsonValue& v) { return (*static_cast<F*>(c))(k, v); }, &f);
    }
    template <class F>
    bool Elements(F&& f) {
        return ForEachElement([](void* c, JsonValue& v) { return (*static_cast<F*>(c))(v); }, &f);
    }

    // token: where the value starts in the document; context: what the reader
    // learnt of the document before parsing it, if anything.
    JsonValue(void* impl, const char* token, JsonReadContext* context = nullptr)
        : impl_(impl), token_(token), context_(context) {}

private:
    void* impl_;  // the parser's value
    const char* token_;
    JsonReadContext* context_;
};

// Parses text and hands its top-level object or array to fn. Fails (false, with
// a reason in error) on empty text, a scalar document, malformed JSON, text
// after the value, or when fn fails. Never throws.
class JsonDocument {
public:
    using RootFn = bool (*)(void* ctx, JsonValue& root);
    static bool Read(std::string_view text, RootFn fn, void* ctx, std::string* error);

    template <class F>
    static bool Read(std::string_view text, F&& f, std::string* error) {
        return Read(text, [](void* c, JsonValue& v) { return (*static_cast<F*>(c))(v); }, &f, error);
    }

    // True when text is a JSON object whose last `key` field holds something other than null.
    static bool HasValue(std::string_view text, std::string_view key);
};

}  // namespace platform
