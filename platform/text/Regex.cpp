/*
 * Wraps a compiled RE2 pattern and returns matches as copied strings that do not depend on the
 * searched text. The constructor rewrites named groups, compiles once and keeps the error text;
 * the matching methods check Ok first, so a pattern that failed to compile finds nothing. Matches
 * is built on repeated calls of Match, each starting where the last one ended.
 */
#include "platform/text/Regex.h"

#include <map>

#include <re2/re2.h>

#include "platform/text/Utf8.h"

namespace platform {
namespace {

// (?<name> is the common spelling of a named group; this RE2 knows only (?P<name>.
std::string NormalizePattern(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size() + 4);
    for (size_t i = 0; i < pattern.size(); ++i) {
        // An escaped character is copied together with its backslash, so the parenthesis in
        // "\(?<n>" is not taken for the start of a group.
        if (pattern[i] == '\\' && i + 1 < pattern.size()) {
            out += pattern[i];
            out += pattern[++i];
            continue;
        }
        // "(?<year>" becomes "(?P<year>". "(?<=" and "(?<!" are look-behind, not names, and pass
        // unchanged for RE2 to reject.
        if (pattern.compare(i, 3, "(?<") == 0 && i + 3 < pattern.size() && pattern[i + 3] != '=' &&
            pattern[i + 3] != '!') {
            out += "(?P<";
            i += 2;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace

std::string RegexMatch::Group(size_t index) const {
    // An index out of range and a group that took no part both give an empty string; read groups
    // directly to tell them apart.
    return index < groups.size() && groups[index] ? *groups[index] : std::string();
}

std::string RegexMatch::Group(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return Group(i);
    return {};
}

Regex::Regex(std::string_view pattern) : Regex(pattern, Options{}) {}

Regex::Regex(std::string_view pattern, Options options) {
    RE2::Options o;
    o.set_encoding(RE2::Options::EncodingUTF8);
    o.set_case_sensitive(!options.caseInsensitive);
    // RE2 would otherwise log bad patterns itself; here the caller reads them from Error.
    o.set_log_errors(false);
    o.set_never_nl(false);
    std::string p = NormalizePattern(pattern);
    if (options.multiLine) p = "(?m)" + p;
    re_ = std::make_unique<RE2>(p, o);
    if (!re_->ok()) error_ = re_->error();
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

// re_ is null after the object has been moved from, hence the first test.
bool Regex::Ok() const { return re_ && re_->ok(); }

bool Regex::IsMatch(std::string_view text) const { return Ok() && RE2::PartialMatch(text, *re_); }

bool Regex::IsFullMatch(std::string_view text) const { return Ok() && RE2::FullMatch(text, *re_); }

std::optional<RegexMatch> Regex::Match(std::string_view text, size_t start) const {
    if (!Ok() || start > text.size()) return std::nullopt;
    // One slot more than the groups, because slot 0 holds the whole match.
    int n = re_->NumberOfCapturingGroups() + 1;
    std::vector<re2::StringPiece> sub(static_cast<size_t>(n));
    // The full text is passed with a start offset instead of a shortened view, so ^ and \b still
    // see what precedes start and positions count from the beginning of the text.
    if (!re_->Match(re2::StringPiece(text.data(), text.size()), start, text.size(), RE2::UNANCHORED, sub.data(), n))
        return std::nullopt;
    RegexMatch m;
    m.position = static_cast<size_t>(sub[0].data() - text.data());
    m.length = sub[0].size();
    m.groups.resize(static_cast<size_t>(n));
    m.names.resize(static_cast<size_t>(n));
    // A null pointer marks a group that took no part; a group that matched empty text has a
    // pointer and is stored as "".
    for (int i = 0; i < n; ++i)
        if (sub[static_cast<size_t>(i)].data()) m.groups[static_cast<size_t>(i)] = std::string(sub[static_cast<size_t>(i)]);
    for (const auto& [index, name] : re_->CapturingGroupNames()) m.names[static_cast<size_t>(index)] = name;
    return m;
}

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
    std::vector<RegexMatch> out;
    size_t pos = 0;
    // The end of the text is a valid start, since an empty match can sit there; text.size() + 1
    // then ends the loop. "b*" on "ab" gives matches at 0 (empty), 1 ("b") and 2 (empty).
    while (pos <= text.size()) {
        auto m = Match(text, pos);
        if (!m) break;
        size_t next = m->position + m->length;
        if (m->length == 0) {  // an empty match moves on by one character
            next = m->position;
            if (next < text.size()) Utf8::Next(text, next);
            else next = text.size() + 1;
        }
        out.push_back(std::move(*m));
        pos = next;
    }
    return out;
}

std::string Regex::Replace(std::string_view text, std::string_view rewrite) const {
    std::string out(text);
    if (Ok()) RE2::GlobalReplace(&out, *re_, re2::StringPiece(rewrite.data(), rewrite.size()));
    return out;
}

}  // namespace platform
