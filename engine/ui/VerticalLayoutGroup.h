/*
 * Lays children out through the shared base, passing the vertical flag for both axes: axis 0 for
 * the horizontal pass, axis 1 for the vertical.
 */
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children stacked from the top.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
