// Any page text as the news feed: a channel or nothing, and every picture
// address found is a substring of its description.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "home/RssParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto page = RssParser::Parse(text)) {
        for (const auto& item : page->itemList.item) {
            if (!item.matchString.empty() && item.description.find(item.matchString) == std::string::npos)
                __builtin_trap();
        }
    }
    const std::string image = RssParser::FindImage(text);
    if (!image.empty() && text.find(image) == std::string_view::npos) __builtin_trap();
    return 0;
}
