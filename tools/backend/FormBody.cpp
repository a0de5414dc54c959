/*
 * Splits a multipart body into pairs of field name and text. The caller takes the delimiter from
 * Boundary and hands it to Parse, which walks the body once, cutting used bytes off the front of
 * the view, and asks FieldName about each part's headers. A malformed part yields no result at
 * all, not the fields read so far.
 */
#include "tools/backend/FormBody.h"

#include <cctype>

namespace backend {
namespace {

constexpr size_t kMaxFields = 64;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The name="..." of a part's Content-Disposition header.
std::optional<std::string> FieldName(std::string_view headers) {
    while (!headers.empty()) {
        size_t end = headers.find("\r\n");
        std::string_view line = headers.substr(0, end);
        if (StartsWithNoCase(line, "Content-Disposition:")) {
            size_t at = line.find("name=\"");
            if (at == std::string_view::npos) return std::nullopt;
            at += 6;
            size_t close = line.find('"', at);
            if (close == std::string_view::npos) return std::nullopt;
            return std::string(line.substr(at, close - at));
        }
        if (end == std::string_view::npos) break;
        headers.remove_prefix(end + 2);
    }
    return std::nullopt;
}

}  // namespace

std::string FormBody::Boundary(std::string_view contentType) {
    size_t at = contentType.find("boundary=");
    if (at == std::string_view::npos) return {};
    std::string_view value = contentType.substr(at + 9);
    // Later parameters and surrounding quotes are cut off: boundary="ab"; charset=x gives ab.
    value = value.substr(0, value.find(';'));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::optional<FormBody::Fields> FormBody::Parse(std::string_view body, std::string_view boundary) {
    if (boundary.empty() || boundary.size() > 200) return std::nullopt;
    const std::string delimiter = "--" + std::string(boundary);
    // substr clamps to the body's length, so a body shorter than the delimiter compares unequal
    // and is refused.
    if (body.substr(0, delimiter.size()) != delimiter) return std::nullopt;
    body.remove_prefix(delimiter.size());
    Fields fields;
    while (true) {
        if (body.substr(0, 2) == "--") return fields;  // the closing delimiter; what follows is ignored
        // A form may hold exactly kMaxFields parts; the check comes after the closing delimiter,
        // so only a further part is refused.
        if (body.substr(0, 2) != "\r\n" || fields.size() >= kMaxFields) return std::nullopt;
        body.remove_prefix(2);
        size_t headersEnd = body.find("\r\n\r\n");
        if (headersEnd == std::string_view::npos) return std::nullopt;
        auto name = FieldName(body.substr(0, headersEnd + 2));
        if (!name) return std::nullopt;
        body.remove_prefix(headersEnd + 4);
        // The line break before a delimiter belongs to the delimiter, not to the value. With
        // boundary X, "hi", a line break and "--X--" give the value hi and leave "--", which ends
        // the loop.
        size_t next = body.find("\r\n" + delimiter);
        if (next == std::string_view::npos) return std::nullopt;
        fields.emplace_back(std::move(*name), std::string(body.substr(0, next)));
        body.remove_prefix(next + 2 + delimiter.size());
    }
}

}  // namespace backend
