/*
 * Keeps a selected index within the option list, mirrors it in the caption, and builds the popup
 * list on demand. Show creates the list and its blocker under the outermost canvas and keeps a Ref
 * to each; Hide destroys both. A tap on an item closes the list and then goes through the same
 * setter as code does, so clamping and notification are shared.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::Set(int v, bool notify) {
    // An empty list is handled apart because std::clamp needs its upper bound not to be below the
    // lower one, and size minus one would be -1.
    if (options.empty()) v = 0;
    else v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // The comparison uses the clamped value: with three options, setting 7 while 2 is selected
    // raises no event. The caption is still redrawn, as the option's text may have changed.
    if (v == value_) {
        RefreshShownValue();
        return;
    }
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Raise(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // The selection goes back to 0 without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // An index with no option behind it, as after clearing, gives an empty caption and no image.
    const OptionData* o = value_ >= 0 && static_cast<size_t>(value_) < options.size() ? &options[static_cast<size_t>(value_)] : nullptr;
    if (Text* t = captionText.Get()) t->text = o ? o->text : "";
    if (Image* i = captionImage.Get()) {
        i->sprite = o ? o->image : nullptr;
        i->SetEnabled(i->sprite != nullptr);
    }
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The open list hangs under the root canvas, not under this object, so it has to be closed
    // explicitly.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled()) return;
    RectTransform* self = GetComponent<RectTransform>();
    Canvas* canvas = nullptr;
    for (Object* o = GetObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) canvas = c;
    if (!self || !canvas) return;
    Object* root = canvas->GetObject();
    RectTransform* rootRt = root->GetComponent<RectTransform>();

    // The blocker covers the screen under the list and closes it.
    Object* blocker = Object::Create("Blocker", root);
    auto* brt = RectTransform::Ensure(blocker);
    brt->Stretch();
    auto* bimg = blocker->AddComponent<Image>();
    bimg->color = Color::Clear();
    auto* bbtn = blocker->AddComponent<Button>();
    // The callbacks hold a Ref, so a tap after the dropdown is gone does nothing.
    Ref<Dropdown> me(this);
    bbtn->onClick.Add([me] {
        if (Dropdown* d = me.Get()) d->Hide();
    });

    Object* list = Object::Create("Dropdown List", root);
    auto* lrt = RectTransform::Ensure(list);
    Rect r = self->GetRect();
    float h = itemHeight > 0 ? itemHeight : r.height;
    Vector3 corners[4];
    self->GetWorldCorners(corners);
    // Below the dropdown, as wide as it, in the root canvas's space.
    Vector3 topLeft = rootRt->InverseTransformPoint(corners[0]);
    Rect rootRect = rootRt->GetRect();
    lrt->anchorMin = lrt->anchorMax = {0, 0};
    lrt->pivot = {0, 1};
    lrt->sizeDelta = {r.width, h * static_cast<float>(options.size())};
    // The anchor is the root's lower-left corner, while the point is measured from the root's
    // pivot, so the rectangle's origin is subtracted. With an origin x of -400, a point at -100
    // lands at 300.
    lrt->anchoredPosition = {topLeft.x - rootRect.x, topLeft.y - rootRect.y};
    list->AddComponent<Image>();
    for (size_t i = 0; i < options.size(); ++i) {
        Object* item = Object::Create("Item " + std::to_string(i) + ": " + options[i].text, list);
        auto* irt = RectTransform::Ensure(item);
        irt->anchorMin = {0, 1};
        irt->anchorMax = {1, 1};
        irt->pivot = {0.5f, 1};
        irt->sizeDelta = {0, h};
        // Rows hang from the list's top edge: with a height of 30, the third sits at -60.
        irt->anchoredPosition = {0, -h * static_cast<float>(i)};
        item->AddComponent<Image>();
        auto* btn = item->AddComponent<Button>();
        int index = static_cast<int>(i);
        btn->onClick.Add([me, index] {
            if (Dropdown* d = me.Get()) {
                // The list is closed first, so IsExpanded is already false when the listeners of
                // onValueChanged run.
                d->Hide();
                d->SetValue(index);
            }
        });
        Object* label = Object::Create("Item Label", item);
        RectTransform::Ensure(label)->Stretch();
        auto* t = label->AddComponent<Text>();
        t->text = options[i].text;
        t->raycastTarget = false;
        if (Text* caption = captionText.Get()) {
            t->font = caption->font;
            t->fontSize = caption->fontSize;
            t->color = caption->color;
            t->alignment = caption->alignment;
        }
    }
    list_ = Ref<Object>(list);
    blocker_ = Ref<Object>(blocker);
}

void Dropdown::Hide() {
    if (Object* l = list_.Get()) Destroy(l);
    if (Object* b = blocker_.Get()) Destroy(b);
    // Resetting the Refs lets Show open a new list at once. With nothing open, Hide has no effect.
    list_.Reset();
    blocker_.Reset();
}

}  // namespace engine
