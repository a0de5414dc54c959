#pragma once

// Plain structs read and written as JSON by field name.
//
//   struct Score { int level = 0; std::string coins; };
//   JSON_RECORD(Score, level, coins)
//
//   struct Reply : BaseReply { std::vector<Score> data; };
//   JSON_RECORD_EXTENDS(Reply, BaseReply, data)
//
// Place the macro after the struct, in the struct's namespace, listing the
// members in declaration order (a derived record lists only its own members;
// the base's come first). The member name is the JSON key.
//
// Reading (ReadJson, FromJson): one pass over each object's keys, each key
// looked up in the record's field table. Absent keys keep the member's default,
// unknown keys are skipped, a repeated key keeps its last value, and null keeps
// the default (or clears a std::optional). Empty text and text that is not a
// JSON object give no record. Conversions follow the usual lenient rules:
//   integer member:  an integral number in range, or a string holding one;
//                    a number with a fraction, a bool, an array or an object fails
//   floating member: any number, or a string holding one
//   bool member:     true/false, an integer (non-zero is true), "true"/"false"
//   text member:     a string; a number or bool as its JSON text
//   enum member:     as its underlying integer
//   list, record:    an array, an object; anything else fails
//   Json member:     any value, kept as the object model
// A failed read leaves the output untouched.
//
// Writing (ToJson, ToJsonValue): every listed member in order, enums as
// integers, empty std::optional as null, empty text as "".

#include <charconv>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json/Json.h"
#include "platform/json/JsonValue.h"

namespace platform {
namespace json_detail {

struct ReadState {
    std::string error;
};

struct FieldEntry {
    std::string_view name;
    bool (*read)(void* record, JsonValue& value, ReadState& state);
    void (*write)(const void* record, Json& object, std::string_view name);
};

// The fields of one record, with an optional base. Reading looks a key up in
// one index of the record's own fields and its bases' (its own answer first):
// a hash of the key's length and three of its bytes, with a multiplier chosen
// when the table is made so that the names of the record rarely share a slot.
class FieldTable {
public:
    using Upcast = void* (*)(void*);
    using UpcastConst = const void* (*)(const void*);

    FieldTable(std::initializer_list<FieldEntry> entries, const FieldTable* base = nullptr, Upcast toBase = nullptr,
               UpcastConst toBaseConst = nullptr);

    bool ReadObject(void* record, JsonValue& value, ReadState& state) const;
    void WriteObject(const void* record, Json& object) const;

private:
    struct Key {
        std::string_view name;
        bool (*read)(void* record, JsonValue& value, ReadState& state);
        uint32_t level;  // how many bases down the member lives
    };
    uint32_t Slot(std::string_view key) const;
    const Key* Find(std::string_view key) const;

