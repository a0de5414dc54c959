/*
 * Implements the string helpers: substring search, decoding of numeric character references,
 * lower-casing of the first character and sentence endings. Case and UTF-8 work goes to the
 * platform text functions, while the number inside a reference is parsed here by ReadDecimal,
 * which leaves its output untouched on failure.
 */
#include "app/util/Extensions.h"

#include <cctype>
#include <climits>

#include "platform/text/Sentence.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"

namespace {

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
        // The limit is one above INT_MAX so that the digits of -2147483648 get through. Stopping
        // here also keeps a long run of digits from overflowing v.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
        ++i;
    }
    // Rejects empty text, blanks and a sign with no digits.
    if (i == digitsStart) return false;
    while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i != n) return false;
    v = neg ? -v : v;
    // Without a minus sign, 2147483648 passed the check in the loop and is refused here.
    if (v > INT_MAX || v < INT_MIN) return false;
    value = v;
    return true;
}

}  // namespace

bool StringExtensions::Contains(const std::string& source, const std::string& target, StringComparison comparison) {
    bool ignoreCase = comparison == StringComparison::OrdinalIgnoreCase ||
                      comparison == StringComparison::CurrentCultureIgnoreCase ||
                      comparison == StringComparison::InvariantCultureIgnoreCase;
    // Case is the one difference honoured: the ordinal and culture variants give the same result.
    // An empty target is found in any source.
    if (!ignoreCase) return source.find(target) != std::string::npos;
    return platform::Text::ToLower(source).find(platform::Text::ToLower(target)) != std::string::npos;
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
    // The first piece precedes any "&#" and is copied as it is. "A&#66;C" splits into "A" and
    // "66;C", which gives "ABC".
    std::string out = pieces[0];
    for (size_t i = 1; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        size_t semi = piece.find(';');
        long long code = 0;
        if (semi != std::string::npos && ReadDecimal(piece.substr(0, semi), code)) {
            // Wraps the code into 16 bits: 65602 becomes 66, "B". The second modulo is needed
            // because % keeps the sign, so -1 becomes 65535.
            long long unit = ((code % 65536) + 65536) % 65536;
            // A lone surrogate has no UTF-8 form.
            if (unit >= 0xD800 && unit <= 0xDFFF) unit = platform::Utf8::kReplacement;
            platform::Utf8::Append(out, static_cast<uint32_t>(unit));
            out += piece.substr(semi + 1);
        } else {
            // With no semicolon or no valid number, the piece stays and just its "&#" is lost:
            // "&#x41;" becomes "x41;".
            out += piece;
        }
    }
    return out;
}

std::string StringExtensions::ToCamelCase(const std::string& source) {
    if (source.empty()) return source;
    size_t firstLen = 0;
    uint32_t first = platform::Utf8::Next(source, firstLen);
    // A first character that reads as the replacement character leaves the text unchanged.
    if (first == platform::Utf8::kReplacement) return source;
    // Only the first character changes; the rest stays byte for byte.
    return platform::Text::ToLower(source.substr(0, firstLen)) + source.substr(firstLen);
}

std::string StringExtensions::EndSentence(const std::string& source) { return platform::EndSentence(source); }
