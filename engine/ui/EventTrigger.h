#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Pointer events of an object as events a builder can subscribe to without a
// subclass. Like any handler, it takes the drags that reach its object.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    Event<PointerEventData&> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    Event<PointerEventData&> onBeginDrag, onDrag, onEndDrag;

    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Raise(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Raise(e); }
    void OnPointerDown(PointerEventData& e) override { onPointerDown.Raise(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Raise(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Raise(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Raise(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Raise(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Raise(e); }
};

}  // namespace engine
