/*
 * Builds JSON text by appending to one string: Quote decodes its input one code point at a time
 * and escapes what needs it, and CompactObject uses it for both names and values.
 */
#include "platform/json/JsonEscape.h"

#include <cstdint>

#include "platform/text/Utf8.h"

namespace platform {
namespace {

// Takes one 16-bit unit; higher bits would be masked away, so larger code points must be split
// first.
void AppendUnit(std::string& out, uint32_t unit) {
    static const char kHex[] = "0123456789abcdef";
    out += "\\u";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}

}  // namespace

std::string JsonEscape::Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        // Next moves i forward itself, which is why the loop has no step of its own.
        uint32_t cp = Utf8::Next(text, i);
        switch (cp) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (cp >= 32 && cp <= 126) {
                    out += static_cast<char>(cp);
                } else if (cp >= 0x10000) {
                    // Above U+FFFF a surrogate pair is needed: U+1F600 leaves v = 0xF600, whose
                    // upper bits give 0xD83D and low ten bits 0xDE00.
                    uint32_t v = cp - 0x10000;
                    AppendUnit(out, 0xD800 + (v >> 10));
                    AppendUnit(out, 0xDC00 + (v & 0x3FF));
                } else {
                    AppendUnit(out, cp);
                }
        }
    }
    out += '"';
    return out;
}

std::string JsonEscape::CompactObject(const Fields& fields) {
    std::string out = "{";
    bool first = true;
    for (const auto& [name, value] : fields) {
        if (!first) out += ',';
        first = false;
        out += Quote(name);
        out += ':';
        out += value ? Quote(*value) : std::string("null");
    }
    out += '}';
    return out;
}

}  // namespace platform
