/*
 * Does the part of reading and writing records that does not depend on the member's type. A
 * FieldTable merges a record's keys with its base's and hashes them into an index when it is
 * built; ReadObject then matches each incoming key, moves the record pointer to the base that
 * declares the member and calls that member's reader. Those readers come back here to convert
 * single values, and a false from one stops the object's read. Writing ignores the index and
 * follows the listed entries, base first.
 */
#include "platform/json/JsonRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform::json_detail {
namespace {

// The length and the first, middle and last bytes of a key, in one word.
uint32_t KeyWord(std::string_view key) {
    const size_t n = key.size();
    if (n == 0) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(key.data());
    // For "level" this is 0x6C766C05: length 5, then 'l', 'v' and 'l'. Different keys can share a
    // word, so a lookup must still compare the bytes.
    return static_cast<uint32_t>(n) ^ (uint32_t{p[0]} << 8) ^ (uint32_t{p[n / 2]} << 16) ^ (uint32_t{p[n - 1]} << 24);
}

// The first and last sizeof(W) bytes of a and b agree (n >= sizeof(W)).
template <class W>
bool SameEnds(const char* a, const char* b, size_t n) {
    W x, y, u, v;
    std::memcpy(&x, a, sizeof(W));
    std::memcpy(&y, b, sizeof(W));
    // For 11 bytes and an 8-byte W the loads cover bytes 0 to 7 and 3 to 10, so none is missed and
    // none is read past the end.
    std::memcpy(&u, a + n - sizeof(W), sizeof(W));
    std::memcpy(&v, b + n - sizeof(W), sizeof(W));
    return ((x ^ y) | (u ^ v)) == 0;
}

// Equal bytes of two texts of length n: short ones in two overlapping loads.
__attribute__((always_inline)) inline bool SameBytes(const char* a, const char* b, size_t n) {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    if (n >= 8) return SameEnds<uint64_t>(a, b, n);
    if (n >= 4) return SameEnds<uint32_t>(a, b, n);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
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
    // std::from_chars accepts a leading '-' but not a '+'.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return !text.empty();
}

// Relies on isUnsigned being set just for values that do not fit i. A negative i is settled
// against min first, because cast to unsigned it would look huge.
bool InRange(const JsonValue::Number& n, int64_t min, uint64_t max) {
    if (n.isUnsigned) return n.u <= max;
    if (n.i < min) return false;
    return n.i < 0 || static_cast<uint64_t>(n.i) <= max;
}

}  // namespace

