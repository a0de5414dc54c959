#include "net/UrlArgs.h"

#include <charconv>
#include <cmath>

namespace API {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

template <class T>
std::string ShortestDecimal(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof(buf), value);
    return std::string(buf, result.ptr);
}

}  // namespace

std::string UrlArgs::Number(double value) { return ShortestDecimal(value); }
std::string UrlArgs::Number(float value) { return ShortestDecimal(value); }

std::string UrlArgs::Fixed(float value) {
    if (!std::isfinite(value)) return Number(value);
    char text[64];
    auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

std::string UrlArgs::AbsoluteUri(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (unsigned char c : url) {
        bool bad = c <= 0x20 || c >= 0x7F;
        switch (c) {
            case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}': bad = true; break;
            default: break;
        }
        if (bad) AppendEscaped(out, c);
        else out += static_cast<char>(c);
    }
    return out;
}

}  // namespace API
