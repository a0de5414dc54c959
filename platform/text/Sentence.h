#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text as a finished sentence: a full stop added unless it already ends in
// one (or in an ideographic full stop).
std::string EndSentence(std::string_view text);

}  // namespace platform