// Names are kept as views and the base as a pointer, so both must outlive the table; the record
// macros pass string literals and a static table.
FieldTable::FieldTable(std::initializer_list<FieldEntry> entries, const FieldTable* base, Upcast toBase,
                       UpcastConst toBaseConst)
    : entries_(entries), base_(base), toBase_(toBase), toBaseConst_(toBaseConst) {
    // A member listed twice, or named again in a derived record: the first
    // listing, and the most derived record, answers.
    auto named = [&](std::string_view name) {
        for (const Key& k : keys_)
            if (k.name == name) return true;
        return false;
    };
    for (const FieldEntry& e : entries_)
        if (!named(e.name)) keys_.push_back(Key{e.name, e.read, 0});
    if (base_) {
        // The base's keys first, as they are written.
        std::vector<Key> own = std::move(keys_);
        keys_.clear();
        for (const Key& k : base_->keys_) {
            bool shadowed = false;
            for (const Key& o : own) shadowed = shadowed || o.name == k.name;
            // The base's list already includes its own bases, so one merge covers the whole chain:
            // a key at level 1 there is at level 2 here.
            if (!shadowed) keys_.push_back(Key{k.name, k.read, k.level + 1});
        }
        keys_.insert(keys_.end(), own.begin(), own.end());
    }

    // At least four slots for each key, so probing always meets an empty one and ends. Five keys
    // need 20, which gives 5 bits, 32 slots and a shift of 27.
    uint32_t bits = 3;
    while ((size_t{1} << bits) < keys_.size() * 4) ++bits;
    shift_ = 32 - bits;
    slots_.assign(size_t{1} << bits, 0);
    // The multiplier that leaves the fewest keys out of their first slot.
    size_t fewest = SIZE_MAX;
    uint32_t candidate = 0x9E3779B1u;
    std::vector<uint8_t> used(slots_.size());
    for (int attempt = 0; attempt < 256 && fewest > 0; ++attempt, candidate = candidate * 0x2C1B3C6Du + 0x297A2D39u) {
        // An odd multiplier loses no bits of the key word; an even one would drop its top bit.
        const uint32_t seed = candidate | 1u;
        std::fill(used.begin(), used.end(), 0);
        size_t clashes = 0;
        for (const Key& k : keys_) {
            uint8_t& u = used[(KeyWord(k.name) * seed) >> shift_];
            // u is 1 when an earlier key took this slot, so the sum counts the keys that must move
            // on.
            clashes += u;
            u = 1;
        }
        if (clashes < fewest) {
            fewest = clashes;
            seed_ = seed;
        }
    }
    // Runs after seed_ is final, since Find starts from the same Slot. A key whose slot is taken
    // goes to the next free one, wrapping at the end, and is stored as index + 1 because 0 means
    // empty.
    for (size_t i = 0; i < keys_.size(); ++i) {
        uint32_t slot = Slot(keys_[i].name);
        while (slots_[slot] != 0) slot = (slot + 1) & static_cast<uint32_t>(slots_.size() - 1);
        slots_[slot] = static_cast<uint16_t>(i + 1);
    }
}

__attribute__((always_inline)) inline uint32_t FieldTable::Slot(std::string_view key) const { return (KeyWord(key) * seed_) >> shift_; }

// Inlined into the one caller, which runs for every key read.
__attribute__((always_inline)) inline const FieldTable::Key* FieldTable::Find(std::string_view key) const {
    const uint32_t mask = static_cast<uint32_t>(slots_.size() - 1);
    // Index 0 ends the loop: an empty slot on the probe path proves that the key was not stored.
    for (uint32_t slot = Slot(key); uint16_t index = slots_[slot]; slot = (slot + 1) & mask) {
        const Key& k = keys_[index - 1];
        if (k.name.size() == key.size() && SameBytes(k.name.data(), key.data(), key.size())) return &k;
    }
    return nullptr;
}

namespace {
// Called from the innermost object outwards, so each level puts its key in front: field "data":
// field "level" has the wrong type.
[[gnu::noinline]] void FieldError(ReadState& state, std::string_view key) {
    state.error = state.error.empty() ? "field \"" + std::string(key) + "\" has the wrong type"
                                      : "field \"" + std::string(key) + "\": " + state.error;
}
}  // namespace

bool FieldTable::ReadObject(void* record, JsonValue& value, ReadState& state) const {
    // Replies list a record's keys in one order, mostly the record's own: the
    // key after the last one found is tried before the index.
    size_t next = 0;
    return value.Fields([&](std::string_view key, JsonValue& v) {
        const Key* k = keys_.empty() ? nullptr : &keys_[next];
        // An unknown key leaves next where it was, so one extra key in a reply does not spoil the
        // guess for those after it.
        if (!k || k->name.size() != key.size() || !SameBytes(k->name.data(), key.data(), key.size())) {
            k = Find(key);
            if (!k) return true;  // unknown keys are skipped
        }
        next = static_cast<size_t>(k - keys_.data()) + 1;
        if (next == keys_.size()) next = 0;
        void* target = record;
        const FieldTable* table = this;
        // The reader casts the void pointer straight to the type that declares the member, so it
        // must already point at that base. Each step converts through the real types, which
        // applies any offset of the base within the record.
        for (uint32_t level = 0; level < k->level; ++level) {
            target = table->toBase_(target);
            table = table->base_;
        }
        if (k->read(target, v, state)) return true;
        FieldError(state, key);
        return false;
    });
}

