#include "platform/json/JsonRecord.h"

#include <cmath>
#include <cstdlib>

namespace platform::json_detail {
namespace {

uint32_t HashKey(std::string_view key) {
    uint32_t h = 2166136261u;
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    return h;
}

std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A string value that may hold a number: trimmed, without a leading '+'.
bool NumericText(JsonValue& v, std::string_view& text) {
    if (!v.GetString(text)) return false;
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return !text.empty();
}

bool InRange(const JsonValue::Number& n, int64_t min, uint64_t max) {
    if (n.isUnsigned) return n.u <= max;
    if (n.i < min) return false;
    return n.i < 0 || static_cast<uint64_t>(n.i) <= max;
}

}  // namespace

FieldTable::FieldTable(std::initializer_list<FieldEntry> entries, const FieldTable* base, Upcast toBase,
                       UpcastConst toBaseConst)
    : entries_(entries), base_(base), toBase_(toBase), toBaseConst_(toBaseConst) {
    uint32_t size = 8;
    while (size < entries_.size() * 2) size *= 2;
    mask_ = size - 1;
    slots_.assign(size, 0);
    for (size_t i = 0; i < entries_.size(); ++i) {
        uint32_t slot = HashKey(entries_[i].name) & mask_;
        while (slots_[slot] != 0) {
            // A member listed twice: the first listing answers.
            if (entries_[slots_[slot] - 1].name == entries_[i].name) break;
            slot = (slot + 1) & mask_;
        }
        if (slots_[slot] == 0) slots_[slot] = static_cast<uint16_t>(i + 1);
    }
}

const FieldEntry* FieldTable::Find(std::string_view key, uint32_t hash) const {
    uint32_t slot = hash & mask_;
    while (uint16_t index = slots_[slot]) {
        const FieldEntry& e = entries_[index - 1];
        if (e.name == key) return &e;
        slot = (slot + 1) & mask_;
    }
    return nullptr;
}

bool FieldTable::ReadObject(void* record, JsonValue& value, ReadState& state) const {
    return value.Fields([&](std::string_view key, JsonValue& v) {
        uint32_t hash = HashKey(key);
        void* target = record;
        for (const FieldTable* table = this; table; table = table->base_) {
            if (const FieldEntry* e = table->Find(key, hash)) {
                if (e->read(target, v, state)) return true;
                state.error = state.error.empty() ? "field \"" + std::string(key) + "\" has the wrong type"
                                                  : "field \"" + std::string(key) + "\": " + state.error;
                return false;
            }
            if (table->base_) target = table->toBase_(target);
        }
        return true;  // unknown keys are skipped
    });
}

void FieldTable::WriteObject(const void* record, Json& object) const {
    if (base_) base_->WriteObject(toBaseConst_(record), object);
    for (const FieldEntry& e : entries_) e.write(record, object, e.name);
}

bool ReadInteger(JsonValue& v, int64_t min, uint64_t max, int64_t& outSigned, uint64_t& outUnsigned,
                 bool& isUnsigned) {
    JsonValue::Number n;
    switch (v.GetType()) {
        case JsonValue::Type::Number:
            if (!v.GetNumber(n)) return false;
            if (!n.integral) {
                // 3.0 is an integer; 3.5 and 1e300 are not.
                if (!std::isfinite(n.d) || std::trunc(n.d) != n.d || std::fabs(n.d) > 9.2e18) return false;
                n.integral = true;
                n.i = static_cast<int64_t>(n.d);
            }
            break;
        case JsonValue::Type::String: {
            std::string_view text;
            if (!NumericText(v, text)) return false;
            const char* end = text.data() + text.size();
            if (text.front() == '-') {
                auto [p, ec] = std::from_chars(text.data(), end, n.i);
                if (ec != std::errc() || p != end) return false;
            } else {
                auto [p, ec] = std::from_chars(text.data(), end, n.u);
                if (ec != std::errc() || p != end) return false;
                if (n.u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                    n.i = static_cast<int64_t>(n.u);
                } else {
                    n.isUnsigned = true;
                }
            }
            break;
        }
        default:
            return false;
    }
    if (!InRange(n, min, max)) return false;
    isUnsigned = n.isUnsigned;
    outSigned = n.i;
    outUnsigned = n.u;
    return true;
}

bool ReadDouble(JsonValue& v, double& out) {
    switch (v.GetType()) {
        case JsonValue::Type::Number: {
            JsonValue::Number n;
            if (!v.GetNumber(n)) return false;
            out = n.d;
            return true;
        }
        case JsonValue::Type::String: {
            std::string_view text;
            if (!NumericText(v, text)) return false;
            const char* end = text.data() + text.size();
            auto [p, ec] = std::from_chars(text.data(), end, out);
            return ec == std::errc() && p == end;
        }
        default:
            return false;
    }
}

bool ReadBool(JsonValue& v, bool& out) {
    switch (v.GetType()) {
        case JsonValue::Type::Bool:
            return v.GetBool(out);
        case JsonValue::Type::Number: {
            JsonValue::Number n;
            if (!v.GetNumber(n) || !n.integral) return false;
            out = n.isUnsigned ? n.u != 0 : n.i != 0;
            return true;
        }
        case JsonValue::Type::String: {
            std::string_view text;
            if (!v.GetString(text)) return false;
            text = Trim(text);
            if (text == "true" || text == "True" || text == "TRUE") {
                out = true;
                return true;
            }
            if (text == "false" || text == "False" || text == "FALSE") {
                out = false;
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

bool ReadText(JsonValue& v, std::string& out) {
    switch (v.GetType()) {
        case JsonValue::Type::String: {
            std::string_view text;
            if (!v.GetPlainString(text) && !v.GetString(text)) return false;
            out.assign(text);
            return true;
        }
        case JsonValue::Type::Number: {
            std::string_view raw;
            if (!v.GetRawJson(raw)) return false;
            out.assign(Trim(raw));
            return true;
        }
        case JsonValue::Type::Bool: {
            bool b = false;
            if (!v.GetBool(b)) return false;
            out = b ? "true" : "false";
            return true;
        }
        default:
            return false;
    }
}

bool ReadJsonModel(JsonValue& v, Json& out) {
    std::string_view raw;
    if (!v.GetRawJson(raw)) return false;
    Json parsed;
    if (!ParseJson(std::string(raw), parsed)) return false;
    out = std::move(parsed);
    return true;
}

Json WriteFloat(float f) {
    if (!std::isfinite(f)) return Json(nullptr);
    // The shortest text that reads back as this float, so 0.1f is written 0.1.
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof(buf), f);
    if (ec != std::errc()) return Json(static_cast<double>(f));
    double d = 0;
    std::from_chars(buf, p, d);
    return Json(d);
}

}  // namespace platform::json_detail
