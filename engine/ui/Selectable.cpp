/*
 * Keeps hover, press and selection flags for a control and colours its target graphic from them.
 * The pointer handlers change a flag and call ApplyTint, which asks CurrentState for the one state
 * that wins.
 */
#include "engine/ui/Selectable.h"

#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    RectTransform::Ensure(GetObject());
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(GetObject()); }

Selectable::State Selectable::CurrentState() const {
    // Ordered from strongest to weakest: a disabled control hides a press, a press hides the
    // selection, and the selection hides hovering.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (selected_) return State::Selected;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(GetObject());
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    switch (CurrentState()) {
        case State::Normal: g->tint = colors.normalColor; break;
        case State::Highlighted: g->tint = colors.highlightedColor; break;
        case State::Pressed: g->tint = colors.pressedColor; break;
        case State::Selected: g->tint = colors.selectedColor; break;
        case State::Disabled: g->tint = colors.disabledColor; break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared even when not interactable, so a control disabled during a press does not stay
    // pressed.
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    // selected_ is left as it is; only the pointer flags are dropped.
    pressed_ = hovered_ = false;
    ApplyTint();
}

}  // namespace engine