void FieldTable::WriteObject(const void* record, Json& object) const {
    // A name listed in both keeps the base's place in the object and ends with the derived
    // record's value.
    if (base_) base_->WriteObject(toBaseConst_(record), object);
    for (const FieldEntry& e : entries_) e.write(record, object, e.name);
}

bool ReadInteger(JsonValue& v, JsonValue::Type type, int64_t min, uint64_t max, int64_t& outSigned,
                 uint64_t& outUnsigned, bool& isUnsigned) {
    JsonValue::Number n;
    switch (type) {
        case JsonValue::Type::Number:
            if (v.GetInt64(n.i)) {
                n.integral = true;
                break;
            }
            if (!v.GetNumber(n)) return false;
            if (!n.integral) {
                // 3.0 is an integer; 3.5 and 1e300 are not.
                if (!std::isfinite(n.d) || std::trunc(n.d) != n.d || std::fabs(n.d) > 9.2e18) return false;
                n.integral = true;
                // The bound of 9.2e18 lies just below 2^63, about 9.223e18; beyond that the cast
                // to int64_t would be undefined.
                n.i = static_cast<int64_t>(n.d);
            }
            break;
        case JsonValue::Type::String: {
            std::string_view text;
            if (!NumericText(v, text)) return false;
            const char* end = text.data() + text.size();
            if (text.front() == '-') {
                auto [p, ec] = std::from_chars(text.data(), end, n.i);
                // Parsing stops at the first character that does not fit, so p must reach the end:
                // "-12x" fails, and so does the text "3.0" below, although the number 3.0 is
                // accepted.
                if (ec != std::errc() || p != end) return false;
            } else {
                auto [p, ec] = std::from_chars(text.data(), end, n.u);
                if (ec != std::errc() || p != end) return false;
                // Text without a sign is parsed as unsigned to reach the full uint64_t range. What
                // fits goes to i, so "9223372036854775807" is signed and "9223372036854775808"
                // sets isUnsigned.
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
    // ReadIntegral narrows the result with a plain cast, so the range must be settled here: 300
    // for a uint8_t fails instead of becoming 44.
    if (!InRange(n, min, max)) return false;
    isUnsigned = n.isUnsigned;
    outSigned = n.i;
    outUnsigned = n.u;
    return true;
}

bool ReadDouble(JsonValue& v, JsonValue::Type type, double& out) {
    switch (type) {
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
            // For "1.5x" out is already written when this returns false, so callers use it only on
            // success; ReadValue passes a local.
            auto [p, ec] = std::from_chars(text.data(), end, out);
            return ec == std::errc() && p == end;
        }
        default:
            return false;
    }
}

bool ReadBool(JsonValue& v, JsonValue::Type type, bool& out) {
    switch (type) {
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
            // Just these spellings count, so the text "1" fails although the number 1 reads as
            // true.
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

bool ReadText(JsonValue& v, JsonValue::Type type, std::string& out) {
    switch (type) {
        case JsonValue::Type::String: {
            std::string_view text;
            if (!v.GetPlainString(text) && !v.GetString(text)) return false;
            out.assign(text);
            return true;
        }
        // Copies the number's own JSON text instead of converting it, so long digit runs lose no
        // precision.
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
    // ParseJson overwrites its output even when it fails, so a local keeps out unchanged. The
    // nesting limit counts from this value, not from the document's root.
    Json parsed;
    if (!ParseJson(std::string(raw), parsed)) return false;
    out = std::move(parsed);
    return true;
}

Json WriteFloat(float f) {
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(f)) return Json(nullptr);
    // The shortest text that reads back as this float, so 0.1f is written 0.1.
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof(buf), f);
    if (ec != std::errc()) return Json(static_cast<double>(f));
    // Widening 0.1f directly would give 0.10000000149011612; reading the short text gives the
    // double nearest to 0.1.
    double d = 0;
    std::from_chars(buf, p, d);
    return Json(d);
}

}  // namespace platform::json_detail
