#include "platform/json/JsonValue.h"

#include <cstring>
#include <memory>

#include <simdjson.h>

#include "platform/json/Json.h"

namespace platform {
namespace {
namespace od = simdjson::ondemand;

od::value& V(void* impl) { return *static_cast<od::value*>(impl); }

thread_local int tDepth = 0;
}  // namespace

JsonValue::Type JsonValue::GetType() {
    od::json_type t;
    if (V(impl_).type().get(t) != simdjson::SUCCESS) return Type::Invalid;
    switch (t) {
        case od::json_type::null: return Type::Null;
        case od::json_type::boolean: return Type::Bool;
        case od::json_type::number: return Type::Number;
        case od::json_type::string: return Type::String;
        case od::json_type::array: return Type::Array;
        case od::json_type::object: return Type::Object;
    }
    return Type::Invalid;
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

bool JsonValue::GetString(std::string_view& out) { return V(impl_).get_string().get(out) == simdjson::SUCCESS; }

bool JsonValue::GetPlainString(std::string_view& out) {
    // The token runs from its opening quote to its closing one, then any blanks.
    std::string_view token = V(impl_).raw_json_token();
    while (!token.empty() && (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' || token.back() == '\t'))
        token.remove_suffix(1);
    if (token.size() < 2 || token.front() != '"' || token.back() != '"') return false;
    token = token.substr(1, token.size() - 2);
    if (std::memchr(token.data(), '\\', token.size())) return false;
    out = token;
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
        std::string_view key;
        od::field f;
        if (std::move(field).get(f) != simdjson::SUCCESS) return false;
        const char* raw = reinterpret_cast<const char*>(f.key().raw());
        size_t n = 0;
        while (raw[n] != '"' && raw[n] != '\\') ++n;
        if (raw[n] == '"') {
            key = std::string_view(raw, n);
        } else if (f.unescaped_key().get(key) != simdjson::SUCCESS) {
            return false;
        }
        od::value& value = f.value();
        JsonValue v(&value);
        if (!fn(ctx, key, v)) return false;
    }
    return true;
}

bool JsonValue::CountElements(size_t& out) {
    // The value's own count moves back to the '[' so that the array is read after.
    return V(impl_).count_elements().get(out) == simdjson::SUCCESS;
}

bool JsonValue::ForEachElement(ElementFn fn, void* ctx) {
    od::array arr;
    if (V(impl_).get_array().get(arr) != simdjson::SUCCESS) return false;
    for (auto element : arr) {
        od::value value;
        if (element.get(value) != simdjson::SUCCESS) return false;
        JsonValue v(&value);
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
    if (!JsonDepthWithin(text)) return fail("nested too deep");
    try {
        thread_local od::parser shared;
        // A read started from inside another read's callback gets its own parser.
        std::unique_ptr<od::parser> nested;
        od::parser* parser = &shared;
        if (tDepth > 0) {
            nested = std::make_unique<od::parser>();
            parser = nested.get();
        }
        struct DepthGuard {
            DepthGuard() { ++tDepth; }
            ~DepthGuard() { --tDepth; }
        } guard;

        simdjson::padded_string padded(text);
        od::document doc;
        if (parser->iterate(padded).get(doc) != simdjson::SUCCESS) return fail("not JSON");
        od::value root;
        if (doc.get_value().get(root) != simdjson::SUCCESS) return fail("not a JSON object or array");
        JsonValue v(&root);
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
