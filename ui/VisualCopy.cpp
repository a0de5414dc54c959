/*
 * Builds a display-only duplicate of an object tree. A recursive walk creates one new object per
 * source child and copies the supported visual components onto it, with pointer hits switched off.
 * The root is then detached from the source's anchoring and given a fixed size, so its new
 * parent's dimensions don't stretch it.
 */
#include "ui/VisualCopy.h"

#include "engine/Object.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

void CopyGraphic(const engine::Graphic& from, engine::Graphic& to) {
    to.color = from.color;
    to.tint = from.tint;
    // Deliberately not taken from the source, or the copy would catch hits meant for what lies
    // beneath.
    to.raycastTarget = false;
}

// Adds a component only where the source has one, so an object without graphics still yields a
// plain node that keeps the hierarchy intact.
void CopyParts(engine::Object* from, engine::Object* to) {
    if (auto* src = from->GetComponent<engine::RectTransform>()) {
        auto* rt = engine::RectTransform::Ensure(to);
        rt->anchorMin = src->anchorMin;
        rt->anchorMax = src->anchorMax;
        rt->pivot = src->pivot;
        rt->anchoredPosition = src->anchoredPosition;
        rt->sizeDelta = src->sizeDelta;
        rt->localScale = src->localScale;
        rt->localEulerAngles = src->localEulerAngles;
        rt->localZ = src->localZ;
    }
    if (auto* src = from->GetComponent<engine::CanvasGroup>()) {
        auto* g = to->AddComponent<engine::CanvasGroup>();
        g->alpha = src->alpha;
        g->blocksRaycasts = false;
    }
    if (auto* src = from->GetComponent<engine::Image>()) {
        auto* img = to->AddComponent<engine::Image>();
        CopyGraphic(*src, *img);
        img->sprite = src->sprite;
        img->type = src->type;
        img->fillMethod = src->fillMethod;
        img->fillOrigin = src->fillOrigin;
        img->fillClockwise = src->fillClockwise;
        img->fillAmount = src->fillAmount;
        img->preserveAspect = src->preserveAspect;
    }
    if (auto* src = from->GetComponent<engine::RawImage>()) {
        auto* raw = to->AddComponent<engine::RawImage>();
        CopyGraphic(*src, *raw);
        raw->texture = src->texture;
        raw->uvRect = src->uvRect;
    }
    if (auto* src = from->GetComponent<engine::Text>()) {
        auto* text = to->AddComponent<engine::Text>();
        CopyGraphic(*src, *text);
        text->text = src->text;
        text->font = src->font;
        text->fontSize = src->fontSize;
        text->fontStyle = src->fontStyle;
        text->lineSpacing = src->lineSpacing;
        text->supportRichText = src->supportRichText;
        text->alignment = src->alignment;
        text->horizontalOverflow = src->horizontalOverflow;
        text->verticalOverflow = src->verticalOverflow;
        text->resizeTextForBestFit = src->resizeTextForBestFit;
        text->resizeTextMinSize = src->resizeTextMinSize;
        text->resizeTextMaxSize = src->resizeTextMaxSize;
    }
}

void CopyTree(engine::Object* from, engine::Object* to) {
    CopyParts(from, to);
    for (engine::Object* child : from->Children()) {
        engine::Object* copy = engine::Object::Create(child->Name(), to);
        // Hidden children are copied too and stay hidden. The root's own flag is not carried over
        // by this walk.
        copy->SetActive(child->ActiveSelf());
        CopyTree(child, copy);
    }
}

}  // namespace

engine::Object* CopyVisual(engine::Object* source, engine::Object* parent) {
    if (!source) return nullptr;
    engine::Engine::ActivationScope scope;
    engine::Object* copy = engine::Object::Create(source->Name() + "(Clone)", parent);
    CopyTree(source, copy);
    // The copy stands on its own, at the size the source is shown, on the source's pivot.
    if (auto* src = source->GetComponent<engine::RectTransform>()) {
        auto* rt = copy->GetComponent<engine::RectTransform>();
        // With both anchors on one point, sizeDelta is the full size rather than an offset from
        // the parent's. A source stretched across a 300-wide parent with a sizeDelta of -20 shows
        // 280 wide, so 280 is stored. This must follow CopyTree, which writes the source's raw
        // anchors and sizeDelta.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->sizeDelta = src->GetRect().Size();
    } else {
        // Guarantees the caller a rectangle to position, even when the source has none.
        engine::RectTransform::Ensure(copy);
    }
    return copy;
}
