/*
 * Links a drawn UI component to its rectangle, its canvas and its final colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(GetObject()); }

Canvas* Graphic::GetCanvas() const {
    // The search starts at the graphic's own object and passes over disabled canvases.
    for (Object* o = GetObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

Color Graphic::DrawColor() const {
    // Alphas multiply: 0.5 in color and 0.5 in tint give 0.25 before groups.
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    c.a *= CanvasGroup::EffectiveAlpha(GetObject());
    return c;
}

void Graphic::Awake() { RectTransform::Ensure(GetObject()); }

}  // namespace engine
