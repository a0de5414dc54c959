#pragma once

#include <string>
#include <string_view>

namespace backend {

// PNG pictures made on the fly for the backend's image paths (banners, team
// logos and icons, avatars, cards): a colour taken from the name, so every
// picture is stable and tells itself apart from its neighbours.
class GeneratedImages {
public:
    // PNG bytes of a width x height picture for name; empty when encoding fails.
    static std::string Png(std::string_view name, int width, int height);
};

}  // namespace backend
