#include "app/Extensions.h"

#include <cctype>
#include <climits>
#include <cwctype>
#include <locale>

namespace {

// Minimal UTF-8 decoding and encoding for case folding; invalid bytes pass through as U+FFFD.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? len : 1;
    }
    return out;
}

void Append(std::string& out, char32_t cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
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

const std::ctype<wchar_t>& WideCType() {
    static const std::locale loc = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (...) {
            return std::locale::classic();
        }
    }();
    return std::use_facet<std::ctype<wchar_t>>(loc);
}

char32_t Lower(char32_t c) { return static_cast<char32_t>(WideCType().tolower(static_cast<wchar_t>(c))); }

std::u32string LowerAll(std::u32string s) {
    for (char32_t& c : s) c = Lower(c);
    return s;
}

// Reads a whole decimal integer the way a lenient int parser does: spaces around,
// an optional sign, digits only, within 32 bits.
bool ReadDecimal(const std::string& s, long long& value) {
    size_t i = 0, n = s.size();
    while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool neg = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    size_t digitsStart = i;
    long long v = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) {
        v = v * 10 + (s[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
        ++i;
    }
    if (i == digitsStart) return false;
    while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i != n) return false;
    v = neg ? -v : v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = v;
    return true;
}

}  // namespace

bool StringExtensions::Contains(const std::string& source, const std::string& target, StringComparison comparison) {
    bool ignoreCase = comparison == StringComparison::OrdinalIgnoreCase ||
                      comparison == StringComparison::CurrentCultureIgnoreCase ||
                      comparison == StringComparison::InvariantCultureIgnoreCase;
    if (!ignoreCase) return source.find(target) != std::string::npos;
    return LowerAll(Decode(source)).find(LowerAll(Decode(target))) != std::u32string::npos;
}

std::string StringExtensions::DecodeHtmlChars(const std::string& source) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t at = source.find("&#", start);
        pieces.push_back(source.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 2;
    }
    std::string out = pieces[0];
    for (size_t i = 1; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        size_t semi = piece.find(';');
        long long code = 0;
        if (semi != std::string::npos && ReadDecimal(piece.substr(0, semi), code)) {
            long long unit = ((code % 65536) + 65536) % 65536;
            Append(out, static_cast<char32_t>(unit));
            out += piece.substr(semi + 1);
        } else {
            out += piece;
        }
    }
    return out;
}

std::string StringExtensions::ToCamelCase(const std::string& source) {
    if (source.empty()) return source;
    std::u32string chars = Decode(source);
    if (chars[0] == 0xFFFD) return source;
    std::string out;
    Append(out, Lower(chars[0]));
    // The rest stays byte for byte as it was.
    size_t firstLen = 1;
    unsigned char c = static_cast<unsigned char>(source[0]);
    if (c >= 0xF0) firstLen = 4;
    else if (c >= 0xE0) firstLen = 3;
    else if (c >= 0xC0) firstLen = 2;
    out += source.substr(std::min(firstLen, source.size()));
    return out;
}
