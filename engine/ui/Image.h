#pragma once

#include <memory>

#include "engine/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (or a plain colour without one) in its rectangle.
class Image : public Graphic, public ILayoutElement {
public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;  // read through FillAmount(), which clamps to 0..1
    bool preserveAspect = false;

    float FillAmount() const { return Clamp01(fillAmount); }
    void SetFillAmount(float v) { fillAmount = Clamp01(v); }
    // Sizes the rectangle to the sprite.
    void SetNativeSize();
    // The part of the rectangle the sprite covers, in local coordinates
    // (smaller than the rectangle when the aspect is preserved).
    Rect DrawRect() const;

    float PreferredWidth() const override { return sprite ? sprite->rect.width : 0; }
    float PreferredHeight() const override { return sprite ? sprite->rect.height : 0; }
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }
};

}  // namespace engine