    std::vector<FieldEntry> entries_;
    std::vector<Key> keys_;        // own fields (first listing), then the bases' not named here
    std::vector<uint16_t> slots_;  // index + 1 into keys_, 0 = empty
    uint32_t seed_ = 1;
    uint32_t shift_ = 29;
    const FieldTable* base_;
    Upcast toBase_;
    UpcastConst toBaseConst_;
};

template <class R>
struct RecordTable : FieldTable {
    using Record = R;
    using FieldTable::FieldTable;
};

template <class T>
concept Record = requires(const T* p) { QorvJsonFields(p); };

template <class T>
using TableOwner = typename std::decay_t<decltype(QorvJsonFields(static_cast<const T*>(nullptr)))>::Record;

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
// A list type of a record's own that names JsonList reads and writes as a JSON
// array: it has value_type, clear, emplace_back, back, begin and end.
template <class T> requires requires { typename T::JsonList; } struct IsVector<T> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// Each is given the value's type, as ReadValue found it.
bool ReadInteger(JsonValue& v, JsonValue::Type type, int64_t min, uint64_t max, int64_t& outSigned,
                 uint64_t& outUnsigned, bool& isUnsigned);
bool ReadDouble(JsonValue& v, JsonValue::Type type, double& out);
bool ReadBool(JsonValue& v, JsonValue::Type type, bool& out);
bool ReadText(JsonValue& v, JsonValue::Type type, std::string& out);
bool ReadJsonModel(JsonValue& v, Json& out);
Json WriteFloat(float f);

template <class T>
bool ReadValue(JsonValue& v, T& out, ReadState& s);

template <class T>
bool ReadIntegral(JsonValue& v, JsonValue::Type type, T& out) {
    int64_t i = 0;
    uint64_t u = 0;
    bool isUnsigned = false;
    if (!ReadInteger(v, type, static_cast<int64_t>(std::numeric_limits<T>::min()),
                     static_cast<uint64_t>(std::numeric_limits<T>::max()), i, u, isUnsigned))
        return false;
    out = isUnsigned ? static_cast<T>(u) : static_cast<T>(i);
    return true;
}

template <class T>
bool ReadValue(JsonValue& v, T& out, ReadState& s) {
    JsonValue::Type type = v.GetType();
    if (type == JsonValue::Type::Invalid) return false;
    if constexpr (IsOptional<T>::value) {
        if (type == JsonValue::Type::Null) {
            out.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!ReadValue(v, inner, s)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        return ReadJsonModel(v, out);
    } else {
        if (type == JsonValue::Type::Null) return true;
        if constexpr (std::is_same_v<T, bool>) {
            return ReadBool(v, type, out);
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            if (!ReadIntegral(v, type, raw)) return false;
            out = static_cast<T>(raw);
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            return ReadIntegral(v, type, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            double d = 0;
            if (!ReadDouble(v, type, d)) return false;
            out = static_cast<T>(d);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return ReadText(v, type, out);
        } else if constexpr (IsVector<T>::value) {
            if (type != JsonValue::Type::Array) return false;
            out.clear();
            if constexpr (Record<typename T::value_type> && requires { out.reserve(size_t{}); }) {
                // Records are large: counting first spares moving them as the list grows.
                // A count that fails leaves the parser abandoned: the list cannot be read.
                size_t count = 0;
                if (!v.CountElements(count)) return false;
                out.reserve(count);
            }
            return v.Elements([&](JsonValue& e) {
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    bool item = false;  // vector<bool> has no element to read into
                    if (!ReadValue(e, item, s)) return false;
                    out.push_back(item);
                    return true;
                } else {
                    out.emplace_back();
                    return ReadValue(e, out.back(), s);
                }
            });
        } else if constexpr (IsStringMap<T>::value) {
            if (type != JsonValue::Type::Object) return false;
            out.clear();
            return v.Fields([&](std::string_view key, JsonValue& e) {
                typename T::mapped_type item{};
                if (!ReadValue(e, item, s)) return false;
                out[std::string(key)] = std::move(item);
                return true;
            });
        } else if constexpr (Record<T>) {
            if (type != JsonValue::Type::Object) return false;
            const auto& table = QorvJsonFields(static_cast<const T*>(nullptr));
            using Owner = typename std::decay_t<decltype(table)>::Record;
            return table.ReadObject(static_cast<Owner*>(&out), v, s);
        } else {
            static_assert(sizeof(T) == 0, "no JSON reading for this member type");
            return false;
        }
    }
}

template <class T>
Json WriteValue(const T& value) {
    if constexpr (IsOptional<T>::value) {
        return value ? WriteValue(*value) : Json(nullptr);
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json arr = Json::array();
        for (const auto& item : value) arr.push_back(WriteValue(static_cast<const typename T::value_type&>(item)));
        return arr;
    } else if constexpr (IsStringMap<T>::value) {
        Json obj = Json::object();
        for (const auto& [k, item] : value) obj[k] = WriteValue(item);
        return obj;
    } else if constexpr (Record<T>) {
        const auto& table = QorvJsonFields(static_cast<const T*>(nullptr));
        using Owner = typename std::decay_t<decltype(table)>::Record;
        Json obj = Json::object();
        table.WriteObject(static_cast<const Owner*>(&value), obj);
        return obj;
    } else {
        static_assert(sizeof(T) == 0, "no JSON writing for this member type");
        return Json();
    }
}

template <class R, auto Member>
FieldEntry MakeField(std::string_view name) {
    return FieldEntry{
        name,
        [](void* record, JsonValue& v, ReadState& s) { return ReadValue(v, static_cast<R*>(record)->*Member, s); },
        [](const void* record, Json& object, std::string_view key) {
            object[std::string(key)] = WriteValue(static_cast<const R*>(record)->*Member);
        },
    };
}

}  // namespace json_detail

// Reads text into out. On failure out is unchanged and error (when given) says why.
template <class T>
bool ReadJson(std::string_view text, T& out, std::string* error = nullptr) {
    T value{};
    json_detail::ReadState state;
    bool ok = JsonDocument::Read(
        text,
        [&](JsonValue& root) {
            if constexpr (json_detail::Record<T>) {
                if (root.GetType() != JsonValue::Type::Object) {
                    state.error = "not a JSON object";
                    return false;
                }
            }
            return json_detail::ReadValue(root, value, state);
        },
        &state.error);
    if (!ok) {
        if (error) *error = state.error.empty() ? "unreadable" : state.error;
        return false;
    }
    out = std::move(value);
    return true;
}

template <class T>
std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
    T value{};
    if (!ReadJson(text, value, error)) return std::nullopt;
    return value;
}

template <class T>
Json ToJsonValue(const T& value) {
    return json_detail::WriteValue(value);
}

template <class T>
std::string ToJson(const T& value) {
    return DumpJson(json_detail::WriteValue(value));
}

}  // namespace platform

