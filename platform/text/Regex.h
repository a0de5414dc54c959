#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

namespace platform {

struct RegexMatch {
    size_t position = 0;  // byte offset of the whole match
    size_t length = 0;
    // groups[0] is the whole match; a group that took no part is nothing.
    std::vector<std::optional<std::string>> groups;
    std::vector<std::string> names;  // name of each group ("" when unnamed), same indexes

    std::string Group(size_t index) const;
    std::string Group(std::string_view name) const;
};

// A regular expression over UTF-8 text (RE2: linear time, no back-references
// or look-around). \p{L} and the other Unicode classes work; case-insensitive
// matching folds Unicode case. Named groups may be written (?<name>...) or
// (?P<name>...).
class Regex {
public:
    struct Options {
        bool caseInsensitive = false;
        bool multiLine = false;  // ^ and $ match at line breaks
    };

    explicit Regex(std::string_view pattern);
    Regex(std::string_view pattern, Options options);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    // A pattern that did not compile matches nothing; Error says why.
    bool Ok() const;
    const std::string& Error() const { return error_; }

    bool IsMatch(std::string_view text) const;
    // The whole text must match.
    bool IsFullMatch(std::string_view text) const;
    std::optional<RegexMatch> Match(std::string_view text, size_t start = 0) const;
    std::vector<RegexMatch> Matches(std::string_view text) const;
    // Replaces every match; \1 .. \9 in rewrite stand for groups, \0 for the match.
    std::string Replace(std::string_view text, std::string_view rewrite) const;

private:
    std::unique_ptr<re2::RE2> re_;
    std::string error_;
};

}  // namespace platform
