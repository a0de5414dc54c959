/*
 * Fits an image's rectangle to its sprite, or the sprite into the rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !sprite) return;
    // Joined anchors make sizeDelta the full size, independent of the parent.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite->rect.Size();
}

Rect Image::DrawRect() const {
    RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->GetRect() : Rect();
    if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    float spriteRatio = sprite->rect.width / sprite->rect.height;
    float rectRatio = r.width / r.height;
    // The sprite is relatively wider, so width limits it: 200x100 in a 100x100 rectangle draws
    // 100x50, starting 25 up from r.y.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        return Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
    }
    float w = r.height * spriteRatio;
    return Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
}

}  // namespace engine