// Applies m(Type, member) to each member; up to 256 members.
#define QORV_JSON_PARENS ()
#define QORV_JSON_EXPAND(...) QORV_JSON_EXPAND4(QORV_JSON_EXPAND4(QORV_JSON_EXPAND4(QORV_JSON_EXPAND4(__VA_ARGS__))))
#define QORV_JSON_EXPAND4(...) QORV_JSON_EXPAND3(QORV_JSON_EXPAND3(QORV_JSON_EXPAND3(QORV_JSON_EXPAND3(__VA_ARGS__))))
#define QORV_JSON_EXPAND3(...) QORV_JSON_EXPAND2(QORV_JSON_EXPAND2(QORV_JSON_EXPAND2(QORV_JSON_EXPAND2(__VA_ARGS__))))
#define QORV_JSON_EXPAND2(...) QORV_JSON_EXPAND1(QORV_JSON_EXPAND1(QORV_JSON_EXPAND1(QORV_JSON_EXPAND1(__VA_ARGS__))))
#define QORV_JSON_EXPAND1(...) __VA_ARGS__
#define QORV_JSON_FOR_EACH(m, T, ...) __VA_OPT__(QORV_JSON_EXPAND(QORV_JSON_FOR_EACH_STEP(m, T, __VA_ARGS__)))
#define QORV_JSON_FOR_EACH_STEP(m, T, a, ...) m(T, a) __VA_OPT__(QORV_JSON_FOR_EACH_AGAIN QORV_JSON_PARENS(m, T, __VA_ARGS__))
#define QORV_JSON_FOR_EACH_AGAIN() QORV_JSON_FOR_EACH_STEP
#define QORV_JSON_FIELD(T, member) ::platform::json_detail::MakeField<T, &T::member>(#member),

#define JSON_RECORD(Type, ...)                                                                                  \
    [[maybe_unused]] inline const ::platform::json_detail::RecordTable<Type>& QorvJsonFields(const Type*) {     \
        static const ::platform::json_detail::RecordTable<Type> table({QORV_JSON_FOR_EACH(QORV_JSON_FIELD, Type, __VA_ARGS__)}); \
        return table;                                                                                           \
    }

#define JSON_RECORD_EXTENDS(Type, Base, ...)                                                                    \
    [[maybe_unused]] inline const ::platform::json_detail::RecordTable<Type>& QorvJsonFields(const Type*) {     \
        static const ::platform::json_detail::RecordTable<Type> table(                                         \
            {QORV_JSON_FOR_EACH(QORV_JSON_FIELD, Type, __VA_ARGS__)}, &QorvJsonFields(static_cast<const Base*>(nullptr)), \
            [](void* p) -> void* {                                                                              \
                return static_cast<::platform::json_detail::TableOwner<Base>*>(static_cast<Type*>(p));           \
            },                                                                                                  \
            [](const void* p) -> const void* {                                                                  \
                return static_cast<const ::platform::json_detail::TableOwner<Base>*>(static_cast<const Type*>(p)); \
            });                                                                                                 \
        return table;                                                                                           \
    }
