/*
 * Converts between UTF-8 strings and code points. Decode never fails: a byte it cannot use becomes
 * U+FFFD, and Utf16Length counts over that result.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

std::vector<uint32_t> Decode(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // The lead byte tells how many continuation bytes follow; 99 marks one that cannot start a
        // sequence.
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 99;
        if (extra == 0) {
            out.push_back(c);
            ++i;
            continue;
        }
        bool ok = extra != 99 && i + extra < n;
        // Keeps the lead's payload bits, then adds six per continuation byte: E2 82 AC gives 0x2,
        // 0x82 and finally 0x20AC.
        uint32_t cp = ok ? (c & (0x3Fu >> extra)) : 0;
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just one byte, so a valid character after a broken lead is still read: E2 41
            // gives U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

void Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(const std::vector<uint32_t>& cps) {
    std::string out;
    for (uint32_t cp : cps) Append(out, cp);
    return out;
}

size_t Utf16Length(const std::string& text) {
    size_t n = 0;
    // Code points from 0x10000 up take a surrogate pair in UTF-16.
    for (uint32_t cp : Decode(text)) n += cp >= 0x10000 ? 2 : 1;
    return n;
}

void PopBack(std::string& text) {
    if (text.empty()) return;
    // Steps back over continuation bytes to the lead, so the whole last code point goes.
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
}

}  // namespace engine::utf8
