/*
 * Returns the text closed by a full stop, so "Done" becomes "Done." and empty text becomes ".".
 */
#include "platform/text/Sentence.h"

namespace platform {

std::string EndSentence(std::string_view text) {
    constexpr std::string_view kIdeographicStop = "\u3002";
    const bool ended = text.ends_with('.') || text.ends_with(kIdeographicStop);
    return ended ? std::string(text) : std::string(text) + ".";
}

}  // namespace platform
