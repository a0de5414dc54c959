#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when tapped while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code, as a tap would.
    void Press();
};

}  // namespace engine
