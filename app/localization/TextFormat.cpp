/*
 * Unescapes doubled braces in one pass over the text.
 */
#include "app/localization/TextFormat.h"

std::string TextFormat::WithoutArguments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Skips the first of a pair: "{{0}}" gives "{0}", "{0}" stays, and "{{{" gives "{{".
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) ++i;
        out.push_back(c);
    }
    return out;
}
