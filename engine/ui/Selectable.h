#pragma once

#include "engine/Component.h"
#include "engine/Object.h"  // Component::GetComponent is defined there
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// Colours a selectable tints its target graphic with, by state.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

// Base of the controls a pointer can work: tracks hover and press, tints its
// target graphic, and answers whether it is interactable (its own flag and the
// canvas groups above).
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override { selected_ = true; ApplyTint(); }
    void OnDeselect() override { selected_ = false; ApplyTint(); }

    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }

protected:
    void ApplyTint();
    bool pressed_ = false, hovered_ = false, selected_ = false;
};

}  // namespace engine
