/*
 * Provides length, case, escaping and colour helpers for UTF-8 text. Length and case mapping walk
 * code points through Utf8, while the encoders, the decoder and the colour parser work byte by
 * byte. Both case functions share MapCase, and the percent and form encoders share Escape,
 * differing only in their arguments. The only state is a locale created on first use and some
 * constant tables.
 */
#include "platform/text/Text.h"

#include <clocale>
#include <cmath>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

#include "platform/text/Utf8.h"

namespace platform {
namespace {

// The C.UTF-8 locale carries Unicode's simple case mappings and is built into
// glibc, whatever locale the process runs in.
locale_t UnicodeLocale() {
    // Created once, on first use, and kept for the life of the process. If it cannot be created it
    // is null and MapCase falls back to ASCII letters.
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return loc;
}

std::string MapCase(std::string_view text, bool upper) {
    std::string out;
    out.reserve(text.size());
    locale_t loc = UnicodeLocale();
    size_t i = 0;
    while (i < text.size()) {
        // A malformed byte comes back as U+FFFD and is written as three bytes, so the result can
        // be longer than the input.
        uint32_t cp = Utf8::Next(text, i);
        if (loc) {
            auto wc = static_cast<wint_t>(cp);
            cp = static_cast<uint32_t>(upper ? towupper_l(wc, loc) : towlower_l(wc, loc));
        } else if (upper && cp >= 'a' && cp <= 'z') {  // without the Unicode tables, ASCII at least
            cp -= 32;
        } else if (!upper && cp >= 'A' && cp <= 'Z') {
            cp += 32;
        }
        Utf8::Append(out, cp);
    }
    return out;
}

bool IsAlnum(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Works on bytes, so a character outside ASCII becomes several escapes: U+00E9 is C3 A9 and gives
// "%C3%A9". keep lists the punctuation that stays as it is.
std::string Escape(std::string_view text, std::string_view keep, bool spaceAsPlus) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 0x7F.
    for (unsigned char c : text) {
        if (IsAlnum(c) || keep.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else if (c == ' ' && spaceAsPlus) {
            // A literal "+" is in neither caller's keep list and turns into "%2B", so it cannot be
            // confused with a blank.
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Returns -1 for anything but a hex digit; callers test for it before using the value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

size_t Text::Utf16Length(std::string_view text) {
    // Code points from U+10000 up take a surrogate pair in UTF-16: "a" followed by U+1F600 counts
    // 3.
    size_t units = 0;
    size_t i = 0;
    while (i < text.size()) units += Utf8::Next(text, i) >= 0x10000 ? 2 : 1;
    return units;
}

std::string Text::ToUpper(std::string_view text) { return MapCase(text, true); }

std::string Text::ToLower(std::string_view text) { return MapCase(text, false); }

// The kept punctuation differs from FormEncode: "~" stays here but becomes "%7E" there, and "*"
// the other way round.
std::string Text::PercentEncode(std::string_view text) { return Escape(text, "-._~", false); }

std::string Text::FormEncode(std::string_view text) { return Escape(text, "*-._", true); }

std::string Text::FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each pair adds at least "=", so out is empty only before the first one, even when names
        // and values are empty.
        if (!out.empty()) out += '&';
        out += FormEncode(name) + "=" + FormEncode(value);
    }
    return out;
}

std::string Text::PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Both digits must be present: "%41" gives 4 * 16 + 1 = 65, "A", while "%4" and "%zz" fall
        // through and are copied unchanged.
        if (c == '%' && i + 2 < text.size()) {
            int hi = HexValue(text[i + 1]);
            int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        // Only a "+" written in the input turns into a blank; one decoded from "%2B" has already
        // been added above.
        out += (c == '+' && plusIsSpace) ? ' ' : c;
    }
    return out;
}

std::optional<engine::Color> Text::ParseHtmlColor(std::string_view text) {
    struct Named {
        const char* name;
        uint32_t rgba;
    };
    static const Named kNames[] = {
        {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},   {"darkblue", 0x0000A0FF},
        {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
        {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
        {"gray", 0x808080FF},      {"black", 0x000000FF},  {"orange", 0xFFA500FF}, {"brown", 0xA52A2AFF},
        {"maroon", 0x800000FF},    {"green", 0x008000FF},  {"olive", 0x808000FF},  {"navy", 0x000080FF},
        {"teal", 0x008080FF},      {"aqua", 0x00FFFFFF},   {"magenta", 0xFF00FFFF},
    };
    // Splits 0xRRGGBBAA into channels from 0 to 1: 0xFFA500FF gives 1, 165 / 255, 0 and 1.
    auto fromRgba = [](uint32_t v) {
        return engine::Color(static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
                             static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f);
    };
    if (text.empty()) return std::nullopt;
    // Without "#" only names count, so "FF0000" gives nothing.
    if (text[0] != '#') {
        std::string lower;
        for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& n : kNames)
            if (lower == n.name) return fromRgba(n.rgba);
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    uint32_t digits[8];
    // The length check keeps the loop inside digits[8] and ensures that every digit read further
    // down has been set.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (size_t i = 0; i < hex.size(); ++i) {
        int v = HexValue(hex[i]);
        if (v < 0) return std::nullopt;
        digits[i] = static_cast<uint32_t>(v);
    }
    uint32_t r, g, b, a = 0xFF;
    if (hex.size() <= 4) {
        // Times 17 doubles a hex digit: in "#F80", F gives 15 * 17 = 255 (FF) and 8 gives 136
        // (88).
        r = digits[0] * 17;
        g = digits[1] * 17;
        b = digits[2] * 17;
        if (hex.size() == 4) a = digits[3] * 17;
    } else {
        r = digits[0] * 16 + digits[1];
        g = digits[2] * 16 + digits[3];
        b = digits[4] * 16 + digits[5];
        if (hex.size() == 8) a = digits[6] * 16 + digits[7];
    }
    return fromRgba((r << 24) | (g << 16) | (b << 8) | a);
}

std::string Text::ToHtmlColor(const engine::Color& color) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "#";
    for (float f : {color.r, color.g, color.b, color.a}) {
        // Values outside 0 to 1 are clamped first, so each channel fits two hex digits. 0.5 gives
        // 127.5, rounded to 128, "80".
        float clamped = f < 0 ? 0 : (f > 1 ? 1 : f);
        auto v = static_cast<unsigned>(std::lround(clamped * 255.0f));
        out += kHex[v >> 4];
        out += kHex[v & 0xF];
    }
    return out;
}

std::string Text::EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // A single pass, so the "&" of an inserted entity is not escaped again. Text that was escaped
    // before the call does get escaped a second time.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace platform
