#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/ScrollRect.h"

// The horizontal badge strip of an achievement cell: sideways drags scroll the
// strip, drags that are more vertical go to the list around it.
class BadgeScrollView : public engine::ScrollRect {
public:
    engine::Vector2 startPoint;
    float diffX = 0, diffY = 0;
    engine::Ref<engine::ScrollRect> verticalScroll;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    bool Sideways() const;
};
